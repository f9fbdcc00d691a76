// The race display: a top bar that slides in with the current level on the left, the next on
// the right and the course progress between them, and the outcome lines in the middle.
#include <string>

#include "content/clContent.h"
#include "engine/core/resources.h"
#include "engine/render/font.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "race/clInterface.h"
#include "ui/framework/clMenuColorFader.h"
#include "ui/framework/clMenuGauge.h"
#include "ui/framework/clMenuPositionComponent.h"
#include "ui/framework/clProfitInformer.h"
#include "ui/framework/clTextParticle.h"
#include "ui/framework/clUiArt.h"
#include "ui/framework/clUiBuild.h"

namespace {

using B = clUiBuild;

// A faded text line: the fader takes the text's colour from transparent to its own.
clMenuColorFader& mFadedText(eng::GameObject& aParent, const char* aName, float aHeight, eng::Vec3 aPos,
                             eng::Color aColor, eng::Ref<eng::TextMesh>& aText) {
    eng::TextMesh& t = B::mText(aParent, aName, "", aHeight, aPos, aColor, 6);
    B::mFit(t, {B::cSCREEN.x - 2 * B::cSCREEN_MARGIN, aHeight * 2.6f}); // two lines at most, as large
    t.outlineWidth = 0.16f;
    aText = eng::Ref<eng::TextMesh>(&t);
    auto* f = t.gameObject().addComponent<clMenuColorFader>();
    f->textObject = aText;
    f->targetIsSprite = false;
    f->initialState = clMenuColorFader::STATE_IDLE;
    f->fadedInColor = aColor;
    f->fadedOutColor = {aColor.r, aColor.g, aColor.b, 0};
    f->interpolationTime = 0.35f;
    return *f;
}

constexpr const char* cHINT = "Drag to steer!";

} // namespace

