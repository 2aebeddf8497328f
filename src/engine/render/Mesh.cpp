/*
 * Builds, checks and merges triangle meshes: one index list per sub-mesh over shared per-vertex
 * streams, where an empty stream means the mesh has none. Vertices have to be in place before
 * triangles, because SetTriangles checks indices against the vertex count; computed normals and
 * the bounds come after both. Front faces wind clockwise, so the OBJ reader reverses its faces.
 * CombineMeshes builds a separate mesh and replaces this one at the end. The asset loader tries an
 * .obj file first, then a JSON description.
 */
#include "engine/render/Mesh.h"

#include <array>
#include <charconv>
#include <map>
#include <sstream>
#include <tuple>

#include <nlohmann/json.hpp>

#include "engine/scene/AssetJson.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/scene/Assets.h"
#include "platform/Files.h"
#include "platform/Log.h"

namespace eng {

namespace {

// GetTriangles returns a reference, so a bad index needs a list that outlives the call.
const std::vector<int>& EmptyList() {
    static const std::vector<int> empty;
    return empty;
}

// Adds exactly n items either way, which keeps the stream in step with the vertices. For n = 4 and
// an empty source it adds four copies of def.
template <class T>
void Fill(std::vector<T>& out, const std::vector<T>& src, size_t n, const T& def) {
    if (src.size() == n)
        out.insert(out.end(), src.begin(), src.end());
    else
        out.insert(out.end(), n, def);
}

}  // namespace

// Keeps at least one sub-mesh, so 0 and negative counts give 1. Shrinking drops the last lists;
// growing adds empty ones.
void Mesh::SetSubMeshCount(int count) {
    subMeshes.resize(static_cast<size_t>(count < 1 ? 1 : count));
}

// Joins the lists in sub-mesh order into a new vector, so changing the result does not change the
// mesh.
std::vector<int> Mesh::triangles() const {
    std::vector<int> all;
    for (const auto& s : subMeshes) all.insert(all.end(), s.begin(), s.end());
    return all;
}

// Drops every sub-mesh before the new list is checked, so a list that is refused leaves one empty
// sub-mesh.
void Mesh::SetTriangles(std::vector<int> tris) {
    subMeshes.assign(1, {});
    SetTriangles(std::move(tris), 0);
}

// The reference points into the mesh and does not survive a change to the number of sub-meshes.
const std::vector<int>& Mesh::GetTriangles(int subMesh) const {
    if (subMesh < 0 || subMesh >= subMeshCount()) {
        Log::Warning("Mesh '" + name + "': no sub-mesh " + std::to_string(subMesh));
        return EmptyList();
    }
    return subMeshes[static_cast<size_t>(subMesh)];
}

// Checks the whole list before storing it, so a refused list changes nothing. With 4 vertices the
// valid indices are 0 to 3. An empty list passes and empties the sub-mesh.
bool Mesh::SetTriangles(std::vector<int> tris, int subMesh) {
    if (subMesh < 0) {
        Log::Warning("Mesh '" + name + "': negative sub-mesh index");
        return false;
    }
    if (tris.size() % 3 != 0) {
        Log::Warning("Mesh '" + name + "': triangle list length " + std::to_string(tris.size()) +
                     " is not a multiple of 3");
        return false;
    }
    for (int i : tris) {
        if (i < 0 || i >= vertexCount()) {
            Log::Warning("Mesh '" + name + "': triangle index " + std::to_string(i) + " outside " +
                         std::to_string(vertexCount()) + " vertices");
            return false;
        }
    }
    // Fills gaps with empty sub-meshes: setting sub-mesh 3 on a mesh that has one also creates 1
    // and 2.
    if (subMesh >= subMeshCount()) SetSubMeshCount(subMesh + 1);
    subMeshes[static_cast<size_t>(subMesh)] = std::move(tris);
    return true;
}

// Has to be called again after vertices change, as the bounds are stored and not derived on
// reading.
void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds_ = Bounds{};
        return;
    }
    // Starts from a real vertex and not from zero; otherwise a mesh far from the origin would get
    // a box stretched back to it.
    Vector3 mn = vertices[0], mx = vertices[0];
    for (const Vector3& v : vertices) {
        mn = Vector3::Min(mn, v);
        mx = Vector3::Max(mx, v);
    }
    bounds_.SetMinMax(mn, mx);
}

