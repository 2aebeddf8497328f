#include "engine/ui/GUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "platform/Device.h"
#include "platform/Log.h"

namespace eng {
namespace {
bool Inside(const Rect& r, const Vector2& p) {
    return p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax();
}
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

// Classes seen to reach the base OnGUI, by kind number: they draw nothing and are not called
// again. Which version runs depends only on the class, so one call tells for every instance.
std::vector<bool>& SilentKinds() {
    static std::vector<bool> kinds;
    return kinds;
}
bool IsSilent(Component* c) {
    const auto& k = SilentKinds();
    return c->kindIndex() < k.size() && k[c->kindIndex()];
}
// The components the pass calls: every kind not yet known to draw nothing.
struct Drawers {};
bool MayDraw(Component* c) { return !KindIndex::Cast<Transform>(c) && !IsSilent(c); }
}  // namespace

GUI::Layer& GUI::L() { return World::Current().Service<Layer>(); }
void GUI::Enable() { L(); }

void GUI::Layer::OnRender() {
    // This frame's click from the primary pointer, flipped to top-left coordinates.
    clicked = false;
    if (InputSystem* in = World::Current().FindService<InputSystem>()) {
        const float h = float(Device::ScreenHeight());
        Vector2 p(in->mousePos.x, h - in->mousePos.y);
        if (in->mouseDown[0]) {
            pressed = true;
            pressStart = p;
        }
        if (in->mouseUp[0] && pressed) {
            clicked = true;
            pressAt = pressStart;
            releaseAt = p;
            pressed = false;
        }
    }
    controls.clear();
    areas.clear();
    windowId = -1;
    drawing = true;
    World& w = World::Current();
    const std::vector<Component*>& list = w.Tracked<Drawers>(&MayDraw);
    drawers_.assign(list.begin(), list.end());
    bool learned = false;
    for (const Ref<Component>& r : drawers_) {
        Component* c = r.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        c->engineFlags &= ~Component::kBaseOnGUI;
        c->OnGUI();
        if (r && (c->engineFlags & Component::kBaseOnGUI) && c->kindIndex() != 0 && !IsSilent(c)) {
            auto& k = SilentKinds();
            if (c->kindIndex() >= k.size()) k.resize(c->kindIndex() + 1, false);
            k[c->kindIndex()] = true;
            learned = true;
        }
    }
    if (learned) w.PruneTracked<Drawers>(&IsSilent);
    drawing = false;
    if (!areas.empty()) Log::Warning("immediate-mode interface: a scroll view was not ended this frame");
    lastFrame = std::move(controls);
    controls.clear();
}

const std::vector<GUI::Control>& GUI::LastFrame() { return L().lastFrame; }
Color GUI::contentColor() { return L().contentColor; }
void GUI::SetContentColor(const Color& c) { L().contentColor = c; }

bool GUI::ClickIn(const Rect& r) {
    Layer& l = L();
    if (!l.clicked) return false;
    Rect visible = l.areas.empty() ? r : Intersect(r, l.areas.back().clip);
    return Inside(visible, l.pressAt) && Inside(visible, l.releaseAt);
}

Rect GUI::NextRow(float height) {
    Layer& l = L();
    if (l.areas.empty()) {
        // Outside any window: rows from the screen's top left.
        l.areas.push_back({Rect(0, 0, float(Device::ScreenWidth()), float(Device::ScreenHeight())), {0, 0},
                           float(Device::ScreenWidth()), {}});
    }
    Layer::Area& a = l.areas.back();
    Rect r(a.cursor.x - a.scroll.x, a.cursor.y - a.scroll.y, a.width, height);
    a.cursor.y += height;
    return r;
}

Rect GUI::Window(int id, Rect rect, const std::function<void(int)>& contents, const std::string& title) {
    Layer& l = L();
    Control c;
    c.kind = Control::Kind::Window;
    c.text = title;
    c.rect = rect;
    c.windowId = id;
    c.color = l.contentColor;
    l.controls.push_back(c);
    auto saved = std::move(l.areas);
    l.areas.clear();
    l.areas.push_back({rect, {rect.x + kPadding, rect.y + kTitleHeight}, rect.width - 2 * kPadding, {}});
    int savedId = l.windowId;
    l.windowId = id;
    if (contents) contents(id);
    l.windowId = savedId;
    l.areas = std::move(saved);
    return rect;
}

Vector2 GUI::BeginScrollView(Vector2 scrollPosition, float height) {
    Layer& l = L();
    if (l.areas.empty()) NextRow(0);
    Layer::Area& outer = l.areas.back();
    float h = height > 0 ? height : std::max(0.0f, outer.clip.yMax() - (outer.cursor.y - outer.scroll.y));
    Rect view(outer.cursor.x - outer.scroll.x, outer.cursor.y - outer.scroll.y, outer.width, h);
    outer.cursor.y += h;
    Control c;
    c.kind = Control::Kind::ScrollView;
    c.rect = view;
    c.windowId = l.windowId;
    l.controls.push_back(c);
    l.areas.push_back({Intersect(view, outer.clip), {view.x, view.y}, view.width, scrollPosition});
    return scrollPosition;
}

void GUI::EndScrollView() {
    Layer& l = L();
    if (l.areas.size() <= 1) {
        Log::Warning("immediate-mode interface: EndScrollView without BeginScrollView");
        return;
    }
    l.areas.pop_back();
}

void GUI::Label(const std::string& text) { Label(NextRow(kRowHeight), text); }
void GUI::Label(Rect rect, const std::string& text) {
    Layer& l = L();
    Control c;
    c.kind = Control::Kind::Label;
    c.text = text;
    c.rect = rect;
    c.windowId = l.windowId;
    c.color = l.contentColor;
    l.controls.push_back(c);
}

bool GUI::Button(const std::string& text) { return Button(NextRow(kRowHeight), text); }
bool GUI::Button(Rect rect, const std::string& text) {
    Layer& l = L();
    Control c;
    c.kind = Control::Kind::Button;
    c.text = text;
    c.rect = rect;
    c.windowId = l.windowId;
    c.color = l.contentColor;
    c.value = ClickIn(rect);
    l.controls.push_back(c);
    return c.value;
}

bool GUI::Toggle(bool value, const std::string& text) { return Toggle(NextRow(kRowHeight), value, text); }
bool GUI::Toggle(Rect rect, bool value, const std::string& text) {
    Layer& l = L();
    Control c;
    c.kind = Control::Kind::Toggle;
    c.text = text;
    c.rect = rect;
    c.windowId = l.windowId;
    c.color = l.contentColor;
    c.value = ClickIn(rect) ? !value : value;
    l.controls.push_back(c);
    return c.value;
}

}  // namespace eng
