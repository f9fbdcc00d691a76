#include "engine/render/renderer.h"

// A build without OpenGL: only the null backend draws.
namespace eng {

std::unique_ptr<RenderBackend> makeGlBackend(std::string* error) {
    if (error) *error = "OpenGL is not available in this build";
    return nullptr;
}

} // namespace eng
