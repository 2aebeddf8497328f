/*
 * Converts a SniperSaveRecord to and from an MS-NRBF byte stream, with kMembers as the schema that
 * both directions walk. EncodeSniperSave writes the root record with primitives and strings
 * inline, then the arrays and the list it referred to, taken from a queue. DecodeSniperSave runs a
 * Parser in two phases: Stream reads the records into a table keyed by object id, then Resolve
 * follows ids from the root and copies the values out, because a reference may come before its
 * object. The reader takes members in any order but insists on the exact set. Decoding failures
 * are logged and return nullopt.
 */
#include "platform/NrbfCodec.h"

#include <array>
#include <bit>
#include <deque>
#include <exception>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string_view>
#include <utility>
#include <variant>

#include "platform/Log.h"

namespace eng {
namespace {

using R = SniperSaveRecord;

// MS-NRBF record types.
enum Rec : std::uint8_t {
    kSerializationHeader = 0,
    kSystemClassWithMembersAndTypes = 4,
    kClassWithMembersAndTypes = 5,
    kBinaryObjectString = 6,
    kMemberReference = 9,
    kObjectNull = 10,
    kMessageEnd = 11,
    kBinaryLibrary = 12,
    // A run of nulls, counted in one byte here and in an int32 in the next type. The reader takes
    // both inside arrays; the writer emits neither.
    kObjectNullMultiple256 = 13,
    kObjectNullMultiple = 14,
    kArraySinglePrimitive = 15,
    kArraySingleObject = 16,
};

// MS-NRBF BinaryTypeEnumeration and PrimitiveTypeEnumeration values we use.
enum BinType : std::uint8_t { kBtPrimitive = 0, kBtString = 1, kBtSystemClass = 3, kBtObjectArray = 5, kBtPrimitiveArray = 7 };
enum Prim : std::uint8_t { kPrimBoolean = 1, kPrimInt32 = 8, kPrimSingle = 11 };

constexpr std::string_view kSaveClass = "Save";
constexpr std::string_view kListClass = "System.Collections.ArrayList";
// List() depends on these positions: 0 is the object array, 1 the size, and 2 a number that is
// read and dropped.
constexpr std::array<std::string_view, 3> kListMembers = {"_items", "_size", "_version"};
// Our writer's library; the reader accepts any.
constexpr std::string_view kLibraryName = "Assembly-Main, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kLibraryId = 2;

// The variant index is the member's kind.
using Field = std::variant<std::int32_t R::*, float R::*, bool R::*, std::vector<bool> R::*, std::string R::*,
                           std::vector<std::string> R::*>;
// Must stay in the order of Field's alternatives: KindOf casts the variant index to this enum, and
// std::get uses the enumerators as indices.
enum Kind { kInt32, kSingle, kBoolean, kBoolArray, kString, kList };

struct Member {
    std::string_view name;
    Field field;
};

// The field's own name becomes the name in the file, so renaming a record field changes the format
// and makes existing saves fail as "unknown member".
#define TG_MEMBER(name) Member{#name, &R::name}
// The order here is the order the writer uses, and the index is the key into SaveObj::refs. The
// count is repeated there and in SaveClass, so all three change together. Adding a member makes
// the reader refuse files without it, with "wrong member count".
constexpr std::array<Member, 43> kMembers = {
    TG_MEMBER(money),
    TG_MEMBER(currLevel),
    TG_MEMBER(levelCountForAds),
    TG_MEMBER(timeToDamageHeroHelp),
    TG_MEMBER(musucEnable),
    TG_MEMBER(vibroEnable),
    TG_MEMBER(openSkinPers),
    TG_MEMBER(openSkinRiffle),
    TG_MEMBER(currSkinPers),
    TG_MEMBER(currSkinRiffle),
    TG_MEMBER(timeToCloseStar),
    TG_MEMBER(closeStar),
    TG_MEMBER(doNotShowStar),
    TG_MEMBER(setGDPR),
    TG_MEMBER(adsOff),
    TG_MEMBER(bulletRifl),
    TG_MEMBER(queueBandle),
    TG_MEMBER(isHealUpdateBundle),
    TG_MEMBER(isHealUpdateInUpdateWindows),
    TG_MEMBER(isReloadUpdateBundle),
    TG_MEMBER(heroHealth),
    TG_MEMBER(heroDamage),
    TG_MEMBER(aimSpeed),
    TG_MEMBER(reloadSpeed),
    TG_MEMBER(reloadSpeedLevel),
    TG_MEMBER(aimSpeedLevel),
    TG_MEMBER(heroHealthLevel),
    TG_MEMBER(heroDamageLevel),
    TG_MEMBER(damageLevelExp),
    TG_MEMBER(damageLevelExpMax),
    TG_MEMBER(damageLevelExpInner),
    TG_MEMBER(healLevelExp),
    TG_MEMBER(healLevelExpMax),
    TG_MEMBER(healLevelExpInner),
    TG_MEMBER(reloadSpeedLevelExp),
    TG_MEMBER(reloadSpeedLevelExpMax),
    TG_MEMBER(reloadSpeedLevelExpInner),
    TG_MEMBER(aimSpeedLevelExp),
    TG_MEMBER(aimSpeedLevelExpMax),
    TG_MEMBER(aimSpeedLevelExpInner),
    TG_MEMBER(multiMoney),
    TG_MEMBER(currCostUpdata),
    TG_MEMBER(lastCostUpdata),
};
#undef TG_MEMBER

Kind KindOf(const Member& m) { return static_cast<Kind>(m.field.index()); }

BinType BinaryTypeOf(Kind k) {
    switch (k) {
        case kBoolArray: return kBtPrimitiveArray;
        case kString: return kBtString;
        case kList: return kBtSystemClass;
        default: return kBtPrimitive;
    }
}

Prim PrimitiveOf(Kind k) {
    switch (k) {
        case kInt32: return kPrimInt32;
        case kSingle: return kPrimSingle;
        default: return kPrimBoolean;  // Boolean members and the Boolean arrays
    }
}

// Length of the well-formed UTF-8 sequence starting at s[i], or 0 if none does.
std::size_t Utf8SequenceAt(std::string_view s, std::size_t i) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    if (c < 0x80) return 1;
    std::size_t n = 0;
    // These bounds apply to the second byte only; later bytes are checked against the plain 80 to
    // BF range.
    unsigned char lo = 0x80, hi = 0xBF;
    // C0 and C1 could only begin overlong two-byte forms, so they fall through to the final
    // branch.
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        // A lower second byte would be an overlong form: E0 80 80 would spell U+0000 in three
        // bytes.
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        // F0 90 starts U+10000, the first character that needs four bytes, and F4 8F ends at
        // U+10FFFF, the last one there is.
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    // Callers pass i below s.size(), so the subtraction cannot wrap. A sequence cut off by the end
    // of the text counts as malformed.
    if (s.size() - i < n) return 0;
    if (b(i + 1) < lo || b(i + 1) > hi) return 0;
    for (std::size_t k = 2; k < n; ++k)
        if (b(i + k) < 0x80 || b(i + k) > 0xBF) return 0;
    return n;
}

bool IsValidUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = Utf8SequenceAt(s, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

// ---------------------------------------------------------------- writer

class Writer {
public:
    void U8(std::uint8_t v) { out_.push_back(v); }
    void I32(std::int32_t v) {
        // Shifting an unsigned copy gives little-endian bytes on any host: 1 becomes 01 00 00 00
        // and -1 becomes four FF bytes.
        const auto u = static_cast<std::uint32_t>(v);
        for (int k = 0; k < 4; ++k) out_.push_back(static_cast<std::uint8_t>(u >> (8 * k)));
    }
    void F32(float v) { I32(std::bit_cast<std::int32_t>(v)); }
    // LengthPrefixedString. Text that is not UTF-8 gets U+FFFD per bad byte, so we
    // never write a file our own reader refuses.
    void Str(std::string_view s) {
        std::string clean;
        clean.reserve(s.size());
        for (std::size_t i = 0; i < s.size();) {
            const std::size_t n = Utf8SequenceAt(s, i);
            if (n == 0) {
                clean += "\xEF\xBF\xBD";
                // Only the one bad byte is skipped, so valid text after it survives: 'a', FF, 'b'
                // comes out as five bytes, the middle three being the replacement.
                ++i;
            } else {
                clean.append(s.substr(i, n));
                i += n;
            }
        }
        // Measured after the cleaning, since a replacement turns one byte into three.
        std::uint64_t len = clean.size();
        // Seven bits go out per byte, lowest first, with the high bit set while more follow: 300
        // is written as AC 02.
        while (len >= 0x80) {
            U8(static_cast<std::uint8_t>(len | 0x80));
            len >>= 7;
        }
        U8(static_cast<std::uint8_t>(len));
        out_.insert(out_.end(), clean.begin(), clean.end());
    }
    // Moves the buffer out, so this is the last call to make on a Writer.
    std::vector<std::uint8_t> Take() { return std::move(out_); }

private:
    std::vector<std::uint8_t> out_;
};

}  // namespace

// Builds the whole stream in memory. The order of the steps is the format: header, library, class
// description, member values, deferred objects, end mark. SaveClass reads the class part back in
// the same sequence, so a change on one side needs its match on the other.
std::vector<std::uint8_t> EncodeSniperSave(const SniperSaveRecord& record) {
    Writer w;
    w.U8(kSerializationHeader);
    // Names the object that decoding starts from; it must equal the id given to the class record
    // below.
    w.I32(kRootId);
    w.I32(-1);  // no headers
    w.I32(1);   // major
    w.I32(0);   // minor

    // Has to come before the class record, which refers to this id: SaveClass refuses a library
    // that has not been declared yet.
    w.U8(kBinaryLibrary);
    w.I32(kLibraryId);
    w.Str(kLibraryName);

    w.U8(kClassWithMembersAndTypes);
    w.I32(kRootId);
    w.Str(kSaveClass);
    w.I32(static_cast<std::int32_t>(kMembers.size()));
    for (const Member& m : kMembers) w.Str(m.name);
    for (const Member& m : kMembers) w.U8(BinaryTypeOf(KindOf(m)));
    // Second pass of type details, again in member order: a class name for the list, a primitive
    // type byte for the rest. Strings need no detail and so leave no byte at all.
    for (const Member& m : kMembers) {
        const Kind k = KindOf(m);
        if (k == kString) continue;
        if (k == kList)
            w.Str(kListClass);
        else
            w.U8(PrimitiveOf(k));
    }
    w.I32(kLibraryId);

    // Ids go out in the order objects are met; referenced objects follow the
    // record that refers to them, first met first written.
    std::int32_t nextId = kRootId + 2;  // the library took the id after the root
    enum class Deferred { Flags, Queue, QueueItems };
    struct Pending {
        Deferred kind;
        std::int32_t id;
        // Borrowed from the caller's record, which outlives the loop. The static type is lost
        // here, so kind decides the cast; Queue and QueueItems both point at the same vector of
        // strings.
        const void* data;
    };
    std::deque<Pending> pending;
    for (const Member& m : kMembers) {
        switch (KindOf(m)) {
            case kInt32: w.I32(record.*std::get<kInt32>(m.field)); break;
            case kSingle: w.F32(record.*std::get<kSingle>(m.field)); break;
            case kBoolean: w.U8(record.*std::get<kBoolean>(m.field) ? 1 : 0); break;
            case kString:
                w.U8(kBinaryObjectString);
                w.I32(nextId++);
                w.Str(record.*std::get<kString>(m.field));
                break;
            case kBoolArray:
                // Stores nextId before the increment below, so the deferred record and this
                // reference carry the same id.
                pending.push_back({Deferred::Flags, nextId, &(record.*std::get<kBoolArray>(m.field))});
                w.U8(kMemberReference);
                w.I32(nextId++);
                break;
            case kList:
                pending.push_back({Deferred::Queue, nextId, &(record.*std::get<kList>(m.field))});
                w.U8(kMemberReference);
                w.I32(nextId++);
                break;
        }
    }
    // First in, first out: the list's item array joins the back of the queue and so follows
    // whatever the root record deferred.
    while (!pending.empty()) {
        const Pending p = pending.front();
        pending.pop_front();
        if (p.kind == Deferred::Flags) {
            const auto& v = *static_cast<const std::vector<bool>*>(p.data);
            w.U8(kArraySinglePrimitive);
            w.I32(p.id);
            w.I32(static_cast<std::int32_t>(v.size()));
            w.U8(kPrimBoolean);
            for (bool b : v) w.U8(b ? 1 : 0);
        } else if (p.kind == Deferred::Queue) {
            const auto& v = *static_cast<const std::vector<std::string>*>(p.data);
            w.U8(kSystemClassWithMembersAndTypes);
            w.I32(p.id);
            w.Str(kListClass);
            w.I32(static_cast<std::int32_t>(kListMembers.size()));
            for (std::string_view n : kListMembers) w.Str(n);
            // Three type bytes in kListMembers order, then details for the two Int32 members only,
            // since an object array has none.
            w.U8(kBtObjectArray);
            w.U8(kBtPrimitive);
            w.U8(kBtPrimitive);
            w.U8(kPrimInt32);
            w.U8(kPrimInt32);
            pending.push_back({Deferred::QueueItems, nextId, p.data});
            w.U8(kMemberReference);
            w.I32(nextId++);
            w.I32(static_cast<std::int32_t>(v.size()));  // _size
            w.I32(0);                                     // _version
        } else {
            // _items with capacity == size, so no null padding.
            const auto& v = *static_cast<const std::vector<std::string>*>(p.data);
            // An empty list still gets this record, with length 0, because the list already refers
            // to its id.
            w.U8(kArraySingleObject);
            w.I32(p.id);
            w.I32(static_cast<std::int32_t>(v.size()));
            for (const std::string& s : v) {
                w.U8(kBinaryObjectString);
                // Strings are written inside the array and take their ids on the spot. Equal texts
                // are written again rather than shared.
                w.I32(nextId++);
                w.Str(s);
            }
        }
    }
    w.U8(kMessageEnd);
    return w.Take();
}

namespace {

// ---------------------------------------------------------------- reader

// A member value that is not a primitive: null, or the id of an object (inline
// objects are registered under their own id like deferred ones).
struct Value {
    // While this is true the id means nothing, and resolution leaves the target empty or
    // untouched.
    bool null = true;
    std::int32_t id = 0;
};

// Primitive values are read straight into the record. Other members wait in refs, indexed as in
// kMembers, until Resolve; the refs entries of primitive members stay unused.
struct SaveObj {
    SniperSaveRecord primitives;
    std::array<Value, 43> refs;
};
struct ListObj {
    Value items;
    std::int32_t size = 0;
};
struct BoolArrayObj {
    std::vector<bool> values;
};
// length is just the file's claim and reserves no memory: a run of a million nulls costs five
// bytes of input and adds nothing to present.
struct ObjArrayObj {
    std::int32_t length = 0;
    std::vector<std::pair<std::int32_t, std::int32_t>> present;  // (slot, object id); nulls are not kept
};
struct StrObj {
    std::string text;
};
// The record is big and there is one of it; keep it off the per-object nodes.
using Obj = std::variant<std::unique_ptr<SaveObj>, ListObj, BoolArrayObj, ObjArrayObj, StrObj>;

// What a value slot may hold, so inline records of the wrong kind fail at once.
enum class Expect { BoolArray, String, List, ObjArray };

// The record's own slots are read at depth 1, so a list there has its items at 2 and their strings
// at 3. Objects at the top level start at 0.
constexpr int kMaxDepth = 3;  // Save -> list -> _items -> string
constexpr std::size_t kNoOffset = static_cast<std::size_t>(-1);

// Single use: construct, call Run once, and on nullopt ask Error and ErrorAt. It borrows the
// bytes, which must outlive it. Reading methods return false after recording a reason, and callers
// pass that false straight up.
class Parser {
public:
    explicit Parser(std::span<const std::uint8_t> d) : d_(d) {}

