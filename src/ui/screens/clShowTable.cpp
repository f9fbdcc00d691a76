/*
 * Keeps one table of names, descriptions and opening functions, through which screens, popups and
 * service screens can be opened by name. mOpen() searches the table and runs the row's function
 * with the live menu and popup managers. mEntries() and mNames() hand out only the descriptive
 * part, so the functions stay private to this source. Both lists are built on first use and then
 * stay unchanged, so references into them remain valid. Adding a row is enough to make it appear
 * in the lists and in the console's developer page.
 */
#include "ui/screens/clShowTable.h"

#include <functional>

#include "platform/clGameCenter.h"
#include "platform/clGameCenterWrapper.h"
#include "profile/clProfileManager.h"
#include "shared/clGameRefs.h"
#include "ui/framework/clMenuManager.h"
#include "ui/framework/clNotificationCenter.h"
#include "ui/framework/clPopupManager.h"
#include "ui/screens/clScreenTexts.h"

namespace {
using Open = std::function<void(clMenuManager&, clPopupManager&)>;
// Joins the public entry with the function that opens it; only the entry is copied out by
// mEntries().
struct stRow {
    clShowTable::stEntry entry;
    Open open;
};

// Makes the opener for a screen. The index is captured by value because the function outlives this
// call inside the table.
Open subMenu(int aIndex) {
    return [aIndex](clMenuManager& m, clPopupManager&) { m.RequestMenuIndex(aIndex); };
}

// The row order is also the order of the names and of the console's buttons. Names must be unique,
// since mOpen() stops at the first match and a second row of the same name could not be reached.
const std::vector<stRow>& rows() {
    using M = clMenuManager;
    using P = clPopupManager;
    static const std::vector<stRow> kRows = {
        {{"options", "the options screen"}, subMenu(M::SUB_IDX_OPTIONS)},
        {{"game-over", "the game-over screen"}, subMenu(M::SUB_IDX_GAME_OVER)},
        {{"victory", "the victory screen"}, subMenu(M::SUB_IDX_VICTORY)},
        {{"tutorial", "the tutorial screen"}, subMenu(M::SUB_IDX_TUTORIAL)},
        {{"shop", "the shop"}, subMenu(M::SUB_IDX_SHOP)},
        {{"debug-console", "the developer's console"}, subMenu(M::SUB_IDX_DEBUG_CONSOLE)},
        {{"popup:ok", "a one-button message"},
         [](M&, P& p) {
             p.RequestPopupOK(P::POPUP_ID_OK_A, "error", "no internet?", clScreenTexts::mButtonOk(), "",
                              true);
         }},
        {{"popup:yes-no", "a two-button question"},
         [](M&, P& p) {
             p.RequestPopupYesNo(P::POPUP_ID_YES_NO_A, "rate us", "do you like\nthe game?", "YES", "NO", "",
                                 true);
         }},
        {{"popup:yes-no-cancel", "a three-button question"},
         [](M&, P& p) {
             p.RequestPopupYesNoCancel(P::POPUP_ID_YES_NO_CANCEL_A, "leave?", "your run\nwill be lost", "YES",
                                       "NO", "CANCEL", "");
         }},
        {{"popup:no-buttons", "a message that waits"},
         [](M&, P& p) {
             p.RequestPopupNoButtons(P::POPUP_ID_NO_BUTTONS, "please wait", "connecting...", "", false, 0);
         }},
        {{"popup:end-run", "the end-of-run earnings"},
         [](M&, P& p) { p.RequestPopupYesNo(P::POPUP_ID_END_RUN, "", "", "", "", "", true); }},
        {{"popup:offline-earnings", "the earnings while away"},
         [](M&, P& p) { p.RequestPopupYesNo(P::POPUP_ID_OFFLINE_EARNINGS, "", "", "", "", "", true); }},
        {{"popup:earned-stars", "the stars earned"},
         [](M&, P& p) {
             p.RequestPopupOK(P::POPUP_ID_EARNED_STARS, "well done!", "you earned",
                              clScreenTexts::mButtonOk(), "", true);
         }},
        {{"popup:unlock", "a new skier"},
         [](M&, P& p) { p.RequestPopupOK(P::POPUP_ID_UNLOCK_CHAR, "", "", "", "", true); }},
        {{"popup:newsfeed", "the news popup with its picture"},
         [](M&, P& p) {
             // The one popup row that passes a notification name; the answer is posted under it
             // for whoever observes it.
             p.RequestPopupYesNo(P::POPUP_ID_NEWSFEED, "", "", "", "", cNTF_NEWSFEED_RESULT, true);
         }},
        {{"popup:debug", "the developer popup with the language"},
         [](M&, P& p) {
             p.RequestPopupOK(P::POPUP_ID_DEBUG_FEATURES, "debug", "language", clScreenTexts::mButtonOk(), "",
                              true);
         }},
        // The local game services' screens, which the game's buttons leave closed.
        {{"services:leaderboard", "the local leaderboard"},
         [](M&, P&) { clGameCenter::pInstance().mShowLeaderboardUI(); }},
        {{"services:best-score", "the profile's best score posted, then the local leaderboard"},
         [](M&, P&) {
             clGameCenter& gc = clGameCenter::pInstance();
             // The score is posted before the board opens, so that the board can include it.
             // Without a profile manager the posting is skipped and the board still opens.
             if (const clProfileManager* profile = clGameRefs::pProfileManager.get())
                 gc.mReportScore(profile->mGetScoreBest(), clGameCenterWrapper::cANDROID_LEADERBOARD_ID());
             gc.mShowLeaderboardUI();
         }},
        {{"services:achievements", "the local achievements"},
         [](M&, P&) { clGameCenter::pInstance().mShowAchievementUI(); }},
    };
    return kRows;
}
} // namespace

// Copies the entries out of the rows once; later calls return the same vector. The name pointers
// refer to string literals, so copying them is cheap and they stay valid.
const std::vector<clShowTable::stEntry>& clShowTable::mEntries() {
    static const std::vector<stEntry> kEntries = [] {
        std::vector<stEntry> out;
        for (const stRow& r : rows())
            out.push_back(r.entry);
        return out;
    }();
    return kEntries;
}

// Builds a new vector of owned strings on each call, which the caller may change freely.
std::vector<std::string> clShowTable::mNames() {
    std::vector<std::string> out;
    for (const stEntry& e : mEntries())
        out.emplace_back(e.pName);
    return out;
}

// Compares the whole name, case included: "popup:ok" opens the message, while "popup" or "Options"
// gives false. True means that the row's function ran, not that something is already on screen, as
// the requests' own results are not looked at.
bool clShowTable::mOpen(std::string_view aName) {
    clMenuManager* m = clMenuManager::GetInstance();
    // A missing menu manager leaves p null as well, so the one test below covers both and makes *m
    // valid further down. The service rows use neither manager but still need both to exist.
    clPopupManager* p = m ? m->pPopupManager.get() : nullptr;
    if (!p) return false;
    for (const stRow& r : rows())
        if (aName == r.entry.pName) {
            r.open(*m, *p);
            return true;
        }
    return false;
}
