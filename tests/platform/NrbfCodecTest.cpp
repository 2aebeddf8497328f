/*
 * Tests the decoder and encoder for one saved record in the .NET binary stream format. Streams
 * come from fixture files, from the encoder itself and from a hand-written builder: Out writes
 * single records, SaveStream a whole stream. As the builder shares no code with the codec, a
 * mistake made alike in encoder and decoder still shows. The decoding tables start from
 * TypicalStream and change it, expecting either a given record or a refusal with one warning. The
 * encoding tests pin exact bytes, and the last tests cut and corrupt valid streams.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "platform/Log.h"
#include "platform/NrbfCodec.h"

namespace eng {
namespace {

using Bytes = std::vector<std::uint8_t>;
using R = SniperSaveRecord;

Bytes ReadFixture(const char* name) {
    std::ifstream in(std::string(TG_FIXTURES_DIR "/sniper-save/") + name, std::ios::binary);
    EXPECT_TRUE(in.good()) << name;
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Twelve flags with the given positions set, so {0, 2} turns on the first and the third. Positions
// are not checked and must stay below 12.
std::vector<bool> Flags(std::initializer_list<int> ones) {
    std::vector<bool> v(12, false);
    for (int i : ones) v[i] = true;
    return v;
}

// Has to agree with plain.bin field by field; what is not set here keeps its default.
// TypicalStream and the comparison with plain.bin's bytes build on it too, so an edit here reaches
// them all.
R PlainFixtureRecord() {
    R r;
    r.setGDPR = true;
    r.openSkinPers = Flags({0});
    r.openSkinRiffle = Flags({0});
    r.queueBandle = {"skin,1", "skin,5", "rifle,3", "skin,11", "rifle,2"};
    return r;
}

R PaddedFixtureRecord() {
    R r = PlainFixtureRecord();
    r.money = 1234;
    r.currLevel = 17;
    r.levelCountForAds = 3;
    r.timeToDamageHeroHelp = 1.5f;
    r.musucEnable = false;
    r.currSkinRiffle = 2;
    r.openSkinRiffle = Flags({0, 2});
    r.bulletRifl = 6;
    r.isHealUpdateInUpdateWindows = true;
    r.heroHealth = 140;
    r.heroDamage = 96;
    r.aimSpeed = 34.5f;
    r.reloadSpeed = 1.25f;
    r.reloadSpeedLevel = 2;
    r.aimSpeedLevel = 2;
    r.heroHealthLevel = 3;
    r.heroDamageLevel = 2;
    // The literal is split because a hex escape takes in all hex digits that follow and would
    // swallow 1200.
    r.currCostUpdata = "\xD1\x8B" "1200";
    return r;
}

// Every field away from its default.
R BusyRecord() {
    // The sixteen level and experience counters run from 4 to 19 without a repeat, so two of them
    // swapped in the codec would not compare equal. The other values include a negative number,
    // the largest int, an empty queue entry and texts with two-, three- and four-byte characters.
    R r;
    r.money = -7;
    r.currLevel = 90;
    r.levelCountForAds = 2147483647;
    r.timeToDamageHeroHelp = -0.25f;
    r.musucEnable = false;
    r.vibroEnable = false;
    r.openSkinPers = Flags({0, 3, 11});
    r.openSkinRiffle = Flags({1, 10});
    r.currSkinPers = 3;
    r.currSkinRiffle = 10;
    r.timeToCloseStar = "638400000000000000";
    r.closeStar = true;
    r.doNotShowStar = true;
    r.setGDPR = true;
    r.adsOff = true;
    r.bulletRifl = 9;
    r.queueBandle = {"skin,3", "rifle,10", "", "\xE6\xBC\xA2\xE5\xAD\x97", "skin,0"};
    r.isHealUpdateBundle = true;
    r.isHealUpdateInUpdateWindows = true;
    r.isReloadUpdateBundle = true;
    r.heroHealth = 260;
    r.heroDamage = 150;
    r.aimSpeed = 44.75f;
    r.reloadSpeed = 2.5f;
    r.reloadSpeedLevel = 4;
    r.aimSpeedLevel = 5;
    r.heroHealthLevel = 6;
    r.heroDamageLevel = 7;
    r.damageLevelExp = 8;
    r.damageLevelExpMax = 9;
    r.damageLevelExpInner = 10;
    r.healLevelExp = 11;
    r.healLevelExpMax = 12;
    r.healLevelExpInner = 13;
    r.reloadSpeedLevelExp = 14;
    r.reloadSpeedLevelExpMax = 15;
    r.reloadSpeedLevelExpInner = 16;
    r.aimSpeedLevelExp = 17;
    r.aimSpeedLevelExpMax = 18;
    r.aimSpeedLevelExpInner = 19;
    r.multiMoney = 7.5f;
    r.currCostUpdata = "\xD1\x86\xD0\xB5\xD0\xBD\xD0\xB0 300";
    r.lastCostUpdata = "\xF0\x9F\x8E\xAF 250";
    return r;
}

// ---------------------------------------------------------------- stream builder
// Writes streams by hand from the format's grammar, independent of the codec.

struct Out {
    // The methods below append to b and return the same object, so calls chain. A chain that
    // starts from a temporary Out() must have its b copied within the same statement, as the
    // callers do.
    Bytes b;
    Out& u8(int v) {
        b.push_back(static_cast<std::uint8_t>(v));
        return *this;
    }
    // Lowest byte first: 500 is 0x1F4 and becomes F4 01 00 00. Going through unsigned turns -1
    // into four FF bytes.
    Out& i32(std::int32_t v) {
        for (int k = 0; k < 4; ++k) u8(static_cast<int>((static_cast<std::uint32_t>(v) >> (8 * k)) & 0xFF));
        return *this;
    }
    // The float's bits go out as an int of the same size: 1.5f is 0x3FC00000, written 00 00 C0 3F.
    Out& f32(float v) { return i32(std::bit_cast<std::int32_t>(v)); }
    Out& str(std::string_view s) {  // LengthPrefixedString
        // The length in bytes goes out seven bits at a time from the low end, with the top bit set
        // while more follow. 300 is 2 * 128 + 44 and gives AC 02; an empty text is a single 0.
        std::size_t n = s.size();
        while (n >= 0x80) {
            u8(static_cast<int>((n & 0x7F) | 0x80));
            n >>= 7;
        }
        u8(static_cast<int>(n));
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    Out& raw(const Bytes& more) {
        b.insert(b.end(), more.begin(), more.end());
        return *this;
    }
    // Record helpers.
    Out& string(std::int32_t id, std::string_view s) { return u8(6).i32(id).str(s); }
    Out& ref(std::int32_t id) { return u8(9).i32(id); }
    Out& null() { return u8(10); }
    Out& flags(std::int32_t id, const std::vector<bool>& v) {
        // Tag, id, count, element type, then one byte per flag: twelve flags take 1 + 4 + 4 + 1 +
        // 12 = 22 bytes.
        u8(15).i32(id).i32(static_cast<std::int32_t>(v.size())).u8(1);
        for (bool f : v) u8(f ? 1 : 0);
        return *this;
    }
    // items is put in as it stands, so a caller can pass a reference to an array, a whole array or
    // a null. The size is a separate argument, which lets tests make the two disagree.
    Out& list(std::int32_t id, const Bytes& items, std::int32_t size, std::int32_t version) {
        u8(4).i32(id).str("System.Collections.ArrayList").i32(3).str("_items").str("_size").str("_version");
        return u8(5).u8(0).u8(0).u8(8).u8(8).raw(items).i32(size).i32(version);
    }
};

// The order matters: kBinaryType in SaveStream::Build is indexed by these values.
enum Ty { kInt, kFloat, kBool, kFlags, kText, kQueue };
struct TestMember {
    const char* name;
    Ty type;
    std::function<void(Out&, const R&)> write;  // primitives only
};

// The field name serves both as the C++ member and as the text in the stream, so renaming a field
// of the record also changes the streams built here.
#define INT(n) TestMember{#n, kInt, [](Out& o, const R& r) { o.i32(r.n); }}
#define FLT(n) TestMember{#n, kFloat, [](Out& o, const R& r) { o.f32(r.n); }}
#define BOOL(n) TestMember{#n, kBool, [](Out& o, const R& r) { o.u8(r.n ? 1 : 0); }}
#define OTHER(n, t) TestMember{#n, t, nullptr}
// The 43 members in declared order. Tests work out byte offsets from it, so money has to stay
// first and lastCostUpdata last.
const std::vector<TestMember> kSave = {
    INT(money), INT(currLevel), INT(levelCountForAds), FLT(timeToDamageHeroHelp), BOOL(musucEnable),
    BOOL(vibroEnable), OTHER(openSkinPers, kFlags), OTHER(openSkinRiffle, kFlags), INT(currSkinPers),
    INT(currSkinRiffle), OTHER(timeToCloseStar, kText), BOOL(closeStar), BOOL(doNotShowStar), BOOL(setGDPR),
    BOOL(adsOff), INT(bulletRifl), OTHER(queueBandle, kQueue), BOOL(isHealUpdateBundle),
    BOOL(isHealUpdateInUpdateWindows), BOOL(isReloadUpdateBundle), INT(heroHealth), INT(heroDamage),
    FLT(aimSpeed), FLT(reloadSpeed), INT(reloadSpeedLevel), INT(aimSpeedLevel), INT(heroHealthLevel),
    INT(heroDamageLevel), INT(damageLevelExp), INT(damageLevelExpMax), INT(damageLevelExpInner), INT(healLevelExp),
    INT(healLevelExpMax), INT(healLevelExpInner), INT(reloadSpeedLevelExp), INT(reloadSpeedLevelExpMax),
    INT(reloadSpeedLevelExpInner), INT(aimSpeedLevelExp), INT(aimSpeedLevelExpMax), INT(aimSpeedLevelExpInner),
    FLT(multiMoney), OTHER(currCostUpdata, kText), OTHER(lastCostUpdata, kText),
};
#undef INT
#undef FLT
#undef BOOL
#undef OTHER

// A Save stream: header, one library, the class record with members in `order`,
// primitive values taken from `r`, other values from `values` by member name, then `tail`
// (deferred objects), then MessageEnd.
struct SaveStream {
    std::int32_t rootId = 1;
    std::int32_t libraryId = 2;
    std::string libraryName = "Lib";
    std::vector<int> order;  // empty: declared order
    R r;
    // A member that is neither primitive nor listed here is written as null.
    std::map<std::string, Bytes> values;
    Bytes tail;

    Bytes Build() const {
        std::vector<int> ord = order;
        if (ord.empty())
            for (int i = 0; i < static_cast<int>(kSave.size()); ++i) ord.push_back(i);
        Out o;
        // Seventeen bytes: tag, root id, header id, then the version as 1 and 0. The cases that
        // patch b[1] and b[9] rely on these places.
        o.u8(0).i32(rootId).i32(-1).i32(1).i32(0);
        o.u8(12).i32(libraryId).str(libraryName);
        o.u8(5).i32(rootId).str("Save").i32(static_cast<std::int32_t>(ord.size()));
        // The stream is grouped by kind and not by member: all names, then all type bytes, then
        // the extra type data, the library id and the values. Texts have no extra data, so the
        // switch writes nothing for them.
        for (int k : ord) o.str(kSave[k].name);
        static const int kBinaryType[] = {0, 0, 0, 7, 1, 3};
        for (int k : ord) o.u8(kBinaryType[kSave[k].type]);
        for (int k : ord) {
            switch (kSave[k].type) {
                case kInt: o.u8(8); break;
                case kFloat: o.u8(11); break;
                case kBool:
                case kFlags: o.u8(1); break;
                case kQueue: o.str("System.Collections.ArrayList"); break;
                case kText: break;
            }
        }
        o.i32(libraryId);
        for (int k : ord) {
            if (kSave[k].write) {
                kSave[k].write(o, r);
            } else {
                auto it = values.find(kSave[k].name);
                if (it != values.end()) o.raw(it->second);
                else o.null();
            }
        }
        o.raw(tail).u8(11);
        return o.b;
    }
};

// The stream a typical writer lays out for PlainFixtureRecord, with odd ids and
// library, one shared "" and nothing inline, list capacity 5.
SaveStream TypicalStream() {
    // Ids in use: 1 the record, 3 the library, 4 and 5 the flag arrays, 6 the shared empty text, 7
    // the list, 8 its items, 9 to 13 the strings. The case tables below name these numbers
    // directly, so renumbering here means changing them there.
    SaveStream s;
    s.rootId = 1;
    s.libraryId = 3;
    s.libraryName = "Any, Version=1.2.3.4";
    s.r = PlainFixtureRecord();
    s.values["openSkinPers"] = Out().ref(4).b;
    s.values["openSkinRiffle"] = Out().ref(5).b;
    s.values["timeToCloseStar"] = Out().string(6, "").b;
    s.values["queueBandle"] = Out().ref(7).b;
    s.values["currCostUpdata"] = Out().ref(6).b;
    s.values["lastCostUpdata"] = Out().ref(6).b;
    Out items;
    items.u8(16).i32(8).i32(5);
    for (int i = 0; i < 5; ++i) items.string(9 + i, s.r.queueBandle[static_cast<std::size_t>(i)]);
    // Array 4 has to come first: one case below overwrites tail[9], the element type of that
    // array.
    s.tail = Out().flags(4, s.r.openSkinPers).flags(5, s.r.openSkinRiffle).list(7, Out().ref(8).b, 5, 0).raw(items.b).b;
    return s;
}

std::optional<R> Decode(const Bytes& b, std::string* error = nullptr) { return DecodeSniperSave(b, error); }

std::uint64_t Fnv1a(const Bytes& b) {
    // Unsigned arithmetic wraps, so the result does not depend on the platform. The start value
    // and multiplier belong to the hash pinned in the encoding test; changing either changes that
    // number.
    std::uint64_t h = 1469598103934665603ull;
    for (std::uint8_t c : b) h = (h ^ c) * 1099511628211ull;
    return h;
}

std::string Hex(const Bytes& b, std::size_t from, std::size_t count) {
    static const char* digits = "0123456789abcdef";
    std::string s;
    for (std::size_t i = from; i < from + count && i < b.size(); ++i) {
        s += digits[b[i] >> 4];
        s += digits[b[i] & 15];
    }
    return s;
}

// Returns hay.size() when nothing matches. Callers use the result as an index straight away, so
// the text they look for must be in the stream. Bytes are compared as unsigned, since char may be
// signed.
std::size_t Find(const Bytes& hay, std::string_view needle, std::size_t from = 0) {
    auto it = std::search(hay.begin() + static_cast<std::ptrdiff_t>(from), hay.end(), needle.begin(), needle.end(),
                          [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); });
    return static_cast<std::size_t>(it - hay.begin());
}

// ---------------------------------------------------------------- decoding

TEST(NrbfCodec, FixtureStreamsDecodeToTheirRecords) {
    struct Case {
        const char* file;
        R expected;
    };
    const Case cases[] = {
        {"plain.bin", PlainFixtureRecord()},
        {"shared-strings-padded.bin", PaddedFixtureRecord()},
    };
    for (const Case& c : cases) {
        LogCapture log;
        std::string error;
        auto rec = Decode(ReadFixture(c.file), &error);
        ASSERT_TRUE(rec.has_value()) << c.file << ": " << error;
        EXPECT_TRUE(*rec == c.expected) << c.file;
        // Compared again by themselves so that a failure prints the values; the check above would
        // only print false.
        EXPECT_EQ(rec->currCostUpdata, c.expected.currCostUpdata) << c.file;
        EXPECT_EQ(rec->queueBandle, c.expected.queueBandle) << c.file;
        EXPECT_EQ(log.Lines().size(), 0u) << c.file;
    }
}

TEST(NrbfCodec, HandAssembledStreamDecodes) {
    // Ids far from 1, the root not first among ids, a second library record between
    // member values, one array inline and one deferred after the list, a shared "",
    // a null text, a list of capacity 8 and size 5 padded with all three null forms
    // and holding a reference to an earlier string, deferred objects out of order.
    R want = PlainFixtureRecord();
    want.queueBandle = {"skin,1", "rifle,2", "skin,1", "rifle,3", "skin,4"};
    want.currCostUpdata = "\xD0\x96";
    SaveStream s;
    s.rootId = 500;
    s.libraryId = 77;
    s.libraryName = "whatever";
    s.r = want;
    s.values["openSkinPers"] = Out().flags(900, want.openSkinPers).b;
    // The library record comes ahead of the member's own value, and the reader must not take it
    // for that value.
    s.values["openSkinRiffle"] = Out().u8(12).i32(78).str("other library").ref(41).b;
    s.values["timeToCloseStar"] = Out().string(600, "").b;
    s.values["queueBandle"] = Out().ref(30).b;
    s.values["currCostUpdata"] = Out().string(601, "\xD0\x96").b;
    s.values["lastCostUpdata"] = Out().null().b;
    Out items;
    // Capacity 8: five items, one of them a reference back to string 32, then a single null, a run
    // of one with a four-byte count and a run of one with a one-byte count, so 5 + 3 = 8.
    items.u8(16).i32(31).i32(8);
    items.string(32, "skin,1").string(33, "rifle,2").ref(32).string(34, "rifle,3");
    items.u8(12).i32(79).str("x").string(35, "skin,4");
    items.null().u8(14).i32(1).u8(13).u8(1);
    s.tail = Out().list(30, Out().ref(31).b, 5, 42).flags(41, want.openSkinRiffle).raw(items.b).b;

    std::string error;
    auto rec = Decode(s.Build(), &error);
    ASSERT_TRUE(rec.has_value()) << error;
    EXPECT_TRUE(*rec == want);
    EXPECT_EQ(rec->queueBandle, want.queueBandle);
}

TEST(NrbfCodec, ValueLayoutVariantsDecode) {
    struct Case {
        const char* name;
        // Edits the stream and the expected record together, since several layouts also change
        // what is read.
        std::function<void(SaveStream&, R&)> change;
    };
    const Case cases[] = {
        {"typical layout", [](SaveStream&, R&) {}},
        {"members in reverse order",
         [](SaveStream& s, R&) {
             for (int i = static_cast<int>(kSave.size()) - 1; i >= 0; --i) s.order.push_back(i);
         }},
        {"null arrays, texts and list read as empty",
         [](SaveStream& s, R& want) {
             for (const char* m : {"openSkinPers", "openSkinRiffle", "queueBandle", "timeToCloseStar",
                                   "currCostUpdata", "lastCostUpdata"})
                 s.values[m] = Out().null().b;
             // With the references gone the deferred objects have to go too, because an object
             // nobody refers to is refused.
             s.tail.clear();
             want.openSkinPers.clear();
             want.openSkinRiffle.clear();
             want.queueBandle.clear();
         }},
        {"list with empty items",
         [](SaveStream& s, R& want) {
             // The list and its items sit inside the member itself, so the tail holds just the two
             // flag arrays.
             s.values["queueBandle"] = Out().list(7, Out().u8(16).i32(8).i32(0).b, 0, 3).b;
             s.tail = Out().flags(4, want.openSkinPers).flags(5, want.openSkinRiffle).b;
             want.queueBandle.clear();
         }},
        {"list with null items and size 0",
         [](SaveStream& s, R& want) {
             // Null items are accepted here with size 0; the table of malformed streams has the
             // same list with size 2, which is refused.
             s.values["queueBandle"] = Out().list(7, Out().null().b, 0, 0).b;
             s.tail = Out().flags(4, want.openSkinPers).flags(5, want.openSkinRiffle).b;
             want.queueBandle.clear();
         }},
        {"both arrays are one shared object",
         [](SaveStream& s, R& want) {
             // Both members refer to array 4. Array 5 is dropped from the tail, as nothing would
             // refer to it.
             s.values["openSkinRiffle"] = Out().ref(4).b;
             s.tail = Out().flags(4, want.openSkinPers).list(7, Out().ref(8).b, 5, 0).b;
             Out items;
             items.u8(16).i32(8).i32(5);
             for (int i = 0; i < 5; ++i) items.string(9 + i, want.queueBandle[static_cast<std::size_t>(i)]);
             s.tail.insert(s.tail.end(), items.b.begin(), items.b.end());
             want.openSkinRiffle = want.openSkinPers;
         }},
        {"null entries inside the list size are dropped",
         [](SaveStream& s, R& want) {
             Out items;
             // The size of 3 counts the null as well, but only the two strings are read.
             items.u8(16).i32(8).i32(3).string(9, "skin,2").null().string(10, "rifle,1");
             s.tail = Out().flags(4, want.openSkinPers).flags(5, want.openSkinRiffle)
                          .list(7, Out().ref(8).b, 3, 0).raw(items.b).b;
             want.queueBandle = {"skin,2", "rifle,1"};
         }},
        {"flags array of another length and values above 1",
         [](SaveStream& s, R& want) {
             // The bytes 0, 2 and 0xFF read as false, true, true: a value other than 0 counts as
             // set, and the length comes from the stream and is not fixed at twelve.
             s.tail = Out().u8(15).i32(4).i32(3).u8(1).u8(0).u8(2).u8(0xFF).flags(5, want.openSkinRiffle).b;
             Out items;
             items.u8(16).i32(8).i32(5);
             for (int i = 0; i < 5; ++i) items.string(9 + i, want.queueBandle[static_cast<std::size_t>(i)]);
             s.tail = Out().raw(s.tail).list(7, Out().ref(8).b, 5, 0).raw(items.b).b;
             want.openSkinPers = {false, true, true};
         }},
        {"huge capacity of nulls allocates nothing",
         [](SaveStream& s, R& want) {
             // One string and a run of 2147483646 nulls fill the declared 2147483647 exactly.
             // Reserving by capacity would ask for memory for all of them, so the reader has to go
             // by the items that are there.
             s.tail = Out().flags(4, want.openSkinPers).flags(5, want.openSkinRiffle)
                          .list(7, Out().ref(8).b, 1, 0)
                          .u8(16).i32(8).i32(2147483647).string(9, "skin,1").u8(14).i32(2147483646).b;
             want.queueBandle = {"skin,1"};
         }},
    };
    for (const Case& c : cases) {
        SaveStream s = TypicalStream();
        R want = s.r;
        c.change(s, want);
        std::string error;
        auto rec = Decode(s.Build(), &error);
        ASSERT_TRUE(rec.has_value()) << c.name << ": " << error;
        EXPECT_TRUE(*rec == want) << c.name;
    }
}

// Items array 8 of TypicalStream with five strings, then `pad`.
Bytes items5(std::int32_t capacity, const Bytes& pad) {
    // Ids 9 to 13 as in TypicalStream. The capacity is only declared; callers choose whether it
    // agrees with five strings plus pad.
    Out items;
    items.u8(16).i32(8).i32(capacity);
    for (int i = 0; i < 5; ++i) items.string(9 + i, "skin,1");
    return items.raw(pad).b;
}

TEST(NrbfCodec, MalformedStreamsAreDamagedWithOneLogLine) {
    struct Case {
        const char* name;
        std::function<void(SaveStream&)> change;  // on TypicalStream()
        std::function<void(Bytes&)> patch;        // on the built bytes
    };
    // The patches lean on the layout: b[9] starts the version, 14 + 42 past the start of the last
    // name is the final type byte, 14 + 43 the first byte of extra type data, and five bytes
    // before the library name its id begins. heroHealth and heroDamage both have ten letters, so
    // copying one over the other leaves all lengths right.
    const Case cases[] = {
        {"empty input", nullptr, [](Bytes& b) { b.clear(); }},
        {"no header", nullptr, [](Bytes& b) { b[0] = 1; }},
        {"format version 2", nullptr, [](Bytes& b) { b[9] = 2; }},
        {"root id is not the record", [](SaveStream& s) { s.rootId = 1; }, [](Bytes& b) { b[1] = 9; }},
        {"other class name", nullptr, [](Bytes& b) { b[Find(b, "Save")] = 'T'; }},
        {"unknown member name", nullptr, [](Bytes& b) { b[Find(b, "money")] = 'h'; }},
        {"member named twice", nullptr,
         [](Bytes& b) { std::copy_n(b.begin() + static_cast<std::ptrdiff_t>(Find(b, "heroHealth")), 10,
                                    b.begin() + static_cast<std::ptrdiff_t>(Find(b, "heroDamage"))); }},
        {"int member declared as Int64", nullptr,
         [](Bytes& b) { b[Find(b, "lastCostUpdata") + 14 + 43] = 9; }},  // money's PrimitiveType
        {"text member declared as Object", nullptr,
         [](Bytes& b) { b[Find(b, "lastCostUpdata") + 14 + 42] = 2; }},
        {"queue of another class", nullptr, [](Bytes& b) { b[Find(b, "ArrayList")] = 'H'; }},
        {"list with a fourth member",
         [](SaveStream& s) {
             Bytes& t = s.tail;
             // The low byte of the member count, which follows the 28 letters of the class name.
             t[Find(t, "System.Collections.ArrayList") + 28] = 4;
         },
         nullptr},
        {"undeclared library", [](SaveStream& s) { s.libraryName = "L"; },
         [](Bytes& b) { b[Find(b, "L") - 5] = 4; }},
        {"Int32 flags array",
         [](SaveStream& s) { s.tail[9] = 8; }, nullptr},
        {"bytes after the end", nullptr, [](Bytes& b) { b.push_back(0); }},
        {"no message end", nullptr, [](Bytes& b) { b.pop_back(); }},
        {"method call record", nullptr, [](Bytes& b) { b.back() = 21; b.push_back(11); }},
        {"duplicate object id",
         [](SaveStream& s) { s.values["lastCostUpdata"] = Out().string(4, "").b; }, nullptr},
        {"object id 0", [](SaveStream& s) { s.values["lastCostUpdata"] = Out().string(0, "").b; }, nullptr},
        {"reference to nothing", [](SaveStream& s) { s.values["currCostUpdata"] = Out().ref(99).b; }, nullptr},
        {"negative reference", [](SaveStream& s) { s.values["currCostUpdata"] = Out().ref(-6).b; }, nullptr},
        {"text referring to an array", [](SaveStream& s) { s.values["currCostUpdata"] = Out().ref(4).b; },
         nullptr},
        {"array referring to the list", [](SaveStream& s) { s.values["openSkinPers"] = Out().ref(7).b; },
         nullptr},
        {"queue referring to the record", [](SaveStream& s) { s.values["queueBandle"] = Out().ref(1).b; },
         nullptr},
        {"inline record of the wrong kind",
         [](SaveStream& s) { s.values["currCostUpdata"] = Out().flags(60, {true}).b; }, nullptr},
        {"null run as a class member",
         [](SaveStream& s) { s.values["lastCostUpdata"] = Out().u8(13).u8(1).b; }, nullptr},
        {"primitive typed member value",
         [](SaveStream& s) { s.values["lastCostUpdata"] = Out().u8(8).u8(8).i32(5).b; }, nullptr},
        {"string not UTF-8",
         [](SaveStream& s) { s.values["lastCostUpdata"] = Out().string(60, "\xC3\x28").b; }, nullptr},
        {"string length beyond the stream",
         [](SaveStream& s) { s.values["lastCostUpdata"] = Out().u8(6).i32(60).u8(0xFF).u8(0xFF).u8(0xFF).u8(0xFF).u8(0x07).b; },
         nullptr},
        {"string length over 31 bits",
         [](SaveStream& s) { s.values["lastCostUpdata"] = Out().u8(6).i32(60).u8(0x80).u8(0x80).u8(0x80).u8(0x80).u8(0x10).b; },
         nullptr},
        {"flags length beyond the stream",
         [](SaveStream& s) { s.tail = Out().u8(15).i32(4).i32(2147483647).u8(1).raw(s.tail).b; }, nullptr},
        {"negative flags length", [](SaveStream& s) { s.tail = Out().u8(15).i32(61).i32(-1).u8(1).raw(s.tail).b; },
         nullptr},
        {"list size above capacity",
         [](SaveStream& s) {
             s.tail = Out().flags(4, s.r.openSkinPers).flags(5, s.r.openSkinRiffle)
                          .list(7, Out().ref(8).b, 6, 0).raw(items5(5, {})).b;
         },
         nullptr},
        {"negative list size",
         [](SaveStream& s) {
             s.tail = Out().flags(4, s.r.openSkinPers).flags(5, s.r.openSkinRiffle)
                          .list(7, Out().ref(8).b, -1, 0).raw(items5(5, {})).b;
         },
         nullptr},
        {"item past the list size",
         [](SaveStream& s) {
             // The size is 4, yet a fifth string follows; past the size only nulls are accepted.
             s.tail = Out().flags(4, s.r.openSkinPers).flags(5, s.r.openSkinRiffle)
                          .list(7, Out().ref(8).b, 4, 0).raw(items5(5, {})).b;
         },
         nullptr},
        {"null run past the array end",
         [](SaveStream& s) {
             // Five strings and a run of 4 nulls make 9 entries in an array of 8.
             s.tail = Out().flags(4, s.r.openSkinPers).flags(5, s.r.openSkinRiffle)
                          .list(7, Out().ref(8).b, 5, 0).raw(items5(8, Out().u8(13).u8(4).b)).b;
         },
         nullptr},
        {"empty null run",
         [](SaveStream& s) {
             // 5 + 0 + 1 fills the capacity of 6, so the run of zero nulls is the only thing
             // wrong.
             s.tail = Out().flags(4, s.r.openSkinPers).flags(5, s.r.openSkinRiffle)
                          .list(7, Out().ref(8).b, 5, 0).raw(items5(6, Out().u8(14).i32(0).null().b)).b;
         },
         nullptr},
        {"list without items but a size",
         [](SaveStream& s) {
             s.tail = Out().flags(4, s.r.openSkinPers).flags(5, s.r.openSkinRiffle)
                          .list(7, Out().null().b, 2, 0).b;
         },
         nullptr},
        {"list item that is not a string",
         [](SaveStream& s) {
             // Id 4 is a flags array, so the reference finds an object, but one of the wrong kind.
             s.tail = Out().flags(4, s.r.openSkinPers).flags(5, s.r.openSkinRiffle)
                          .list(7, Out().ref(8).b, 1, 0).u8(16).i32(8).i32(1).ref(4).b;
         },
         nullptr},
        {"list items referring to the list",
         [](SaveStream& s) {
             s.tail = Out().flags(4, s.r.openSkinPers).flags(5, s.r.openSkinRiffle)
                          .list(7, Out().ref(7).b, 0, 0).b;
         },
         nullptr},
        {"object nobody refers to",
         [](SaveStream& s) { s.tail = Out().raw(s.tail).string(70, "stray").b; }, nullptr},
        {"second save record",
         [](SaveStream& s) {
             SaveStream other;  // every reference member null, so no id clashes
             other.rootId = 90;
             other.libraryId = s.libraryId;
             const Bytes b = other.Build();
             // The six bytes before the name are the record's tag, id and length byte, and the
             // last byte of b ends the message. What lies between is the bare class record; its
             // library id is the one the outer stream declares.
             const auto start = static_cast<std::ptrdiff_t>(Find(b, "Save") - 6);
             s.tail = Out().raw(Bytes(b.begin() + start, b.end() - 1)).raw(s.tail).b;
         },
         nullptr},
        {"one text copied past any sane size",
         [](SaveStream& s) {
             // A reference costs five bytes but stands for 20000 characters, so about 30 KB of
             // input would grow to 2000 * 20000 = 40 MB of text. The reader has to limit the total
             // and not just single strings.
             const std::int32_t n = 2000;
             Out items;
             items.u8(16).i32(8).i32(n).string(9, std::string(20000, 'x'));
             for (int i = 1; i < n; ++i) items.ref(9);
             s.tail = Out().flags(4, s.r.openSkinPers).flags(5, s.r.openSkinRiffle)
                          .list(7, Out().ref(8).b, n, 0).raw(items.b).b;
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SaveStream s = TypicalStream();
        if (c.change) c.change(s);
        Bytes b = s.Build();
        if (c.patch) c.patch(b);
        // Opened after the stream is built, so it sees only the lines of this Decode.
        LogCapture log;
        std::string error;
        auto rec = Decode(b, &error);
        EXPECT_FALSE(rec.has_value()) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        EXPECT_EQ(log.Lines().size(), 1u) << c.name;
        EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1) << c.name;
    }
}

TEST(NrbfCodec, TypicalStreamIsValidBeforeMutation) {
    // Guards the table above: every rejection must come from its own change.
    std::string error;
    EXPECT_TRUE(Decode(TypicalStream().Build(), &error).has_value()) << error;
}

// ---------------------------------------------------------------- encoding

TEST(NrbfCodec, DefaultRecordEncodesToPinnedBytes) {
    const Bytes b = EncodeSniperSave(R{});
    EXPECT_EQ(b.size(), 1160u);
    // Header: root 1, no headers, version 1.0; library 2.
    EXPECT_EQ(Hex(b, 0, 22), "0001000000ffffffff01000000000000000c02000000");
    // Class record: id 1, "Save", 43 members.
    EXPECT_EQ(Hex(b, 0x5b, 15), "050100000004536176652b00000005");
    // Values start: money 0, currLevel 1, levelCountForAds 0, 0.0f, true, true,
    // the arrays as references 3 and 4.
    const std::size_t values = Find(b, "lastCostUpdata") + 14 + 43 + 68 + 4;
    EXPECT_EQ(Hex(b, values, 28), "00000000010000000000000000000000010109030000000904000000");
    // Deferred: the arrays 3 and 4 (12 x false), the list 6 (items 9, size 0, version 0),
    // empty items 9, end.
    const std::size_t deferred = Find(b, std::string_view("\x0f\x03\x00\x00\x00", 5));
    EXPECT_EQ(Hex(b, deferred, 44),
              "0f030000000c00000001000000000000000000000000"
              "0f040000000c00000001000000000000000000000000");
    EXPECT_EQ(Hex(b, b.size() - 25, 25), "0808" "0909000000" "00000000" "00000000" "1009000000" "00000000" "0b");
    EXPECT_EQ(Fnv1a(b), 3999404055699413157ull);
}

TEST(NrbfCodec, EncodingMatchesAnIndependentWriterUpToIdNumbering) {
    // plain.bin numbers its objects from 11; a default writer numbers them from 3 (the
    // root is 1, the library 2). Everything else must match byte for byte.
    const Bytes plain = ReadFixture("plain.bin");
    const Bytes ours = EncodeSniperSave(PlainFixtureRecord());
    ASSERT_EQ(ours.size(), plain.size());
    int idBytes = 0;
    for (std::size_t i = 0; i < ours.size(); ++i) {
        if (ours[i] == plain[i]) continue;
        // The objects come in the same order in both, so an id differs by 11 - 3 = 8. Ids stay
        // below 256 on either side, which leaves their upper three bytes equal. The range of 3 to
        // 14 narrows what may pass as an id.
        ASSERT_EQ(plain[i], ours[i] + 8) << "at " << i;
        ASSERT_GE(ours[i], 3) << "at " << i;
        ASSERT_LE(ours[i], 14) << "at " << i;
        ++idBytes;
    }
    // Twelve objects, numbered 3 to 14, carry an id each; the two arrays, the list and its items
    // are also referred to once: 12 + 4 = 16.
    EXPECT_EQ(idBytes, 16);  // every object id and reference, once each
}

TEST(NrbfCodec, RoundTripKeepsEveryField) {
    struct Case {
        const char* name;
        R record;
    };
    std::vector<Case> cases = {{"default", R{}}, {"busy", BusyRecord()}};
    R empty = BusyRecord();
    empty.queueBandle.clear();
    cases.push_back({"busy, empty queue", empty});
    R odd = BusyRecord();
    odd.openSkinPers = {true, false, true};
    odd.openSkinRiffle.clear();
    odd.timeToCloseStar = std::string(300, 'a');  // two-byte length prefix
    cases.push_back({"odd array lengths, long text", odd});
    cases.push_back({"padded fixture", PaddedFixtureRecord()});
    for (const Case& c : cases) {
        std::string error;
        const Bytes b = EncodeSniperSave(c.record);
        auto rec = Decode(b, &error);
        ASSERT_TRUE(rec.has_value()) << c.name << ": " << error;
        EXPECT_TRUE(*rec == c.record) << c.name;
        EXPECT_EQ(EncodeSniperSave(*rec), b) << c.name;
    }
}

TEST(NrbfCodec, EncoderReplacesTextThatIsNotUtf8) {
    R r;
    // Split so that the b is not read as part of the hex escape.
    r.currCostUpdata = "a\xFF" "b";
    r.queueBandle = {"\xED\xA0\x80"};  // an encoded surrogate
    auto rec = Decode(EncodeSniperSave(r));
    ASSERT_TRUE(rec.has_value());
    EXPECT_EQ(rec->currCostUpdata, "a\xEF\xBF\xBD" "b");
    // The three bytes are replaced one by one, each with its own U+FFFD, and not as a single
    // sequence.
    EXPECT_EQ(rec->queueBandle, std::vector<std::string>{"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"});
}

// ---------------------------------------------------------------- robustness

std::vector<std::pair<const char*, Bytes>> Samples() {
    // The names only appear in failure messages. The random test draws from one generator across
    // all samples, so adding or reordering them changes the later flips.
    return {{"encoded default", EncodeSniperSave(R{})},
            {"encoded busy", EncodeSniperSave(BusyRecord())},
            {"plain.bin", ReadFixture("plain.bin")},
            {"shared-strings-padded.bin", ReadFixture("shared-strings-padded.bin")},
            {"typical", TypicalStream().Build()}};
}

TEST(NrbfCodec, EveryTruncationIsDamaged) {
    for (const auto& [name, full] : Samples()) {
        LogCapture log;
        // Runs from 0 to one short of the full length, so the empty input is included and the
        // valid stream is not.
        for (std::size_t n = 0; n < full.size(); ++n) {
            const Bytes cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
            ASSERT_FALSE(Decode(cut).has_value()) << name << " cut at " << n;
        }
        EXPECT_EQ(log.Lines().size(), full.size()) << name;
    }
}

TEST(NrbfCodec, FlippedBitsInTheClassDescriptionAreDamaged) {
    // Up to the first member value everything is structure the reader checks, except
    // the header id and the library's name, which it is free to ignore.
    const Bytes full = EncodeSniperSave(R{});
    const std::size_t values = Find(full, "lastCostUpdata") + 14 + 43 + 68 + 4;
    // 17 bytes of header, the library tag, its 4-byte id and the length byte make 23, or 0x17.
    // 0x44 letters later the class record begins at 0x5b, where the pinned bytes test also looks
    // for it. The length byte itself is still flipped.
    const std::size_t nameFrom = 0x17, nameTo = 0x17 + 0x44;  // after its length byte
    for (std::size_t i = 0; i < values; ++i) {
        if ((i >= 5 && i < 9) || (i >= nameFrom && i < nameTo)) continue;
        for (int bit = 0; bit < 8; ++bit) {
            // A new copy for each bit, so exactly one bit differs from the valid stream.
            Bytes b = full;
            b[i] ^= static_cast<std::uint8_t>(1 << bit);
            ASSERT_FALSE(Decode(b).has_value()) << "byte " << i << " bit " << bit;
        }
    }
}

TEST(NrbfCodec, RandomByteFlipsNeverCrashAndStayConsistent) {
    // The sequence of mt19937 is fixed by the C++ standard, and % stands in for a distribution,
    // whose results may vary between libraries, so a failing iteration can be repeated.
    std::mt19937 rng(20240611);
    int damaged = 0, decoded = 0;
    LogCapture log;  // keeps the expected warnings together
    for (const auto& [name, full] : Samples()) {
        for (int iter = 0; iter < 1500; ++iter) {
            Bytes b = full;
            // One to four changes. The xor value lies between 1 and 255, so a single change does
            // alter its byte, though two may land on the same one.
            const int flips = 1 + static_cast<int>(rng() % 4);
            for (int f = 0; f < flips; ++f)
                b[rng() % b.size()] ^= static_cast<std::uint8_t>(1 + rng() % 255);
            auto rec = Decode(b);
            if (!rec) {
                ++damaged;
                continue;
            }
            ++decoded;
            // Whatever is accepted must survive our own writer and reader unchanged.
            const Bytes again = EncodeSniperSave(*rec);
            // again need not equal b, as ids and layout may differ; it is the second encoding that
            // has to match. Comparing encodings and not records also works when a flip has made a
            // float NaN, which does not equal itself.
            auto rec2 = Decode(again);
            ASSERT_TRUE(rec2.has_value()) << name << " iteration " << iter;
            ASSERT_EQ(EncodeSniperSave(*rec2), again) << name << " iteration " << iter;
        }
    }
    EXPECT_GT(damaged, 0);
    EXPECT_GT(decoded, 0);
    // A refusal writes one line and an accepted stream none, on its second decoding as well.
    EXPECT_EQ(static_cast<int>(log.Lines().size()), damaged);
}

}  // namespace
}  // namespace eng
