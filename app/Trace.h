#pragma once
// The JSON-lines trace of a headless run: one object a line, stamped with game time.
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace app {

class Trace {
public:
    explicit Trace(const std::string& path) {
        if (!path.empty()) file_ = std::make_unique<std::ofstream>(path, std::ios::trunc);
    }
    bool ok() const { return !file_ || file_->good(); }
    void Write(const char* type, nlohmann::ordered_json j);

private:
    std::unique_ptr<std::ofstream> file_;
};

}  // namespace app
