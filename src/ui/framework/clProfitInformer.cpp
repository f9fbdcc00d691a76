/*
 * Shows a short text through the first idle element of a pool, which then runs itself frame by
 * frame: it stands for cPHASE_TIME, rises and fades for as long again, then parks and reports
 * back. The pool's activeElementCount sets how high the next text starts, so an element's return
 * to idle has to be paired with ElementFinished.
 */
#include "ui/framework/clProfitInformer.h"

#include <algorithm>

#include "engine/render/text_mesh.h"
#include "ui/framework/clInterpolator.h"

void clProfitInformer::awake() {
    pInstance = eng::Ref<clProfitInformer>(this);
}

// The text is dropped when no element is idle. The count is raised before it is used, so a first
// text starts 0.3 above pos and a second, while the first still shows, 0.6 above.
void clProfitInformer::TryInform(const std::string& txt, eng::Vec3 pos, eng::Color color) {
    for (const auto& ref : elements) {
        clProfitInformerElement* e = ref.get();
        if (!e || e->currentState != clProfitInformerElement::STATE_IDLE) continue;
        activeElementCount += 1;
        const float n = static_cast<float>(activeElementCount);
        e->Inform(txt, {pos.x, pos.y + 0.3f * n, 0.01f * n}, color);
        return;
    }
}

void clProfitInformer::ElementFinished() {
    if (activeElementCount > 0) activeElementCount -= 1;
}

void clProfitInformerElement::Inform(const std::string& txt, eng::Vec3 pos, eng::Color theColor) {
    currentState = STATE_SHOW;
    elapsedTime = 0;
    if (eng::TextMesh* t = txtInfo.get()) {
        t->setText(txt);
        t->color = {theColor.r, theColor.g, theColor.b, 1};
    }
    transform().setLocalPosition(pos);
}

void clProfitInformerElement::start() {
    if (eng::TextMesh* t = txtInfo.get()) t->setText("");
    transform().setLocalPosition({3000, 0, 0}); // parked out of view
}

void clProfitInformerElement::update() {
    if (currentState == STATE_IDLE) return;
    elapsedTime += clInterfaceStep();
    if (currentState == STATE_SHOW) {
        if (elapsedTime > cPHASE_TIME) {
            currentState = STATE_RISE;
            elapsedTime = 0;
        }
        return;
    }
    if (elapsedTime > cPHASE_TIME) {
        currentState = STATE_IDLE;
        elapsedTime = 0;
        if (eng::TextMesh* t = txtInfo.get()) t->setText("");
        transform().setLocalPosition({300, 0, 0});
        if (clProfitInformer* informer = clProfitInformer::instance()) informer->ElementFinished();
        return;
    }
    transform().setLocalPosition(transform().localPosition() + eng::Vec3(0, clInterfaceStep(), 0));
    // With cPHASE_TIME at 0.25 the alpha falls from 1 to about 0.5 before the text is cleared.
    if (eng::TextMesh* t = txtInfo.get()) t->color.a = std::clamp(1.0f - 2.0f * elapsedTime, 0.0f, 1.0f);
}