    std::optional<SniperSaveRecord> Run() {
        if (!Stream()) return std::nullopt;
        return Resolve();
    }
    const std::string& Error() const { return error_; }
    std::size_t ErrorAt() const { return errorAt_; }

private:
    // Keeps the first reason and ignores later ones. It returns false so that checks can end in
    // "|| Fail(...)". The offset is the cursor's, after whatever was consumed: a wrong first byte
    // is reported at byte 1. Once errorAt_ is kNoOffset it stays so.
    bool Fail(std::string_view why) {
        if (error_.empty()) {
            error_ = why;
            if (errorAt_ != kNoOffset) errorAt_ = pos_;
        }
        return false;
    }
    std::optional<SniperSaveRecord> Damaged(std::string_view why) {
        Fail(why);
        return std::nullopt;
    }
    // Reads check this before they advance, so pos_ stays within the data and the subtraction
    // cannot wrap.
    std::size_t Left() const { return d_.size() - pos_; }

    bool U8(std::uint8_t& v) {
        if (Left() < 1) return Fail("unexpected end");
        v = d_[pos_++];
        return true;
    }
    bool I32(std::int32_t& v) {
        if (Left() < 4) return Fail("unexpected end");
        std::uint32_t u = 0;
        for (int k = 0; k < 4; ++k) u |= static_cast<std::uint32_t>(d_[pos_ + k]) << (8 * k);
        pos_ += 4;
        v = static_cast<std::int32_t>(u);
        return true;
    }
    bool F32(float& v) {
        std::int32_t i = 0;
        if (!I32(i)) return false;
        v = std::bit_cast<float>(i);
        return true;
    }
    bool Expect8(std::uint8_t want, std::string_view what) {
        std::uint8_t v = 0;
        if (!U8(v)) return false;
        return v == want || Fail(what);
    }
    // LengthPrefixedString: 7-bit length in at most 5 bytes, value within int32.
    bool Str(std::string& out) {
        std::uint32_t len = 0;
        for (int k = 0;; ++k) {
            std::uint8_t b = 0;
            if (!U8(b)) return false;
            // Four bytes have given 28 bits, so the fifth may add three more. A value above 7
            // would exceed 2147483647 or ask for a sixth byte.
            if (k == 4) {
                if (b > 0x07) return Fail("bad string length");
                len |= static_cast<std::uint32_t>(b) << 28;
                break;
            }
            len |= static_cast<std::uint32_t>(b & 0x7F) << (7 * k);
            if (!(b & 0x80)) break;
        }
        // Checked before the copy, so a false length cannot cause a huge allocation or a read past
        // the end.
        if (len > Left()) return Fail("string longer than the stream");
        out.assign(reinterpret_cast<const char*>(d_.data() + pos_), len);
        pos_ += len;
        return IsValidUtf8(out) || Fail("string is not UTF-8");
    }
    bool ExpectStr(std::string_view want, std::string_view what) {
        std::string s;
        if (!Str(s)) return false;
        return s == want || Fail(what);
    }

