/*
 * Turns resource paths into shared templates and text assets, and templates into live objects.
 * Template requests pass through Lookup, which parses a path's JSON file on first use and keeps
 * the outcome, success or failure, in a cache owned by the current world. The loaders on top of it
 * decide whether a failure is logged or handed back. Instantiate gives a loaded template to a
 * SceneBuilder of its own, which does the building. Text assets skip the cache and are read from
 * disk on each request.
 */
#include "engine/scene/Resources.h"

#include <algorithm>
#include <map>
#include <system_error>

#include "engine/scene/Assets.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/core/World.h"
#include "platform/Files.h"
#include "platform/Log.h"

namespace eng {
namespace fs = std::filesystem;

namespace {

using Json = nlohmann::json;

// The kept outcome for one path: either t is set or why holds the reason. Failures are kept too,
// so a file added later is not noticed within the same world.
struct Entry {
    std::shared_ptr<const Template> t;
    std::string why;            // set when the path gave no template
    bool notATemplate = false;  // a JSON file of another asset kind
};

// Parsed once per world, so every world (every test) starts clean.
class TemplateCache : public WorldService {
public:
    std::map<std::string, Entry, std::less<>> entries;
};

// With no current world this falls back to one static cache, which lasts until the program ends.
std::map<std::string, Entry, std::less<>>& Entries() {
    static TemplateCache noWorld;
    return World::HasCurrent() ? World::Current().Service<TemplateCache>().entries
                               : noWorld.entries;
}

std::string Stem(std::string_view path) {
    size_t slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Returns a failure in why instead of logging it, so that each caller can choose how to report it.
Entry ReadTemplate(const std::string& path) {
    Entry e;
    const std::string display = "resources/" + path + ".json";
    // Has to come before the path is joined to the folder, since a ".." part would lead out of it.
    if (!Resources::IsSafePath(path)) {
        e.why = "\"" + path + "\" is not a resource path";
        return e;
    }
    const fs::path file = Assets::ResourcesFolder() / (path + ".json");
    if (!Files::Exists(file)) {
        e.why = "no template \"" + path + "\" (" + display + ")";
        return e;
    }
    auto doc = SceneBuilder::ReadDocument(file, display, &e.why);
    if (!doc) return e;
    const Json* root = nullptr;
    bool extra = false;
    if (doc->is_object()) {
        // Exactly one of the two forms may be present. With both, or with two entries in
        // "objects", root stays null and the file is refused.
        auto one = doc->find("object");
        auto many = doc->find("objects");
        if (one != doc->end() && many == doc->end() && one->is_object()) root = &*one;
        if (many != doc->end() && one == doc->end() && many->is_array() && many->size() == 1 &&
            (*many)[0].is_object())
            root = &(*many)[0];
        // An object with neither member is another kind of asset, which LoadAllTemplates passes
        // over quietly. A document that is not an object at all leaves this false and is reported.
        e.notATemplate = one == doc->end() && many == doc->end();
        extra = doc->size() > 1 || (!e.notATemplate && !root);
    }
    if (!root) {
        e.why = display + ": a template holds exactly one root object";
        return e;
    }
    if (extra)
        Log::Error(display +
                   ": a template has only \"objects\" (one root) or \"object\"; other members are "
                   "left out");
    auto t = std::make_shared<Template>();
    t->path = path;
    t->file = display;
    t->document = doc;
    // Points into doc, which t->document keeps alive as long as the template itself.
    t->root = root;
    auto name = root->find("name");
    t->name = name != root->end() && name->is_string() ? name->get<std::string>() : "GameObject";
    e.t = std::move(t);
    return e;
}

// Sets fresh when this call did the reading, which lets callers log a failure once. The returned
// reference survives later insertions because std::map does not move its nodes.
const Entry& Lookup(std::string_view path, bool& fresh) {
    auto& entries = Entries();
    auto it = entries.find(path);
    fresh = it == entries.end();
    if (fresh) it = entries.emplace(std::string(path), ReadTemplate(std::string(path))).first;
    return it->second;
}

}  // namespace

bool Resources::IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    size_t i = 0;
    // Runs up to and including size to catch a trailing slash: for "Vfx/" the second round starts
    // at 4, equal to the size, and finds an empty part.
    while (i <= path.size()) {
        size_t j = path.find('/', i);
        if (j == std::string_view::npos) j = path.size();
        std::string_view part = path.substr(i, j - i);
        if (part.empty() || part == "." || part == ".." ||
            part.find('\\') != std::string_view::npos || part.find('\0') != std::string_view::npos)
            return false;
        i = j + 1;
    }
    return true;
}

std::shared_ptr<const Template> Resources::LoadTemplate(std::string_view path, std::string& why) {
    bool fresh = false;
    const Entry& e = Lookup(path, fresh);
    // Handed out on each failing call, cached or not, so every field naming a bad path can report
    // it in its own place. On success why is left untouched.
    if (!e.t) why = e.why;
    return e.t;
}

std::shared_ptr<const Template> Resources::LoadTemplate(std::string_view path) {
    bool fresh = false;
    const Entry& e = Lookup(path, fresh);
    // Later calls for the same bad path return nullptr without a log line.
    if (!e.t && fresh) Log::Error("Resources: " + e.why);
    return e.t;
}

std::vector<std::shared_ptr<const Template>> Resources::LoadAllTemplates(std::string_view folder) {
    std::vector<std::shared_ptr<const Template>> out;
    if (!IsSafePath(folder)) {
        Log::Error("Resources: \"" + std::string(folder) + "\" is not a resource folder");
        return out;
    }
    const fs::path base = Assets::ResourcesFolder();
    const fs::path dir = base / std::string(folder);
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        Log::Error("Resources: no folder \"" + std::string(folder) + "\" (resources/" +
                   std::string(folder) + ")");
        return out;
    }
    std::vector<std::string> paths;
    // The error_code forms report trouble without throwing. A failed step ends the walk, and the
    // paths found so far are still loaded.
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
        // Taken relative to the resources folder, not dir, and with '/' on every platform, so the
        // cache key matches what LoadTemplate is given: Vfx/Boom.json becomes "Vfx/Boom".
        fs::path rel = it->path().lexically_relative(base);
        rel.replace_extension();
        paths.push_back(rel.generic_string());
    }
    // Directory order is unspecified, so sorting keeps the result the same from run to run.
    std::sort(paths.begin(), paths.end());
    for (const std::string& p : paths) {
        bool fresh = false;
        const Entry& e = Lookup(p, fresh);
        if (e.t)
            out.push_back(e.t);
        else if (fresh && !e.notATemplate)
            Log::Error("Resources: " + e.why);
    }
    return out;
}

