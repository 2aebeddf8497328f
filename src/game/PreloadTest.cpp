/*
 * Init starts a coroutine that instantiates the templates, holds references through the wait and
 * then destroys the copies.
 */
#include "game/PreloadTest.h"

#include "engine/core/GameObject.h"

namespace tg {

TG_REGISTER_COMPONENT(PreloadTest, k) {
    k.Field("preload", &PreloadTest::preload);
    k.Field("isPreloaded", &PreloadTest::isPreloaded);
    k.Method("Init", &PreloadTest::Init);
}

void PreloadTest::Init() {
    if (isPreloaded) return;
    // Set before the coroutine starts, so a repeated call makes no second batch.
    isPreloaded = true;
    StartCoroutine(Preload());
}

eng::Routine PreloadTest::Preload() {
    std::vector<eng::Ref<eng::GameObject>> made;
    for (const auto& tpl : preload)
        if (tpl) made.emplace_back(eng::Instantiate(tpl, eng::Vector3::zero(), eng::Quaternion::identity()));
    co_await eng::WaitForSeconds(kKeepSeconds);
    // A copy may be gone before the wait ends.
    for (auto& go : made)
        if (go) eng::Object::Destroy(go.get());
}

}  // namespace tg