    // Root, inline and deferred objects share this one table, so an id used twice is refused
    // wherever the two records stand.
    bool Register(std::int32_t id, Obj obj) {
        if (id == 0) return Fail("object id 0");
        if (!objects_.emplace(id, std::move(obj)).second) return Fail("duplicate object id");
        return true;
    }

    // First phase: reads records up to the end mark and checks their form, but does not follow
    // references. Their targets may still lie ahead.
    bool Stream() {
        std::int32_t headerId = 0, major = 0, minor = 0;
        if (!Expect8(kSerializationHeader, "no stream header")) return false;
        if (!I32(rootId_) || !I32(headerId) || !I32(major) || !I32(minor)) return false;
        if (major != 1 || minor != 0) return Fail("unknown format version");
        for (;;) {
            std::uint8_t type = 0;
            if (!U8(type)) return false;
            if (type == kMessageEnd) break;
            if (type == kBinaryLibrary) {
                if (!Library()) return false;
                continue;
            }
            std::int32_t id = 0;
            // The save class is accepted at the top level only; Object has no case for it, so it
            // cannot be nested in a slot.
            if (type == kClassWithMembersAndTypes) {
                if (!SaveClass()) return false;
            } else if (!Object(type, std::nullopt, 0, id)) {
                return false;
            }
        }
        if (Left() != 0) return Fail("bytes after the message end");
        return true;
    }

