#pragma once
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace eng {
class SpriteRenderer;
class TextMesh;
} // namespace eng

// A small numbered tile: shows its id counted from 1.
class clWgtLevelBlock : public eng::Component {
public:
    void start() override;

    int id = 0;
    eng::Ref<eng::TextMesh> txtID;
    eng::Ref<eng::TextMesh> txtScore;
    eng::Ref<eng::SpriteRenderer> baseSprite;
    eng::Ref<eng::SpriteRenderer> lockSprite;
};
