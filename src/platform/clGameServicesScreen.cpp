/*
 * Draws the leaderboard or the achievements as a panel over the game. start() adds the screen to
 * sOpen, picks title and empty text by pKind, and asks the services for the entries; onGui then
 * draws from the stored strings without asking again. The destructor takes the screen out of
 * sOpen, the list that mCloseTop and the "services" trace walk.
 */
#include "platform/clGameServicesScreen.h"

#include <cmath>

#include "engine/core/context.h"
#include "engine/core/trace.h"
#include "engine/render/gui.h"
#include "platform/clGameCenterWrapper.h"
#include "platform/clGameServices.h"
#include "platform/clPlatformTypes.h"

void clPlatformTypes::mGameServicesScreen() {
    // Seldom on screen: the open screens' titles and rows, left out while none is open.
    eng::Trace::add("services", [] {
        // The first push_back turns the null into an array; with no screen open it stays null.
        nlohmann::json out = nullptr;
        for (const clGameServicesScreen* s : clGameServicesScreen::mOpen())
            out.push_back({{"title", s->pTitle}, {"rows", s->pRows}});
        return out;
    });
}

clGameServicesScreen::~clGameServicesScreen() {
    // sOpen holds bare pointers, so a screen left in it would dangle for mCloseTop and the trace.
    std::erase(sOpen, this);
}

bool clGameServicesScreen::mCloseTop() {
    // Newest first. A screen marked destroyed stays listed until its destructor runs, so it is
    // passed over and a second call closes the next one.
    for (auto it = sOpen.rbegin(); it != sOpen.rend(); ++it)
        if (!(*it)->gameObject().isDestroyed()) {
            eng::destroy(&(*it)->gameObject());
            return true;
        }
    return false;
}

void clGameServicesScreen::start() {
    sOpen.push_back(this);
    eng::GameServices& s = clGameServices::mGet();
    pRows.clear();
    if (pKind == enKind::Leaderboard) {
        pTitle = "LEADERBOARD";
        pEmptyText = "no scores yet";
        s.loadScores(
            clGameCenterWrapper::cANDROID_LEADERBOARD_ID(),
            [this](std::vector<eng::GameServices::Score> aScores) {
                int rank = 0;
                for (const auto& sc : aScores)
                    pRows.push_back({std::to_string(++rank) + ". " + sc.player, std::to_string(sc.value)});
            });
    } else {
        pTitle = "ACHIEVEMENTS";
        pEmptyText = s.authenticated() ? "no achievements yet" : "not signed in";
        s.loadAchievements([this](std::vector<eng::GameServices::Achievement> aList) {
            // Percentages are rounded down, so 99.6 reads "99 %" and an unfinished achievement
            // does not look complete.
            for (const auto& a : aList)
                pRows.push_back(
                    {a.id, a.completed
                               ? "done"
                               : std::to_string(static_cast<int>(std::floor(a.percentCompleted))) + " %"});
        });
    }
}

void clGameServicesScreen::onGui() {
    namespace gui = eng::gui;
    gui::setDepth(-20); // over the menus, under the fader
    gui::drawRect({0, 0, 768, 1024}, {0, 0, 0, 0.55f});
    const eng::Rect panel{84, 150, 600, 724};
    gui::drawRect(panel, {0.07f, 0.2f, 0.38f, 0.96f});
    gui::drawRect({panel.x, panel.y, panel.width, 96}, {0.05f, 0.45f, 0.75f, 1});
    gui::Style title;
    title.fontSize = 52;
    title.alignment = eng::TextAnchor::MiddleCenter;
    title.outlineWidth = 0.08f;
    gui::label({panel.x, panel.y, panel.width, 96}, pTitle, title);

    gui::Style row;
    row.fontSize = 34;
    row.outlineWidth = 0.06f;
    gui::Style right = row;
    right.alignment = eng::TextAnchor::UpperRight;
    float y = panel.y + 130;
    if (pRows.empty()) {
        gui::Style empty = row;
        empty.alignment = eng::TextAnchor::UpperCenter;
        empty.textColor = {0.8f, 0.88f, 1, 1};
        gui::label({panel.x, y, panel.width, 48}, pEmptyText, empty);
    }
    for (const auto& [left, value] : pRows) {
        // Rows start at y 280 and step by 56 up to the limit 714, so eight fit, the last at 672;
        // further ones are not drawn, which keeps the Close button at 764 clear.
        if (y > panel.y + panel.height - 160) break;
        gui::label({panel.x + 40, y, panel.width - 80, 48}, left, row);
        gui::label({panel.x + 40, y, panel.width - 80, 48}, value, right);
        y += 56;
    }
    if (gui::button({panel.x + 180, panel.y + panel.height - 110, 240, 80}, "Close"))
        eng::destroy(&gameObject());
}