    bool Library() {
        std::int32_t id = 0;
        std::string name;  // any name: we never load anything by it
        if (!I32(id) || !Str(name)) return false;
        if (!libraries_.insert(id).second) return Fail("duplicate library id");
        return true;
    }

    // Reads a class record's member count and names; order[i] is the schema index
    // (nameOf) of the i-th name in the file. Every name must appear exactly once.
    template <std::size_t N, typename NameOf>
    bool MemberOrder(std::array<int, N>& order, NameOf nameOf) {
        std::int32_t count = 0;
        if (!I32(count)) return false;
        if (count != static_cast<std::int32_t>(N)) return Fail("wrong member count");
        std::array<bool, N> seen{};
        for (std::size_t i = 0; i < N; ++i) {
            std::string name;
            if (!Str(name)) return false;
            std::size_t k = 0;
            while (k < N && nameOf(k) != name) ++k;
            if (k == N) return Fail("unknown member");
            if (seen[k]) return Fail("member named twice");
            seen[k] = true;
            // With N names, all known and none repeated, order is a permutation and no member is
            // left without a value. A list naming _size, _items, _version gives {1, 0, 2}.
            order[i] = static_cast<int>(k);
        }
        return true;
    }

    // Reads id, class name, member names, types, type details, library id and values. Types and
    // values follow the file's own member order, so each loop runs over order and uses k to find
    // the schema entry.
    bool SaveClass() {
        std::int32_t id = 0;
        if (!I32(id)) return false;
        if (!ExpectStr(kSaveClass, "unexpected class")) return false;
        std::array<int, 43> order{};
        if (!MemberOrder(order, [](std::size_t k) { return kMembers[k].name; })) return false;
        for (int k : order)
            if (!Expect8(BinaryTypeOf(KindOf(kMembers[k])), "unexpected member type")) return false;
        for (int k : order) {
            const Kind kind = KindOf(kMembers[k]);
            if (kind == kString) continue;
            if (kind == kList) {
                if (!ExpectStr(kListClass, "unexpected member class")) return false;
            } else if (!Expect8(PrimitiveOf(kind), "unexpected member type")) {
                return false;
            }
        }
        std::int32_t libraryId = 0;
        if (!I32(libraryId)) return false;
        if (!libraries_.count(libraryId)) return Fail("class names an undeclared library");

        // A separate flag, because the id table would let a second save record through under a
        // different id.
        if (haveSave_) return Fail("second save record");
        haveSave_ = true;
        auto save = std::make_unique<SaveObj>();
        for (int k : order) {
            const Field& f = kMembers[k].field;
            switch (KindOf(kMembers[k])) {
                case kInt32:
                    if (!I32(save->primitives.*std::get<kInt32>(f))) return false;
                    break;
                case kSingle:
                    if (!F32(save->primitives.*std::get<kSingle>(f))) return false;
                    break;
                case kBoolean: {
                    std::uint8_t b = 0;
                    if (!U8(b)) return false;
                    // Any nonzero byte counts as true, as it does for array elements.
                    save->primitives.*std::get<kBoolean>(f) = b != 0;
                    break;
                }
                case kBoolArray:
                    if (!Slot(Expect::BoolArray, 1, save->refs[k])) return false;
                    break;
                case kString:
                    if (!Slot(Expect::String, 1, save->refs[k])) return false;
                    break;
                case kList:
                    if (!Slot(Expect::List, 1, save->refs[k])) return false;
                    break;
            }
        }
        // Registered after its values are read, so inline objects enter the table before their
        // owner.
        return Register(id, std::move(save));
    }

