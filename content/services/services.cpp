// The game services' own screens, as the platform shows them over the game.
#include "content/clContent.h"
#include "engine/core/resources.h"
#include "engine/physics/collider_2d.h"
#include "platform/clGameServicesScreen.h"
#include "ui/framework/clUiBuild.h"

namespace {
void mBuildScreen(eng::GameObject& root, clGameServicesScreen::enKind kind) {
    // In front of the menus and any popup, a sheet that takes every touch and click: nothing
    // behind the screen (the main menu's buttons under Close) answers while it is open.
    root.setLayer(clUiBuild::cUI_LAYER);
    root.transform().setLocalPosition({0, 0, -50});
    root.addComponent<eng::BoxCollider2D>(eng::Vec2(40, 40));
    root.addComponent<clGameServicesScreen>()->pKind = kind;
}
void mBuildLeaderboard(eng::GameObject& root) {
    mBuildScreen(root, clGameServicesScreen::enKind::Leaderboard);
}
void mBuildAchievements(eng::GameObject& root) {
    mBuildScreen(root, clGameServicesScreen::enKind::Achievements);
}
} // namespace

void clContent::mServices() {
    eng::Resources::registerTemplate("Services/Leaderboard", &mBuildLeaderboard);
    eng::Resources::registerTemplate("Services/Achievements", &mBuildAchievements);
}
