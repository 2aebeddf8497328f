#pragma once
// The raycast database: reads the triangles of a list of mesh objects into an
// octree built complete at the first frame, filled over one or more frames
// (one-frame pause after each chunk of objects). QelRaycast queries the most
// recently created database.
#include <functional>
#include <memory>
#include <vector>

#include "battlefield/QelOctree.h"
#include "battlefield/Triangle.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/core/Routine.h"

namespace tg {

using namespace eng;

class QelObjectDictionary : public Component {
    TG_COMPONENT(QelObjectDictionary)
public:
    using CallbackMethod = std::function<void()>;

    std::unique_ptr<QelOctree> octree;
    static inline Ref<QelObjectDictionary> singleton;
    int octreeDepth = 3;
    int objectsPerChunk = 1000;
    std::vector<Ref<GameObject>> gameObjects;  // editor-set: the meshes to index
    Bounds bounds;                              // editor-set: the root's box

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Builds the tree over `bounds` and starts filling it.
    void Init();
    // Builds an empty tree over box; neither fills it nor calls the callback.
    void Init(CallbackMethod callback, const Bounds& box);

    // The current database's root; null when there is none.
    static QelOctree* GetOctree();
    // Triangles held by o and every node below it.
    static int GetTriangleCount(const QelOctree* o);
    // go's mesh triangles in world space (texture coordinates past the mesh's uv
    // list read as zero).
    static std::vector<Triangle> GetTriangles(GameObject* go);

    Routine PopulateOctree();
};

}  // namespace tg
