/*
 * Turns the saved record into file bytes and back. Encode runs ToJson, widens the text to UTF-16,
 * scrambles it and stores it as UTF-8; Decode takes the same steps in reverse and ends in
 * FromJson. One table of names and member pointers drives both JSON directions, so they cannot
 * disagree on a name or type. The two converters are strict, which lets Decode report damaged text
 * as an error instead of passing altered characters on.
 */
#include "game/SaveFile.h"

#include <variant>

#include "game/LoadSave.h"
#include "platform/Files.h"
#include "platform/JsonCodec.h"

namespace tg {

namespace {

using IntArray = std::vector<int>;
using OptionalArray = std::optional<std::vector<int>>;
using FieldPtr = std::variant<int MainValues::*, bool MainValues::*, float MainValues::*, IntArray MainValues::*,
                              OptionalArray MainValues::*>;

// Ties a JSON name to a member of MainValues. A new field of a listed type needs just one table
// row; a new type also needs an alternative in FieldPtr and a handler in both visits, or the code
// does not compile.
struct Member {
    const char* name;
    FieldPtr field;
};

// The file's member order.
const Member kMembers[] = {
    {"saveVer", &MainValues::saveVer},
    {"isAudioIsOn", &MainValues::isAudioIsOn},
    {"IsVibroOn", &MainValues::IsVibroOn},
    {"globalLevel", &MainValues::globalLevel},
    {"level", &MainValues::level},
    {"level_count", &MainValues::level_count},
    {"level_loop", &MainValues::level_loop},
    {"rewardsWathToContinue", &MainValues::rewardsWathToContinue},
    {"coins", &MainValues::coins},
    {"coinsCheck", &MainValues::coinsCheck},
    {"healthLvl", &MainValues::healthLvl},
    {"startHealth", &MainValues::startHealth},
    {"damageLvl", &MainValues::damageLvl},
    {"startDamage", &MainValues::startDamage},
    {"reloadLvl", &MainValues::reloadLvl},
    {"startReload", &MainValues::startReload},
    {"upgradePrice", &MainValues::upgradePrice},
    {"lastIncrementUpdate", &MainValues::lastIncrementUpdate},
    {"enemyLevels", &MainValues::enemyLevels},
    {"enemyHealth", &MainValues::enemyHealth},
    {"enemyDamage", &MainValues::enemyDamage},
    {"enemyShootTimeout", &MainValues::enemyShootTimeout},
    {"fillBoxOpenOnLevels", &MainValues::fillBoxOpenOnLevels},
    {"bonusLevels", &MainValues::bonusLevels},
    {"bonusLevelsNew", &MainValues::bonusLevelsNew},
    {"selectedRandomIntTank", &MainValues::selectedRandomIntTank},
    {"openedTanksID", &MainValues::openedTanksID},
    {"needToWatchAdsTanksID", &MainValues::needToWatchAdsTanksID},
    {"tanksForMoneyID", &MainValues::tanksForMoneyID},
    {"selectedTankId", &MainValues::selectedTankId},
    {"selectedTankIdSaved", &MainValues::selectedTankIdSaved},
    {"healthPerkBonus", &MainValues::healthPerkBonus},
    {"damagePerkBonus", &MainValues::damagePerkBonus},
    {"reloadPerkBonus", &MainValues::reloadPerkBonus},
    {"startBullets", &MainValues::startBullets},
    {"levelsInWorldCount", &MainValues::levelsInWorldCount},
    {"worldId", &MainValues::worldId},
    {"worldLevelStart", &MainValues::worldLevelStart},
    {"levelInWorld", &MainValues::levelInWorld},
    {"noAdsDev", &MainValues::noAdsDev},
    {"slowMoBulletNumber", &MainValues::slowMoBulletNumber},
    {"soldierRiflePowerPercent", &MainValues::soldierRiflePowerPercent},
    {"soldierRpgPowerPercent", &MainValues::soldierRpgPowerPercent},
    {"globalTimer", &MainValues::globalTimer},
};

// Starting from an explicit array makes an empty vector come out as an empty array.
eng::OrderedJson ArrayJson(const IntArray& values) {
    eng::OrderedJson a = eng::OrderedJson::array();
    for (int v : values) a.push_back(v);
    return a;
}

// Merges several lambdas into one callable object, so std::visit picks the handler whose parameter
// matches the stored member pointer type.
template <class... Fs> struct Overload : Fs... {
    using Fs::operator()...;
};
// Lets the compiler deduce the lambda types from the braces, as they cannot be written out by
// name.
template <class... Fs> Overload(Fs...) -> Overload<Fs...>;

}  // namespace

// Walks the table in order, which fixes the member order in the output. Floats are widened to
// double, which loses nothing.
std::string SaveFile::ToJson(const MainValues& record) {
    eng::OrderedJson doc = eng::OrderedJson::object();
    for (const Member& m : kMembers) {
        std::visit(Overload{
                       [&](int MainValues::*p) { doc[m.name] = record.*p; },
                       [&](bool MainValues::*p) { doc[m.name] = record.*p; },
                       [&](float MainValues::*p) { doc[m.name] = static_cast<double>(record.*p); },
                       [&](IntArray MainValues::*p) { doc[m.name] = ArrayJson(record.*p); },
                       [&](OptionalArray MainValues::*p) {
                           // An absent tank list is written as an empty array. Reading that text
                           // back gives a list that is present but empty, no longer an absent one.
                           doc[m.name] = ArrayJson((record.*p).value_or(IntArray{}));
                       },
                   },
                   m.field);
    }
    return eng::JsonWriter::Write(doc);
}

// Only text that does not parse fails as a whole, leaving record unset and error filled. A single
// member of the wrong type is noted in defaulted while the others still load.
SaveFile::ReadResult SaveFile::FromJson(std::string_view json) {
    ReadResult result;
    auto parsed = eng::JsonReader::Parse(json);
    if (!parsed.Ok()) {
        result.error = parsed.error;
        return result;
    }
    const eng::JsonReader& in = *parsed.reader;
    MainValues record;  // fresh defaults for whatever the file lacks
    for (const Member& m : kMembers) {
        const std::string name = m.name;
        bool wrongType = false;
        std::visit(Overload{
                       [&](int MainValues::*p) { wrongType = in.Get(name, record.*p) == eng::JsonGet::WrongType; },
                       [&](bool MainValues::*p) { wrongType = in.Get(name, record.*p) == eng::JsonGet::WrongType; },
                       [&](float MainValues::*p) { wrongType = in.Get(name, record.*p) == eng::JsonGet::WrongType; },
                       [&](IntArray MainValues::*p) {
                           wrongType = in.Get(name, record.*p) == eng::JsonGet::WrongType;
                       },
                       [&](OptionalArray MainValues::*p) {
                           // A null array is an absent one.
                           if (in.Has(name) && in.Json()[name].is_null()) return;
                           // Read into a local first, so the optional gains a value only on Ok.
                           // Reading straight into the member would require creating a list, and a
                           // missing one could no longer be told from an empty one.
                           IntArray values;
                           switch (in.Get(name, values)) {
                               case eng::JsonGet::Ok: record.*p = std::move(values); break;
                               case eng::JsonGet::WrongType: wrongType = true; break;
                               case eng::JsonGet::Absent: break;
                           }
                       },
                   },
                   m.field);
        if (wrongType) result.defaulted.push_back(name);
    }
    result.record = std::move(record);
    return result;
}

// The scrambler works on UTF-16 units, hence the widening and the conversion back. If the
// scrambled text holds a lone surrogate, the conversion fails and the result is an empty string.
std::string SaveFile::Encode(const MainValues& record) {
    const std::string json = ToJson(record);
    // ToJson writes ASCII only, so each byte is one UTF-16 unit.
    std::u16string text(json.begin(), json.end());
    auto bytes = Utf16ToUtf8(LoadSave::EncryptDecrypt(text));
    return bytes.value_or(std::string{});
}

// Calls the same EncryptDecrypt as Encode, so the round trip relies on that function undoing
// itself. Each stage that can fail has its own error prefix, and record stays unset in those
// cases.
SaveFile::ReadResult SaveFile::Decode(std::string_view bytes) {
    ReadResult result;
    std::string why;
    auto text = Utf8ToUtf16(eng::StripUtf8Bom(bytes), &why);
    if (!text) {
        result.error = "not UTF-8 text: " + why;
        return result;
    }
    auto json = Utf16ToUtf8(LoadSave::EncryptDecrypt(*text), &why);
    if (!json) {
        result.error = "unscrambled text is not valid: " + why;
        return result;
    }
    return FromJson(*json);
}

// Decodes one sequence per pass: the lead byte gives the length and top bits, and each further
// byte adds six bits. For E2 82 AC, cp goes from 0x2 to 0x82 to 0x20AC. Any bad sequence ends the
// conversion with no partial text.
std::optional<std::u16string> SaveFile::Utf8ToUtf16(std::string_view in, std::string* error) {
    std::u16string out;
    // Enough for any input, since a sequence never yields more units than it has bytes.
    out.reserve(in.size());
    auto fail = [&](size_t at, const char* what) -> std::optional<std::u16string> {
        if (error) *error = std::string(what) + " at byte " + std::to_string(at);
        return std::nullopt;
    };
    size_t i = 0;
    while (i < in.size()) {
        const auto b0 = static_cast<unsigned char>(in[i]);
        if (b0 < 0x80) {
            out.push_back(b0);
            ++i;
            continue;
        }
        int extra;
        char32_t cp;
        char32_t min;
        if ((b0 & 0xE0) == 0xC0) {
            extra = 1, cp = b0 & 0x1F, min = 0x80;
        } else if ((b0 & 0xF0) == 0xE0) {
            extra = 2, cp = b0 & 0x0F, min = 0x800;
        } else if ((b0 & 0xF8) == 0xF0) {
            extra = 3, cp = b0 & 0x07, min = 0x10000;
        } else {
            return fail(i, "invalid lead byte");
        }
        // i + extra is the index of the sequence's last byte, so this check must come before the
        // loop reads ahead.
        if (i + static_cast<size_t>(extra) >= in.size()) return fail(i, "truncated sequence");
        for (int k = 1; k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(in[i + k]);
            if ((b & 0xC0) != 0x80) return fail(i + k, "invalid continuation byte");
            cp = (cp << 6) | (b & 0x3F);
        }
        // min is the smallest value that needs this length. C0 80 decodes to 0, below 0x80, and is
        // refused, so each character has exactly one accepted spelling.
        if (cp < min) return fail(i, "overlong sequence");
        // Four bytes can carry more than Unicode allows: F4 90 80 80 gives 0x110000.
        if (cp > 0x10FFFF) return fail(i, "code point out of range");
        if (cp >= 0xD800 && cp <= 0xDFFF) return fail(i, "encoded surrogate");
        if (cp >= 0x10000) {
            // Splits the value into a surrogate pair of ten bits each. U+1F600 leaves 0xF600,
            // whose upper bits 0x3D give D83D and lower bits 0x200 give DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

// The reverse conversion: joins surrogate pairs into one code point, then writes it in the
// shortest UTF-8 form, which is the only form Utf8ToUtf16 accepts.
std::optional<std::string> SaveFile::Utf16ToUtf8(std::u16string_view in, std::string* error) {
    std::string out;
    // Only a starting size: a single unit can take up to three bytes.
    out.reserve(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        char32_t cp = in[i];
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            // The bounds test comes first, so a high surrogate at the very end is reported without
            // reading past the text.
            if (i + 1 >= in.size() || in[i + 1] < 0xDC00 || in[i + 1] > 0xDFFF) {
                if (error) *error = "lone surrogate at unit " + std::to_string(i);
                return std::nullopt;
            }
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The extra step of i then skips
            // the low half, which would otherwise be reported as lone.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (in[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            if (error) *error = "lone surrogate at unit " + std::to_string(i);
            return std::nullopt;
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            // U+00E9 becomes C3 A9: the upper bits, 3, go in the lead byte and the lower six,
            // 0x29, in the second.
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            // U+1F600 becomes F0 9F 98 80.
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

}  // namespace tg
