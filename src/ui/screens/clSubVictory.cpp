/*
 * Runs the victory screen, which counts up the run's score and then the best score. start sets the
 * targets and starting values, and update drives a small state machine: wait for the pivot to
 * rest, set up a field, count it up, set up the next, and go idle after the last.
 * currentFieldIndex says which field is being counted. mShowValue copies a buffer value to its
 * text, so it must follow each change of dataBufferValues.
 */
#include "ui/screens/clSubVictory.h"

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/render/text_mesh.h"
#include "shared/clGameData.h"
#include "ui/framework/clInterpolator.h"
#include "ui/framework/clMenuManager.h"
#include "ui/framework/clMenuPositionComponent.h"
#include "ui/framework/clMenuScaler.h"
#include "ui/framework/clNotificationCenter.h"
#include "ui/screens/clScreensTypes.h"
#include "util/clTextFormat.h"

namespace {
constexpr const char* kNames[] = {cNTF_GO_MENU_BTN, cNTF_NEXT_BTN, cNTF_TRY_AGAIN_BTN};

// Gives null for an empty ref or an object without a scaler, so callers test the result and the
// animation is optional.
clMenuScaler* scalerOf(const eng::Ref<eng::TextMesh>& t) {
    return t ? t->gameObject().getComponent<clMenuScaler>() : nullptr;
}
} // namespace

void clSubVictory::mShowValue(int aField) {
    const auto i = static_cast<std::size_t>(aField);
    // The layout may have fewer texts than there are fields; a field without one is still counted,
    // just not shown.
    if (i < pDataValues.size())
        if (eng::TextMesh* t = pDataValues[i].get())
            t->setText(clTextFormat::mFormatValue(dataBufferValues[i]));
}

void clSubVictory::start() {
    // Index 0 is the run's score, index 1 the best; the texts and both value arrays share this
    // order.
    dataTargetValues = {clGameData::pProperties.pScore, pScore.pBest};
    dataBufferValues = {0, 0};
    for (int i = 0; i < DATA_FIELD_COUNT; ++i)
        mShowValue(i);
    // The best counts on from the earlier best instead of from 0. With 300 before and 450 now, the
    // text starts at 300 and climbs to 450.
    dataBufferValues[1] = pScore.pPrevious;
    mShowValue(1);
    currentState = STATE_WAIT_STOP_MOVING;
}

void clSubVictory::mSetupNextField() {
    for (int tries = 0;; ++tries) {
        if (tries >= 500) {
            eng::logLine("WARNING: Loop prevent trigger! Something is wrong...");
            currentState = STATE_BANG_OVER;
            return;
        }
        // Moves on before looking, which is why update starts the index at -1. Fields whose target
        // is 0 are passed over, as there is nothing to count: with a score of 0 the best is
        // counted first.
        ++currentFieldIndex;
        if (currentFieldIndex >= DATA_FIELD_COUNT) {
            currentState = STATE_BANG_OVER;
            return;
        }
        if (dataTargetValues[static_cast<std::size_t>(currentFieldIndex)] != 0) break;
    }
    const auto i = static_cast<std::size_t>(currentFieldIndex);
    if (i < pDataDesc.size())
        if (clMenuScaler* s = scalerOf(pDataDesc[i])) s->ScaleIn(false);
    if (i < pDataValues.size())
        if (clMenuScaler* s = scalerOf(pDataValues[i])) s->ScaleIn(false);
    const int target = dataTargetValues[i];
    // Integer division, with at least 1 so that small targets still advance. If the constant were
    // 20, a target of 250 would give 12 per step: 20 steps reach 240 from 0, and the next is cut
    // from 252 to 250.
    currentFieldIncrementAmmount =
        target < INCREMENT_STEPS_PER_FIELD ? 1 : target / INCREMENT_STEPS_PER_FIELD;
    incrementElapsedTime = 0;
    currentState = STATE_BANG_FIELD;
}

void clSubVictory::mBangField() {
    incrementElapsedTime += clInterfaceStep();
    // At most one step per call, and the timer restarts from 0, so time beyond the delay is
    // dropped and a long frame does not make the count jump.
    if (incrementElapsedTime <= INCREMENT_DELAY_PER_STEP) return;
    incrementElapsedTime = 0;
    soundCounterFlipState = !soundCounterFlipState;
    const auto i = static_cast<std::size_t>(currentFieldIndex);
    dataBufferValues[i] += currentFieldIncrementAmmount;
    const bool landed = dataBufferValues[i] >= dataTargetValues[i];
    // Cut back to the target, so the final text is exact even when the step does not divide it
    // evenly.
    if (landed) dataBufferValues[i] = dataTargetValues[i];
    mShowValue(currentFieldIndex);
    if (!landed) return;
    if (i < pDataDesc.size())
        if (clMenuScaler* s = scalerOf(pDataDesc[i])) s->ScaleOut(false);
    if (i < pDataValues.size())
        if (clMenuScaler* s = scalerOf(pDataValues[i])) s->SetScaledOut();
    // The next field is set up on the following update, not in this call.
    currentState = STATE_SETUP_NEXT_BANG_FIELD;
}

void clSubVictory::update() {
    elapsedTime += clInterfaceStep();
    switch (currentState) {
    case STATE_WAIT_STOP_MOVING:
        // A screen without a pivot counts as arrived, so the counting still starts.
        if (const clMenuPositionComponent* p = pMainPivot.get(); !p || p->IsIdle()) {
            currentFieldIndex = -1;
            currentState = STATE_SETUP_NEXT_BANG_FIELD;
        }
        break;
    case STATE_SETUP_NEXT_BANG_FIELD:
        mSetupNextField();
        break;
    case STATE_BANG_FIELD:
        mBangField();
        break;
    case STATE_BANG_OVER:
        currentState = STATE_IDLE;
        break;
    default:
        break;
    }
}

void clSubVictory::SpringInComponents() {
    if (clMenuPositionComponent* p = pMainPivot.get()) p->SpringToShowingPosition(0);
    // The shadow is tied to the slide: attached here and removed in SpringOutComponents, so the
    // two calls must stay paired.
    AttachShadow();
}

void clSubVictory::SpringOutComponents() {
    if (clMenuPositionComponent* p = pMainPivot.get()) p->SpringToHiddenPosition(0);
    RemoveShadow();
}

void clSubVictory::RegisterObservers() {
    mObserve(kNames, true);
}

void clSubVictory::UnRegisterObservers() {
    mObserve(kNames, false);
}

void clScreensTypes::mSubVictory() {
    eng::MessageTable::of<clSubVictory>()
        .add(cNTF_GO_MENU_BTN, &clSubVictory::NTF_GO_MENU_BTN)
        .add(cNTF_NEXT_BTN, &clSubVictory::NTF_NEXT_BTN)
        .add(cNTF_TRY_AGAIN_BTN, &clSubVictory::NTF_TRY_AGAIN_BTN);
    eng::Trace::add("victory", [](eng::JsonWriter& w) {
        const auto* v = clMenuManager::mShown<clSubVictory>();
        if (!v) return false;
        w.beginObject()
            .field("currentFieldIndex", v->currentFieldIndex)
            .field("currentState", v->currentState);
        w.key("dataBufferValues").beginArray();
        for (int d : v->dataBufferValues)
            w.value(d);
        w.endArray().key("values").beginArray();
        for (const auto& t : v->pDataValues)
            w.value(t ? std::string_view(t->text) : std::string_view());
        // A missing text is written as an empty string, which keeps the entries of "values" in
        // line with the field indexes.
        w.endArray().endObject();
        return true;
    });
}
