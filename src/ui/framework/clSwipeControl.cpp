/*
 * Scrolls a row or column of blocks by moving one "Cursor" object that is their parent, so a drag
 * or a glide changes a single position. While touched, the cursor follows the finger and gathers
 * momentum; on release the momentum picks a block, and the cursor glides until that block sits at
 * the control's own position. cursorAutoControl tells gliding from dragging or releasing, and
 * isIdle marks the glide as finished. Layout comes first: UpdateBlockOffsets sets the block
 * positions and cursor limits that capping, travelling and releasing rely on.
 */
#include "ui/framework/clSwipeControl.h"

#include <algorithm>
#include <cmath>

#include "engine/app/platform.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "ui/framework/clMenuCamera.h"
#include "ui/framework/clNotificationCenter.h"

namespace {
// Keeps a division finite when the divisor is zero, such as a frame time of 0 or two equal scale
// distances.
float mDivisor(float v) {
    return v == 0.0f ? 0.0001f : v;
}
float mClamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
} // namespace

// The grip is dropped once lastKnownInstance refers to no control, since no update() would then
// clear it.
bool clSwipeControl::SwipeControlHasInputLock() {
    if (!lastKnownInstance) swipeControlHasGrip = false;
    return swipeControlHasGrip;
}

void clSwipeControl::awake() {
    pCamera = eng::Ref<eng::Camera>(clMenuCamera::mFindCamera());
    if (!pCamera) eng::logLine("ERROR: No Menu Camera Found!");
    isRollOverStateOn = false;
    cursorAutoControl = false;
    isIdle = true;
    eng::GameObject* c = eng::scene().createObject("Cursor");
    c->transform().setParent(&transform(), false);
    c->transform().setLocalPosition({0, 0, 0});
    cursor = clTransformRef(*c);
    // Drag distances are scaled to a screen 768 high: at a height of 1536 the ratio is halved. The
    // member is multiplied in place, so a second run would scale it again.
    screenToSwipeRatio *= 768.0f / static_cast<float>(std::max(1, eng::screen().height));
    for (std::size_t i = 0; i < blocks.size(); ++i)
        if (clSwipeControlBlock* b = blocks[i].get()) {
            // Size and parent have to be set before UpdateBlockOffsets, which reads blockSize for
            // the pitch and places the blocks in the cursor's coordinates.
            b->index = static_cast<int>(i);
            b->blockSize = blockSize;
            b->transform().setParent(cursor.get(), false);
        }
    UpdateBlockOffsets();
    poolActiveIndexIntervalAcc = 0;
    activeIndex = 0;
    const int layer = eng::LayerMask::nameToLayer("SwipeControl");
    // A negative index means the layer name is not defined; the object's layer and the mask then
    // stay as they were.
    if (layer >= 0) {
        gameObject().setLayer(layer);
        layerMaskSwipeControl = 1 << layer;
    }
    lastKnownInstance = eng::Ref<clSwipeControl>(this);
}

float clSwipeControl::CursorAxis() const {
    eng::Transform* c = cursor.get();
    return c ? mAxis(c->localPosition()) : 0.0f;
}

// Lays the blocks out from 0, to the right or, when vertical, downwards, and derives the cursor
// limits. The cursor moves against the layout: four blocks of pitch 2 stand at 0, 2, 4 and 6, so
// without hints cursorMax is 0 and cursorMin is -6, or +6 when vertical. Null entries take no
// space.
void clSwipeControl::UpdateBlockOffsets() {
    float at = 0, sum = 0, last = 0;
    for (const auto& ref : blocks) {
        clSwipeControlBlock* b = ref.get();
        if (!b) continue;
        const float pitch =
            verticalControl ? b->blockSize.y + blockSpacing.y : b->blockSize.x + blockSpacing.x;
        const float z = b->transform().localPosition().z;
        b->originalPosition = verticalControl ? eng::Vec3(0, at, z) : eng::Vec3(at, 0, z);
        b->transform().setLocalPosition(b->originalPosition);
        at += verticalControl ? -pitch : pitch;
        sum += pitch;
        last = pitch;
    }
    const int n = static_cast<int>(blocks.size());
    const float sign = verticalControl ? 1.0f : -1.0f;
    cursorMax = hintMinIndex == 0 ? 0.0f : sign * last * static_cast<float>(std::min(hintMinIndex, n - 1));
    if (n == 0)
        cursorMin = 0;
    else if (hintMaxIndex <= 0)
        cursorMin = sign * (sum - last);
    else {
        const int d = hintMaxIndex < n - 1 ? hintMaxIndex + 1 : n;
        cursorMin = sign * (sum - last * static_cast<float>(d));
    }
}

