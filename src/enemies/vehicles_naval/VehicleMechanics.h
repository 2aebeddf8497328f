#pragma once
// What the vehicle and naval enemies share beyond the enemy unit protocol: the
// cover-matched fire rule, waypoint codes, the crash material, debris and the
// shake that weakens with distance. Registration, alarm, aim points, the hit
// gate, the kill report, arrow and bar stay in the protocol kit.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/math/Math.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace tg {

class EnemyBullet;

class VehicleMechanics {
public:
    // Waypoint codes read from a point's name; capitals only.
    enum class NextPointType { Unknown = 0, Move = 1, Wait = 2, Stop = 3 };
    static NextPointType WaypointCode(std::string_view name);
    static bool HasCode(std::string_view name, char code) { return name.find(code) != std::string_view::npos; }
    // Squared distance in the ground plane: heights left out.
    static float SqrFlatDistance(const eng::Vector3& a, const eng::Vector3& b) {
        const float dx = a.x - b.x, dz = a.z - b.z;
        return dx * dx + dz * dz;
    }

    // Fires only where the shot belongs to the hero's cover state: the hero tank
    // while exposed; a miss point or open air while in cover.
    static bool CoverMatchedFire(const eng::Vector3& muzzle, const eng::Transform* aim);
    // The same with a layer mask the caller fixed earlier (a burst keeps the mask
    // of its start while each shot judges the cover state of its own moment).
    static bool CoverMatchedFire(const eng::Vector3& muzzle, const eng::Transform* aim, int mask);
    // Fires into open air or at the hero tank, the ground or a miss point.
    static bool OpenFire(const eng::Vector3& muzzle, const eng::Transform* aim);

    // Rotation strength of a hit's shake, 3 beside the hero and 0.5 from 100 units.
    static float ShakeStrength(float distance);
    static void DistanceShake(float distance);
    static float DistanceToHero(const eng::Vector3& from);

    // The last active object below root (root included) with that exact name.
    static eng::GameObject* FindLastNamed(eng::GameObject* root, std::string_view name);

    // A new crash material with the source's shader; null without a source.
    static std::shared_ptr<eng::Material> MakeCrashMaterial(const eng::Material* source);
    // The part shows its own texture burnt: all parts share the one material.
    static void ApplyCrashMaterial(eng::GameObject* part, const std::shared_ptr<eng::Material>& crashMat,
                                   const eng::Material* source);
    // The part falls off as debris under the level's parts container. A negative
    // drag leaves the body's own; `recordForce` lists the body as just pushed, so
    // area explosions leave it alone for a moment.
    static void MakeDebris(eng::GameObject* part, float mass, float drag, bool addBox, bool recordForce = false);
    // Pushes every living body away from `centre` as one impulse.
    static void Explode(const std::vector<eng::Ref<eng::Rigidbody>>& bodies, float force, const eng::Vector3& centre,
                        float radius, float upwardsModifier);

    // A figure's ragdoll below `figure` (the figure's own object left out): posed
    // (kinematic, its sphere shapes but the head's and its boxes off) or released
    // (simulated, sphere, box and capsule shapes on).
    static void SetKinematic(bool newValue, eng::GameObject* figure);
    // A seated figure goes limp: its animator off, its ragdoll released, and its
    // ragdoll's root listed as debris.
    static void ReleaseFigure(eng::GameObject* figure);

    // The death explosion under `parent`, gone after 7 s; 1.3 times larger in
    // slow motion when asked.
    static void BoomEffect(const eng::Vector3& at, eng::Transform* parent, bool scaleInSlowMo);
    // Every mesh part below `root` (root included) burns with the crash material,
    // but shadow meshes, which go at the end of the frame; the burnt parts, in
    // hierarchy order.
    static std::vector<eng::GameObject*> BurnParts(eng::GameObject* root, const std::shared_ptr<eng::Material>& crashMat,
                                                   const eng::Material* source);
    // A straight enemy shot of `unit` on its way to `target`; it hurts the hero
    // only when he stands exposed now.
    static void ArmBullet(EnemyBullet* bullet, const eng::Transform* target, eng::GameObject* unit, int damage);

    // A sound of the catalogue played once from a new source on `on`.
    static void PlaySound(eng::GameObject* on, int soundKind);
};

}  // namespace tg
