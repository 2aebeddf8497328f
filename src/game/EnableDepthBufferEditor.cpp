/*
 * Registers the component's two fields by name and adds no behaviour.
 */
#include "game/EnableDepthBufferEditor.h"

namespace tg {

TG_REGISTER_COMPONENT(EnableDepthBufferEditor, k) {
    k.Field("cam", &EnableDepthBufferEditor::cam);
    k.Field("depthBuffer", &EnableDepthBufferEditor::depthBuffer);
}

}  // namespace tg
