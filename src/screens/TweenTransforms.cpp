/*
 * Turns the three interpolated numbers of TweenVector into a change of the object's transform. The
 * base computes vector3Results, and this class writes it to the property chosen by
 * TweenTransformProperty, both while moving and once on completion. For rotations startingVector
 * may be shifted by a whole turn, and defaultVector may replace it once.
 */
#include "screens/TweenTransforms.h"

#include "engine/core/Transform.h"

namespace tg {

TG_REGISTER_COMPONENT(TweenTransforms, k) {
    k.Base("TweenVector");
    k.Field("ignoreRebalance", &TweenTransforms::ignoreRebalance);
    k.Field("TweenTransformProperty", &TweenTransforms::TweenTransformProperty);
    k.Field("CopyTransformTo", &TweenTransforms::CopyTransformTo);
    k.Field("SetTransformTo", &TweenTransforms::SetTransformTo);
    k.Field("useDefaultVector", &TweenTransforms::useDefaultVector);
    k.Field("defaultVector", &TweenTransforms::defaultVector);
}

bool TweenTransforms::IsRotation() const {
    return TweenTransformProperty == TransformTypes::Rotation || TweenTransformProperty == TransformTypes::LocalRotation;
}

void TweenTransforms::Awake() {
    if (IsRotation() && !ignoreRebalance) RebalanceRotations();
}

void TweenTransforms::Update() {
    // The base goes first: it fills vector3Results, which is written out only while the tween
    // moves.
    TweenVector::Update();
    if (Moving()) UpdateTransformProperty();
}

void TweenTransforms::Begin() {
    if (IsRotation() && !ignoreRebalance) RebalanceRotations();
    // This comes before the base Begin, whose SingleAndSwitch branch may swap the vectors.
    if (isPlaying) ApplyDefaultVector(false);
    TweenVector::Begin();
}

void TweenTransforms::Completed() {
    TweenVector::Completed();
    UpdateTransformProperty();
    ApplyDefaultVector(true);
}

// Takes effect once, since nothing here clears defaultVectorSet. With requireDifferent, a start
// within about 0.00001 of the default is left alone and the flag stays unset, so a later call can
// still apply it.
void TweenTransforms::ApplyDefaultVector(bool requireDifferent) {
    if (!useDefaultVector || defaultVectorSet) return;
    if (requireDifferent && (startingVector - defaultVector).sqrMagnitude() < 1e-10f) return;
    startingVector = defaultVector;
    defaultVectorSet = true;
}

void TweenTransforms::RebalanceRotations() {
    float* start[3] = {&startingVector.x, &startingVector.y, &startingVector.z};
    const float end[3] = {endVector.x, endVector.y, endVector.z};
    for (int axis = 0; axis < 3; ++axis) {
        // A gap over half a turn is cut by moving the start one full turn: from 350 to 10, d is
        // 340 and the start becomes -10, leaving 20 degrees to go. A gap of exactly 180 stays as
        // it is.
        const float d = *start[axis] - end[axis];
        if (d > 180) *start[axis] -= 360;
        if (d < -180) *start[axis] += 360;
        if (*start[axis] == 360) {
            eng::Vector3 e = transform()->localEulerAngles();
            (axis == 0 ? e.x : axis == 1 ? e.y : e.z) = 359.99f;
            transform()->SetLocalEulerAngles(e);
        }
    }
}

eng::Vector3 TweenTransforms::ReadProperty() const {
    const eng::Transform* t = transform();
    switch (TweenTransformProperty) {
        case TransformTypes::Position: return t->position();
        case TransformTypes::Rotation: return t->eulerAngles();
        case TransformTypes::Scale: return t->localScale();
        case TransformTypes::LocalPosition: return t->localPosition();
        case TransformTypes::LocalRotation: return t->localEulerAngles();
    }
    return {};
}

void TweenTransforms::UpdateTransformProperty() { WriteProperty(vector3Results); }

void TweenTransforms::WriteProperty(const eng::Vector3& v) {
    eng::Transform* t = transform();
    switch (TweenTransformProperty) {
        case TransformTypes::Position: t->SetPosition(v); break;
        case TransformTypes::Rotation: t->SetEulerAngles(v); break;
        case TransformTypes::Scale: t->SetLocalScale(v); break;
        case TransformTypes::LocalPosition: t->SetLocalPosition(v); break;
        case TransformTypes::LocalRotation: t->SetLocalEulerAngles(v); break;
    }
}

eng::Vector3* TweenTransforms::VectorFor(CopyTransforms which) {
    switch (which) {
        case CopyTransforms::StartingVector: return &startingVector;
        case CopyTransforms::EndingVector: return &endVector;
        case CopyTransforms::DefaultVector: return &defaultVector;
        case CopyTransforms::None: break;
    }
    return nullptr;
}

void TweenTransforms::ApplyAuthoringCommands() {
    // Reading comes before writing, so with both commands on the same vector the transform gets
    // back the value just read. None yields a null pointer and skips its step.
    if (eng::Vector3* into = VectorFor(CopyTransformTo)) *into = ReadProperty();
    CopyTransformTo = CopyTransforms::None;
    if (eng::Vector3* from = VectorFor(SetTransformTo)) WriteProperty(*from);
    SetTransformTo = SetTransforms::None;
}

}  // namespace tg
