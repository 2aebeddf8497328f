/*
 * Keeps one table of component kinds for the whole program and reads small groups of floats from
 * JSON. Registration fills entries through Add; later lookups go through Find, and FindField and
 * FindMethod climb from a kind to its base by name.
 */
#include "engine/core/ComponentRegistry.h"

#include <cmath>
#include <limits>

namespace eng {
namespace {
// Function-local so registration from any static initialiser finds it built.
std::map<std::string, ComponentKind, std::less<>>& Kinds() {
    static std::map<std::string, ComponentKind, std::less<>> kinds;
    return kinds;
}
}  // namespace

// The nearest kind wins, so a derived entry hides a base one of the same name. Bases are looked up
// at search time, so kinds may register in any order; an unregistered base ends the search with
// null. Base names must not form a cycle.
const FieldInfo* ComponentKind::FindField(std::string_view n) const {
    for (const ComponentKind* k = this; k;) {
        auto it = k->fields.find(n);
        if (it != k->fields.end()) return &it->second;
        k = k->baseName.empty() ? nullptr : ComponentRegistry::Find(k->baseName);
    }
    return nullptr;
}

const MethodInfo* ComponentKind::FindMethod(std::string_view n) const {
    for (const ComponentKind* k = this; k;) {
        auto it = k->methods.find(n);
        if (it != k->methods.end()) return &it->second;
        k = k->baseName.empty() ? nullptr : ComponentRegistry::Find(k->baseName);
    }
    return nullptr;
}

ComponentKind& ComponentRegistry::Add(std::string name) {
    // A name added twice yields the same entry. Map nodes stay put, so references and pointers to
    // a kind survive later additions.
    ComponentKind& k = Kinds()[name];
    k.name = std::move(name);
    return k;
}

const ComponentKind* ComponentRegistry::Find(std::string_view name) {
    auto& kinds = Kinds();
    auto it = kinds.find(name);
    return it == kinds.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> out;
    for (auto& [n, k] : Kinds()) out.push_back(n);
    return out;
}

namespace {
// A number a float holds (larger ones would be undefined to convert).
bool IsFloat(const nlohmann::json& j) {
    // Checked as a double before narrowing: 1e39 is above the float limit of about 3.4e38 and is
    // refused.
    return j.is_number() && std::fabs(j.get<double>()) <= static_cast<double>(std::numeric_limits<float>::max());
}
}  // namespace

// On false, out may be partly written: [1, 2, "a"] with n = 3 stores 1 and 2 first. n must be at
// most 4 for objects, the length of a key set.
bool ReadFloats(const nlohmann::json& j, float* out, int n) {
    if (j.is_array()) {
        if (static_cast<int>(j.size()) != n) return false;
        for (int i = 0; i < n; ++i) {
            if (!IsFloat(j[static_cast<size_t>(i)])) return false;
            out[i] = j[static_cast<size_t>(i)].get<float>();
        }
        return true;
    }
    if (j.is_object()) {
        static const char* keys[2][4] = {{"x", "y", "z", "w"}, {"r", "g", "b", "a"}};
        for (int which = 0; which < 2; ++which) {
            const char* const* set = keys[which];
            if (!j.contains(set[0])) continue;
            for (int i = 0; i < n; ++i) {
                auto it = j.find(set[i]);
                if (it == j.end()) {
                    // The slot keeps its old value, which is why the Color codec sets alpha to 1
                    // before reading.
                    if (i == 3 && which == 1) continue;  // alpha may be left out
                    return false;
                }
                if (!IsFloat(*it)) return false;
                out[i] = it->get<float>();
            }
            return true;
        }
    }
    return false;
}

}  // namespace eng
