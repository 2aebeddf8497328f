/*
 * Turns fog off while the camera on the same object renders. OnEnable subscribes to both camera
 * events, PreRender saves the fog state and clears it, PostRender restores it, and OnDisable and
 * the destructor unsubscribe.
 */
#include "battlefield/DisableFog.h"

#include "engine/render/RenderSettings.h"

namespace tg {

TG_REGISTER_COMPONENT(DisableFog, k) {}

DisableFog::~DisableFog() { Unsubscribe(); }

void DisableFog::OnEnable() {
    eng::Camera::onPreRender.Subscribe(this, [this](eng::Camera* cam) { PreRender(cam); });
    eng::Camera::onPostRender.Subscribe(this, [this](eng::Camera* cam) { PostRender(cam); });
}

void DisableFog::OnDisable() { Unsubscribe(); }

void DisableFog::Unsubscribe() {
    eng::Camera::onPreRender.UnsubscribeOwner(this);
    eng::Camera::onPostRender.UnsubscribeOwner(this);
}

void DisableFog::PreRender(eng::Camera* cam) {
    if (!cam || cam->gameObject() != gameObject()) return;
    fogBefore_ = eng::RenderSettings::fog();
    inView_ = true;
    eng::RenderSettings::SetFog(false);
}

void DisableFog::PostRender(eng::Camera* cam) {
    // inView_ pairs each restore with a save, so a post-render without its pre-render leaves the
    // fog alone.
    if (!inView_ || !cam || cam->gameObject() != gameObject()) return;
    inView_ = false;
    // What the scene had, not simply on: a fogless scene stays fogless.
    eng::RenderSettings::SetFog(fogBefore_);
}

}  // namespace tg
