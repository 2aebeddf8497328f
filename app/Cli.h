#pragma once
// The tankgame command line: parses the arguments into options and hands them
// to the command (Commands.h). Usage errors exit with status 2.
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace app {

struct CliOptions {
    std::string command;  // "help", "run-scene", "boot", "play"
    std::string file;
    int frames = -1;
    std::optional<std::string> data;
    std::optional<std::string> assets;
    std::optional<uint64_t> seed;
    int levels = 3;          // play
    std::string trace;       // play: JSON-lines file
    bool realtime = false;   // play: hold each frame to its real duration
    std::string mode = "tank";  // play: "tank" or "sniper"
};

class Cli {
public:
    // Arguments without the program name; nullopt with `error` set on a usage error.
    static std::optional<CliOptions> Parse(const std::vector<std::string>& args,
                                           std::string& error);
    static std::string Usage();
    // Runs one command line and returns the exit status.
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

}  // namespace app
