#pragma once
// Plays an animator controller on its object. Each frame, after tweens, every enabled animator
// advances its layers by the frame's delta (unscaled in UnscaledTime mode) × speed × the state's
// speed, then: fires the clip events whose time it passed (a named call on every component of
// the object that has the method), moves the object by the state's root-motion velocity when
// applyRootMotion is on, takes at most one transition per layer (any-state transitions first;
// triggers are used up by the transition that reads them; an any-state transition into the
// current state is skipped), and runs the IK pass on layers that
// ask for it (OnAnimatorIK(layer) on the object's components). Transitions are instant.
// An unknown parameter, state or layer is logged once with the object path and changes nothing.
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/ComponentRegistry.h"

namespace eng {

struct AnimatorStateInfo {
    std::string name;
    std::string tag;
    float normalizedTime = 0;  // whole loops + the fraction of the current one
    float length = 0;          // seconds of the state's clip
    float speed = 1;
    bool loop = false;
    bool IsName(std::string_view n) const { return !name.empty() && name == n; }
    bool IsTag(std::string_view t) const { return !tag.empty() && tag == t; }
};

class Animator : public Component {
    TG_COMPONENT(Animator)
public:
    enum class UpdateMode { Normal, UnscaledTime };

    float speed = 1;
    bool applyRootMotion = true;
    UpdateMode updateMode = UpdateMode::Normal;

    void Awake() override;
    void OnEnable() override;

    const std::shared_ptr<AnimatorController>& runtimeAnimatorController() const { return controller_; }
    // Swaps the controller: parameters take their defaults, layers start at their default states.
    void SetController(std::shared_ptr<AnimatorController> c);
    // From a resource path; a missing controller is logged with the object path.
    bool LoadController(std::string_view path);

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool v);
    bool GetBool(std::string_view name);
    void SetFloat(std::string_view name, float v);
    float GetFloat(std::string_view name);
    void SetInteger(std::string_view name, int v);
    int GetInteger(std::string_view name);
    bool HasParameter(std::string_view name) const;

    void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer);
    bool IsInTransition(int) const { return false; }
    int layerCount() const;
    // Back to the default states with default parameters.
    void Rebind();
    // Advances by `dt` × speed seconds now (the frame does this itself; Update(0) re-evaluates).
    using Component::Update;
    void Update(float dt);

    // IK look-at state, recorded for the IK pass and for tests.
    void SetLookAtWeight(float weight, float bodyWeight = 0, float headWeight = 1, float eyesWeight = 0,
                         float clampWeight = 0.5f);
    void SetLookAtPosition(const Vector3& p) { lookAtPosition_ = p; }
    float lookAtWeight() const { return lookAt_[0]; }
    float lookAtBodyWeight() const { return lookAt_[1]; }
    float lookAtHeadWeight() const { return lookAt_[2]; }
    Vector3 lookAtPosition() const { return lookAtPosition_; }

    // World velocity of the root motion applied at the last step.
    Vector3 velocity() const { return velocity_; }

private:
    struct LayerState {
        int state = -1;
        double normalizedTime = 0;
    };
    int Param(std::string_view name, AnimatorController::ParamType type, bool typeMatters);
    void Complain(std::string_view what, std::string_view name);
    void StepLayer(size_t index, float dt);
    void FireEvents(const AnimatorController::State& st, double from, double to);
    bool Holds(const AnimatorController::Transition& t, const LayerState& ls) const;

    std::shared_ptr<AnimatorController> controller_;
    std::vector<float> values_;
    std::vector<LayerState> layers_;
    std::set<std::string, std::less<>> complained_;
    float lookAt_[5] = {0, 0, 1, 0, 0.5f};
    Vector3 lookAtPosition_;
    Vector3 velocity_;
};

}  // namespace eng