// Sums the face normals at each vertex, then normalises. Triangles that share a vertex blend into
// a smooth edge; corners duplicated at the same position stay hard. Clockwise winding makes the
// cross product point outward: (0,0,0), (0,1,0), (1,0,0) gives (0,0,-1), towards a viewer on the
// -Z side.
void Mesh::RecalculateNormals() {
    std::vector<Vector3> acc(vertices.size(), Vector3::zero());
    const int n = vertexCount();
    for (const auto& sub : subMeshes) {
        for (size_t t = 0; t + 2 < sub.size(); t += 3) {
            int a = sub[t], b = sub[t + 1], c = sub[t + 2];
            // Indices were checked when they were set, but the vertex list may have shrunk since.
            if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
            // Unnormalised cross: longer for bigger triangles, so larger faces weigh more.
            Vector3 fn = Vector3::Cross(vertices[size_t(b)] - vertices[size_t(a)],
                                        vertices[size_t(c)] - vertices[size_t(a)]);
            acc[size_t(a)] += fn;
            acc[size_t(b)] += fn;
            acc[size_t(c)] += fn;
        }
    }
    for (Vector3& v : acc) v = v.normalized();
    normals = std::move(acc);
}

// The name and the readable flag stay. One empty sub-mesh remains, because other code here indexes
// sub-mesh 0 directly.
void Mesh::Clear() {
    vertices.clear();
    normals.clear();
    tangents.clear();
    uv.clear();
    uv2.clear();
    colors.clear();
    subMeshes.assign(1, {});
    bounds_ = Bounds{};
}

// Each face has its own four corners, 24 vertices in all, since a shared corner could hold only
// one normal and the edges would look rounded.
std::shared_ptr<Mesh> Mesh::Cube(float size) {
    auto m = std::make_shared<Mesh>("Cube");
    const float h = size * 0.5f;
    // Each face: outward normal n and in-plane axes with Cross(u, v) == -n, so the
    // corner order below winds clockwise seen from outside (front faces here).
    struct Face {
        Vector3 n, u, v;
    };
    const Face faces[] = {
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    };
    std::vector<int> tris;
    for (const Face& f : faces) {
        // Taken before the corners are added, so it is the index of this face's first one. The
        // second face has base 4 and gets triangles 4, 5, 6 and 4, 6, 7.
        int base = m->vertexCount();
        // Corner signs along u and v. For the first face with size 2 they give (-1,-1,-1),
        // (-1,1,-1), (1,1,-1), (1,-1,-1): up the left side, then down the right.
        const float su[] = {-1, -1, 1, 1};
        const float sv[] = {-1, 1, 1, -1};
        for (int i = 0; i < 4; ++i) {
            m->vertices.push_back((f.n + f.u * su[i] + f.v * sv[i]) * h);
            m->normals.push_back(f.n);
            m->tangents.push_back(Vector4(f.u, -1.0f));
            // Maps the signs -1 and 1 to texture coordinates 0 and 1.
            m->uv.push_back({(su[i] + 1) * 0.5f, (sv[i] + 1) * 0.5f});
        }
        for (int i : {0, 1, 2, 0, 2, 3}) tris.push_back(base + i);
    }
    m->SetTriangles(std::move(tris));
    m->RecalculateBounds();
    return m;
}

// A single-sided square in the XY plane that faces -Z. Corners go bottom left, bottom right, top
// left, top right, unlike the order in Cube, so the index list differs as well.
std::shared_ptr<Mesh> Mesh::Quad(float size) {
    auto m = std::make_shared<Mesh>("Quad");
    const float h = size * 0.5f;
    m->vertices = {{-h, -h, 0}, {h, -h, 0}, {-h, h, 0}, {h, h, 0}};
    m->normals.assign(4, Vector3::back());
    m->tangents.assign(4, Vector4(1, 0, 0, -1));
    m->uv = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    m->SetTriangles({0, 2, 1, 2, 3, 1});
    m->RecalculateBounds();
    return m;
}

