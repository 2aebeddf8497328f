/*
 * Turns the argument list into a CliOptions value and hands it to the command it names. Parse
 * works in two stages: a loop reads each option and checks its own value, then the checks after
 * the loop reject options that do not fit the command. Run prints any usage error with the usage
 * text and returns 2, prints help itself, and otherwise returns the status of Boot, Play,
 * SniperPlay or Commands::RunScene.
 */
#include "app/Cli.h"

#include <charconv>

#include "app/Boot.h"
#include "app/Commands.h"
#include "app/Play.h"
#include "app/SniperPlay.h"

namespace app {
namespace {

// At 1/60 s a frame this is about 1.67 million seconds of game time, and it fits an int.
constexpr int kMaxFrames = 100'000'000;

template <class T>
bool ParseNumber(const std::string& text, T& out) {
    // from_chars stops at the first character it cannot use, so the whole text has to be consumed:
    // "12x" leaves ptr at the x and fails. It takes no leading space or plus sign, a minus fails
    // for an unsigned type, and a number too large for the type comes back as an error.
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

}  // namespace

std::string Cli::Usage() {
    return "usage: tankgame <command> [options]\n"
           "\n"
           "commands:\n"
           "  run-scene FILE --frames N  load a scene file and run N frames of 1/60 s headless\n"
           "      --data DIR             data folder (default $XDG_DATA_HOME/tankgame)\n"
           "      --assets DIR           assets folder (default: the game's assets)\n"
           "      --seed S               random seed (default 1)\n"
           "  boot                       start the game from its boot scene to the saved level's lobby\n"
           "      --data DIR --assets DIR --seed S   as above\n"
           "  play                       boot, then play levels headless as a player would\n"
           "      --levels N             levels to play (default 3)\n"
           "      --trace FILE           write state changes, kills, shots and analytics as JSON lines\n"
           "      --realtime             run at real speed instead of as fast as possible\n"
           "      --mode tank|sniper     the game mode to play (default tank)\n"
           "      --data DIR --assets DIR --seed S   as above\n"
           "  --help                     this text\n";
}

std::optional<CliOptions> Cli::Parse(const std::vector<std::string>& args, std::string& error) {
    CliOptions o;
    if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        if (args.size() > 1) {
            error = "--help takes no arguments";
            return std::nullopt;
        }
        o.command = "help";
        return o;
    }
    o.command = args[0];
    // The defaults 3 and "tank" look the same as values the user typed, so this flag records that
    // --levels or --mode was given.
    bool levelsGiven = false;
    if (o.command != "run-scene" && o.command != "boot" && o.command != "play") {
        error = "unknown command \"" + o.command + "\"";
        return std::nullopt;
    }
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i onto the option's value, so the loop's ++i then steps past it. The next argument
        // is taken whatever it looks like: in "--frames -5" the -5 reaches the range check below
        // instead of being read as an option.
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = a + " needs " + what;
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--frames") {
            const std::string* v = value("a number of frames");
            if (!v) return std::nullopt;
            if (!ParseNumber(*v, o.frames) || o.frames < 0 || o.frames > kMaxFrames) {
                error = "--frames takes a whole number from 0 to " + std::to_string(kMaxFrames) +
                        ", not \"" + *v + "\"";
                return std::nullopt;
            }
        } else if (a == "--seed") {
            const std::string* v = value("a number");
            if (!v) return std::nullopt;
            // Parsed into a plain integer first, so o.seed stays empty unless the whole text is a
            // valid number.
            uint64_t seed = 0;
            if (!ParseNumber(*v, seed)) {
                error = "--seed takes a whole number, not \"" + *v + "\"";
                return std::nullopt;
            }
            o.seed = seed;
        } else if (a == "--levels") {
            const std::string* v = value("a number of levels");
            if (!v) return std::nullopt;
            if (!ParseNumber(*v, o.levels) || o.levels < 1 || o.levels > 100000) {
                error = "--levels takes a whole number from 1 to 100000, not \"" + *v + "\"";
                return std::nullopt;
            }
            levelsGiven = true;
        } else if (a == "--trace") {
            const std::string* v = value("a file");
            if (!v) return std::nullopt;
            o.trace = *v;
        } else if (a == "--mode") {
            const std::string* v = value("tank or sniper");
            if (!v) return std::nullopt;
            if (*v != "tank" && *v != "sniper") {
                error = "--mode takes tank or sniper, not \"" + *v + "\"";
                return std::nullopt;
            }
            o.mode = *v;
            levelsGiven = true;  // like --levels, an option of play only
        } else if (a == "--realtime") {
            o.realtime = true;
        } else if (a == "--data" || a == "--assets") {
            const std::string* v = value("a folder");
            if (!v) return std::nullopt;
            (a == "--data" ? o.data : o.assets) = *v;
        } else if (a.rfind("--", 0) == 0 || !o.file.empty()) {
            // An unknown option or a second plain word ends up here; the first plain word becomes
            // the file, even for boot and play, which refuse it after the loop.
            error = "unexpected argument \"" + a + "\"";
            return std::nullopt;
        } else {
            o.file = a;
        }
    }
    const bool playOnly = levelsGiven || !o.trace.empty() || o.realtime;
    if (o.command == "play") {
        // frames starts at -1, so 0 or more means --frames was given, even as "--frames 0".
        if (!o.file.empty() || o.frames >= 0) {
            error = "play takes --levels, --mode, --seed, --data, --assets, --trace and --realtime";
            return std::nullopt;
        }
        return o;
    }
    if (playOnly) {
        error = "--levels, --mode, --trace and --realtime belong to play";
        return std::nullopt;
    }
    if (o.command == "boot") {
        if (!o.file.empty() || o.frames >= 0) {
            error = "boot takes only --data, --assets and --seed";
            return std::nullopt;
        }
        return o;
    }
    if (o.file.empty()) {
        error = "run-scene needs a scene file";
        return std::nullopt;
    }
    if (o.frames < 0) {
        error = "run-scene needs --frames N";
        return std::nullopt;
    }
    return o;
}

int Cli::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string error;
    auto options = Parse(args, error);
    // Every nullopt from Parse comes with error filled in.
    if (!options) {
        err << "tankgame: " << error << "\n\n" << Usage();
        return 2;
    }
    if (options->command == "help") {
        out << Usage();
        return 0;
    }
    if (options->command == "boot") return Boot::Run(*options, out, err);
    if (options->command == "play")
        return options->mode == "sniper" ? SniperPlay::Run(*options, out, err) : Play::Run(*options, out, err);
    // Parse lets only four commands through, so what is left is run-scene.
    return Commands::RunScene(*options, out, err);
}

}  // namespace app
