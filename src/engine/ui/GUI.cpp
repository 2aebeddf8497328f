/*
 * Runs an immediate-mode interface: once per frame OnRender samples the pointer and calls OnGUI on
 * the components that may draw. The calls they make work out a rectangle, test it for a click and
 * record a control, all in the world's Layer. Layout keeps a stack of areas for the screen,
 * windows and scroll views, and a stack of rows. Widths and scroll limits that depend on content
 * still to come use last frame's figures, matched by call order, so a changed layout takes one
 * frame to settle. LastFrame returns the controls of the last finished pass.
 */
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
    // Rectangles that do not meet give zero size, not a negative one: x 0 to 10 against 20 to 30
    // yields 20 to 20.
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
    pressedNow = false;
    tooltip.clear();
    if (InputSystem* in = World::Current().FindService<InputSystem>()) {
        const float h = float(Device::ScreenHeight());
        Vector2 p(in->mousePos.x, h - in->mousePos.y);
        // pressed still holds last frame's state here, so the delta stays zero unless the pointer
        // was already down.
        pointerDelta = pressed ? p - pointer : Vector2::zero();
        pointer = p;
        if (in->mouseDown[0]) {
            pressed = true;
            pressedNow = true;
            pressStart = p;
            pointerDelta = Vector2::zero();
        }
        // Tested after the press, so a press and release within one frame still make a click.
        if (in->mouseUp[0] && pressed) {
            clicked = true;
            pressAt = pressStart;
            releaseAt = p;
            pressed = false;
        }
    }
    // A release frame keeps the drag, so its last movement still reaches the window or scroll
    // view.
    if (!pressed && !clicked) {
        dragWindow = -1;
        dragScroll = -1;
    }
    controls.clear();
    areas.clear();
    rows.clear();
    scrollViews.clear();
    rowIndex = 0;
    scrollIndex = 0;
    windowId = -1;
    drawing = true;
    World& w = World::Current();
    const std::vector<Component*>& list = w.Tracked<Drawers>(&MayDraw);
    // Copied into references because OnGUI may create or destroy components during the loop.
    drawers_.assign(list.begin(), list.end());
    bool learned = false;
    for (const Ref<Component>& r : drawers_) {
        Component* c = r.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        // Cleared before the call; finding it set afterwards marks the whole class as drawing
        // nothing.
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
    if (!rows.empty()) Log::Warning("immediate-mode interface: a horizontal row was not ended this frame");
    lastScrollContent.clear();
    // Controls are recorded when a view begins, so this order matches the scrollIndex numbers of
    // the next frame.
    for (const Control& c : controls)
        if (c.kind == Control::Kind::ScrollView) lastScrollContent.push_back(c.contentHeight);
    lastRows = std::move(rowStats);
    rowStats.clear();
    lastFrame = std::move(controls);
    controls.clear();
}

const std::vector<GUI::Control>& GUI::LastFrame() { return L().lastFrame; }
Color GUI::contentColor() { return L().contentColor; }
void GUI::SetContentColor(const Color& c) { L().contentColor = c; }

bool GUI::ClickIn(const Rect& r) {
    Layer& l = L();
    if (!l.clicked) return false;
    // Both ends of the click must lie in the visible part, so sliding off a button or pressing one
    // that is scrolled out of view does nothing.
    Rect visible = l.areas.empty() ? r : Intersect(r, l.areas.back().clip);
    return Inside(visible, l.pressAt) && Inside(visible, l.releaseAt);
}

Rect GUI::NextRow(float height) {
    Layer& l = L();
    if (!l.rows.empty()) {
        // Inside a horizontal row: the rest of the row.
        Layer::Row& row = l.rows.back();
        Rect r(row.x, row.rect.y, std::max(0.0f, row.rect.xMax() - row.x), row.rect.height);
        row.x = row.rect.xMax();
        return r;
    }
    if (l.areas.empty()) {
        // Outside any window: rows from the screen's top left.
        l.areas.push_back({Rect(0, 0, float(Device::ScreenWidth()), float(Device::ScreenHeight())), {0, 0},
                           float(Device::ScreenWidth()), {}});
    }
    Layer::Area& a = l.areas.back();
    // The cursor counts unscrolled positions: at 100 with a scroll of 40 the row is placed at 60.
    // EndScrollView relies on this to measure the content.
    Rect r(a.cursor.x - a.scroll.x, a.cursor.y - a.scroll.y, a.width, height);
    a.cursor.y += height;
    return r;
}