// Builds a grid of rings from the +Y pole to the -Y pole. Segments are raised to at least 3 and
// rings to at least 2, the least that encloses a volume. With 8 segments there are 4 rings, 5 x 9
// = 45 vertices and 48 triangles.
std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments) {
    auto m = std::make_shared<Mesh>("Sphere");
    if (segments < 3) segments = 3;
    const int rings = segments / 2 < 2 ? 2 : segments / 2;
    for (int i = 0; i <= rings; ++i) {
        float theta = Mathf::PI * float(i) / float(rings);
        // Runs one step past the last segment: the extra column repeats the first position but has
        // u = 1 and not 0, so the last strip does not squeeze the whole texture backwards.
        for (int j = 0; j <= segments; ++j) {
            float phi = 2.0f * Mathf::PI * float(j) / float(segments);
            // A unit direction, so it serves as the normal and, times the radius, as the position.
            Vector3 n{std::sin(theta) * std::cos(phi), std::cos(theta),
                      std::sin(theta) * std::sin(phi)};
            m->vertices.push_back(n * radius);
            m->normals.push_back(n);
            m->tangents.push_back(Vector4(Vector3{-std::sin(phi), 0, std::cos(phi)}, -1.0f));
            m->uv.push_back({float(j) / float(segments), 1.0f - float(i) / float(rings)});
        }
    }
    std::vector<int> tris;
    const int row = segments + 1;
    for (int i = 0; i < rings; ++i) {
        for (int j = 0; j < segments; ++j) {
            // Corners of one grid cell: a and d on the upper ring, b and c on the lower. With 8
            // segments a row is 9 long, so cell i = 1, j = 0 has a = 9, b = 18, c = 19, d = 10.
            int a = i * row + j, b = (i + 1) * row + j, c = b + 1, d = a + 1;
            // Going down a ring is -Y and along a ring +Z at phi 0: (a, c, b) faces out.
            // The pole rows collapse to one point: skip the triangle that would be flat there.
            if (i != rings - 1) tris.insert(tris.end(), {a, c, b});
            if (i != 0) tris.insert(tris.end(), {a, d, c});
        }
    }
    m->SetTriangles(std::move(tris));
    m->RecalculateBounds();
    return m;
}

