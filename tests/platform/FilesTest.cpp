/*
 * Checks file access on a real temporary folder: atomic writes, reading with and without a byte
 * order mark, choosing and creating the data folder, and cleaning up after interrupted runs.
 * Failures are expected as return values plus a log line that names the path, not as exceptions.
 * The data folder and the write-failure hook are static state, which the fixture resets after each
 * test.
 */
#include "platform/Files.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "support/TempFolder.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

// Sorted because directory iteration has no defined order. Only the direct entries are listed,
// folders included.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class FilesTest : public ::testing::Test {
protected:
    // Runs before tmp_ is destroyed, so the static state is reset while the folder still exists.
    void TearDown() override { Files::ResetForTest(); }
    TempFolder tmp_;
};

TEST_F(FilesTest, AtomicWriteReplacesWholeFileAndLeavesNoTemporary) {
    const auto file = tmp_ / "SavedData.sav";
    ASSERT_TRUE(Files::WriteAtomic(file, std::string(100000, 'a')));
    // Far shorter than the first content, so any bytes left from the 100000 would show up in the
    // read below.
    ASSERT_TRUE(Files::WriteAtomic(file, "short"));
    EXPECT_EQ(Files::ReadBytes(file), "short");
    EXPECT_EQ(Names(tmp_.Path()), std::vector<std::string>{"SavedData.sav"});
}

TEST_F(FilesTest, InterruptedAtomicWriteLeavesOldFileWhole) {
    const auto file = tmp_ / "SavedData.sav";
    const std::string old = "{\"saveVer\":10,\"coins\":1234}";
    ASSERT_TRUE(Files::WriteAtomic(file, old));

    LogCapture log;
    // Makes the next write fail part way. The caller gets false and an error text, the log gets
    // one line with the path, the old content is still complete and no temporary file stays
    // behind.
    Files::FailNextWriteForTest();
    std::string error;
    EXPECT_FALSE(Files::WriteAtomic(file, std::string(5000, 'x'), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(file.string()));
    EXPECT_EQ(Files::ReadBytes(file), old);
    EXPECT_EQ(Names(tmp_.Path()), std::vector<std::string>{"SavedData.sav"});

    // The hook is one-shot.
    EXPECT_TRUE(Files::WriteAtomic(file, "next"));
    EXPECT_EQ(Files::ReadBytes(file), "next");
}

TEST_F(FilesTest, WriteIntoMissingFolderFailsWithLogLineAndNoCrash) {
    const auto file = tmp_ / "no" / "such" / "prefs.json";
    LogCapture log;
    EXPECT_FALSE(Files::WriteAtomic(file, "x"));
    EXPECT_TRUE(log.Contains(file.string()));
    EXPECT_FALSE(Files::Exists(file));
}

// One mark at the very start is removed and nothing more: a second mark, a mark later in the text
// and an incomplete two-byte mark all stay. ReadBytes returns the content untouched in each case,
// and a missing file gives nullopt rather than an empty string.
TEST_F(FilesTest, ReadTextStripsOnlyALeadingBom) {
    struct Case {
        std::string bytes;
        std::string text;
    } cases[] = {
        {"\xEF\xBB\xBF{\"a\":1}", "{\"a\":1}"},
        {"{\"a\":1}", "{\"a\":1}"},
        {"\xEF\xBB\xBF", ""},
        {"", ""},
        {"x\xEF\xBB\xBF", "x\xEF\xBB\xBF"},
        {"\xEF\xBB", "\xEF\xBB"},
        {"\xEF\xBB\xBF\xEF\xBB\xBFz", "\xEF\xBB\xBFz"},
    };
    for (const auto& c : cases) {
        const auto file = tmp_ / "t.txt";
        TempFolder::Put(file, c.bytes);
        EXPECT_EQ(Files::ReadText(file), c.text);
        EXPECT_EQ(Files::ReadBytes(file), c.bytes);
    }
    EXPECT_EQ(Files::ReadText(tmp_ / "absent.txt"), std::nullopt);
    EXPECT_EQ(Files::ReadBytes(tmp_.Path()), std::nullopt);  // a folder is not a file
}

// Sets an environment variable for the length of a scope, or unsets it when value is null, and
// puts the earlier state back at the end. A variable that did not exist before is removed again,
// not left empty.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : name_(name) {
        // Copied into a string, because the pointer from getenv may stop being valid once the
        // variable is changed.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~EnvVar() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    // Not copied, so the name must outlive the object; the tests pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

// A non-empty folder argument wins and is used as it stands. Next comes XDG_DATA_HOME with the
// game's folder added, then .local/share under HOME. An empty argument counts as none.
TEST_F(FilesTest, DataFolderResolutionOrder) {
    {
        EnvVar xdg("XDG_DATA_HOME", "/xdg/data");
        EnvVar home("HOME", "/home/player");
        EXPECT_EQ(Files::ResolveDataFolder(std::string("/cli/dir")), fs::path("/cli/dir"));
        EXPECT_EQ(Files::ResolveDataFolder(std::nullopt), fs::path("/xdg/data/tankgame"));
        EXPECT_EQ(Files::ResolveDataFolder(std::string("")), fs::path("/xdg/data/tankgame"));
    }
    {
        EnvVar xdg("XDG_DATA_HOME", nullptr);
        EnvVar home("HOME", "/home/player");
        EXPECT_EQ(Files::ResolveDataFolder(std::nullopt), fs::path("/home/player/.local/share/tankgame"));
    }
    {
        // A relative XDG path is not valid and falls through to HOME.
        EnvVar xdg("XDG_DATA_HOME", "relative/data");
        EnvVar home("HOME", "/home/player");
        EXPECT_EQ(Files::ResolveDataFolder(std::nullopt), fs::path("/home/player/.local/share/tankgame"));
    }
}

TEST_F(FilesTest, DataFolderIsCreatedAndPathHasNoTrailingSeparator) {
    const auto folder = tmp_ / "a" / "b";
    // The added slash must not survive into PersistentDataPath, because callers append "/" and a
    // file name to it themselves.
    Files::SetDataFolder(folder.string() + "/");
    EXPECT_TRUE(fs::is_directory(Files::DataFolder()));
    const std::string path = Files::PersistentDataPath();
    EXPECT_EQ(path, folder.string());
    ASSERT_TRUE(Files::WriteAtomic(path + "/SavedData.sav", "x"));
    EXPECT_TRUE(Files::Exists(folder / "SavedData.sav"));
}

TEST_F(FilesTest, UncreatableDataFolderIsReportedOnce) {
    // A regular file stands where a parent folder is needed, so creating the folder below it
    // cannot succeed.
    TempFolder::Put(tmp_ / "file", "not a folder");
    Files::SetDataFolder(tmp_ / "file" / "data");
    LogCapture log;
    Files::DataFolder();
    // The second call meets the same problem but must not log it again.
    Files::DataFolder();
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains((tmp_ / "file" / "data").string()));
}

