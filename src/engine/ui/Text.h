#pragma once
// A text label. The string may carry rich-text tags (<color=#rrggbb[aa]>..</color>, <b>, <i>,
// <size=n>); plainText() gives what a reader sees.
#include <string>

#include "engine/ui/Graphic.h"

namespace eng {

class Text : public Graphic {
    TG_COMPONENT(Text)
public:
    enum class Alignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                           LowerLeft, LowerCenter, LowerRight };

    std::string text;
    int fontSize = 14;
    std::string font;
    Alignment alignment = Alignment::UpperLeft;
    bool richText = true;

    std::string plainText() const { return richText ? StripTags(text) : text; }
    static std::string StripTags(const std::string& s);
    // The colour of a <color=...> value ("#ff0000", "#ff000080", or a name such as "red");
    // false for anything else.
    static bool ParseColor(const std::string& value, Color& out);
};

}  // namespace eng
