#pragma once
// A fresh world whose assets folder is a temporary folder that the test fills
// with scene, template and text files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/World.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "support/TempFolder.h"

namespace eng::test {

class SceneFixture : public ::testing::Test {
protected:
    SceneFixture() { Files::SetAssetsFolder(assets_.Path()); }
    ~SceneFixture() override {
        Files::ResetForTest();
        Settings::Reset();
    }

    // Writes a file under the assets folder ("scenes/Boot.json").
    void Put(const std::string& relative, std::string_view text) {
        TempFolder::Put(assets_ / relative, text);
    }
    std::filesystem::path AssetPath(const std::string& relative) const {
        return assets_ / relative;
    }

    TempFolder assets_;
    LogCapture log;
    World world;  // last, so it goes first
};

}  // namespace eng::test
