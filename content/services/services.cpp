// The game services' own screens, as the platform shows them over the game.
#include "content/clContent.h"
#include "engine/core/resources.h"
#include "platform/clGameServicesScreen.h"

static void mBuildLeaderboard(eng::GameObject& root) {
    root.addComponent<clGameServicesScreen>()->pKind = clGameServicesScreen::enKind::Leaderboard;
}

static void mBuildAchievements(eng::GameObject& root) {
    root.addComponent<clGameServicesScreen>()->pKind = clGameServicesScreen::enKind::Achievements;
}

void clContent::mServices() {
    eng::Resources::registerTemplate("Services/Leaderboard", &mBuildLeaderboard);
    eng::Resources::registerTemplate("Services/Achievements", &mBuildAchievements);
}
