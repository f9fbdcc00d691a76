#pragma once
// The game services' own screens over the game: the leaderboard (best scores, best first) and
// the achievements (progress of each), read when the screen opens; Close removes it.
#include <string>
#include <vector>

#include "engine/core/object.h"

class clGameServicesScreen : public eng::Component {
public:
    enum class enKind { Leaderboard, Achievements };

    enKind pKind = enKind::Leaderboard;
    std::string pTitle;
    // One row per entry: the left and right columns.
    std::vector<std::pair<std::string, std::string>> pRows;
    std::string pEmptyText;

    void start() override;
    void onGui() override;
};