// Only reports a drag by returning the shifted rectangle; the caller has to pass that in next
// frame for the window to move. This frame's contents are laid out at the old place.
Rect GUI::Window(int id, Rect rect, const std::function<void(int)>& contents, const std::string& title) {
    Layer& l = L();
    Control c;
    c.kind = Control::Kind::Window;
    c.text = title;
    c.rect = rect;
    c.windowId = id;
    c.color = l.contentColor;
    l.controls.push_back(c);
    // The contents get their own area stack, so their rows leave the outer cursor alone.
    auto saved = std::move(l.areas);
    l.areas.clear();
    l.areas.push_back({rect, {rect.x + kPadding, rect.y + kTitleHeight}, rect.width - 2 * kPadding, {}});
    int savedId = l.windowId;
    const Rect savedRect = l.windowRect;
    const Vector2 savedMove = l.windowMove;
    l.windowId = id;
    l.windowRect = rect;
    l.windowMove = Vector2::zero();
    if (contents) contents(id);
    const Vector2 moved = l.windowMove;
    l.windowId = savedId;
    l.windowRect = savedRect;
    l.windowMove = savedMove;
    l.areas = std::move(saved);
    return Rect(rect.x + moved.x, rect.y + moved.y, rect.width, rect.height);
}

void GUI::DragWindow(Rect dragArea) {
    Layer& l = L();
    if (l.windowId < 0) return;
    const Rect area(l.windowRect.x + dragArea.x, l.windowRect.y + dragArea.y, dragArea.width, dragArea.height);
    // Only the press has to land in the drag area; dragWindow then holds until release, even if
    // the pointer outruns the window.
    if (l.pressedNow && Inside(Intersect(area, l.windowRect), l.pointer)) l.dragWindow = l.windowId;
    if (l.dragWindow == l.windowId) l.windowMove = l.pointerDelta;
}

std::string GUI::tooltip() { return L().tooltip; }

void GUI::Record(Control c) {
    Layer& l = L();
    // The last control recorded under the pointer wins, so tooltip() knows only the controls drawn
    // before it.
    if (!c.tooltip.empty() && Inside(c.rect, l.pointer)) l.tooltip = c.tooltip;
    l.controls.push_back(std::move(c));
}

void GUI::BeginHorizontal() {
    Layer& l = L();
    Rect r = NextRow(kRowHeight);
    l.rows.push_back({r, r.x, 0, 0});
}

void GUI::EndHorizontal() {
    Layer& l = L();
    if (l.rows.empty()) {
        Log::Warning("immediate-mode interface: EndHorizontal without BeginHorizontal");
        return;
    }
    const Layer::Row row = l.rows.back();
    l.rows.pop_back();
    l.rowStats.push_back({row.stretched, row.fixed});
    ++l.rowIndex;
}

// In a row, a fixed cell is sized by its text; a stretched one shares what fixed cells left over
// last frame.
Rect GUI::NextCell(const std::string& text, float extra, bool expandWidth) {
    Layer& l = L();
    if (l.rows.empty()) {
        Rect r = NextRow(kRowHeight);
        if (!expandWidth) r.width = std::min(r.width, float(text.size()) * kCharWidth + extra + 2 * kPadding);
        return r;
    }
    Layer::Row& row = l.rows.back();
    float width;
    if (!expandWidth) {
        width = float(text.size()) * kCharWidth + extra + 2 * kPadding;
        row.fixed += width;
    } else {
        // Share what the unstretched cells left, as they were last frame.
        int stretched = 1;
        float fixed = 0;
        if (static_cast<size_t>(l.rowIndex) < l.lastRows.size()) {
            stretched = std::max(1, l.lastRows[static_cast<size_t>(l.rowIndex)].first);
            fixed = l.lastRows[static_cast<size_t>(l.rowIndex)].second;
        }
        // A row 300 wide that had 100 fixed and two stretched cells gives each 100. With no
        // figures yet, the first stretched cell takes all that remains.
        width = std::max(0.0f, (row.rect.width - fixed) / float(stretched));
        ++row.stretched;
    }
    width = std::min(width, std::max(0.0f, row.rect.xMax() - row.x));
    Rect r(row.x, row.rect.y, width, row.rect.height);
    row.x += width;
    return r;
}

