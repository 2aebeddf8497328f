/*
 * Starts one coroutine per listed font, each requesting a glyph per frame at the font's own size.
 */
#include "screens/FontCache.h"

#include <string_view>

namespace tg {

TG_REGISTER_COMPONENT(FontCache, k) { k.Field("fonts", &FontCache::fonts); }

void FontCache::Awake() {
    std::vector<CacheFont> records;
    for (const auto& f : fonts)
        if (f) records.push_back({f, f->fontSize, eng::FontStyle::Normal});
    for (auto& r : records) StartCoroutine(Precache(r));
}

// Taken by value, because the records in Awake are gone before the coroutine's second step.
eng::Routine FontCache::Precache(CacheFont font) {
    const std::string_view glyphs = kPrecacheFontGlyphsString;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        font.theFont->RequestCharactersInTexture(glyphs.substr(i, 1), font.size, font.style);
        co_await eng::NextFrame();
    }
}

}  // namespace tg