namespace {

// The whole token has to be a number, so "1.5x" fails. from_chars ignores the locale, so the
// decimal sign is always a point, and it takes no leading plus.
bool ParseFloat(std::string_view s, float& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
bool ParseInt(std::string_view s, int& out) {
    if (s.empty()) return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
// Returns views into the line, which stay valid only as long as the text does. '\r' counts as a
// space, so files with CRLF line ends parse the same.
std::vector<std::string_view> SplitWs(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
        if (j > i) out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}
// Resolves a 1-based (or negative, counted from the end) OBJ index; -1 if invalid.
int ResolveIndex(std::string_view s, size_t count) {
    int v = 0;
    if (!ParseInt(s, v) || v == 0) return -1;
    // For count 5: 1 gives 0, 5 gives 4, -1 gives 4, -5 gives 0, while 6 and -6 give -1. A
    // negative index counts from the items read so far.
    long long idx = v > 0 ? v - 1 : static_cast<long long>(count) + v;
    return idx >= 0 && idx < static_cast<long long>(count) ? static_cast<int>(idx) : -1;
}

}  // namespace

// Reads the text in one pass, so a face can refer only to data on earlier lines. Bad lines are
// skipped and reported in one warning; null is returned only when no triangle is left.
std::shared_ptr<Mesh> Mesh::LoadObj(std::string_view text, std::string_view sourceName) {
    auto mesh = std::make_shared<Mesh>(std::string(sourceName));
    std::vector<Vector3> pos, nrm;
    std::vector<Vector2> tex;
    // OBJ indexes position, texture coordinate and normal separately, but a mesh vertex has one
    // index for all. Each distinct triple therefore becomes one vertex: 1/1/1 used twice is
    // shared, while 1/2/1 adds another at the same position.
    std::map<std::tuple<int, int, int>, int> unique;
    std::map<std::string, int, std::less<>> materialSlots;
    int current = 0;
    bool anyNormals = false, anyUv = false;
    int badLines = 0, firstBad = 0, lineNo = 0;
    std::vector<int> corners;

    size_t start = 0;
    // The <= lets a final line with no newline through; the checks on end == text.size() stop the
    // loop after it.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNo;
        if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        auto tok = SplitWs(line);
        if (tok.empty()) {
            if (end == text.size()) break;
            continue;
        }
        bool ok = true;
        const std::string_view key = tok[0];
        if (key == "v" || key == "vn") {
            Vector3 v;
            // Extra numbers after the third are ignored; with fewer than three the line is bad.
            ok = tok.size() >= 4 && ParseFloat(tok[1], v.x) && ParseFloat(tok[2], v.y) &&
                 ParseFloat(tok[3], v.z);
            if (ok) (key == "v" ? pos : nrm).push_back(v);
        } else if (key == "vt") {
            Vector2 t;
            ok = tok.size() >= 3 && ParseFloat(tok[1], t.x) && ParseFloat(tok[2], t.y);
            if (ok) tex.push_back(t);
        } else if (key == "f") {
            corners.clear();
            // The keyword plus at least three corners.
            ok = tok.size() >= 4;
            // Every corner is checked before any vertex is added, so a bad face leaves nothing
            // behind.
            std::vector<std::tuple<int, int, int>> keys;
            // Accepts "7", "7/2", "7//3" and "7/2/3". A part left out gives -1 and is allowed; one
            // that is present but does not resolve makes the whole face bad.
            for (size_t i = 1; ok && i < tok.size(); ++i) {
                std::string_view c = tok[i];
                size_t s1 = c.find('/');
                std::string_view sv = c.substr(0, s1), st, sn;
                if (s1 != std::string_view::npos) {
                    size_t s2 = c.find('/', s1 + 1);
                    st = c.substr(s1 + 1, s2 == std::string_view::npos ? std::string_view::npos
                                                                       : s2 - s1 - 1);
                    if (s2 != std::string_view::npos) sn = c.substr(s2 + 1);
                }
                int vi = ResolveIndex(sv, pos.size());
                int ti = st.empty() ? -1 : ResolveIndex(st, tex.size());
                int ni = sn.empty() ? -1 : ResolveIndex(sn, nrm.size());
                ok = vi >= 0 && (st.empty() || ti >= 0) && (sn.empty() || ni >= 0);
                keys.emplace_back(vi, ti, ni);
            }
            for (size_t i = 0; ok && i < keys.size(); ++i) {
                auto [vi, ti, ni] = keys[i];
                auto it = unique.find(keys[i]);
                if (it == unique.end()) {
                    // The index is read before the vertex is pushed, so it is the slot the next
                    // lines fill.
                    it = unique.emplace(keys[i], mesh->vertexCount()).first;
                    mesh->vertices.push_back(pos[size_t(vi)]);
                    // Placeholders go in for absent parts so that the three streams keep equal
                    // length; the flags decide at the end whether a stream holds anything real.
                    mesh->uv.push_back(ti >= 0 ? tex[size_t(ti)] : Vector2{});
                    mesh->normals.push_back(ni >= 0 ? nrm[size_t(ni)] : Vector3{});
                    anyUv |= ti >= 0;
                    anyNormals |= ni >= 0;
                }
                corners.push_back(it->second);
            }
            if (ok) {
                // OBJ faces wind counter-clockwise seen from the front; ours wind
                // clockwise, so each fan triangle is reversed.
                auto& sub = mesh->subMeshes[size_t(current)];
                // Splits a polygon into a fan around its first corner: corners 0, 1, 2, 3 give (0,
                // 2, 1) and (0, 3, 2).
                for (size_t i = 1; i + 1 < corners.size(); ++i)
                    sub.insert(sub.end(), {corners[0], corners[i + 1], corners[i]});
            }
        } else if (key == "usemtl") {
            // A name seen before returns to its slot, so faces of one material end up in one
            // sub-mesh, numbered by first use. If faces came before the first usemtl, they keep
            // slot 0 and that material gets 1.
            std::string mat = tok.size() > 1 ? std::string(tok[1]) : std::string();
            auto it = materialSlots.find(mat);
            if (it != materialSlots.end()) {
                current = it->second;
            } else {
                // The first material takes slot 0 while nothing was drawn without one.
                bool reuseFirst = materialSlots.empty() && mesh->subMeshes[0].empty();
                current = reuseFirst ? 0 : mesh->subMeshCount();
                if (!reuseFirst) mesh->subMeshes.emplace_back();
                materialSlots.emplace(mat, current);
            }
        } else if (key == "o" || key == "g" || key == "s" || key == "mtllib") {
            // Grouping and smoothing do not change the mesh data we keep.
        } else {
            ok = false;
        }
        if (!ok && badLines++ == 0) firstBad = lineNo;
        if (end == text.size()) break;
    }
    if (badLines > 0)
        Log::Warning("Mesh '" + std::string(sourceName) + "': skipped " + std::to_string(badLines) +
                     " malformed line(s), first at line " + std::to_string(firstBad));
    // Only face corners create vertices, so a file with positions but no valid face ends here.
    if (mesh->vertices.empty() || mesh->triangles().empty()) {
        Log::Error("Mesh '" + std::string(sourceName) + "': no triangles");
        return nullptr;
    }
    // A stream made only of placeholders is removed, or for normals replaced by computed ones.
    if (!anyUv) mesh->uv.clear();
    if (!anyNormals) mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

namespace {
// Reads a list of n-float items (colours may have 3 or 4) into push; false and
// nothing pushed on any bad item.
template <class Fn>
bool ReadStream(const nlohmann::json& j, const char* key, int n, std::string_view source, Fn push) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    // Items are collected first because a later one may still turn out bad.
    std::vector<std::array<float, 4>> items;
    bool ok = it->is_array();
    for (size_t i = 0; ok && i < it->size(); ++i) {
        // The fourth value starts at 1, so a colour given as [1, 0, 0] becomes opaque (1, 0, 0,
        // 1).
        std::array<float, 4> f{0, 0, 0, 1};
        const auto& item = (*it)[i];
        int count = (n == 4 && item.is_array() && item.size() == 3) ? 3 : n;
        ok = ReadFloats(item, f.data(), count);
        items.push_back(f);
    }
    if (!ok)
        return AssetJson::WrongType(source, key,
                                    "a list of " + std::to_string(n) + "-number items"),
               false;
    for (const auto& f : items) push(f);
    return true;
}
// Appends while it checks, so out may hold part of the list after a failure; both callers throw it
// away then. A number such as 1.0 is refused, as it is not an integer in JSON terms.
bool ReadIndices(const nlohmann::json& j, std::vector<int>& out) {
    if (!j.is_array()) return false;
    for (const auto& v : j) {
        if (!v.is_number_integer()) return false;
        out.push_back(v.get<int>());
    }
    return true;
}
}  // namespace

// Returns null when the description is not an object or no valid triangle remains. A bad optional
// stream is only dropped. The order matters: vertices, then the streams measured against them,
// then triangles, normals and bounds.
std::shared_ptr<Mesh> Mesh::LoadFromDescription(const nlohmann::json& j, std::string_view source) {
    const std::string src(source);
    if (!j.is_object()) {
        Log::Error("Mesh '" + src + "': description is not an object");
        return nullptr;
    }
    auto m = std::make_shared<Mesh>(src);
    AssetJson::Get(j, "name", m->name, source);
    using F4 = std::array<float, 4>;
    ReadStream(j, "vertices", 3, source, [&](const F4& f) {
        m->vertices.push_back({f[0], f[1], f[2]});
    });
    ReadStream(j, "normals", 3, source, [&](const F4& f) {
        m->normals.push_back({f[0], f[1], f[2]});
    });
    ReadStream(j, "uv", 2, source, [&](const F4& f) { m->uv.push_back({f[0], f[1]}); });
    ReadStream(j, "uv2", 2, source, [&](const F4& f) { m->uv2.push_back({f[0], f[1]}); });
    ReadStream(j, "colors", 4, source, [&](const F4& f) {
        m->colors.push_back({f[0], f[1], f[2], f[3]});
    });
    const size_t n = m->vertices.size();
    // A stream that does not match the vertex count would be read out of range.
    auto fit = [&](auto& stream, const char* key) {
        if (!stream.empty() && stream.size() != n) {
            Log::Warning("Mesh '" + src + "': \"" + key + "\" has " +
                         std::to_string(stream.size()) + " items for " + std::to_string(n) +
                         " vertices; dropped");
            stream.clear();
        }
    };
    fit(m->normals, "normals");
    fit(m->uv, "uv");
    fit(m->uv2, "uv2");
    fit(m->colors, "colors");

    std::vector<std::vector<int>> subs;
    // "subMeshes" takes precedence, and a malformed one does not fall back to "triangles".
    if (auto it = j.find("subMeshes"); it != j.end()) {
        bool ok = it->is_array();
        for (size_t i = 0; ok && i < it->size(); ++i) {
            subs.emplace_back();
            ok = ReadIndices((*it)[i], subs.back());
        }
        if (!ok) {
            subs.clear();
            AssetJson::WrongType(source, "subMeshes", "a list of index lists");
        }
    } else if (auto t = j.find("triangles"); t != j.end()) {
        subs.emplace_back();
        if (!ReadIndices(*t, subs.back())) {
            subs.clear();
            AssetJson::WrongType(source, "triangles", "a list of indices");
        }
    }
    m->subMeshes.assign(1, {});
    bool any = false;
    // A refused list still takes up its slot, left empty, so later ones keep their index. If list
    // 1 of 0, 1, 2 is bad, list 2 is still sub-mesh 2.
    for (size_t i = 0; i < subs.size(); ++i) {
        if (m->SetTriangles(std::move(subs[i]), int(i)))
            any = any || !m->subMeshes[i].empty();
        else if (int(i) >= m->subMeshCount())
            m->SetSubMeshCount(int(i) + 1);
    }
    if (!any) {
        Log::Error("Mesh '" + src + "': no triangles");
        return nullptr;
    }
    // Also covers normals that were given but dropped for a wrong count.
    if (m->normals.empty()) m->RecalculateNormals();
    m->RecalculateBounds();
    return m;
}

// Adds each instance's vertices in turn and shifts its indices to match. Unless merged, each
// accepted instance gets its own sub-mesh; a skipped one gets none, so if instance 1 of 0, 1, 2
// has no mesh, instance 2 becomes sub-mesh 1. This mesh may itself be among the sources, since it
// is not touched until the end.
void Mesh::CombineMeshes(std::span<const CombineInstance> instances, bool mergeSubMeshes,
                         bool useMatrices) {
    // Looks at all meshes first: if one has a stream, the result has it, and the others are padded
    // with defaults to keep it as long as the vertex list.
    bool hasN = false, hasT = false, hasUv = false, hasUv2 = false, hasC = false;
    for (const auto& ci : instances) {
        if (!ci.mesh) continue;
        hasN |= !ci.mesh->normals.empty();
        hasT |= !ci.mesh->tangents.empty();
        hasUv |= !ci.mesh->uv.empty();
        hasUv2 |= !ci.mesh->uv2.empty();
        hasC |= !ci.mesh->colors.empty();
    }
    Mesh out(name);
    out.subMeshes.clear();
    for (size_t k = 0; k < instances.size(); ++k) {
        const CombineInstance& ci = instances[k];
        if (!ci.mesh) {
            Log::Warning("CombineMeshes into '" + name + "': instance " + std::to_string(k) +
                         " has no mesh");
            continue;
        }
        const Mesh& src = *ci.mesh;
        if (ci.subMeshIndex < 0 || ci.subMeshIndex >= src.subMeshCount()) {
            Log::Warning("CombineMeshes into '" + name + "': mesh '" + src.name +
                         "' has no sub-mesh " + std::to_string(ci.subMeshIndex));
            continue;
        }
        const size_t n = src.vertices.size();
        // All vertices of the source are copied, even those its chosen sub-mesh does not use, so
        // adding base is enough to remap an index. After a 24-vertex cube, index 5 of the next
        // mesh becomes 29.
        const int base = out.vertexCount();
        const Matrix4x4 m = useMatrices ? ci.transform : Matrix4x4::identity();
        // Normals need the inverse transpose to stay perpendicular under uneven scale: with scale
        // (2, 1, 1), normal (1, 1, 0) becomes (0.5, 1, 0) before normalising. Tangents lie in the
        // surface and use the matrix itself.
        const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m.mat)));
        for (const Vector3& v : src.vertices) out.vertices.push_back(m.MultiplyPoint3x4(v));
        if (hasN) {
            if (src.normals.size() == n)
                for (const Vector3& v : src.normals)
                    out.normals.push_back(Vector3::From(nm * v.g()).normalized());
            else
                out.normals.insert(out.normals.end(), n, Vector3::zero());
        }
        if (hasT) {
            if (src.tangents.size() == n)
                for (const Vector4& t : src.tangents)
                    out.tangents.push_back(Vector4(m.MultiplyVector(Vector3(t)).normalized(), t.w));
            else
                out.tangents.insert(out.tangents.end(), n, Vector4(1, 0, 0, 1));
        }
        if (hasUv) Fill(out.uv, src.uv, n, Vector2{});
        if (hasUv2) Fill(out.uv2, src.uv2, n, Vector2{});
        if (hasC) Fill(out.colors, src.colors, n, Color::white());

        // A mirroring matrix turns faces inside out; swapping two corners keeps them facing out.
        const bool flip = m.determinant() < 0.0f;
        if (mergeSubMeshes) {
            if (out.subMeshes.empty()) out.subMeshes.emplace_back();
        } else {
            out.subMeshes.emplace_back();
        }
        auto& dst = out.subMeshes.back();
        const auto& tris = src.subMeshes[size_t(ci.subMeshIndex)];
        for (size_t t = 0; t + 2 < tris.size(); t += 3) {
            int a = tris[t], b = tris[t + 1], c = tris[t + 2];
            if (flip) std::swap(b, c);
            dst.insert(dst.end(), {base + a, base + b, base + c});
        }
    }
    // With no accepted instance the result is an empty mesh that still has its one sub-mesh.
    if (out.subMeshes.empty()) out.subMeshes.emplace_back();
    // The final assignment replaces every field, so the flag has to be carried over, as the name
    // was at construction.
    out.readable = readable;
    out.RecalculateBounds();
    *this = std::move(out);
}

// An .obj file that can be read decides the result: if it has no triangles, this fails without
// trying the JSON description. LoadObj gets the full path as its name for log messages, and the
// stem replaces it on success.
template <>
std::shared_ptr<Mesh> AssetLoader<Mesh>::Load(std::string_view path, std::string& why) {
    const std::filesystem::path obj = Assets::FileFor(path, ".obj");
    if (auto text = Files::ReadText(obj)) {
        auto mesh = Mesh::LoadObj(*text, path);
        if (mesh)
            mesh->name = Assets::Stem(path);
        else
            why = "no triangles in " + obj.string();
        return mesh;
    }
    return Assets::FromJson<Mesh>(path, why, &Mesh::LoadFromDescription);
}

}  // namespace eng
