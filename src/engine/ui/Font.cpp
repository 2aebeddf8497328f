/*
 * Builds a font from its JSON description, falling back to size 16, and keeps a list of the glyphs
 * requested so far, without duplicates.
 */
#include "engine/ui/Font.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/scene/AssetJson.h"
#include "platform/Log.h"

namespace eng {

void Font::RequestCharactersInTexture(std::string_view characters, int size, FontStyle style) {
    if (size <= 0) size = fontSize;
    // Checked one at a time against the growing list, so "AA" adds one glyph.
    for (char c : characters)
        if (!HasCharacter(c, size, style)) glyphs_.push_back({c, size, style});
}

bool Font::HasCharacter(char character, int size, FontStyle style) const {
    // The size must match exactly: requesting A at size 0 in a 16 font stores 16, so asking here
    // for size 0 finds nothing.
    const Glyph g{character, size, style};
    return std::find(glyphs_.begin(), glyphs_.end(), g) != glyphs_.end();
}

std::shared_ptr<Font> Font::LoadFromDescription(const nlohmann::json& j, std::string_view source) {
    auto font = std::make_shared<Font>();
    if (!j.is_object()) {
        Log::Warning("font '" + std::string(source) + "': not a description; taken as size 16");
        return font;
    }
    AssetJson::Get(j, "name", font->name, source);
    int size = font->fontSize;
    AssetJson::Get(j, "size", size, source);
    if (size <= 0) {
        Log::Warning("font '" + std::string(source) + "': size must be positive; taken as 16");
        size = 16;
    }
    font->fontSize = size;
    return font;
}

template <>
std::shared_ptr<Font> AssetLoader<Font>::Load(std::string_view path, std::string& why) {
    return Assets::FromJson<Font>(path, why, &Font::LoadFromDescription);
}

}  // namespace eng