TEST_F(FilesTest, RenameReplacesAndRemoveToleratesAbsence) {
    TempFolder::Put(tmp_ / "a", "A");
    TempFolder::Put(tmp_ / "b", "B");
    EXPECT_TRUE(Files::Rename(tmp_ / "a", tmp_ / "b"));
    EXPECT_EQ(Files::ReadBytes(tmp_ / "b"), "A");
    EXPECT_FALSE(Files::Exists(tmp_ / "a"));
    EXPECT_TRUE(Files::Remove(tmp_ / "b"));
    // The file is already gone, and removing it again still counts as success. Renaming a missing
    // file, in contrast, returns false and is logged.
    EXPECT_TRUE(Files::Remove(tmp_ / "b"));
    LogCapture log;
    EXPECT_FALSE(Files::Rename(tmp_ / "missing", tmp_ / "c"));
    EXPECT_TRUE(log.Contains("missing"));
}

// A run killed mid-write leaves "<name>.tmp-<pid>-<n>"; the next start removes those of dead
// processes only, and nothing else in the data folder.
TEST_F(FilesTest, LeftoverTemporariesOfDeadRunsAreRemovedAndNothingElse) {
    const std::string dead = "999999999";  // above any pid the kernel hands out
    const std::string live = std::to_string(::getpid());
    const std::vector<std::string> gone = {"SavedData.sav.tmp-" + dead + "-0", "prefs.json.tmp-" + dead + "-12"};
    // Each name misses the pattern in one way: no temporary suffix, a process that is still
    // running (this one), letters in place of the pid, no final counter, and no file name before
    // the suffix.
    const std::vector<std::string> kept = {"SavedData.sav", "prefs.json.tmp-" + live + "-3", "notes.tmp-x-1",
                                           "SavedData.sav.tmp-" + dead, "tmp-" + dead + "-1"};
    for (const auto& n : gone) TempFolder::Put(tmp_ / n, "partial");
    for (const auto& n : kept) TempFolder::Put(tmp_ / n, "keep");
    // Shows that subfolders are searched too: the two names in gone plus this one make the 3
    // expected below.
    TempFolder::Put(tmp_ / "sub" / ("x.json.tmp-" + dead + "-1"), "partial");
    LogCapture log;
    EXPECT_EQ(Files::RemoveLeftoverTemporaries(tmp_.Path()), 3);
    std::vector<std::string> expected = kept;
    // The subfolder itself stays, although it is empty after the cleanup.
    expected.push_back("sub");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(tmp_.Path()), expected);
    EXPECT_TRUE(Names(tmp_ / "sub").empty());
    EXPECT_EQ(log.Count("left by an interrupted write"), 3);
    EXPECT_TRUE(log.Contains((tmp_ / gone[0]).string()));
    // A folder that does not exist counts as having nothing to remove.
    EXPECT_EQ(Files::RemoveLeftoverTemporaries(tmp_ / "missing"), 0);
}

}  // namespace
}  // namespace eng
