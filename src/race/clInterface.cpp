#include "race/clInterface.h"

#include <array>
#include <string>

#include "shared/clGameData.h"
#include "engine/core/context.h"
#include "engine/render/text_mesh.h"
#include "ui/framework/clMenuColorFader.h"
#include "ui/framework/clMenuGauge.h"
#include "ui/framework/clMenuPositionComponent.h"
#include "util/clAuxFunctions.h"

namespace {

void mSetText(const eng::Ref<eng::TextMesh>& aText, std::string aValue) {
    if (eng::TextMesh* t = aText.get()) t->setText(std::move(aValue));
}

void mFadedOut(const eng::Ref<clMenuColorFader>& aFader) {
    if (clMenuColorFader* f = aFader.get()) f->SetFadedOut();
}

} // namespace

void clInterface::start() {
    if (clMenuGauge* g = gaugeProgress.get()) g->SetValue(0);
    mSetText(txtLevelCurrent, std::to_string(clGameData::pStage.pDisplay));
    mSetText(txtLevelNext, std::to_string(clGameData::mNextDisplay()));
    mSetText(txtOutcomeBold, "");
    mSetText(txtOutcomeRegular, "");
    mFadedOut(faderOutcomeBold);
    mFadedOut(faderOutcomeRegular);
    mFadedOut(faderTutorial);
    mFadedOut(faderTutorialBase);
    Show();
}

void clInterface::update() { UpdateTopPivotData(); }

void clInterface::UpdateTopPivotData() {
    if (clGameData::pGame.pRunning)
        if (clMenuGauge* g = gaugeProgress.get()) g->SetValue(clGameData::pStage.pProgress);
    mSetText(txtPoints, clAuxFunctions::mFormatValue(clGameData::pProperties.pScore));
}

void clInterface::Show() {
    if (clMenuPositionComponent* p = pivotTop.get()) p->SpringToShowingPosition(0);
}

void clInterface::Hide() {
    if (clMenuPositionComponent* p = pivotTop.get()) p->SpringToHiddenPosition(0);
}

void clInterface::mShowOutcome(const char* aBold, const char* aRegular) {
    mSetText(txtOutcomeBold, aBold);
    mSetText(txtOutcomeRegular, aRegular);
    if (clMenuColorFader* f = faderOutcomeBold.get()) f->FadeIn(false);
    if (clMenuColorFader* f = faderOutcomeRegular.get()) f->FadeIn(false);
}

void clInterface::LevelCompletedEvent() {
    static constexpr std::array<const char*, 6> cWORDS{"Impressive!", "Incredible!", "Fantastic!",
                                                       "Wonderful!",  "Awesome!",    "Well done!"};
    mShowOutcome(cWORDS[static_cast<std::size_t>(eng::random().range(0, 6))], "Level completed!");
}

void clInterface::LevelFailedEvent() {
    static constexpr std::array<const char*, 3> cWORDS{"So close!", "Pretty close!", "Almost!"};
    mShowOutcome(cWORDS[static_cast<std::size_t>(eng::random().range(0, 3))], "Try again!");
}

void clInterface::ShowTutorial() {
    if (clMenuColorFader* f = faderTutorial.get()) f->FadeIn(false);
    if (clMenuColorFader* f = faderTutorialBase.get()) f->FadeIn(false);
}

void clInterface::HideTutorial() {
    if (clMenuColorFader* f = faderTutorial.get()) f->FadeOut(false);
    if (clMenuColorFader* f = faderTutorialBase.get()) f->FadeOut(false);
}