std::shared_ptr<const TextAsset> Resources::LoadText(std::string_view path) {
    const std::string p(path);
    if (!IsSafePath(path)) {
        Log::Error("Resources: \"" + p + "\" is not a resource path");
        return nullptr;
    }
    // The first file that can be read wins, so Config.json hides a Config.txt beside it.
    for (const char* ext : {".json", ".txt", ".csv"}) {
        if (auto text = Files::ReadText(Assets::ResourcesFolder() / (p + ext)))
            return std::make_shared<const TextAsset>(TextAsset{Stem(path), std::move(*text)});
    }
    Log::Error("Resources: no text asset \"" + p + "\" (resources/" + p + ".json, .txt or .csv)");
    return nullptr;
}

GameObject* Instantiate(const std::shared_ptr<const Template>& original, Transform* parent) {
    if (!original) {
        Log::Error("Instantiate: no template");
        return nullptr;
    }
    SceneBuilder builder(original->file);
    return builder.BuildTemplate(*original, parent);
}

GameObject* Instantiate(const std::shared_ptr<const Template>& original, const Vector3& position,
                        const Quaternion& rotation, Transform* parent) {
    if (!original) {
        Log::Error("Instantiate: no template");
        return nullptr;
    }
    SceneBuilder builder(original->file);
    return builder.BuildTemplate(*original, parent, &position, &rotation);
}

}  // namespace eng
