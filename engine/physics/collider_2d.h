#pragma once
#include <cstdint>

#include "engine/core/object.h"

namespace eng {

// Base of the 2D colliders used by the interface. A 2D collider lies in its object's local XY
// plane and is seen along +z: its outline is the local shape mapped through the object's world
// transform onto the world XY plane. It takes part in point queries while it is enabled and its
// object is active.
class Collider2D : public Component {
public:
    Collider2D();

    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool t) { isTrigger_ = t; }
    bool participates() const { return !isDestroyed() && isActiveAndEnabled(); }
    std::uint64_t serial() const { return serial_; }

    // Whether the world point (x, y) lies on the collider (edges included). Ignores enabled state.
    virtual bool overlapPoint(const Vec2& point) const = 0;
    // The world z the collider is seen at: smaller is nearer the camera looking along +z.
    float depth() const;

    void awake() override;

protected:
    // Maps a world XY point into the object's local XY plane; false when the transform is
    // degenerate (zero scale, or the plane seen edge on).
    bool toLocal(const Vec2& world, Vec2& local) const;

private:
    bool isTrigger_ = false;
    std::uint64_t serial_;
};

class BoxCollider2D : public Collider2D {
public:
    BoxCollider2D() = default;
    explicit BoxCollider2D(const Vec2& size, const Vec2& offset = Vec2(0)) : offset_(offset), size_(size) {}
    const Vec2& offset() const { return offset_; }
    void setOffset(const Vec2& o) { offset_ = o; }
    const Vec2& size() const { return size_; }
    void setSize(const Vec2& s) { size_ = s; }
    bool overlapPoint(const Vec2& point) const override;

private:
    Vec2 offset_{0, 0};
    Vec2 size_{1, 1};
};

class CircleCollider2D : public Collider2D {
public:
    CircleCollider2D() = default;
    explicit CircleCollider2D(float radius, const Vec2& offset = Vec2(0))
        : offset_(offset), radius_(radius) {}
    const Vec2& offset() const { return offset_; }
    void setOffset(const Vec2& o) { offset_ = o; }
    // Scaled by the larger of the object's world x and y scale.
    float radius() const { return radius_; }
    void setRadius(float r) { radius_ = r; }
    bool overlapPoint(const Vec2& point) const override;

private:
    Vec2 offset_{0, 0};
    float radius_ = 0.5f;
};

} // namespace eng
