#pragma once
// A list of shaders to compile ahead of play. Headless nothing compiles: WarmUp
// records that it was asked, so the boot flow can be checked.
// Description: {"name", "shaders": ["Standard", ...]}.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace eng {

class ShaderVariantCollection {
public:
    std::string name;
    std::vector<std::string> shaders;

    void WarmUp() {
        ++warmUpCount_;
        ++totalWarmUps_;
    }
    bool isWarmedUp() const { return warmUpCount_ > 0; }
    int warmUpCount() const { return warmUpCount_; }
    int shaderCount() const { return static_cast<int>(shaders.size()); }

    // WarmUp calls on every collection of this process (a released and reloaded
    // collection starts its own count again).
    static int totalWarmUps() { return totalWarmUps_; }

    static std::shared_ptr<ShaderVariantCollection> LoadFromDescription(const nlohmann::json& j,
                                                                        std::string_view source);

private:
    int warmUpCount_ = 0;
    static inline int totalWarmUps_ = 0;
};

}  // namespace eng
