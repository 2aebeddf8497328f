/*
 * Builds an octree of the triangles of the listed objects and offers it to the rest of the game
 * through GetOctree. Awake publishes this database, Start creates the tree, and PopulateOctree
 * fills it over several frames, so a caller may see a tree that is still incomplete. The tree
 * belongs to this component: OnDestroy clears it, and GetOctree can return null before Start or
 * after that.
 */
#include "battlefield/QelObjectDictionary.h"

#include <charconv>
#include <cstdio>
#include <string>

#include <unistd.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "platform/Log.h"

namespace tg {

TG_REGISTER_COMPONENT(QelObjectDictionary, k) {
    k.Field("gameObjects", &QelObjectDictionary::gameObjects);
    // {"center": [x, y, z], "size": [x, y, z]}
    k.FieldFn("bounds", [](QelObjectDictionary& d, const nlohmann::json& j, FieldContext&) {
        if (!j.is_object() || !j.contains("center") || !j.contains("size")) return false;
        Vector3 center, size;
        // Writes three floats starting at x, which relies on x, y and z lying next to each other.
        // On failure bounds keeps its earlier value.
        if (!ReadFloats(j["center"], &center.x, 3) || !ReadFloats(j["size"], &size.x, 3)) return false;
        d.bounds = Bounds(center, size);
        return true;
    });
}

namespace {

// Resident memory of the process in megabytes, as decimal text.
std::string MemoryInUseMb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        // The second number is the resident page count; if either fails to parse, the result is 0.
        // With pages of 4096 bytes, 25600 pages give "100".
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    const double bytes = static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
    const float mb = static_cast<float>(bytes / 1024.0 / 1024.0);
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, mb);
    return ec == std::errc{} ? std::string(buf, end) : std::string("0");
}

}  // namespace

void QelObjectDictionary::Awake() { singleton = this; }

void QelObjectDictionary::Start() { Init(); }

void QelObjectDictionary::Init() {
    octree = std::make_unique<QelOctree>(bounds, octreeDepth);
    StartCoroutine(PopulateOctree());
}

// Puts an empty tree in place of the current one and starts no filling.
void QelObjectDictionary::Init(CallbackMethod /*callback*/, const Bounds& box) {
    octree = std::make_unique<QelOctree>(box, octreeDepth);
}

QelOctree* QelObjectDictionary::GetOctree() {
    QelObjectDictionary* d = singleton.get();
    return d ? d->octree.get() : nullptr;
}

// Adds up this node's triangles and those of all nodes below it; a null child counts as 0.
int QelObjectDictionary::GetTriangleCount(const QelOctree* o) {
    if (!o) return 0;
    int count = static_cast<int>(o->triangles.size());
    for (const auto& child : o->m_children) count += GetTriangleCount(child.get());
    return count;
}

std::vector<Triangle> QelObjectDictionary::GetTriangles(GameObject* go) {
    std::vector<Triangle> out;
    const MeshFilter* filter = go ? go->GetComponent<MeshFilter>() : nullptr;
    const Mesh* mesh = filter ? filter->sharedMesh.get() : nullptr;
    if (!mesh) return out;
    const std::vector<int> indices = mesh->triangles();
    const auto& verts = mesh->vertices;
    const auto& uv = mesh->uv;
    // A mesh may have fewer texture coordinates than vertices; the missing ones read as zero.
    const auto uvAt = [&](int i) { return static_cast<size_t>(i) < uv.size() ? uv[i] : Vector2::zero(); };
    const auto valid = [&](int i) { return i >= 0 && static_cast<size_t>(i) < verts.size(); };
    out.reserve(indices.size() / 3);
    // Leftover indices that make no full triangle are ignored: 8 indices give two triangles.
    // Writing k + 2 on the left also keeps an empty list from wrapping below zero.
    for (size_t k = 0; k + 2 < indices.size(); k += 3) {
        const int a = indices[k], b = indices[k + 1], c = indices[k + 2];
        // One bad index drops only its own triangle.
        if (!valid(a) || !valid(b) || !valid(c)) continue;
        out.emplace_back(verts[a], verts[b], verts[c], uvAt(a), uvAt(b), uvAt(c), go->transform());
    }
    return out;
}

Routine QelObjectDictionary::PopulateOctree() {
    for (size_t i = 0; i < gameObjects.size(); ++i) {
        GameObject* go = gameObjects[i].get();
        if (!go || go->name().find("Combined Mesh") != std::string::npos ||
            !go->GetComponent<MeshFilter>())
            continue;
        for (const Triangle& t : GetTriangles(go)) octree->IndexTriangle(t)->AddTriangle(t);
        // With 10 objects per chunk it pauses after entries 1, 11, 21 and so on, unless that entry
        // was skipped above. A value of 0 or less fills the tree without a pause, and the test
        // before the modulo avoids dividing by zero.
        if (objectsPerChunk > 0 && i % static_cast<size_t>(objectsPerChunk) == 1) {
            co_await NextFrame();
            // OnDestroy may have dropped the tree during the pause.
            if (!octree) co_return;
        }
    }
    Log::Info("Created Database");
    Log::Info("Total Indexed Triangles: " + std::to_string(GetTriangleCount(octree.get())));
}

void QelObjectDictionary::OnDestroy() {
    Log::Info("Mem Before Clear: " + MemoryInUseMb());
    if (octree) octree->Clear();
    octree = nullptr;
    // Only this database goes; a newer one stays the current one.
    if (singleton.get() == this) singleton.reset();
    Log::Info("Mem After Clear: " + MemoryInUseMb());
}

}  // namespace tg
