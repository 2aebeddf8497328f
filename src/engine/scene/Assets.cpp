/*
 * Finds, loads and caches assets of every kind for the current world. The typed templates in the
 * header pass a type and a loader to LoadErased, which checks the path, runs the loader on a miss
 * and stores the result, failure included. Loaders come back in through ReadJson, and may load
 * other assets on the way. Entries are keyed by type and path, so one path can hold both a Sprite
 * and a Texture2D.
 */
#include "engine/scene/Assets.h"

#include <map>
#include <utility>

#include "engine/core/World.h"
#include "platform/Files.h"
#include "platform/Log.h"

namespace eng {

namespace {

struct Entry {
    std::shared_ptr<void> asset;
    std::string why;  // set when the path did not load
};
using Key = std::pair<std::type_index, std::string>;

// The cache lives with the world, so every world (every test) starts clean.
class AssetCache : public WorldService {
public:
    std::map<Key, Entry> entries;
};

std::map<Key, Entry>& Entries() {
    // Used while no world runs; what is cached here is not seen by a world started later.
    static AssetCache noWorld;
    return World::HasCurrent() ? World::Current().Service<AssetCache>().entries : noWorld.entries;
}


// Resource paths stay inside the resources folder: no empty, absolute or ".." parts.
bool ValidPath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    size_t i = 0;
    // Walks the parts between slashes. "Materials/Crash" (15 characters) gives 0 to 9, then 10 to
    // 15, and i = 16 ends the loop. "A//B" fails on its empty middle part.
    while (i <= path.size()) {
        size_t j = path.find('/', i);
        if (j == std::string_view::npos) j = path.size();
        std::string_view part = path.substr(i, j - i);
        if (part.empty() || part == "." || part == ".." ||
            part.find('\\') != std::string_view::npos)
            return false;
        i = j + 1;
    }
    return true;
}


}  // namespace

std::string Assets::Stem(std::string_view path) {
    size_t slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::filesystem::path Assets::ResourcesFolder() {
    return Files::AssetsFolder() / "resources";
}

std::filesystem::path Assets::FileFor(std::string_view path, std::string_view extension) {
    // The extension is appended to the text, so a dot in the name survives: "ui/v1.2" becomes
    // "ui/v1.2.json".
    return ResourcesFolder() / (std::string(path) + std::string(extension));
}

std::optional<nlohmann::json> Assets::ReadJson(std::string_view path, std::string& why) {
    const std::filesystem::path file = FileFor(path, ".json");
    auto text = Files::ReadText(file);
    if (!text) {
        why = "no file " + file.string();
        return std::nullopt;
    }
    // The last argument turns exceptions off; bad text comes back as a discarded value instead.
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded()) {
        why = "malformed JSON in " + file.string();
        return std::nullopt;
    }
    return j;
}

std::shared_ptr<void> Assets::LoadErased(std::type_index type, std::string_view path, bool log,
                                         Loader loader, std::string* why) {
    auto& entries = Entries();
    Key key{type, std::string(path)};
    auto it = entries.find(key);
    bool fresh = it == entries.end();
    if (fresh) {
        Entry e;
        // Checked before the loader runs, so a refused path never reaches the file system.
        if (!ValidPath(path))
            e.why = "not a resource path";
        else
            e.asset = loader(path, e.why);
        // Gives every failure met here a reason, even if the loader left none.
        if (!e.asset && e.why.empty()) e.why = "not found";
        // Stored only after the loader returns. Nested loads may add entries meanwhile, which a
        // std::map allows without upsetting references to it.
        it = entries.emplace(std::move(key), std::move(e)).first;
    }
    if (!it->second.asset) {
        if (why) *why = it->second.why;
        // Only the call that created the entry can log; later calls get the stored reason through
        // why.
        if (log && fresh)
            Log::Warning("asset '" + std::string(path) + "' not loaded: " + it->second.why);
    }
    return it->second.asset;
}

void Assets::AddErased(std::type_index type, std::string_view path, std::shared_ptr<void> asset) {
    Entries()[Key{type, std::string(path)}] = Entry{std::move(asset), {}};
}

void Assets::Unload(const std::shared_ptr<void>& asset) {
    // Failed entries hold a null asset, so without this a null argument would match and forget
    // them all.
    if (!asset) return;
    auto& entries = Entries();
    // Goes through the whole map because Add can put one asset under several paths.
    for (auto it = entries.begin(); it != entries.end();)
        it = it->second.asset == asset ? entries.erase(it) : std::next(it);
}

void Assets::ClearCache() {
    Entries().clear();
}

}  // namespace eng
