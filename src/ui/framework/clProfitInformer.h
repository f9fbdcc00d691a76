#pragma once
// Short texts that rise and fade over the scene: a fixed pool whose texts stack one above the
// other while several show.
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {
class TextMesh;
}

class clProfitInformer;

class clProfitInformerElement : public eng::Component {
public:
    static constexpr int STATE_IDLE = 0;
    static constexpr int STATE_SHOW = 1;
    static constexpr int STATE_RISE = 2;
    static constexpr float cDEFAULT_Z = 0.0f;
    static constexpr float cPHASE_TIME = 0.25f; // standing, then rising

    void Inform(const std::string& txt, eng::Vec3 pos, eng::Color theColor);
    void start() override;
    void update() override;

    eng::Ref<eng::TextMesh> txtInfo;
    int currentState = STATE_IDLE;
    float elapsedTime = 0;
};

class clProfitInformer : public eng::Component {
public:
    static clProfitInformer* instance() { return pInstance.get(); }
    void TryInform(const std::string& txt, eng::Vec3 pos, eng::Color color);
    void ElementFinished();
    void awake() override;

    std::vector<eng::Ref<clProfitInformerElement>> elements;
    float sortZ = 0;
    int activeElementCount = 0;

private:
    static inline eng::Ref<clProfitInformer> pInstance;
};