static void mBuildInterface(eng::GameObject& root) {
    auto* ui = root.addComponent<clInterface>();
    root.setLayer(B::cUI_LAYER);

    auto& top = B::mPivot(root, "TopPivot", {0, 4.3f, 0}, {0, 6.4f, 0});
    ui->pivotTop = eng::Ref<clMenuPositionComponent>(&top);
    eng::GameObject& bar = top.gameObject();
    // The bar is seen on every race frame: its art is coloured triangles, whole inside their soft
    // edges, rather than pictures blended over the world.
    const eng::Color barTop = B::mRgb(0x1d3f7a), barBottom = B::mRgb(0x10264d);
    const eng::Vec2 barSize{7.0f, 1.2f}, barPixels{700, 120};
    B::mSprite(bar, "Backing", nullptr, barSize, {0, 0, 0.02f}, {1, 1, 1, 1}, 0).shape =
        clUiArt::mButtonShape(700, 120, barTop, barBottom);

    B::mSprite(bar, "LevelCurrentBase", nullptr, {1.0f, 1.0f}, {-2.85f, 0, 0.01f}, {1, 1, 1, 1}, 1).shape =
        clUiArt::mRoundButtonShape(B::mRgb(0xffd84a), B::mRgb(0xf59a12));
    // The level numbers keep inside their round bases.
    const eng::Vec2 baseInside = B::mPanelInside({1.0f, 1.0f});
    eng::TextMesh& cur = B::mText(bar, "LevelCurrent", "1", 0.55f, {-2.85f, 0.02f, 0});
    B::mFit(cur, baseInside);
    ui->txtLevelCurrent = eng::Ref<eng::TextMesh>(&cur);
    auto& nextBase =
        B::mSprite(bar, "LevelNextBase", nullptr, {1.0f, 1.0f}, {2.85f, 0, 0.01f}, {1, 1, 1, 1}, 1);
    nextBase.shape = clUiArt::mRoundButtonShape(B::mRgb(0x9aa7b8), B::mRgb(0x5d6b80));
    ui->srNextLevelBase = eng::Ref<eng::SpriteRenderer>(&nextBase);
    eng::TextMesh& next = B::mText(bar, "LevelNext", "2", 0.55f, {2.85f, 0.02f, 0});
    B::mFit(next, baseInside);
    ui->txtLevelNext = eng::Ref<eng::TextMesh>(&next);
    ui->colorLevelBaseDefault = B::mRgb(0x9aa7b8);
    ui->colorLevelBaseCompleted = B::mRgb(0xffd84a);

    // The progress bar fills from its left end.
    // Its groove lies on the bar's even inside: drawn whole in the colour it would blend to there.
    const eng::Vec2 grooveAt{0, 0.12f}, grooveSize{4.2f, 0.4f};
    const eng::Vec2 groovePixels = (grooveAt - grooveSize * 0.5f + barSize * 0.5f) / barSize * barPixels;
    B::mSprite(bar, "GaugeBack", nullptr, grooveSize, {grooveAt, 0.01f}, {1, 1, 1, 1}, 1).shape =
        clUiArt::mButtonInsetShape(700, 120, barTop, barBottom, groovePixels,
                                   groovePixels + grooveSize / barSize * barPixels, B::mRgb(0x0b1a33, 0.9f));
    eng::GameObject& fillPivot = B::mChild(bar, "GaugeFill", {-2.0f, 0.12f, 0});
    auto& fill = B::mSprite(fillPivot, "Fill", nullptr, {4.0f, 0.28f}, {0, 0, 0}, B::mRgb(0x8cf04a), 2);
    fill.pivot = {0, 0.5f};
    auto* gauge = fillPivot.addComponent<clMenuGauge>();
    gauge->target = eng::Ref<eng::GameObject>(&fill.gameObject());
    ui->gaugeProgress = eng::Ref<clMenuGauge>(gauge);

    // Under the groove, between the two bases.
    eng::TextMesh& points = B::mText(bar, "Points", "0", 0.36f, {0, -0.28f, 0});
    B::mFit(points, {4.2f, 0.4f});
    ui->txtPoints = eng::Ref<eng::TextMesh>(&points);

    eng::GameObject& outcome = B::mChild(root, "Outcome", {0, 1.6f, 0});
    ui->faderOutcomeBold = eng::Ref<clMenuColorFader>(
        &mFadedText(outcome, "OutcomeBold", 1.05f, {0, 0.6f, 0}, B::mRgb(0xffd23f), ui->txtOutcomeBold));
    ui->faderOutcomeRegular = eng::Ref<clMenuColorFader>(
        &mFadedText(outcome, "OutcomeRegular", 0.6f, {0, -0.5f, 0}, {1, 1, 1, 1}, ui->txtOutcomeRegular));

    eng::Ref<eng::TextMesh> hint;
    ui->faderTutorial = eng::Ref<clMenuColorFader>(
        &mFadedText(root, "TutorialHint", 0.5f, {0, -3.2f, 0}, {1, 1, 1, 1}, hint));
    hint->setText(cHINT);
    auto& hintBase = B::mSprite(root, "TutorialHintBase", clUiArt::mPanel(), {5.5f, 0.9f}, {0, -3.2f, 0.01f},
                                {0, 0, 0, 0.4f}, 5);
    auto* baseFader = hintBase.gameObject().addComponent<clMenuColorFader>();
    baseFader->fadeSprite = eng::Ref<eng::SpriteRenderer>(&hintBase);
    baseFader->initialState = clMenuColorFader::STATE_IDLE;
    baseFader->fadedInColor = {0, 0, 0, 0.4f};
    baseFader->fadedOutColor = {0, 0, 0, 0};
    ui->faderTutorialBase = eng::Ref<clMenuColorFader>(baseFader);

    // Three rising texts, parked out of view until one is told to inform.
    eng::GameObject& informerObj = B::mChild(root, "ProfitInformer", {0, 0, -0.5f});
    auto* informer = informerObj.addComponent<clProfitInformer>();
    for (int i = 0; i < 3; ++i) {
        eng::TextMesh& t =
            B::mText(informerObj, "Info" + std::to_string(i), "", 0.5f, {3000, 0, 0}, {1, 1, 1, 1}, 7);
        auto* e = t.gameObject().addComponent<clProfitInformerElement>();
        e->txtInfo = eng::Ref<eng::TextMesh>(&t);
        informer->elements.emplace_back(e);
    }
    ui->profitInformer = eng::Ref<clProfitInformer>(informer);
}

// A text that fades in, stands for two seconds, fades out and is gone at two and a half.
static void mBuildPAR_TextParticle(eng::GameObject& root) {
    root.setLayer(B::cUI_LAYER);
    eng::Ref<eng::TextMesh> text;
    clMenuColorFader& fader = mFadedText(root, "Text", 0.6f, {0, 0, 0}, B::mRgb(0xffd23f), text);
    fader.interpolationTime = 0.5f;
    text->color.a = 0; // shows when activated
    auto* particle = root.addComponent<clTextParticle>();
    particle->txtText = text;
    particle->colorFader = eng::Ref<clMenuColorFader>(&fader);
}

void clContent::mInterface() {
    eng::Resources::registerTemplate("Game/Interface", &mBuildInterface);
    eng::Resources::registerTemplate("Particles/PAR_TextParticle", &mBuildPAR_TextParticle);
    // The hint's and the numbers' letters, made during the boot rather than when the display first shows.
    clUiArt::mAddAhead([] { eng::Font::defaultFont().measure(std::string(cHINT) + " 0123456789"); });
}
