#pragma once
// Moves its own object's position, rotation or scale from startingVector to
// endVector. Rotation tweens take the short way round unless ignoreRebalance;
// with useDefaultVector the later runs start from defaultVector.
#include "screens/TweenVector.h"

namespace tg {

class TweenTransforms : public TweenVector {
    TG_COMPONENT(TweenTransforms)
public:
    enum class TransformTypes : int32_t { Position = 0, Rotation = 1, Scale = 2, LocalPosition = 3, LocalRotation = 4 };
    enum class CopyTransforms : int32_t { None = 0, StartingVector = 1, EndingVector = 2, DefaultVector = 3 };
    using SetTransforms = CopyTransforms;

    bool ignoreRebalance = false;
    TransformTypes TweenTransformProperty = TransformTypes::Position;
    CopyTransforms CopyTransformTo = CopyTransforms::None;
    SetTransforms SetTransformTo = SetTransforms::None;
    bool useDefaultVector = false;
    eng::Vector3 defaultVector;

    void Awake() override;
    void Update() override;
    void Begin() override;
    using TweenVector::Begin;
    void Completed() override;

    void RebalanceRotations();
    void UpdateTransformProperty();
    // The authoring step: copies the property into a vector by CopyTransformTo,
    // then writes a vector into it by SetTransformTo; both go back to None.
    void ApplyAuthoringCommands();

private:
    bool IsRotation() const;
    eng::Vector3 ReadProperty() const;
    void WriteProperty(const eng::Vector3& v);
    eng::Vector3* VectorFor(CopyTransforms which);
    void ApplyDefaultVector(bool requireDifferent);

    bool defaultVectorSet = false;
};

}  // namespace tg
