// The balance sheet converter: CSV cells, lines and rows, then the JSON rows the game reads.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "BuildPaths.h"
#include "devtools/Dev.h"
#include "platform/Files.h"
#include "platform/Log.h"

namespace tg {
namespace {

using Cells = std::vector<std::string>;

// A cell is trimmed first and unquoted second, and a doubled quote inside quotes stands for one.
// An empty line gives one empty cell, not none, which the row tests below depend on.
TEST(DevSheet, LineCells) {
    struct Case {
        const char* line;
        Cells cells;
    };
    const std::vector<Case> cases = {
        {"a,b", {"a", "b"}},
        {"a,", {"a", ""}},
        {"", {""}},
        {" a , b ", {"a", "b"}},
        {"\"x,y\",z", {"x,y", "z"}},
        {"\"say \"\"hi\"\"\",b", {"say \"hi\"", "b"}},
        {"\"\"\"\"\"\"", {"\"\""}},           // the exported form of a text wrapper
        {"\"a\"b,c", {"a", "c"}},              // text after a closing quote is lost
        {"\"open,b", {"\"open", "b"}},          // a quote that never closes is plain text
        {" \"q\",b", {"q", "b"}},              // trimmed, then unquoted
        {"1,\"2,3\",,4", {"1", "2,3", "", "4"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Dev::ParseCsvLine(c.line), c.cells) << c.line;
}

// The first line sets the width, and any line with another number of cells is dropped with one
// warning. A final line break adds no row, and empty text gives no rows at all.
TEST(DevSheet, LinesToRowsSkipRaggedLines) {
    struct Case {
        const char* text;
        std::vector<Cells> rows;
        int warnings;
    };
    const std::vector<Case> cases = {
        {"a,b,c\n\nx,y,z", {{"a", "b", "c"}, {"x", "y", "z"}}, 1},
        {"a\n\nb\n", {{"a"}, {""}, {"b"}}, 0},  // one column: an empty line is an empty cell
        {"a,b\r\nc,d\re,f\n", {{"a", "b"}, {"c", "d"}, {"e", "f"}}, 0},
        {"a,b,c\n1,2,3,4\n5,6,7", {{"a", "b", "c"}, {"5", "6", "7"}}, 1},
        {"x,\"p\rq\"\n1,2", {{"x", "\"p"}, {"1", "2"}}, 1},  // a carriage return ends the line, even quoted
        {"", {}, 0},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps its warning count apart from the earlier ones.
        eng::LogCapture log;
        EXPECT_EQ(Dev::CsvToArray(c.text), c.rows) << c.text;
        EXPECT_EQ(log.Count("Invalid csv line, skipping."), c.warnings) << c.text;
    }
    // A line feed inside quotes becomes a backslash and an n, so the later split into lines keeps
    // the cell whole. A doubled quote does not end the quoted part, and a quote that never closes
    // leaves the text as it was.
    EXPECT_EQ(Dev::FixMultiline("\"a\nb\",c\nd,\"e\"\"\nf\""), "\"a\\nb\",c\nd,\"e\"\"\\nf\"");
    EXPECT_EQ(Dev::FixMultiline("x\n\"unclosed\ny"), "x\n\"unclosed\ny");
}

TEST(DevSheet, RowsToJson) {
    struct Case {
        const char* name;
        std::string csv;
        // A null here also selects which output is compared: the JSON on success, the error on
        // failure.
        const char* json;   // null: fails
        const char* error;  // the failure's message
    };
    const std::string T = "\"\"\"\"\"\"";  // a text wrapper as exported
    // Row 1 holds names and row 2 wrappers; data follows. In the first case 1 is put between
    // quotes and becomes "1", 2 has an empty wrapper and stays a number, and the IGNORE column is
    // dropped. Text values are escaped, so quotes in a cell cannot add a member, but a backslash
    // followed by n becomes a line feed. Error messages count rows from 1 starting at the names,
    // and ignored columns may repeat a name.
    const std::vector<Case> cases = {
        {"text, bare and ignored columns", "a,b,c\n" + T + ",,IGNORE\n1,2,x\n", R"([{"a":"1","b":2}])", nullptr},
        {"two rows", "a\n" + T + "\n1\n2\n", R"([{"a":"1"},{"a":"2"}])", nullptr},
        {"header only", "a,b\n" + T + "," + T + "\n", "[]", nullptr},
        {"array wrapper keeps the quoted comma", "a\n[]\n\"1,2\"\n", R"([{"a":[1,2]}])", nullptr},
        {"object wrapper", "a\n{}\n\"\"\"k\"\":1\"\n", R"([{"a":{"k":1}}])", nullptr},
        {"any case of ignore", "a,b,c\nignore,Ignore," + T + "\n1,2,3\n", R"([{"c":"3"}])", nullptr},
        {"quotes, backslashes and member text stay in the value",
         "level,x\n" + T + "," + T + "\n\"say \"\"hi\"\"\",\"a\\b\"\n\"1\"\",\"\"level\"\":\"\"9\",y\n",
         R"([{"level":"say \"hi\"","x":"a\\b"},{"level":"1\",\"level\":\"9","x":"y"}])", nullptr},
        {"a quoted line feed comes back", "a\n" + T + "\n\"x\\ny\"\n", R"([{"a":"x\ny"}])", nullptr},
        {"one row only", "a,b\n", nullptr,
         "Invalid header data: first line should contains field names, second line - pair of wrapping chars."},
        {"one-character wrapper", "a,b\n" + T + ",[\n1,2\n", nullptr, "Invalid wrapper data for \"b\" field."},
        {"bare cell that is no value", "a\n\nnot json\n", nullptr, "Invalid value for \"a\" field in row 3."},
        {"repeated name", "a,b,a\n" + T + ",IGNORE," + T + "\n1,2,3\n", nullptr, "Repeated field name \"a\"."},
        {"repeated ignored name", "a,a\n" + T + ",IGNORE\n1,2\n", R"([{"a":"1"}])", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string json, error;
        const bool ok = Dev::ConvertToArrayJson(c.csv, json, error);
        ASSERT_EQ(ok, c.json != nullptr) << error;
        if (c.json) EXPECT_EQ(json, c.json);
        else EXPECT_EQ(error, c.error);
    }
}

TEST(DevSheet, TheExportedShippedSheetGivesTheShippedRows) {
    auto csv = eng::Files::ReadText(std::string(TG_FIXTURES_DIR) + "/devtools/balance-sheet.csv");
    auto shipped = eng::Files::ReadText(std::string(TG_ASSETS_DIR) + "/resources/Config/GameConfig.json");
    ASSERT_TRUE(csv && shipped);
    std::string json, error;
    // FixMultiline has to run before the conversion, which splits the text into lines. Comparing
    // parsed JSON lets spacing and member order differ. A change to the shipped config needs the
    // same change in the exported sheet.
    ASSERT_TRUE(Dev::ConvertToArrayJson(Dev::FixMultiline(*csv), json, error)) << error;
    EXPECT_EQ(nlohmann::json::parse(json), nlohmann::json::parse(*shipped));
}

// Valid text passes unchanged, and each byte that cannot be decoded becomes one replacement
// character, so a three-byte surrogate gives three of them. The literals are split after \x8F
// because a hex escape would otherwise take in the b as another digit.
TEST(DevSheet, DownloadsDecodeAsUtf8) {
    EXPECT_EQ(Dev::DecodeUtf8("plain, \xC3\xA9t\xC3\xA9"), "plain, \xC3\xA9t\xC3\xA9");
    EXPECT_EQ(Dev::DecodeUtf8("a\x8F" "b"), "a\xEF\xBF\xBD" "b");          // a stray continuation byte
    EXPECT_EQ(Dev::DecodeUtf8("\xC0\xAF"), "\xEF\xBF\xBD\xEF\xBF\xBD");  // an overlong slash
    EXPECT_EQ(Dev::DecodeUtf8("\xED\xA0\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");  // a surrogate
    EXPECT_EQ(Dev::DecodeUtf8("\xF0\x9F\x98"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");  // cut short
    // A cell the decoder never saw still converts instead of throwing.
    std::string json, error;
    EXPECT_TRUE(Dev::ConvertToArrayJson("a\n\"\"\"\"\"\"\n\x8F\n", json, error));
    EXPECT_EQ(json, "[{\"a\":\"\xEF\xBF\xBD\"}]");
}

// Only the last path segment and the query change: edit becomes export, and format=csv goes ahead
// of the existing parameter. The scheme, host and port are kept.
TEST(DevSheet, ExportAddress) {
    EXPECT_EQ(Dev::ExportUrl("https://sheets.example/d/AbC-1_/edit?usp=sharing"),
              "https://sheets.example/d/AbC-1_/export?format=csv&usp=sharing");
    EXPECT_EQ(Dev::ExportUrl("http://127.0.0.1:8080/s/edit?usp=sharing"),
              "http://127.0.0.1:8080/s/export?format=csv&usp=sharing");
}

}  // namespace
}  // namespace tg
