#pragma once
// The immediate-mode interface (developer windows, the log console) as recorded state. Once per
// frame, in the render phase, every active and enabled component's OnGUI runs; the calls it
// makes are recorded as controls that tests can read (LastFrame). Coordinates are pixels from
// the top left. A button or toggle reports a click when the pointer was pressed and released
// inside it this frame (touch or mouse, through InputInjector like any input).
// Layout controls (no rect) stack downwards inside the current window or scroll view, one row
// of kRowHeight each; a scroll view shifts its content by the scroll position and clips clicks
// to its area; dragging inside a scroll view scrolls it. Inside BeginHorizontal/EndHorizontal
// controls share one row left to right: unstretched ones take their text's width, stretched ones
// share the rest (measured from the row's previous frame, as a two-pass layout would). A window
// moves while the pointer drags the area its contents passed to DragWindow.
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/core/World.h"

namespace eng {

class GUI {
public:
    struct Control {
        enum class Kind { Window, ScrollView, Label, Button, Toggle };
        Kind kind = Kind::Label;
        std::string text;
        Rect rect;  // top-left origin
        int windowId = -1;
        bool value = false;  // toggles: the value after this frame; buttons: clicked
        Color color = Color::white();
        std::string tooltip;
        float contentHeight = 0;  // scroll views: the height of what they held
    };

    // A caption with a tooltip.
    struct Content {
        Content(std::string text_, std::string tooltip_) : text(std::move(text_)), tooltip(std::move(tooltip_)) {}
        std::string text;
        std::string tooltip;
    };

    static constexpr float kRowHeight = 20;
    static constexpr float kTitleHeight = 18;
    static constexpr float kPadding = 4;

    // Draws a window and runs `contents(id)` inside it; returns its rect.
    static Rect Window(int id, Rect rect, const std::function<void(int)>& contents, const std::string& title);
    static Vector2 BeginScrollView(Vector2 scrollPosition, float height = -1);
    static void EndScrollView();
    static void Label(const std::string& text);
    static void Label(Rect rect, const std::string& text);
    static bool Button(const std::string& text);
    static bool Button(Rect rect, const std::string& text);
    static bool Toggle(bool value, const std::string& text);
    static bool Toggle(Rect rect, bool value, const std::string& text);
    static bool Button(const Content& content, bool expandWidth = true);
    static bool Toggle(bool value, const Content& content, bool expandWidth = true);
    static void BeginHorizontal();
    static void EndHorizontal();
    // Inside a window's contents: a press in dragArea (window coordinates) drags the window.
    static void DragWindow(Rect dragArea);
    // The tooltip of the control under the pointer this frame, drawn so far.
    static std::string tooltip();
    static constexpr float kCharWidth = 8;
    static Color contentColor();
    static void SetContentColor(const Color& c);

    // What the last frame drew.
    static const std::vector<Control>& LastFrame();
    // Makes sure the layer runs each frame (input injection turns it on too).
    static void Enable();

    class Layer : public WorldService {
    public:
        int Order() const override { return 300; }
        void OnRender() override;

        struct Area {
            Rect clip;   // visible, top-left origin
            Vector2 cursor;
            float width = 0;
            Vector2 scroll;
        };
        std::vector<Control> controls, lastFrame;
        std::vector<Area> areas;
        int windowId = -1;
        Color contentColor = Color::white();
        bool drawing = false;
        // This frame's click, if any: press and release positions (top-left origin).
        bool clicked = false;
        Vector2 pressAt, releaseAt;
        bool pressed = false;
        Vector2 pressStart;
        // Pointer this frame (top-left origin), for drags.
        Vector2 pointer, pointerDelta;
        bool pressedNow = false;
        int dragWindow = -1;
        Rect windowRect;
        Vector2 windowMove;
        int scrollIndex = 0, dragScroll = -1;
        std::vector<float> lastScrollContent;
        std::vector<size_t> scrollViews;  // open scroll views, as control indices
        std::string tooltip;
        struct Row {
            Rect rect;
            float x = 0;
            int stretched = 0;
            float fixed = 0;
        };
        std::vector<Row> rows;
        int rowIndex = 0;
        std::vector<std::pair<int, float>> lastRows, rowStats;  // stretched count, fixed width

    private:
        std::vector<Ref<Component>> drawers_;  // this pass's callees, storage kept
    };

private:
    static Layer& L();
    static Rect NextRow(float height);
    static Rect NextCell(const std::string& text, float extra, bool expandWidth);
    static void Record(Control c);
    static bool ClickIn(const Rect& r);
};

}  // namespace eng
