/*
 * Keeps a two-point line up to date each frame in one of two modes. With _oldLaserSystem off, the
 * line joins startPointPos and HitEffect; with it on, a ray from this object sets the line's end,
 * the place of the hit effect and the texture tiling. Start collects the renderer and the particle
 * systems the other methods use.
 */
#include "battlefield/Custom_Laser.h"

#include "engine/render/Material.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"

namespace tg {

using eng::Vector3;

TG_REGISTER_COMPONENT(Custom_Laser, k) {
    k.Field("HitEffect", &Custom_Laser::HitEffect);
    k.Field("startPointPos", &Custom_Laser::startPointPos);
    k.Field("HitOffset", &Custom_Laser::HitOffset);
    k.Field("useLaserRotation", &Custom_Laser::useLaserRotation);
    k.Field("MaxLength", &Custom_Laser::MaxLength);
    k.Field("MainTextureLength", &Custom_Laser::MainTextureLength);
    k.Field("NoiseTextureLength", &Custom_Laser::NoiseTextureLength);
    k.Field("UpdateSaver", &Custom_Laser::UpdateSaver);
    k.Field("_oldLaserSystem", &Custom_Laser::_oldLaserSystem);
    k.Method("DisablePrepare", &Custom_Laser::DisablePrepare);
}

void Custom_Laser::Start() {
    Laser = GetComponent<eng::LineRenderer>();
    Effects.clear();
    for (auto* ps : GetComponentsInChildren<eng::ParticleSystem>()) Effects.emplace_back(ps);
    Hit.clear();
    if (HitEffect)
        for (auto* ps : HitEffect->GetComponentsInChildren<eng::ParticleSystem>()) Hit.emplace_back(ps);
}

void Custom_Laser::Update() {
    if (!_oldLaserSystem) {
        if (Laser && startPointPos && HitEffect) {
            if (Laser->positionCount() < 2) Laser->SetPositionCount(2);
            Laser->SetPosition(0, startPointPos->transform()->position());
            Laser->SetPosition(1, HitEffect->transform()->position());
        }
        return;
    }
    // Uses the Length left by the previous frame's ray, so the tiling follows the line one frame
    // late.
    if (Laser) {
        if (auto m = Laser->sharedMaterial()) {
            m->SetTextureScale("_MainTex", eng::Vector2(Length.x, Length.y));
            m->SetTextureScale("_Noise", eng::Vector2(Length.z, Length.w));
        }
    }
    if (!Laser || UpdateSaver) return;
    if (Laser->positionCount() < 2) Laser->SetPositionCount(2);
    const Vector3 from = transform()->position();
    const Vector3 fwd = transform()->forward();
    Laser->SetPosition(0, from);
    eng::RaycastHit hit;
    if (eng::Physics::Raycast(from, fwd, hit, MaxLength)) {
        Laser->SetPosition(1, hit.point);
        if (HitEffect) {
            eng::Transform* he = HitEffect->transform();
            // HitOffset lifts the effect off the surface along its normal, while the line itself
            // still ends on the surface.
            he->SetPosition(hit.point + hit.normal * HitOffset);
            if (useLaserRotation) he->SetRotation(transform()->rotation());
            else he->LookAt(hit.point + hit.normal);
        }
        for (auto& ps : Effects)
            if (ps && !ps->isPlaying()) ps->Play();
        // Tiling grows with the distance, so the pattern keeps its size on a longer line: a
        // MainTextureLength of 2 over a distance of 5 gives 10 repeats.
        const float dist = Vector3::Distance(from, hit.point);
        Length.x = MainTextureLength * dist;
        Length.z = NoiseTextureLength * dist;
    } else {
        const Vector3 end = from + fwd * MaxLength;
        Laser->SetPosition(1, end);
        if (HitEffect) HitEffect->transform()->SetPosition(end);
        // Only the hit systems stop on a miss; those in Effects are left as they are.
        for (auto& ps : Hit)
            if (ps && ps->isPlaying()) ps->Stop();
        const float dist = Vector3::Distance(from, end);
        Length.x = MainTextureLength * dist;
        Length.z = NoiseTextureLength * dist;
    }
    // Switched on after both ends are set, so the line does not show at a stale place. LaserSaver
    // allows this once.
    if (!Laser->enabled() && !LaserSaver) {
        Laser->SetEnabled(true);
        LaserSaver = true;
    }
}

// UpdateSaver has to go up together with the switch-off, since it is what stops beam mode from
// casting and moving the line again.
void Custom_Laser::DisablePrepare() {
    if (Laser) Laser->SetEnabled(false);
    UpdateSaver = true;
    for (auto& ps : Effects)
        if (ps && ps->isPlaying()) ps->Stop();
}

}  // namespace tg
