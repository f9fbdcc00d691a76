/*
 * Fills the race display from the shared game data and fades in a closing message when the run
 * ends. start puts the texts, gauge and faders into their opening state and slides the top bar in;
 * after that, update copies progress and points each frame. The engine calls the two outcome
 * events, which pick a phrase at random and pass it to mShowOutcome. References are tested before
 * use, so a display lacking some part still works.
 */
#include "race/clInterface.h"

#include <array>
#include <string>

#include "engine/core/context.h"
#include "engine/render/font.h"
#include "engine/render/text_mesh.h"
#include "race/clRaceTypes.h"
#include "shared/clGameData.h"
#include "ui/framework/clMenuColorFader.h"
#include "ui/framework/clMenuGauge.h"
#include "ui/framework/clMenuPositionComponent.h"
#include "ui/framework/clUiArt.h"
#include "util/clAuxFunctions.h"

namespace {

void mSetText(const eng::Ref<eng::TextMesh>& aText, std::string aValue) {
    if (eng::TextMesh* t = aText.get()) t->setText(std::move(aValue));
}

void mFadedOut(const eng::Ref<clMenuColorFader>& aFader) {
    if (clMenuColorFader* f = aFader.get()) f->SetFadedOut();
}

// The array sizes here are repeated as the upper bounds of the random picks below, so a phrase
// added or removed means changing both.
constexpr std::array<const char*, 6> cWON{"Impressive!", "Incredible!", "Fantastic!",
                                          "Wonderful!",  "Awesome!",    "Well done!"};
constexpr const char* cWON_LINE = "Level completed!";
constexpr std::array<const char*, 3> cLOST{"So close!", "Pretty close!", "Almost!"};
constexpr const char* cLOST_LINE = "Try again!";

} // namespace

// The faders are put straight to faded out, so the outcome and tutorial stay unseen until their
// FadeIn.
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

void clInterface::update() {
    UpdateTopPivotData();
}

// Outside a run the gauge keeps its last value, which before the start is the 0 set in start; the
// points are refreshed regardless.
void clInterface::UpdateTopPivotData() {
    if (clGameData::pGame.pRunning)
        if (clMenuGauge* g = gaugeProgress.get()) g->SetValue(clGameData::pStage.pProgress);
    mSetText(txtPoints, clAuxFunctions::mFormatValue(clGameData::pProperties.pScore));
}

void clInterface::Show() {
    if (clMenuPositionComponent* p = pivotTop.get()) p->SpringToShowingPosition(0);
}

// Moves the top bar only, so the outcome lines stay up when the engine hides it after a victory.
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
    mShowOutcome(cWON[static_cast<std::size_t>(eng::random().range(0, 6))], cWON_LINE);
}

void clInterface::LevelFailedEvent() {
    mShowOutcome(cLOST[static_cast<std::size_t>(eng::random().range(0, 3))], cLOST_LINE);
}

void clInterface::ShowTutorial() {
    if (clMenuColorFader* f = faderTutorial.get()) f->FadeIn(false);
    if (clMenuColorFader* f = faderTutorialBase.get()) f->FadeIn(false);
}

void clInterface::HideTutorial() {
    if (clMenuColorFader* f = faderTutorial.get()) f->FadeOut(false);
    if (clMenuColorFader* f = faderTutorialBase.get()) f->FadeOut(false);
}

void clRaceTypes::mInterface() {
    // The outcome lines' letters, made during the boot rather than on the frame that shows them.
    clUiArt::mAddAhead([] {
        std::string all = std::string(cWON_LINE) + cLOST_LINE;
        for (const char* w : cWON)
            all += w;
        for (const char* w : cLOST)
            all += w;
        // The measured size is not used; the call is made for the letters it prepares. A phrase
        // kept outside the constants above would not be covered.
        eng::Font::defaultFont().measure(all);
    });
}
