/*
 * Declares the victory screen's state: targets, the values now shown, and the timers that update()
 * carries from one call to the next. The arrays and text lists share one index, the DV_ constants.
 */
#pragma once
#include <array>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/messages.h"
#include "ui/framework/clSubMenu.h"

namespace eng {
class TextMesh;
}
class clMenuPositionComponent;

// The victory screen: once it has arrived, its fields count up to their targets one after the
// other, ten steps of 0.032 s each; a field whose target is 0 is skipped.
class clSubVictory : public clSubMenu {
public:
    static constexpr int DV_LEVEL_SCORE = 0;
    static constexpr int DV_TOTAL_SCORE = 1;
    // Sizes both data arrays and ends the field search, so it must grow with each new DV_ index.
    static constexpr int DATA_FIELD_COUNT = 2;
    // The states run in this order, with SETUP_NEXT and BANG_FIELD repeating for each field that
    // has a non-zero target.
    static constexpr int STATE_WAIT_STOP_MOVING = 0;
    static constexpr int STATE_SETUP_NEXT_BANG_FIELD = 1;
    static constexpr int STATE_BANG_FIELD = 2;
    static constexpr int STATE_BANG_OVER = 30;
    static constexpr int STATE_IDLE = 40;
    static constexpr int INCREMENT_STEPS_PER_FIELD = 10;
    static constexpr float INCREMENT_DELAY_PER_STEP = 0.032f;

    // Read once in start(); changes made later do not reach the count.
    struct stScore {
        int pPrevious = 0;
        int pBest = 0;
    };

    void SpringInComponents() override;
    void SpringOutComponents() override;
    void RegisterObservers() override;
    void UnRegisterObservers() override;
    void NTF_GO_MENU_BTN() {}
    void NTF_NEXT_BTN() {}
    void NTF_TRY_AGAIN_BTN() {}

    void start() override;
    void update() override;
    ENG_MESSAGE_TABLE(clSubVictory)

    eng::Ref<clMenuPositionComponent> pMainPivot;
    eng::Ref<eng::TextMesh> pHeader;
    // Parallel to pDataValues: the description and the value of a field are scaled in and out
    // together.
    std::vector<eng::Ref<eng::TextMesh>> pDataDesc;
    std::vector<eng::Ref<eng::TextMesh>> pDataValues;
    stScore pScore;
    int currentState = STATE_WAIT_STOP_MOVING;
    int currentFieldIndex = -1;
    std::array<int, DATA_FIELD_COUNT> dataTargetValues{};
    // The numbers on show; each climbs towards the same index in dataTargetValues.
    std::array<int, DATA_FIELD_COUNT> dataBufferValues{};
    int currentFieldIncrementAmmount = 1;
    float incrementElapsedTime = 0;
    bool soundCounterFlipState = false;
    float elapsedTime = 0;

private:
    void mSetupNextField();
    void mBangField();
    void mShowValue(int aField);
};
