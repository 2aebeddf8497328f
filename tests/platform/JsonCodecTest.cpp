/*
 * Pins the JSON text that the writer produces and what the reader accepts back. JsonWriter::Write
 * turns an ordered document into one compact string; JsonReader::Parse returns a result with
 * either a reader or an error. Typed Get calls then report Ok, Absent or WrongType. The round trip
 * test joins both halves, so a change in number formatting shows there as well as in the table.
 */
#include "platform/JsonCodec.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/Log.h"

namespace eng {
namespace {

TEST(JsonCodecTest, FormatFloatIsShortestText) {
    struct Case {
        float value;
        const char* text;
    } cases[] = {
        {0.1f, "0.1"},
        {2.7f, "2.7"},
        {0.05f, "0.05"},
        {0.15f, "0.15"},
        {1.0f, "1"},
        {0.0f, "0"},
        {-0.0f, "-0.0"},
        {-0.5f, "-0.5"},
        {1e-5f, "1e-05"},
        {123456.7f, "123456.7"},
        {1.89f, "1.89"},
        {16777216.0f, "16777216"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {std::numeric_limits<float>::quiet_NaN(), "0"},
        {std::numeric_limits<float>::infinity(), "0"},
    };
    // The text is the shortest that reads back as the same float, so 0.1f gives 0.1 and not the
    // digits of its exact value. Minus zero keeps a decimal point and its sign; NaN and infinity,
    // for which JSON has no number, become 0.
    for (const auto& c : cases) EXPECT_EQ(FormatFloat(c.value), c.text) << c.value;
}

// Floats written by the writer must read back bit for bit through the reader.
TEST(JsonCodecTest, FloatsRoundTripThroughWriterAndReader) {
    std::vector<float> values = {0.1f, 2.7f, 0.05f, 1.0f, 1e-5f, 123456.7f, -0.0f, 0.0f,
                                 std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                                 std::numeric_limits<float>::min(), std::numeric_limits<float>::denorm_min()};
    // A spread over every exponent and sign: odd stride through the bit patterns.
    for (std::uint64_t bits = 0; bits < (1ull << 32); bits += 7919 * 3) {
        // The step of 23757 lands about 353 times in each exponent for either sign. The counter
        // has 64 bits because a 32-bit one would wrap before it reached the bound.
        const float f = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
        // NaN and infinity are left out: they are written as 0 and could not read back.
        if (std::isfinite(f)) values.push_back(f);
    }
    OrderedJson doc = OrderedJson::object();
    doc["values"] = OrderedJson::array();
    for (float f : values) doc["values"].push_back(f);
    const std::string text = JsonWriter::Write(doc);

    auto parsed = JsonReader::Parse(text);
    ASSERT_TRUE(parsed.Ok()) << parsed.error;
    std::vector<float> back;
    ASSERT_EQ(parsed.reader->Get("values", back), JsonGet::Ok);
    ASSERT_EQ(back.size(), values.size());
    int mismatches = 0;
    for (size_t i = 0; i < values.size(); ++i) {
        // Bits are compared because == takes 0.0 and -0.0 for equal. The counter rises on every
        // mismatch, but only the first nine are printed.
        if (std::bit_cast<std::uint32_t>(back[i]) != std::bit_cast<std::uint32_t>(values[i]) && ++mismatches < 10) {
            ADD_FAILURE() << FormatFloat(values[i]) << " read back as " << FormatFloat(back[i]);
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(JsonCodecTest, WriterKeepsMemberOrderAndSaveShape) {
    OrderedJson doc = OrderedJson::object();
    doc["saveVer"] = 10;
    doc["isAudioIsOn"] = true;
    doc["IsVibroOn"] = false;
    doc["coins"] = -3;
    doc["startReload"] = 2.7f;
    doc["enemyLevels"] = {12, 23};
    doc["openedTanksID"] = OrderedJson::array();
    doc["soldierRiflePowerPercent"] = 0.05f;
    doc["globalTimer"] = 0.0f;
    doc["name"] = "a\"b\\c\n";
    doc["nested"] = {{"z", 1}, {"a", 2}};
    // Members come out in insertion order, so z stays before a. The list of string-first pairs
    // becomes an object, while {12, 23} becomes an array.
    EXPECT_EQ(JsonWriter::Write(doc),
              R"({"saveVer":10,"isAudioIsOn":true,"IsVibroOn":false,"coins":-3,"startReload":2.7,)"
              R"("enemyLevels":[12,23],"openedTanksID":[],"soldierRiflePowerPercent":0.05,"globalTimer":0,)"
              R"("name":"a\"b\\c\n","nested":{"z":1,"a":2}})");
}

TEST(JsonCodecTest, WriterNeverThrowsOnUnwritableValues) {
    OrderedJson doc = OrderedJson::object();
    doc["nan"] = std::numeric_limits<float>::quiet_NaN();
    doc["bad"] = std::string("\xff\xfe");
    doc["double"] = 0.1;  // not a float value: shortest double text
    LogCapture log;
    std::string text;
    EXPECT_NO_THROW(text = JsonWriter::Write(doc));
    // One warning for the whole document, although two of its values cannot be written as they
    // stand.
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1);
    auto parsed = JsonReader::Parse(text);
    ASSERT_TRUE(parsed.Ok()) << text;
    double d = 0;
    EXPECT_EQ(parsed.reader->Get("double", d), JsonGet::Ok);
    EXPECT_EQ(d, 0.1);
}

TEST(JsonCodecTest, ReaderTellsAbsentFromEmptyFromWrongType) {
    auto parsed = JsonReader::Parse(
        R"({"list":[], "ints":[1,2,-3], "mixed":[1,"x"], "text":"", "n":5, "f":2.7, "whole":3.0,)"
        R"( "big":3000000000, "flag":true, "nul":null, "obj":{"k":1}, "unknown":{"deep":[{}]}})");
    ASSERT_TRUE(parsed.Ok()) << parsed.error;
    const JsonReader& r = *parsed.reader;

    // The 99 shows whether a failed Get touches its target. The first item of mixed is a valid
    // int, so the list must not be filled until all items have passed.
    std::vector<int> ints = {99};
    EXPECT_EQ(r.Get("absent", ints), JsonGet::Absent);
    EXPECT_EQ(ints, std::vector<int>{99});
    EXPECT_EQ(r.Get("mixed", ints), JsonGet::WrongType);
    EXPECT_EQ(ints, std::vector<int>{99});
    EXPECT_EQ(r.Get("list", ints), JsonGet::Ok);
    EXPECT_TRUE(ints.empty());
    EXPECT_EQ(r.Get("ints", ints), JsonGet::Ok);
    EXPECT_EQ(ints, (std::vector<int>{1, 2, -3}));

    std::string text = "keep";
    EXPECT_EQ(r.Get("n", text), JsonGet::WrongType);
    EXPECT_EQ(text, "keep");
    EXPECT_EQ(r.Get("text", text), JsonGet::Ok);
    EXPECT_EQ(text, "");
    // A null member is present, so it is WrongType and not Absent.
    EXPECT_EQ(r.Get("nul", text), JsonGet::WrongType);

    int i = -1;
    // An int takes a number only if it is whole and fits: 3.0 gives 3, while 2.7 and 3000000000,
    // which is above 2147483647, are refused.
    EXPECT_EQ(r.Get("f", i), JsonGet::WrongType);
    EXPECT_EQ(r.Get("big", i), JsonGet::WrongType);
    EXPECT_EQ(r.Get("flag", i), JsonGet::WrongType);
    EXPECT_EQ(i, -1);
    EXPECT_EQ(r.Get("whole", i), JsonGet::Ok);
    EXPECT_EQ(i, 3);
    std::int64_t wide = 0;
    EXPECT_EQ(r.Get("big", wide), JsonGet::Ok);
    EXPECT_EQ(wide, 3000000000);

    float f = 0;
    EXPECT_EQ(r.Get("f", f), JsonGet::Ok);
    EXPECT_EQ(f, 2.7f);
    EXPECT_EQ(r.Get("n", f), JsonGet::Ok);
    EXPECT_EQ(f, 5.0f);
    bool b = false;
    EXPECT_EQ(r.Get("n", b), JsonGet::WrongType);
    EXPECT_EQ(r.Get("flag", b), JsonGet::Ok);
    EXPECT_TRUE(b);

    JsonReader inner;
    EXPECT_EQ(r.Get("list", inner), JsonGet::WrongType);
    ASSERT_EQ(r.Get("obj", inner), JsonGet::Ok);
    EXPECT_EQ(inner.Get("k", i), JsonGet::Ok);
    EXPECT_EQ(i, 1);
}

TEST(JsonCodecTest, FloatOutsideFloatRangeIsWrongType) {
    auto parsed = JsonReader::Parse(R"({"huge":1e39, "tiny":1e-50})");
    ASSERT_TRUE(parsed.Ok());
    // 1e39 lies above the largest float, about 3.4e38, and leaves the 7 in place. 1e-50 is far
    // below the smallest one and rounds to 0, which counts as a valid value.
    float f = 7;
    EXPECT_EQ(parsed.reader->Get("huge", f), JsonGet::WrongType);
    EXPECT_EQ(f, 7);
    EXPECT_EQ(parsed.reader->Get("tiny", f), JsonGet::Ok);
    EXPECT_EQ(f, 0.0f);
}

TEST(JsonCodecTest, ParseErrorsComeBackAsValues) {
    // [1] and a lone string are valid JSON, but the reader wants an object at the top.
    // ParseOrderedJson is only held to not throwing here.
    for (const char* bad : {"", "{", "[1]", "\"text\"", "{\"a\":1} trailing", "{\"a\":}", "\xff"}) {
        JsonParseResult result;
        EXPECT_NO_THROW(result = JsonReader::Parse(bad));
        EXPECT_FALSE(result.Ok()) << bad;
        EXPECT_FALSE(result.error.empty()) << bad;
        std::string error;
        EXPECT_NO_THROW(ParseOrderedJson(bad, &error));
    }
    // Deep nesting is an ordinary document, not a crash.
    std::string deep = "{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    // The result is also destroyed at the end of this test, so taking down 100001 levels has to
    // work as well as building them.
    auto result = JsonReader::Parse(deep);
    EXPECT_TRUE(result.Ok());
}

}  // namespace
}  // namespace eng
