/*
 * Turns a parsed JSON description into a state machine whose cross references are indices, not
 * names. FromJson works in dependency order: parameters, then clips, then for each layer its
 * states before its transitions, because a name can only be resolved against a vector that is
 * already filled. A name that cannot be resolved is reported in `problems` and then replaced by a
 * default or its transition dropped, so one bad entry does not cost the whole controller. The
 * asset loader at the end reads the file, runs FromJson and logs what was reported.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>

#include "platform/Log.h"

namespace eng {

int AnimatorController::FindParameter(std::string_view name) const {
    // Linear scan in file order, so with duplicate names the first one wins. The returned position
    // is what Condition::param stores; reordering `parameters` after loading would break those
    // links.
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(int layer, std::string_view name) const {
    // The same -1 answers a layer out of range and a name not found, so callers cannot tell the
    // two apart.
    if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
    const auto& st = layers[size_t(layer)].states;
    for (size_t i = 0; i < st.size(); ++i)
        if (st[i].name == name) return static_cast<int>(i);
    return -1;
}

namespace {

// The order of the tests matters: is_number() is also true for integers, so the integer test comes
// first to keep 3 an int while 3.5 becomes a float. Booleans are passed as 1 or 0; null, arrays
// and objects give a default MethodArg.
MethodArg ReadArg(const nlohmann::json& a) {
    if (a.is_number_integer()) return MethodArg(a.get<int>());
    if (a.is_number()) return MethodArg(a.get<float>());
    if (a.is_string()) return MethodArg(a.get<std::string>());
    if (a.is_boolean()) return MethodArg(a.get<bool>() ? 1 : 0);
    return {};
}

// A missing key and a value of the wrong type both give the default, without a report. The same
// holds in Str, Bool and Arr, and find() on a JSON value that is not an object simply finds
// nothing.
float Num(const nlohmann::json& o, const char* key, float def) {
    auto it = o.find(key);
    return it != o.end() && it->is_number() ? it->get<float>() : def;
}

std::string Str(const nlohmann::json& o, const char* key) {
    auto it = o.find(key);
    return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool Bool(const nlohmann::json& o, const char* key, bool def) {
    auto it = o.find(key);
    return it != o.end() && it->is_boolean() ? it->get<bool>() : def;
}

const nlohmann::json& Arr(const nlohmann::json& o, const char* key) {
    // Static because the function returns a reference: callers loop over the result or keep it in
    // a local, so the fallback array must outlive the call.
    static const nlohmann::json empty = nlohmann::json::array();
    auto it = o.find(key);
    return it != o.end() && it->is_array() ? *it : empty;
}

}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::json& j, const std::string& path,
                                                                 std::vector<std::string>& problems) {
    if (!j.is_object()) return nullptr;
    auto c = std::make_shared<AnimatorController>();
    c->path = path;
    for (const auto& p : Arr(j, "parameters")) {
        if (!p.is_object()) continue;
        Parameter par;
        par.name = Str(p, "name");
        std::string type = Str(p, "type");
        // An unknown type needs no assignment, as a new Parameter already starts as Float.
        if (type == "Trigger") par.type = ParamType::Trigger;
        else if (type == "Bool") par.type = ParamType::Bool;
        else if (type == "Float") par.type = ParamType::Float;
        else if (type == "Int") par.type = ParamType::Int;
        else problems.push_back("parameter '" + par.name + "' has unknown type '" + type + "' (taken as Float)");
        auto d = p.find("default");
        // A single float holds the default of every type, so true becomes 1 and false 0. Anything
        // that is neither boolean nor number ends up as 0.
        if (d != p.end()) par.defaultValue = d->is_boolean() ? (d->get<bool>() ? 1.0f : 0.0f) : Num(p, "default", 0);
        c->parameters.push_back(par);
    }
    for (const auto& cj : Arr(j, "clips")) {
        if (!cj.is_object()) continue;
        Clip clip;
        clip.name = Str(cj, "name");
        clip.length = Num(cj, "length", 1);
        // Written as a negated comparison so that NaN is caught along with zero and negative
        // lengths. A missing length never gets here as a problem, since Num has already made it 1.
        if (!(clip.length > 0)) {
            problems.push_back("clip '" + clip.name + "' has no positive length (taken as 1 s)");
            clip.length = 1;
        }
        clip.loop = Bool(cj, "loop", false);
        for (const auto& e : Arr(cj, "events")) {
            if (!e.is_object()) continue;
            ClipEvent ev{Num(e, "time", 0), Str(e, "function"), {}};
            if (auto a = e.find("arg"); a != e.end()) ev.arg = ReadArg(*a);
            clip.events.push_back(std::move(ev));
        }
        // Clip::events is promised in time order, whatever the order in the file. The sort is
        // stable so that events with equal times keep their file order.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
        c->clips.push_back(std::move(clip));
    }
    auto findClip = [&](const std::string& n) {
        for (size_t i = 0; i < c->clips.size(); ++i)
            if (c->clips[i].name == n) return static_cast<int>(i);
        return -1;
    };
    std::vector<nlohmann::json> layerJson;
    // In the short form the root object itself serves as the one layer, so its "name", "states"
    // and "transitions" are read from the top level. A "layers" key that is not an array yields no
    // layers and ends in the fallback at the bottom.
    if (j.contains("layers")) {
        for (const auto& l : Arr(j, "layers")) layerJson.push_back(l);
    } else {
        layerJson.push_back(j);
    }
    for (const auto& lj : layerJson) {
        if (!lj.is_object()) continue;
        Layer layer;
        layer.name = Str(lj, "name");
        layer.ikPass = Bool(lj, "ikPass", false);
        for (const auto& sj : Arr(lj, "states")) {
            if (!sj.is_object()) continue;
            State s;
            s.name = Str(sj, "name");
            s.tag = Str(sj, "tag");
            s.speed = Num(sj, "speed", 1);
            std::string clip = Str(sj, "clip");
            if (!clip.empty()) {
                // On a miss the index stays -1, which State::Length reads as 1 s and State::Loops
                // as not looping.
                s.clip = findClip(clip);
                if (s.clip < 0) problems.push_back("state '" + s.name + "' names a missing clip '" + clip + "'");
            }
            const auto& rm = Arr(sj, "rootMotion");
            // The size is tested first because indexing a const JSON array past its end is
            // undefined. Any other shape leaves rootMotion at its default.
            if (rm.size() == 3 && rm[0].is_number() && rm[1].is_number() && rm[2].is_number())
                s.rootMotion = {rm[0].get<float>(), rm[1].get<float>(), rm[2].get<float>()};
            layer.states.push_back(std::move(s));
        }
        // Captures `layer` by reference and searches only its states, so it must not be called
        // before the loop above has finished. Transitions therefore cannot cross layers.
        auto stateIndex = [&](const std::string& n) {
            for (size_t i = 0; i < layer.states.size(); ++i)
                if (layer.states[i].name == n) return static_cast<int>(i);
            return -1;
        };
        // The layer is still added after the report, so code that uses defaultState must be ready
        // for an empty state list.
        if (layer.states.empty()) problems.push_back("layer '" + layer.name + "' has no states");
        std::string def = Str(lj, "defaultState");
        if (!def.empty()) {
            layer.defaultState = stateIndex(def);
            if (layer.defaultState < 0) {
                problems.push_back("default state '" + def + "' is not a state (the first state is used)");
                layer.defaultState = 0;
            }
        }
        // Builds the transition in a local and appends it only at the end, so each early return
        // drops it whole. With `any` set, "from" is not read and stays -1, the mark for any state.
        auto readTransition = [&](const nlohmann::json& tj, bool any) -> bool {
            Transition t;
            if (!any) {
                t.from = stateIndex(Str(tj, "from"));
                if (t.from < 0) {
                    problems.push_back("transition from unknown state '" + Str(tj, "from") + "' (dropped)");
                    return false;
                }
            }
            t.to = stateIndex(Str(tj, "to"));
            if (t.to < 0) {
                problems.push_back("transition to unknown state '" + Str(tj, "to") + "' (dropped)");
                return false;
            }
            t.hasExitTime = Bool(tj, "hasExitTime", false);
            t.exitTime = Num(tj, "exitTime", 1);
            for (const auto& cj : Arr(tj, "conditions")) {
                Condition cond;
                std::string param = Str(cj, "param");
                // One bad condition drops the whole transition; skipping just the condition would
                // change when the transition fires.
                cond.param = c->FindParameter(param);
                if (cond.param < 0) {
                    problems.push_back("condition on unknown parameter '" + param + "' (transition dropped)");
                    return false;
                }
                static const std::pair<const char*, Mode> modes[] = {{"If", Mode::If},         {"IfNot", Mode::IfNot},
                                                                      {"Greater", Mode::Greater}, {"Less", Mode::Less},
                                                                      {"Equals", Mode::Equals},   {"NotEqual", Mode::NotEqual}};
                std::string mode = Str(cj, "mode");
                bool known = false;
                for (auto& [n, m] : modes)
                    if (mode == n) {
                        cond.mode = m;
                        known = true;
                    }
                if (!known) {
                    problems.push_back("condition mode '" + mode + "' is unknown (transition dropped)");
                    return false;
                }
                cond.threshold = Num(cj, "threshold", 0);
                t.conditions.push_back(cond);
            }
            // Without a condition or an exit time there would be nothing for the transition to
            // wait for.
            if (t.conditions.empty() && !t.hasExitTime) {
                problems.push_back("transition to '" + Str(tj, "to") + "' has neither conditions nor exit time (dropped)");
                return false;
            }
            layer.transitions.push_back(std::move(t));
            return true;
        };
        // Any-state transitions are read first to keep the order that Layer::transitions promises.
        // The results can be ignored because a dropped transition has already been reported.
        for (const auto& tj : Arr(lj, "anyStateTransitions")) readTransition(tj, true);
        for (const auto& tj : Arr(lj, "transitions")) readTransition(tj, false);
        c->layers.push_back(std::move(layer));
    }
    // Guarantees that a returned controller has at least one layer, so layers[0] exists, though
    // this one has no states.
    if (c->layers.empty()) {
        problems.push_back("no layers");
        c->layers.push_back(Layer{});
    }
    return c;
}

// Null comes back only when no JSON could be read or its root is not an object. Lesser problems
// become one warning each, and the controller is still returned.
template <> std::shared_ptr<AnimatorController> AssetLoader<AnimatorController>::Load(std::string_view path, std::string& why) {
    auto j = Assets::ReadJson(path, why);
    if (!j) return nullptr;
    std::vector<std::string> problems;
    auto c = AnimatorController::FromJson(*j, std::string(path), problems);
    if (!c) {
        why = "not an animator controller";
        return nullptr;
    }
    for (const auto& p : problems) Log::Warning("animator controller '" + std::string(path) + "': " + p);
    return c;
}

}  // namespace eng