// Lets the cursor pass its limits by overSwipeTolerance and no further; hitting that stop also
// kills the momentum. With limits -6 and 0 and a tolerance of 0.5, 0.8 becomes 0.5. The vertical
// comparisons are mirrored because cursorMin is the larger value there.
eng::Vec2 clSwipeControl::CapCursorPositionVector(eng::Vec2 p) {
    float& a = verticalControl ? p.y : p.x;
    if (!verticalControl) {
        if (a > cursorMax + overSwipeTolerance) {
            a = cursorMax + overSwipeTolerance;
            momentum = 0;
        } else if (a < cursorMin - overSwipeTolerance) {
            a = cursorMin - overSwipeTolerance;
            momentum = 0;
        }
    } else {
        if (a < cursorMax - overSwipeTolerance) {
            a = cursorMax - overSwipeTolerance;
            momentum = 0;
        } else if (a > cursorMin + overSwipeTolerance) {
            a = cursorMin + overSwipeTolerance;
            momentum = 0;
        }
    }
    return p;
}

// Distances are taken in world space to the control itself, the spot where a chosen block comes to
// rest. On a tie the lower index wins; -1 means there is no block.
int clSwipeControl::GetNearestIndex() const {
    int best = -1;
    float bestDistance = 0;
    const float here = mAxis(transform().position());
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        clSwipeControlBlock* b = blocks[i].get();
        if (!b) continue;
        const float d = std::fabs(here - mAxis(b->transform().position()));
        if (best < 0 || d < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    return best;
}

// Starts a glide that update() carries out. The target is the block's position negated: a block at
// 4 is centred by a cursor at -4. An index out of range or a null block changes nothing.
void clSwipeControl::TravelToBlockIndex(int idx) {
    if (idx < 0 || idx >= static_cast<int>(blocks.size()) || !blocks[static_cast<std::size_t>(idx)]) return;
    cursorTargetPosition = -blocks[static_cast<std::size_t>(idx)]->originalPosition;
    if (hintMaxIndex != 0 || hintMinIndex != 0) {
        float& t = verticalControl ? cursorTargetPosition.y : cursorTargetPosition.x;
        // The limits are sorted first because cursorMin is the larger one in a vertical control,
        // and std::clamp needs them in order.
        const float lo = std::min(cursorMax, cursorMin), hi = std::max(cursorMax, cursorMin);
        const float clamped = std::clamp(t, lo, hi);
        if (clamped != t) momentum = 0;
        t = clamped;
    }
    cursorAutoControl = true;
    isIdle = false;
    autoControlCurrentSpeed = autoControlMaxSpeed;
}

// Places the cursor at once, without the clamping to hints that TravelToBlockIndex does. Clearing
// the momentum matters because the next update() without a touch takes the release branch, where
// leftover momentum would carry the cursor on to another block.
void clSwipeControl::SnapToBlockIndex(int idx) {
    if (idx < 0 || idx >= static_cast<int>(blocks.size()) || !blocks[static_cast<std::size_t>(idx)]) return;
    cursorTargetPosition = -blocks[static_cast<std::size_t>(idx)]->originalPosition;
    if (eng::Transform* c = cursor.get()) c->setLocalPosition(cursorTargetPosition);
    cursorAutoControl = false;
    momentum = 0;
}

// The index is read before the block is added, so it matches its place in the list. The whole row
// is then laid out again, which also renews the cursor limits.
clSwipeControlBlock* clSwipeControl::mAppend(clSwipeControlBlock& aBlock) {
    aBlock.blockSize = blockSize;
    aBlock.index = static_cast<int>(blocks.size());
    aBlock.transform().setParent(cursor.get(), false);
    blocks.emplace_back(&aBlock);
    UpdateBlockOffsets();
    return &aBlock;
}

clSwipeControlBlock* clSwipeControl::AppendBlock() {
    eng::GameObject* obj = eng::scene().createObject("SwipeBlock" + std::to_string(blocks.size()));
    auto* block = obj->addComponent<clSwipeControlBlock>();
    if (!block) {
        eng::logLine("ERROR: Unable to attach swipe control block script do block: " + obj->name());
        return nullptr;
    }
    return mAppend(*block);
}

clSwipeControlBlock* clSwipeControl::AppendCustomBlock(eng::GameObject* vGo) {
    if (!vGo) {
        eng::logLine("ERROR: Cannot add a null object to the swipe control!");
        return nullptr;
    }
    auto* block = vGo->getComponent<clSwipeControlBlock>();
    if (!block) {
        eng::logLine("ERROR: Unable to get swipe control block script from object: " + vGo->name());
        return nullptr;
    }
    return mAppend(*block);
}

bool clSwipeControl::mHitAt(const eng::Vec2& aScreen) const {
    eng::Camera* cam = pCamera.get();
    auto* own = gameObject().getComponent<eng::Collider2D>();
    if (!cam || !own) return false;
    const eng::Vec3 w = cam->screenToWorldPoint({aScreen.x, aScreen.y, 0});
    // Without a grip, a collider on another layer can take the point from this control. Once
    // gripped, the test looks at the swipe layer alone, so such colliders do not break a running
    // drag.
    const std::int32_t mask = swipeControlHasGrip ? layerMaskSwipeControl : eng::LayerMask::kEverything;
    return eng::physics().overlapPoint({w.x, w.y}, mask) == own;
}

// With input disabled the whole step is skipped, so a glide under way stands still too. The grip
// is settled before the movement because it decides between dragging and releasing in the same
// frame.
void clSwipeControl::update() {
    if (!isInputEnabled) return;
    eng::Transform* c = cursor.get();
    if (!c) return;
    const eng::Input& input = eng::ctx().service<eng::Input>();
    const float dt = eng::time().deltaTime;

    // 1-2: where the finger (or the held mouse) is, and whether it is on this control.
    bool over = false, released = false;
    eng::Vec2 screen{0, 0};
    if (input.touchCount() > 0) {
        const eng::Touch& t = input.touch(0);
        screen = t.position;
        if (mHitAt(screen)) {
            over = true;
            released = t.phase == eng::TouchPhase::Ended;
        }
    }
    if (!eng::Platform::isPhone() && input.mouseButton(0)) {
        screen = input.mousePosition();
        if (mHitAt(screen)) over = true;
    }
    // 3: the screen point in the cursor's own coordinates.
    const eng::Vec3 local = c->inverseTransformPoint({screen.x, screen.y, 0});
    const eng::Vec2 v{local.x, local.y};

    // 4: the grip.
    if (over) {
        swipeControlHasGrip = true;
        // The first frame of a touch stops a glide and records the start point, so the drag begins
        // with a delta of zero and the cursor does not jump.
        if (!isRollOverStateOn) {
            isRollOverStateOn = true;
            cursorAutoControl = false;
            isIdle = false;
            lastScreenTouchPosition = v;
            if (touchEventsEnabled && !touchDownNotification.empty())
                clNotificationCenter::PostNotification(this, touchDownNotification);
        } else if (released && touchEventsEnabled && !touchUpNotification.empty()) {
            clNotificationCenter::PostNotification(this, touchUpNotification);
        }
    } else {
        isRollOverStateOn = false;
        swipeControlHasGrip = false;
    }

    // 5: glide, drag or release.
    const eng::Vec3 at = c->localPosition();
    if (cursorAutoControl) {
        if (!isIdle) {
            float axis = mAxis(at);
            const float target = mAxis(cursorTargetPosition);
            // Eases in: the cursor covers a share of the remaining distance, and the share grows
            // as the speed rises. With 4 to go, speed 5 and dt 0.02 it moves 0.4. The snap
            // distance ends what would otherwise be an ever slower approach.
            axis += (target - axis) * autoControlCurrentSpeed * dt;
            if (std::fabs(target - axis) < autoControlSnapDistance) {
                axis = target;
                isIdle = true;
            }
            eng::Vec2 p = verticalControl ? eng::Vec2(at.x, axis) : eng::Vec2(axis, at.y);
            p = CapCursorPositionVector(p);
            autoControlCurrentSpeed += autoControlAccelFactor * dt;
            c->setLocalPosition({p.x, p.y, at.z});
            if (isIdle) activeIndex = GetNearestIndex();
        }
    } else if (isRollOverStateOn) {
        eng::Vec2 delta = v - lastScreenTouchPosition;
        (verticalControl ? delta.x : delta.y) = 0;
        eng::Vec2 p = eng::Vec2(at.x, at.y) + delta * screenToSwipeRatio;
        const float along = verticalControl ? delta.y : delta.x;
        // A decaying sum of drag speeds, so the latest frames weigh most and a finger that rests
        // before lifting loses its fling.
        momentum = (momentum + along / mDivisor(dt) * momentumAcc) * momentumDecay;
        p = CapCursorPositionVector(p);
        c->setLocalPosition({p.x, p.y, at.z});
        lastScreenTouchPosition = v;
    } else {
        // Release: a cursor beyond a limit returns to the first or last block, otherwise the
        // momentum is turned into a number of blocks to skip.
        const int last = static_cast<int>(blocks.size()) - 1;
        const float axis = mAxis(at);
        int target;
        if (!verticalControl) {
            if (axis > cursorMax)
                target = 0;
            else if (axis < cursorMin)
                target = last;
            else {
                // Dragging left gives negative momentum and leads to later blocks. At -0.8 the
                // product is 1.6, rounded to 2 blocks past the nearest; at 0.2 it is 0.4, so the
                // nearest block is taken.
                const int steps = static_cast<int>(std::nearbyint(std::fabs(momentum) * 10.0f / 5.0f));
                target = GetNearestIndex() + (momentum < 0 ? steps : -steps);
            }
        } else {
            if (axis < cursorMax)
                target = 0;
            else if (axis > cursorMin)
                target = last;
            else {
                // The sign is the reverse of the horizontal case: later blocks lie lower, so the
                // cursor has to rise to reach them.
                const int steps = static_cast<int>(
                    std::nearbyint(std::fabs(momentum) * 10.0f * momentumIndexFlingMultiplier));
                target = GetNearestIndex() + (momentum > 0 ? steps : -steps);
            }
        }
        TravelToBlockIndex(std::clamp(target, 0, std::max(0, last)));
        // TravelToBlockIndex returns early for an empty list or a null block; setting the flag
        // here as well keeps the release from being worked out again on the next frame.
        cursorAutoControl = true;
    }

    // 6-7: the active block while moving, and the blocks' sizes.
    if (!isIdle) {
        if (poolActiveIndex) {
            poolActiveIndexIntervalAcc += dt;
            // While moving, activeIndex is refreshed at intervals of just over 0.05 s rather than
            // per frame; the end of a glide sets it in any case.
            if (poolActiveIndexIntervalAcc > 0.05f) {
                poolActiveIndexIntervalAcc = 0;
                activeIndex = GetNearestIndex();
            }
        }
        UpdateBlockScales();
    }
}

// Sizes and hides blocks by their distance from the control, shifted by scalePivotOffset. Hidden
// blocks are still measured, as their transforms move with the cursor, and so come back when near
// enough.
void clSwipeControl::UpdateBlockScales() {
    const float offset = verticalControl ? scalePivotOffset.y : scalePivotOffset.x;
    const float here = mAxis(transform().position());
    for (const auto& ref : blocks) {
        clSwipeControlBlock* b = ref.get();
        if (!b) continue;
        const float d = std::fabs(offset + here - mAxis(b->transform().position()));
        if (d > scaleInvisibleDistance) {
            b->gameObject().setActive(false);
            continue;
        }
        b->gameObject().setActive(true);
        const float fade =
            mClamp01((d - scaleDownDistance) / mDivisor(scaleInvisibleDistance - scaleDownDistance));
        float s = 1;
        switch (scaleMode) {
        case SCALE_DEFAULT:
            // The two halves meet at 0.5. With scale-down at 2 and invisible at 4, distances 0, 2,
            // 3 and 4 give 1, 0.5, 0.25 and 0.
            s = d > scaleDownDistance ? 0.5f * (1 - fade)
                                      : 0.5f + 0.5f * (1 - mClamp01(d / mDivisor(scaleDownDistance)));
            break;
        case SCALE_BORDER:
            // Full size up to the scale-down distance, then shrinking: with the same 2 and 4, a
            // distance of 3 gives 0.5.
            s = d > scaleDownDistance ? 1 - fade : 1.0f;
            break;
        case SCALE_NONE:
            // Leaves the block's scale untouched; the hiding by distance above still applies.
            continue;
        }
        b->transform().setLocalScale({s, s, s});
    }
}
