// The tankgame command line: help, run-scene, and usage errors.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "app/Cli.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "support/TempFolder.h"

namespace {

// Calls the command line in process and keeps its exit code, both output streams and the log for
// checking. The clean-up sits in the destructor, whose body runs before the members are destroyed,
// so the global file and settings state is dropped while the temporary folder still exists.
class Cli : public ::testing::Test {
protected:
    ~Cli() override {
        eng::Files::ResetForTest();
        eng::Settings::Reset();
    }
    int Run(std::vector<std::string> args) {
        out.str("");
        err.str("");
        return app::Cli::Run(args, out, err);
    }
    std::string Data() const { return (tmp / "data").string(); }

    eng::test::TempFolder tmp;
    eng::LogCapture log;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(Cli, HelpListsTheCommands) {
    // The first element spells out its type so that the braced lists after it convert to the same
    // vector type. An empty argument list must act like a request for help.
    for (auto args : {std::vector<std::string>{}, {"--help"}, {"-h"}}) {
        EXPECT_EQ(Run(args), 0);
        EXPECT_NE(out.str().find("run-scene FILE --frames N"), std::string::npos);
        EXPECT_TRUE(err.str().empty());
    }
}

TEST_F(Cli, RunSceneLoadsTheFileAndRunsItsFrames) {
    const auto file = tmp / "scene.json";
    eng::test::TempFolder::Put(file,
                               R"({"objects": [{"name": "A", "children": [{"name": "B"}]}]})");
    EXPECT_EQ(Run({"run-scene", file.string(), "--frames", "30", "--data", Data(), "--seed", "7"}),
              0)
        << err.str();
    // The count includes the nested child B, hence 2 objects. Thirty frames of 1/60 s give the
    // 0.500 s.
    EXPECT_EQ(out.str(),
              "run-scene " + file.string() + ": 2 objects, 30 frames, game time 0.500 s\n");
    EXPECT_TRUE(log.Contains("random seed 7"));
}

TEST_F(Cli, TheDemoSceneLoadsCleanly) {
    const std::string demo = std::string(TG_SOURCE_DIR) + "/assets/scenes/Demo.json";
    EXPECT_EQ(Run({"run-scene", demo, "--frames", "5", "--data", Data()}), 0) << err.str();
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0);
    // No --seed is passed here, so this pins the default seed.
    EXPECT_TRUE(log.Contains("random seed 1"));
}

TEST_F(Cli, SceneFilesThatDoNotLoadFailNamingTheFile) {
    const auto bad = tmp / "bad.json";
    const auto odd = tmp / "odd.json";
    eng::test::TempFolder::Put(bad, R"({"objects": [)");
    eng::test::TempFolder::Put(odd,
                               R"({"objects": [{"name": "A", "components": [{"kind": "Nope"}]}]})");
    // Three ways to fail: JSON cut off in the middle, valid JSON with an unknown component kind,
    // and a path that was not written. Each must give 1, not the 2 of a usage error.
    for (const auto& file : {bad, odd, tmp / "missing.json"}) {
        SCOPED_TRACE(file.string());
        EXPECT_EQ(Run({"run-scene", file.string(), "--frames", "3", "--data", Data()}), 1);
        EXPECT_NE(err.str().find(file.string()), std::string::npos) << err.str();
        EXPECT_TRUE(out.str().empty());
    }
}

TEST_F(Cli, UsageErrorsExitWithTwo) {
    // The test creates no a.json, yet the expected code is 2 and not the 1 of a failed load, so
    // the arguments have to be judged before the scene is opened.
    const std::vector<std::vector<std::string>> cases = {
        {"bogus"},
        {"run-scene"},
        {"run-scene", "a.json"},
        {"run-scene", "a.json", "--frames"},
        {"run-scene", "a.json", "--frames", "ten"},
        {"run-scene", "a.json", "--frames", "-1"},
        {"run-scene", "a.json", "--frames", "3x"},
        {"run-scene", "a.json", "--frames", "3", "--seed", "-2"},
        {"run-scene", "a.json", "--frames", "3", "--what"},
        {"run-scene", "a.json", "b.json", "--frames", "3"},
        {"--help", "extra"},
    };
    for (const auto& args : cases) {
        // back() on an empty vector is undefined, hence the guard for a case without arguments.
        SCOPED_TRACE(args.empty() ? "" : args.back());
        EXPECT_EQ(Run(args), 2);
        // rfind with start position 0 can match only at the beginning, so this is a prefix test.
        EXPECT_EQ(err.str().rfind("tankgame: ", 0), 0u) << err.str();
        EXPECT_TRUE(out.str().empty());
    }
}

}  // namespace
