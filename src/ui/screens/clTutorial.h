#pragma once
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"

// Step-by-step tutorial stages. In this game a tutorial placed in a scene hides its stages and
// removes itself shortly after it starts; the tutorial screen's hand explains the drag instead.
class clTutorial : public eng::Component {
public:
    static constexpr float cHIDE_DELAY = 0.1f;

    static clTutorial* instance() { return pInstance.get(); }
    static void HideAndDestroy();
    void awake() override;
    void start() override;

    std::vector<eng::Ref<eng::GameObject>> stages;
    int activeStage = -1;
    int currentState = 0;
    float elapsedTime = 0;

private:
    static inline eng::Ref<clTutorial> pInstance;
};
