/*
 * Keeps the data and assets folders in globals and offers file reads, crash-resistant writes and
 * clean-up as static methods over them. The folder state is guarded by one mutex, while the test
 * switch and the temporary counter are atomics. DataFolder resolves its path on first use, caches
 * it, and recreates a missing directory on later calls. WriteAtomic and RemoveLeftoverTemporaries
 * share one naming pattern for temporaries, so a change to one needs the same change in the other.
 * Changing or resetting the data folder must be followed by a reload of PlayerPrefs.
 */
#include "platform/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <regex>
#include <sstream>

#include "BuildPaths.h"
#include "platform/Log.h"
#include "platform/Prefs.h"

namespace eng {
namespace fs = std::filesystem;

namespace {

// Guards the two folder optionals and g_reportedUncreatable. It is not recursive, so code that
// holds it must not call back into DataFolder or AssetsFolder.
std::mutex g_mutex;
std::optional<fs::path> g_dataFolder;
std::optional<fs::path> g_assetsFolder;
fs::path g_reportedUncreatable;  // so a missing folder is reported once, not per call
std::atomic<bool> g_failNextWrite{false};
std::atomic<unsigned> g_tempCounter{0};

std::string ErrnoText(int err) { return std::strerror(err); }

// write may accept fewer bytes than asked, so the loop advances by what was taken until nothing is
// left. A signal that interrupts the call leads to a retry. err is set just on failure.
bool WriteAll(int fd, const char* data, size_t size, int& err) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Makes a finished rename durable; failure here only weakens crash safety.
void SyncFolder(const fs::path& folder) {
    // A target given as a bare file name has an empty parent path, which means the current
    // directory.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

// The result is a view into the caller's text, so it lives no longer than that text. The casts
// matter where char is signed: byte 0xEF would otherwise compare as -17 and not match.
std::string_view StripUtf8Bom(std::string_view text) {
    if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF &&
        static_cast<unsigned char>(text[1]) == 0xBB && static_cast<unsigned char>(text[2]) == 0xBF) {
        text.remove_prefix(3);
    }
    return text;
}

void Files::SetDataFolder(const fs::path& folder) {
    {
        std::lock_guard lock(g_mutex);
        g_dataFolder = folder;
    }
    // Runs after the lock is released, so a reload that asks for the data folder cannot deadlock
    // on g_mutex.
    PlayerPrefs::Reload();
}

fs::path Files::ResolveDataFolder(const std::optional<std::string>& cliData) {
    if (cliData && !cliData->empty()) return fs::path(*cliData);
    // Relative XDG paths are invalid by the convention and are ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute()) {
        return fs::path(xdg) / "tankgame";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return fs::path(home) / ".local" / "share" / "tankgame";
    }
    Log::Warning("No HOME or XDG_DATA_HOME; keeping data in ./tankgame-data");
    return fs::current_path() / "tankgame-data";
}

fs::path Files::DataFolder() {
    fs::path folder;
    {
        std::lock_guard lock(g_mutex);
        // The environment is consulted once; later changes to it have no effect until the folder
        // is set or reset.
        if (!g_dataFolder) g_dataFolder = ResolveDataFolder(std::nullopt);
        folder = *g_dataFolder;
    }
    std::error_code ec;
    // Checked on each call, outside the lock, so a folder deleted during the run comes back. The
    // path is returned even when creation fails, and later writes then report their own errors.
    if (!fs::is_directory(folder, ec)) {
        fs::create_directories(folder, ec);
        if (ec || !fs::is_directory(folder)) {
            std::lock_guard lock(g_mutex);
            if (g_reportedUncreatable != folder) {
                g_reportedUncreatable = folder;
                Log::Error("Data folder " + folder.string() + " cannot be created: " +
                           (ec ? ec.message() : std::string("not a folder")));
            }
        }
    }
    return folder;
}

// "/data/" becomes "/data", and the root "/" becomes empty, so appending "/Name" never doubles the
// separator.
std::string Files::PersistentDataPath() {
    std::string text = DataFolder().string();
    while (!text.empty() && text.back() == '/') text.pop_back();
    return text;
}

void Files::SetAssetsFolder(const fs::path& folder) {
    std::lock_guard lock(g_mutex);
    g_assetsFolder = folder;
}

fs::path Files::AssetsFolder() {
    std::lock_guard lock(g_mutex);
    return g_assetsFolder ? *g_assetsFolder : fs::path(TG_ASSETS_DIR);
}

bool Files::WriteAtomic(const fs::path& target, std::string_view bytes, std::string* error) {
    const fs::path folder = target.parent_path();
    // The temporary sits in the target's folder because rename cannot cross file systems. The pid
    // keeps processes apart and the counter keeps threads apart, as in "save.tmp-4242-0".
    const fs::path temp =
        folder / (target.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                  std::to_string(g_tempCounter.fetch_add(1)));
    // Reading and clearing the switch in one step makes a single write consume it, even with
    // several threads writing.
    const bool failPart = g_failNextWrite.exchange(false);

    // tempMade is false when the open failed: with O_EXCL the name may belong to an existing file,
    // which must not be deleted. Callers turn errno into text before the call, so unlink cannot
    // overwrite it.
    auto fail = [&](const std::string& why, bool tempMade) {
        if (tempMade) ::unlink(temp.c_str());
        Log::Error("Could not write " + target.string() + ": " + why);
        if (error) *error = why;
        return false;
    };

    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return fail(ErrnoText(errno), false);

    int err = 0;
    if (failPart) {
        WriteAll(fd, bytes.data(), bytes.size() / 2, err);
        ::close(fd);
        return fail("write interrupted (test)", true);
    }
    if (!WriteAll(fd, bytes.data(), bytes.size(), err)) {
        ::close(fd);
        return fail(ErrnoText(err), true);
    }
    // The data must reach the disk before the rename; otherwise a power loss could leave the
    // target's name on an incomplete file.
    if (::fsync(fd) != 0) {
        // Saved before close, which may change errno.
        err = errno;
        ::close(fd);
        return fail(ErrnoText(err), true);
    }
    // close can report a delayed write error, so it is checked while the old target is still in
    // place.
    if (::close(fd) != 0) return fail(ErrnoText(errno), true);
    if (::rename(temp.c_str(), target.c_str()) != 0) return fail(ErrnoText(errno), true);
    SyncFolder(folder);
    return true;
}

namespace {
// True when pid may be a running copy of this program (then its temporaries are its own).
bool LiveProcessOfOurs(long pid) {
    // For kill, zero and negative numbers address process groups instead of one process. Signal 0
    // below sends nothing and just tests existence; EPERM means the process exists but belongs to
    // another user.
    if (pid <= 0) return false;
    if (pid == static_cast<long>(::getpid())) return true;
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM) return false;
    std::error_code a, b;
    const fs::path theirs = fs::read_symlink("/proc/" + std::to_string(pid) + "/exe", a);
    const fs::path ours = fs::read_symlink("/proc/self/exe", b);
    if (a || b) return true;  // cannot tell: keep the file
    // Pids are reused, so a live process running a different executable does not protect the file.
    return theirs == ours;
}
}  // namespace