    // One class member value (not a primitive): null, a reference, or the object inline.
    bool Slot(Expect expect, int depth, Value& out) {
        std::int32_t nulls = 0;
        return Element(expect, depth, out, nulls, false);
    }

    // A class member value or an array element. Null runs (array elements only)
    // come back in `nulls`.
    bool Element(Expect expect, int depth, Value& out, std::int32_t& nulls, bool inArray) {
        std::uint8_t type = 0;
        if (!U8(type)) return false;
        // Library declarations may stand directly before an inline object; they are recorded and
        // do not fill the slot.
        while (type == kBinaryLibrary) {
            if (!Library() || !U8(type)) return false;
        }
        out = Value{};
        nulls = 0;
        switch (type) {
            // A lone null counts as a run of one, so Items can advance by nulls in every null
            // case.
            case kObjectNull: nulls = 1; return true;
            case kObjectNullMultiple256: {
                if (!inArray) return Fail("null run outside an array");
                std::uint8_t n = 0;
                if (!U8(n)) return false;
                nulls = n;
                // Refusing zero means that each element read fills at least one array slot.
                return n > 0 || Fail("empty null run");
            }
            case kObjectNullMultiple: {
                if (!inArray) return Fail("null run outside an array");
                if (!I32(nulls)) return false;
                return nulls > 0 || Fail("empty null run");
            }
            case kMemberReference:
                // Only the number is checked here. Whether the object exists and has the right
                // kind is left to Find in the second phase.
                if (!I32(out.id)) return false;
                if (out.id <= 0) return Fail("bad reference");
                out.null = false;
                return true;
            default: break;
        }
        if (!Object(type, expect, depth, out.id)) return false;
        out.null = false;
        return true;
    }

