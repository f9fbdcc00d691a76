// The race camera: the scene's main camera, perspective, drawing everything but the interface.
#include "engine/core/resources.h"
#include "engine/render/camera.h"
#include "race/clMainCamera.h"
#include "ui/framework/clUiBuild.h"

ENG_TEMPLATE("Game/MainCamera") {
    root.setTag("MainCamera");
    auto* cam = root.addComponent<eng::Camera>();
    cam->fieldOfView = 60;
    cam->nearClipPlane = 0.3f;
    cam->farClipPlane = 1000;
    cam->depth = 0;
    cam->cullingMask = ~(1u << clUiBuild::cUI_LAYER);
    cam->clearFlags = eng::Camera::ClearFlags::Skybox;
    root.addComponent<clMainCamera>();
}
