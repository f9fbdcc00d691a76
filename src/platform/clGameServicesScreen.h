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

    ~clGameServicesScreen() override;
    void start() override;
    void onGui() override;
    // Closes the newest screen, as Close does (the back key's and the pad's); false with none.
    static bool mCloseTop();
    // The screens open, oldest first.
    static const std::vector<clGameServicesScreen*>& mOpen() { return sOpen; }

private:
    static inline std::vector<clGameServicesScreen*> sOpen;
};