bool GUI::Button(const Content& content, bool expandWidth) {
    Layer& l = L();
    Control c;
    c.kind = Control::Kind::Button;
    c.text = content.text;
    c.tooltip = content.tooltip;
    c.rect = NextCell(content.text, 0, expandWidth);
    c.windowId = l.windowId;
    c.color = l.contentColor;
    c.value = ClickIn(c.rect);
    const bool clicked = c.value;
    Record(std::move(c));
    return clicked;
}

bool GUI::Toggle(bool value, const Content& content, bool expandWidth) {
    Layer& l = L();
    Control c;
    c.kind = Control::Kind::Toggle;
    c.text = content.text;
    c.tooltip = content.tooltip;
    c.rect = NextCell(content.text, kRowHeight, expandWidth);  // room for the box
    c.windowId = l.windowId;
    c.color = l.contentColor;
    c.value = ClickIn(c.rect) ? !value : value;
    const bool now = c.value;
    Record(std::move(c));
    return now;
}

Vector2 GUI::BeginScrollView(Vector2 scrollPosition, float height) {
    Layer& l = L();
    // Called for its side effect: it sets up the screen area, using no height.
    if (l.areas.empty()) NextRow(0);
    Layer::Area& outer = l.areas.back();
    float h = height > 0 ? height : std::max(0.0f, outer.clip.yMax() - (outer.cursor.y - outer.scroll.y));
    Rect view(outer.cursor.x - outer.scroll.x, outer.cursor.y - outer.scroll.y, outer.width, h);
    outer.cursor.y += h;
    const int index = l.scrollIndex++;
    // An inner view begins later and takes the drag from the outer one, which has not moved yet as
    // the delta is zero on the press frame.
    if (l.pressedNow && Inside(Intersect(view, outer.clip), l.pointer)) l.dragScroll = index;
    if (l.dragScroll == index) {
        // The content follows the finger.
        scrollPosition -= l.pointerDelta;
        const float content = static_cast<size_t>(index) < l.lastScrollContent.size()
                                  ? l.lastScrollContent[static_cast<size_t>(index)] : 0.0f;
        // Content 500 high in a view of 200 scrolls from 0 to 300; with no figure from last frame
        // it stays at 0.
        scrollPosition.y = Mathf::Clamp(scrollPosition.y, 0.0f, std::max(0.0f, content - h));
        scrollPosition.x = std::max(0.0f, scrollPosition.x);
    }
    Control c;
    c.kind = Control::Kind::ScrollView;
    c.rect = view;
    c.windowId = l.windowId;
    l.controls.push_back(c);
    l.areas.push_back({Intersect(view, outer.clip), {view.x, view.y}, view.width, scrollPosition});
    // An index, since later controls may move the array's storage.
    l.scrollViews.push_back(l.controls.size() - 1);
    return scrollPosition;
}

void GUI::EndScrollView() {
    Layer& l = L();
    // The bottom area belongs to the window or screen and is not a scroll view's to remove.
    if (l.areas.size() <= 1) {
        Log::Warning("immediate-mode interface: EndScrollView without BeginScrollView");
        return;
    }
    if (!l.scrollViews.empty()) {
        Control& view = l.controls[l.scrollViews.back()];
        // For a view at y 50 whose rows brought the cursor to 250, the content is 200 high.
        view.contentHeight = l.areas.back().cursor.y - view.rect.y;
        l.scrollViews.pop_back();
    }
    l.areas.pop_back();
}

void GUI::Label(const std::string& text) { Label(NextRow(kRowHeight), text); }
// The rectangle is in screen coordinates as given: it takes no row, and neither window origin nor
// scroll is added.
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
    // The flip is recorded and returned in the same frame; the caller must store it.
    c.value = ClickIn(rect) ? !value : value;
    l.controls.push_back(c);
    return c.value;
}

}  // namespace eng
