#pragma once
// The race display: the top bar with the current and next level numbers around the progress
// gauge and the points, and the two outcome lines that fade in at the end of a run.
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {
class TextMesh;
class SpriteRenderer;
} // namespace eng
class clMenuPositionComponent;
class clMenuGauge;
class clMenuColorFader;
class clProfitInformer;

class clInterface : public eng::Component {
public:
    eng::Ref<clMenuPositionComponent> pivotTop;
    eng::Ref<eng::TextMesh> txtLevelCurrent;
    eng::Ref<eng::TextMesh> txtLevelNext;
    eng::Ref<eng::TextMesh> txtPoints;
    eng::Color colorLevelBaseDefault{1, 1, 1, 1};
    eng::Color colorLevelBaseCompleted{1, 1, 1, 1};
    eng::Ref<eng::SpriteRenderer> srNextLevelBase;
    eng::Ref<clMenuGauge> gaugeProgress;
    eng::Ref<clProfitInformer> profitInformer;
    eng::Ref<eng::TextMesh> txtOutcomeBold;
    eng::Ref<eng::TextMesh> txtOutcomeRegular;
    eng::Ref<clMenuColorFader> faderOutcomeBold;
    eng::Ref<clMenuColorFader> faderOutcomeRegular;
    eng::Ref<clMenuColorFader> faderTutorial;
    eng::Ref<clMenuColorFader> faderTutorialBase;

    void start() override;
    void update() override;

    void UpdateTopPivotData();
    void Show();
    void Hide();
    void LevelCompletedEvent();
    void LevelFailedEvent();
    void ShowTutorial();
    void HideTutorial();

private:
    void mShowOutcome(const char* aBold, const char* aRegular);
};
