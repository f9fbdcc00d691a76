#pragma once
#include <string>

#include "engine/core/bounds.h"
#include "engine/core/object.h"

namespace eng {

class RenderSystem;

// Base of everything a camera draws: it is drawn while its object is active and it is enabled,
// by the cameras whose culling mask holds its object's layer.
class Renderer : public Component {
public:
    // World-space box around what it draws.
    virtual Bounds bounds() const = 0;
    // Seen by some camera in the last rendered frame.
    bool isVisible() const { return visible_; }

    std::string
        sortingLayerName; // kept for the game; draw order within transparent objects uses sortingOrder
    int sortingOrder = 0;

    void awake() override;

private:
    friend class RenderSystem;
    bool visible_ = false;
};

} // namespace eng