    // A referenceable record other than the root class, inline (`expect` set) or
    // at the top level.
    bool Object(std::uint8_t type, std::optional<Expect> expect, int depth, std::int32_t& id) {
        if (depth > kMaxDepth) return Fail("nesting too deep");
        // At the top level there is no expectation and each kind below is allowed. Inline, a
        // mismatch leaves the switch and ends in "unexpected record".
        const auto allowed = [&](Expect e) { return !expect || *expect == e; };
        switch (type) {
            case kBinaryObjectString: {
                if (!allowed(Expect::String)) break;
                StrObj s;
                if (!I32(id) || !Str(s.text)) return false;
                return Register(id, std::move(s));
            }
            case kArraySinglePrimitive: {
                if (!allowed(Expect::BoolArray)) break;
                std::int32_t length = 0;
                if (!I32(id) || !I32(length)) return false;
                if (!Expect8(kPrimBoolean, "array is not Boolean")) return false;
                // Each flag takes one byte, so a length above the remaining input is false.
                // Checking it here bounds the resize and lets the loop below index d_ without a
                // test per element.
                if (length < 0 || static_cast<std::size_t>(length) > Left()) return Fail("bad array length");
                BoolArrayObj a;
                a.values.resize(static_cast<std::size_t>(length));
                for (std::int32_t i = 0; i < length; ++i) a.values[i] = d_[pos_++] != 0;
                return Register(id, std::move(a));
            }
            case kSystemClassWithMembersAndTypes:
                if (!allowed(Expect::List)) break;
                return List(depth, id);
            case kArraySingleObject:
                if (!allowed(Expect::ObjArray)) break;
                return Items(depth, id);
            default: break;
        }
        return Fail("unexpected record");
    }

