#pragma once
// A font asset ("Fonts/Main": {"name", "size"}) as the game sees it headless: a
// name, its own size, and the cache of glyphs put into its texture. Like every
// asset it is read once and lives for the run.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/Assets.h"

namespace eng {

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

class Font {
public:
    struct Glyph {
        char character = 0;
        int size = 0;
        FontStyle style = FontStyle::Normal;
        bool operator==(const Glyph&) const = default;
    };

    std::string name;
    int fontSize = 16;

    // Puts each character at that size and style into the font's texture (a size
    // of 0 or less is the font's own size); a glyph already there is not added again.
    void RequestCharactersInTexture(std::string_view characters, int size = 0,
                                    FontStyle style = FontStyle::Normal);
    bool HasCharacter(char character, int size, FontStyle style = FontStyle::Normal) const;
    // Glyphs in the order they were first asked for.
    const std::vector<Glyph>& cachedGlyphs() const { return glyphs_; }
    void ClearCache() { glyphs_.clear(); }

    // {"name", "size"}; a size that is not a positive integer is logged naming
    // `source` and taken as 16.
    static std::shared_ptr<Font> LoadFromDescription(const nlohmann::json& j, std::string_view source);

private:
    std::vector<Glyph> glyphs_;
};

template <> inline constexpr bool kIsAsset<Font> = true;
template <> std::shared_ptr<Font> AssetLoader<Font>::Load(std::string_view, std::string&);

}  // namespace eng
