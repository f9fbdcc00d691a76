/*
 * Registers each renderer for drawing as it wakes.
 */
#include "engine/render/render_component.h"

#include "engine/core/context.h"
#include "engine/render/render_system.h"

namespace eng {

// Overrides must call this to be drawn.
void Renderer::awake() {
    ctx().service<RenderSystem>().add(this);
}

} // namespace eng