    // Describes its members as SaveClass does: names in any order, then types, then details for
    // the two Int32 members, then values. Only the size and the item reference are kept.
    bool List(int depth, std::int32_t& id) {
        if (!I32(id)) return false;
        if (!ExpectStr(kListClass, "unexpected class")) return false;
        std::array<int, 3> order{};
        if (!MemberOrder(order, [](std::size_t k) { return kListMembers[k]; })) return false;
        for (int k : order)
            if (!Expect8(k == 0 ? kBtObjectArray : kBtPrimitive, "unexpected member type")) return false;
        for (int k : order)
            if (k != 0 && !Expect8(kPrimInt32, "unexpected member type")) return false;
        ListObj list;
        for (int k : order) {
            // Receives _version, which has to be consumed to reach what follows but is not used.
            std::int32_t version = 0;
            if (k == 0) {
                if (!Slot(Expect::ObjArray, depth + 1, list.items)) return false;
            } else if (!I32(k == 1 ? list.size : version)) {
                return false;
            }
        }
        return Register(id, std::move(list));
    }

    bool Items(int depth, std::int32_t& id) {
        ObjArrayObj a;
        if (!I32(id) || !I32(a.length)) return false;
        if (a.length < 0) return Fail("bad array length");
        // Each non-null slot costs at least one byte, so `present` stays within the input.
        for (std::int32_t slot = 0; slot < a.length;) {
            Value v;
            std::int32_t nulls = 0;
            if (!Element(Expect::String, depth + 1, v, nulls, true)) return false;
            if (v.null) {
                // With length 4 and one string read, slot is 1: a run of 3 fits and ends the loop,
                // a run of 4 fails. Comparing with the difference avoids overflow in slot + nulls.
                if (nulls > a.length - slot) return Fail("null run past the array end");
                slot += nulls;
            } else {
                a.present.emplace_back(slot, v.id);
                ++slot;
            }
        }
        return Register(id, std::move(a));
    }

    // ------------------------------------------------------------ resolution

    // The object `id` names, if it is a T. References only lead from the record to
    // arrays, strings and the list, from the list to its items and from there to
    // strings, so following them can never loop.
    template <typename T>
    const T* Find(std::int32_t id, std::string_view what) {
        auto it = objects_.find(id);
        if (it == objects_.end()) {
            Fail("dangling reference");
            return nullptr;
        }
        const T* obj = std::get_if<T>(&it->second);
        if (!obj) {
            Fail(what);
            return nullptr;
        }
        // Being a set, this counts an object shared by two slots once, so its size can be compared
        // with objects_ at the end of Resolve.
        reached_.insert(id);
        return obj;
    }

    // Shared strings could be copied far beyond the input size; cap what we build.
    bool Spend(std::size_t bytes) {
        // Compared before subtracting, since the unsigned budget would otherwise wrap to a huge
        // value.
        if (bytes > budget_) return Fail("stream expands too far");
        budget_ -= bytes;
        return true;
    }

    bool ResolveString(const Value& v, std::string& out) {
        if (v.null) return true;  // a null text reads as empty
        const StrObj* s = Find<StrObj>(v.id, "reference is not a string");
        if (!s) return false;
        // The extra one charges for empty strings too, so repeated references to one are not free.
        if (!Spend(s->text.size() + 1)) return false;
        out = s->text;
        return true;
    }

