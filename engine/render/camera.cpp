/*
 * Converts points and rays between world, viewport and screen space, and tests boxes against the
 * view frustum. World and screen meet in viewport space, so the screen methods add only the
 * pixelRect() scaling to the viewport ones. The view matrix and frustum planes are cached and
 * rebuilt when the transform or the combined matrix changes, while the projection is built at each
 * call from the public fields and the aspect. awake() adds the camera to the render system, whose
 * sorted list main() and allCameras() read.
 */
#include "engine/render/camera.h"

#include <cmath>
#include <cstring>

#include "engine/core/context.h"
#include "engine/core/portable_math.h"
#include "engine/render/render_system.h"

namespace eng {

Camera* Camera::main() {
    if (!Context::exists()) return nullptr;
    // The first tagged camera in the sorted list wins, so among several the one of lowest depth is
    // answered.
    for (Camera* c : ctx().service<RenderSystem>().sortedCameras())
        if (c->gameObject().compareTag("MainCamera")) return c;
    return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() {
    return ctx().service<RenderSystem>().sortedCameras();
}

void Camera::awake() {
    ctx().service<RenderSystem>().add(this);
}

Rect Camera::pixelRect() const {
    const Screen& s = screen();
    auto w = static_cast<float>(s.width), h = static_cast<float>(s.height);
    // Clamps the edges rather than the size: x = -0.25 with width 0.5 leaves 0..0.25, which is 200
    // pixels of an 800 pixel wide screen.
    float x0 = clamp01(rect.x), y0 = clamp01(rect.y);
    float x1 = clamp01(rect.x + rect.width), y1 = clamp01(rect.y + rect.height);
    return {x0 * w, y0 * h, (x1 - x0) * w, (y1 - y0) * h};
}

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Mat4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // A stamp of 0 means no view was built yet. Only position and rotation enter the matrix, so
    // the object's scale does not stretch the view.
    if (viewAt_ == 0 || t.changedSince(viewAt_)) {
        view_ = glm::inverse(glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation()));
        viewAt_ = Transform::stamp();
    }
    return view_;
}

Mat4 Camera::projectionMatrix() const {
    float a = aspect();
    if (orthographic)
        return glm::orthoLH_NO(-orthographicSize * a, orthographicSize * a, -orthographicSize,
                               orthographicSize, nearClipPlane, farClipPlane);
    // GLM's perspectiveLH_NO, on the portable tangent.
    const float t = pmath::tan(fieldOfView * kDeg2Rad * 0.5f);
    Mat4 m(0.0f);
    m[0][0] = 1.0f / (a * t);
    m[1][1] = 1.0f / t;
    m[2][2] = (farClipPlane + nearClipPlane) / (farClipPlane - nearClipPlane);
    // Puts the view depth into w for the perspective divide, after which the near plane lands at
    // -1 and the far plane at 1.
    m[2][3] = 1.0f;
    m[3][2] = -(2.0f * farClipPlane * nearClipPlane) / (farClipPlane - nearClipPlane);
    return m;
}

Vec3 Camera::worldToViewportPoint(const Vec3& world) const {
    Vec3 v = Vec3(worldToCameraMatrix() * Vec4(world, 1.0f));
    float a = aspect();
    if (orthographic) {
        float hh = orthographicSize, hw = orthographicSize * a;
        return {(v.x / hw + 1) * 0.5f, (v.y / hh + 1) * 0.5f, v.z};
    }
    float t = pmath::tan(fieldOfView * kDeg2Rad * 0.5f);
    // A point in the camera's own plane has no projection; the viewport centre is answered instead
    // of dividing by zero.
    if (std::fabs(v.z) < 1e-12f) return {0.5f, 0.5f, v.z};
    return {(v.x / (v.z * t * a) + 1) * 0.5f, (v.y / (v.z * t) + 1) * 0.5f, v.z};
}

Vec3 Camera::viewportToWorldPoint(const Vec3& vp) const {
    float a = aspect();
    Vec3 v;
    if (orthographic) {
        v = {(vp.x * 2 - 1) * orthographicSize * a, (vp.y * 2 - 1) * orthographicSize, vp.z};
    } else {
        float t = pmath::tan(fieldOfView * kDeg2Rad * 0.5f);
        v = {(vp.x * 2 - 1) * t * a * vp.z, (vp.y * 2 - 1) * t * vp.z, vp.z};
    }
    return transform().position() + transform().rotation() * v;
}

Vec3 Camera::screenToViewportPoint(const Vec3& s) const {
    Rect r = pixelRect();
    return {r.width > 0 ? (s.x - r.x) / r.width : 0, r.height > 0 ? (s.y - r.y) / r.height : 0, s.z};
}

Vec3 Camera::viewportToScreenPoint(const Vec3& v) const {
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vec3 Camera::worldToScreenPoint(const Vec3& world) const {
    return viewportToScreenPoint(worldToViewportPoint(world));
}

Vec3 Camera::screenToWorldPoint(const Vec3& s) const {
    return viewportToWorldPoint(screenToViewportPoint(s));
}

Ray Camera::viewportPointToRay(const Vec2& vp) const {
    Ray r;
    if (orthographic) {
        r.origin = viewportToWorldPoint(Vec3(vp, nearClipPlane));
        r.direction = transform().forward();
    } else {
        r.origin = transform().position();
        Vec3 p = viewportToWorldPoint(Vec3(vp, 1.0f));
        r.direction = glm::normalize(p - r.origin);
        // Moves the start out to the near plane: with near 0.3 and a ray 60 degrees off forward,
        // the dot is 0.5 and the start lies 0.6 along the ray. The floor keeps the division
        // finite.
        r.origin = r.at(nearClipPlane / std::max(1e-6f, glm::dot(r.direction, transform().forward())));
    }
    return r;
}

Ray Camera::screenPointToRay(const Vec2& s) const {
    Vec3 v = screenToViewportPoint(Vec3(s, 0));
    return viewportPointToRay(Vec2(v.x, v.y));
}

bool Camera::isVisible(const Bounds& b) const {
    const Mat4 viewProjection = projectionMatrix() * worldToCameraMatrix();
    // Compared byte for byte, so a change from the transform, the lens fields or the aspect
    // rebuilds the planes.
    if (!planesKnown_ || std::memcmp(&viewProjection, &planesOf_, sizeof viewProjection) != 0) {
        frustum_ = Frustum::fromMatrix(viewProjection);
        planesOf_ = viewProjection;
        planesKnown_ = true;
    }
    return frustum_.intersects(b);
}

} // namespace eng
