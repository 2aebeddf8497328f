#pragma once
// An animator's state machine, read from assets/resources/<path>.json:
// {"parameters": [{"name", "type": "Trigger"|"Bool"|"Float"|"Int", "default"}],
//  "clips": [{"name", "length", "loop", "events": [{"time", "function", "arg"}]}],
//  "layers": [{"name", "ikPass", "defaultState",
//              "states": [{"name", "clip", "speed", "rootMotion": [x, y, z], "tag"}],
//              "transitions": [{"from", "to", "conditions": [{"param", "mode", "threshold"}],
//                               "hasExitTime", "exitTime"}],
//              "anyStateTransitions": [{"to", "conditions", ...}]}]}
// A file without "layers" is one layer given at the top level. Condition modes: If, IfNot,
// Greater, Less, Equals, NotEqual. Root motion is a velocity in the object's own space (m/s at
// speed 1). A state with no clip (or a clip the file lacks, which is reported) lasts 1 s.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Assets.h"
#include "engine/math/Math.h"
#include "engine/core/MethodArg.h"

namespace eng {

class AnimatorController {
public:
    enum class ParamType { Trigger, Bool, Float, Int };
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };

    struct Parameter {
        std::string name;
        ParamType type = ParamType::Float;
        float defaultValue = 0;  // bools and triggers: 0 or 1
    };
    struct ClipEvent {
        float time = 0;  // seconds into the clip
        std::string function;
        MethodArg arg;
    };
    struct Clip {
        std::string name;
        float length = 1;
        bool loop = false;
        std::vector<ClipEvent> events;  // by time
    };
    struct Condition {
        int param = -1;
        Mode mode = Mode::If;
        float threshold = 0;
    };
    struct Transition {
        int from = -1;  // -1: any state
        int to = -1;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1;  // normalized
    };
    struct State {
        std::string name;
        std::string tag;
        int clip = -1;
        float speed = 1;
        Vector3 rootMotion;
        float Length(const AnimatorController& c) const { return clip >= 0 ? c.clips[size_t(clip)].length : 1.0f; }
        bool Loops(const AnimatorController& c) const { return clip >= 0 && c.clips[size_t(clip)].loop; }
    };
    struct Layer {
        std::string name;
        bool ikPass = false;
        int defaultState = 0;
        std::vector<State> states;
        std::vector<Transition> transitions;  // any-state ones first, then in file order
    };

    std::string path;
    std::vector<Parameter> parameters;
    std::vector<Clip> clips;
    std::vector<Layer> layers;

    int FindParameter(std::string_view name) const;
    int FindState(int layer, std::string_view name) const;
    // Builds a controller; problems are appended to `problems` (each a short text) and leave
    // safe defaults. Null only when the text is not a controller at all.
    static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& j, const std::string& path,
                                                        std::vector<std::string>& problems);
};

template <> inline constexpr bool kIsAsset<AnimatorController> = true;
template <> std::shared_ptr<AnimatorController> AssetLoader<AnimatorController>::Load(std::string_view, std::string&);

}  // namespace eng
