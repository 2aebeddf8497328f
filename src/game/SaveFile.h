#pragma once
// The save file's text: the record as compact JSON (members in the record's
// order), passed through the save scrambler and stored as UTF-8. The scrambler
// is obfuscation against casual edits, not protection.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/MainValues.h"

namespace tg {

class SaveFile {
public:
    // Compact JSON of the record, before scrambling.
    static std::string ToJson(const MainValues& record);

    struct ReadResult {
        std::optional<MainValues> record;  // set when the text gave a record
        std::string error;                 // why not
        // Members that were present with a wrong type and took the fresh default.
        std::vector<std::string> defaulted;
    };
    // Members are matched by name; unknown ones are ignored, missing ones take the
    // fresh record's value (the three tank arrays stay absent instead).
    static ReadResult FromJson(std::string_view json);

    // File bytes for a record: JSON, scrambled, UTF-8 without a byte-order mark.
    static std::string Encode(const MainValues& record);
    // File bytes back to a record (a leading byte-order mark is skipped).
    static ReadResult Decode(std::string_view bytes);

    // Strict UTF-8 <-> UTF-16 (invalid sequences and lone surrogates are errors).
    static std::optional<std::u16string> Utf8ToUtf16(std::string_view utf8, std::string* error = nullptr);
    static std::optional<std::string> Utf16ToUtf8(std::u16string_view utf16, std::string* error = nullptr);
};

}  // namespace tg
