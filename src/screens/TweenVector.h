#pragma once
// Three numbers from startingVector to endVector.
#include "engine/math/Math.h"
#include "screens/TweenBase.h"

namespace tg {

class TweenVector : public TweenBase {
    TG_COMPONENT(TweenVector)
public:
    eng::Vector3 startingVector;
    eng::Vector3 endVector;
    eng::Vector3 vector3Results;

    void Update() override;
    void Begin() override;
    void SwitchTargets() override;
    void Completed() override;

    // The plain Begin without its log line, then the new endpoints.
    void Begin(const eng::Vector3& start, const eng::Vector3& end);
    eng::Vector3 getVector3Results() const { return vector3Results; }

protected:
    void BeginRun(bool logSwitch);
};

}  // namespace tg