    // Second phase, run only after Stream succeeded. It starts from the primitives already read
    // and fills in the other members, checking each reference's target and kind on the way. A
    // failure anywhere discards the whole record, so no partly filled save is returned.
    std::optional<SniperSaveRecord> Resolve() {
        errorAt_ = kNoOffset;  // faults from here on concern the graph, not a byte
        // Scales with the input but leaves room for small files: a 1000-byte stream may build
        // 69536 bytes.
        budget_ = 4 * d_.size() + 65536;
        const auto* root = Find<std::unique_ptr<SaveObj>>(rootId_, "root is not the save record");
        if (!root) return std::nullopt;
        const SaveObj* save = root->get();
        SniperSaveRecord rec = save->primitives;
        for (std::size_t k = 0; k < kMembers.size(); ++k) {
            const Field& f = kMembers[k].field;
            const Value& v = save->refs[k];
            switch (KindOf(kMembers[k])) {
                case kString:
                    if (!ResolveString(v, rec.*std::get<kString>(f))) return std::nullopt;
                    break;
                case kBoolArray: {
                    auto& out = rec.*std::get<kBoolArray>(f);
                    out.clear();  // a null array reads as empty
                    if (v.null) break;
                    const BoolArrayObj* a = Find<BoolArrayObj>(v.id, "reference is not a Boolean array");
                    if (!a) return std::nullopt;
                    if (!Spend(a->values.size())) return std::nullopt;
                    out = a->values;
                    break;
                }
                case kList:
                    if (!ResolveList(v, rec.*std::get<kList>(f))) return std::nullopt;
                    break;
                default: break;
            }
        }
        // A conforming writer emits only what the record reaches.
        if (reached_.size() != objects_.size()) return Damaged("unreferenced object");
        return rec;
    }

    bool ResolveList(const Value& v, std::vector<std::string>& out) {
        out.clear();  // a null list reads as empty
        if (v.null) return true;
        const ListObj* list = Find<ListObj>(v.id, "reference is not a list");
        if (!list) return false;
        if (list->size < 0) return Fail("bad list size");
        // A missing item array is accepted only when the list says it is empty.
        if (list->items.null) return list->size == 0 || Fail("list without items");
        const ObjArrayObj* items = Find<ObjArrayObj>(list->items.id, "list items are not an object array");
        if (!items) return false;
        // The array may be longer than the list, but slots beyond the size must be null. With size
        // 2 and length 4, strings in slots 0 and 1 pass and one in slot 2 fails.
        if (list->size > items->length) return Fail("list size above its capacity");
        for (const auto& [slot, id] : items->present) {
            if (slot >= list->size) return Fail("list item past its size");
            // Null entries inside the size are dropped: the queue only holds reward texts.
            out.emplace_back();
            if (!ResolveString(Value{false, id}, out.back())) return false;
        }
        return true;
    }

    std::span<const std::uint8_t> d_;
    std::size_t pos_ = 0;
    std::string error_;
    // The cursor position of the first fault, or kNoOffset once Resolve has begun.
    std::size_t errorAt_ = 0;
    std::int32_t rootId_ = 0;
    bool haveSave_ = false;
    // Kept apart from objects_, so a library and an object with the same number do not clash.
    std::set<std::int32_t> libraries_;
    std::map<std::int32_t, Obj> objects_;
    std::set<std::int32_t> reached_;
    std::size_t budget_ = 0;
};

}  // namespace

// Turns each failure into nullopt plus a logged warning, and fills error if the caller passed one;
// on success error is left untouched. Empty input gives "unexpected end at byte 0".
std::optional<SniperSaveRecord> DecodeSniperSave(std::span<const std::uint8_t> bytes, std::string* error) {
    std::string why;
    std::optional<SniperSaveRecord> rec;
    try {
        Parser p(bytes);
        rec = p.Run();
        if (!rec) {
            why = p.Error();
            if (p.ErrorAt() != kNoOffset) why += " at byte " + std::to_string(p.ErrorAt());
        }
    } catch (const std::exception& e) {  // out of memory: still just a damaged file
        rec.reset();
        why = e.what();
    }
    if (rec) return rec;
    Log::Warning("sniper save: damaged stream (" + why + ")");
    if (error) *error = why;
    return std::nullopt;
}

}  // namespace eng
