#pragma once
// The asset cache that creates and recycles level elements. Until the course is built from
// it, it holds no elements and its reset has nothing to destroy.
#include "engine/core/object.h"

class clAssetManager : public eng::Component {
public:
    // Destroys every pooled level element.
    void mReset() {}
};
