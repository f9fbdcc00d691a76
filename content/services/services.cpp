// The game services' own screens, as the platform shows them over the game.
#include "engine/core/resources.h"
#include "platform/clGameServicesScreen.h"

ENG_TEMPLATE("Services/Leaderboard") {
    root.addComponent<clGameServicesScreen>()->pKind = clGameServicesScreen::enKind::Leaderboard;
}

ENG_TEMPLATE("Services/Achievements") {
    root.addComponent<clGameServicesScreen>()->pKind = clGameServicesScreen::enKind::Achievements;
}