int Files::RemoveLeftoverTemporaries(const fs::path& folder) {
    static const std::regex kTemp(R"(.+\.tmp-([0-9]{1,10})-[0-9]{1,20})");
    std::error_code ec;
    int removed = 0;
    // A missing or unreadable top folder yields the end iterator at once, and the count is 0.
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::string name = it->path().filename().string();
        std::smatch m;
        if (!std::regex_match(name, m, kTemp)) continue;
        if (LiveProcessOfOurs(std::stol(m[1].str()))) continue;
        std::error_code rm;
        // remove returns false without an error when the file has already gone, which is neither
        // counted nor logged.
        if (fs::remove(it->path(), rm)) {
            ++removed;
            Log::Info("Removed " + it->path().string() + ", left by an interrupted write");
        } else if (rm) {
            Log::Warning("Could not remove " + it->path().string() + ": " + rm.message());
        }
    }
    return removed;
}

std::optional<std::string> Files::ReadBytes(const fs::path& file) {
    std::error_code ec;
    // Keeps out directories, which a stream may open without complaint on Linux.
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    // For an empty file this sets the fail bit on out, not on in. The check below looks at in
    // alone, so an empty file gives an empty string, not nullopt.
    out << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(out).str();
}

std::optional<std::string> Files::ReadText(const fs::path& file) {
    auto bytes = ReadBytes(file);
    if (!bytes) return std::nullopt;
    std::string_view stripped = StripUtf8Bom(*bytes);
    if (stripped.size() != bytes->size()) bytes->erase(0, bytes->size() - stripped.size());
    return bytes;
}

bool Files::Exists(const fs::path& file) {
    std::error_code ec;
    return fs::exists(file, ec);
}

bool Files::Remove(const fs::path& file) {
    std::error_code ec;
    fs::remove(file, ec);
    if (ec) {
        Log::Error("Could not remove " + file.string() + ": " + ec.message());
        return false;
    }
    return true;
}

bool Files::Rename(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) {
        Log::Error("Could not rename " + from.string() + " to " + to.string() + ": " + ec.message());
        return false;
    }
    return true;
}

void Files::FailNextWriteForTest() { g_failNextWrite = true; }

void Files::ResetForTest() {
    {
        std::lock_guard lock(g_mutex);
        g_dataFolder.reset();
        g_assetsFolder.reset();
        g_reportedUncreatable.clear();
    }
    g_failNextWrite = false;
    PlayerPrefs::Reload();
}

}  // namespace eng
