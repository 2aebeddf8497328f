#pragma once
// Renders every printable character of each listed font into its texture ahead
// of use, one character per frame (all fonts side by side), so the first texts
// drawn with them do not stall.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Font.h"

namespace tg {

class FontCache : public eng::Component {
    TG_COMPONENT(FontCache)
public:
    struct CacheFont {
        std::shared_ptr<eng::Font> theFont;
        int size = 0;
        eng::FontStyle style = eng::FontStyle::Normal;
    };

    static constexpr const char* kPrecacheFontGlyphsString =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!@#$%^&*()-_+=~`[]{}|\\:;\"'<>,.?/ ";

    std::vector<std::shared_ptr<eng::Font>> fonts;

    void Awake() override;

private:
    eng::Routine Precache(CacheFont font);
};

}  // namespace tg
