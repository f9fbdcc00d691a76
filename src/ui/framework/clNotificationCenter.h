#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/messages.h"
#include "engine/core/object.h"

// A value of a notification's data table: the touch components send text, the popup
// manager sends whole numbers.
using clNotificationValue = std::variant<std::string, int>;
using clNotificationData = std::map<std::string, clNotificationValue, std::less<>>;

// One post, alive for the duration of its delivery and handed to the handlers by reference.
struct clNotification {
    eng::Ref<eng::Component> pSender;
    std::string pName;
    std::optional<clNotificationData> pData; // absent when the poster gave none

    // The text / number stored under `key`; empty / `fallback` when absent or of another kind.
    std::string mGetString(std::string_view key) const;
    int mGetInt(std::string_view key, int fallback = 0) const;
};

// Carries every interface event by name. An observer receives a post through the handler
// named exactly like the notification in its class's message table:
//   eng::MessageTable::of<clSubMain>().add(cNTF_BTN_PLAY, &clSubMain::NTF_BTN_PLAY);
// A handler takes no argument or `const clNotification&`. Observers are held by handles, so
// an observer whose object was destroyed is skipped and dropped at the next post of that name.
class clNotificationCenter : public eng::Component {
public:
    // The single center; created on the object "Notification Center" on first use.
    static clNotificationCenter& Instance();
    static void AddObserver(eng::Component* observer, std::string_view name);
    static void RemoveObserver(eng::Component* observer, std::string_view name);
    static void PostNotification(eng::Component* sender, std::string_view name);
    static void PostNotification(eng::Component* sender, std::string_view name, clNotificationData data);

    // The observers registered for `name`, or none when the name has no entry.
    const std::vector<eng::Ref<eng::Component>>* mObservers(std::string_view name) const;

    void onApplicationQuit() override;

    std::map<std::string, std::vector<eng::Ref<eng::Component>>, std::less<>> pNotifications;

private:
    void mPost(clNotification notification);
    static eng::Ref<clNotificationCenter> pInstance;
};

// Every notification name of the game.
inline constexpr const char* cNTF_GO_MAIN_MENU = "NTF_GO_MAIN_MENU";
inline constexpr const char* cNTF_GO_PREVIOUS = "NTF_GO_PREVIOUS";
inline constexpr const char* cNTF_CLEAR_ALL_MENUS = "NTF_CLEAR_ALL_MENUS";
inline constexpr const char* cNTF_NEWSFEED_RESULT = "NTF_NEWSFEED_RESULT";
inline constexpr const char* cNTF_HIGH_SCORE_SHARE_COMPLETE = "NTF_HIGH_SCORE_SHARE_COMPLETE";
inline constexpr const char* cNTF_HIGH_SCORE_SHARE_FAILED = "NTF_HIGH_SCORE_SHARE_FAILED";
inline constexpr const char* cNTF_POPUP_BTN_PRESSED_A = "NTF_POPUP_BTN_PRESSED_A";
inline constexpr const char* cNTF_POPUP_BTN_PRESSED_B = "NTF_POPUP_BTN_PRESSED_B";
inline constexpr const char* cNTF_POPUP_BTN_PRESSED_C = "NTF_POPUP_BTN_PRESSED_C";
inline constexpr const char* cNTF_POPUP_BTN_PRESSED_D = "NTF_POPUP_BTN_PRESSED_D";
inline constexpr const char* cNTF_POPUP_BTN_PRESSED_SELF_CANCEL = "NTF_POPUP_BTN_PRESSED_SELF_CANCEL";
inline constexpr const char* cNTF_BTN_PLAY = "NTF_BTN_PLAY";
inline constexpr const char* cNTF_BTN_LIKE = "NTF_BTN_LIKE";
inline constexpr const char* cNTF_BTN_TUTORIAL = "NTF_BTN_TUTORIAL";
inline constexpr const char* cNTF_BTN_RATE_APP = "NTF_BTN_RATE_APP";
inline constexpr const char* cNTF_BTN_SHOP = "NTF_BTN_SHOP";
inline constexpr const char* cNTF_BTN_GAME_CENTER = "NTF_BTN_GAME_CENTER";
inline constexpr const char* cNTF_BTN_SOUND = "NTF_BTN_SOUND";
inline constexpr const char* cNTF_SUB_MAIN_STATS = "NTF_SUB_MAIN_STATS";
inline constexpr const char* cNTF_PUSH_NOTIFICATION_POPUP = "NTF_PUSH_NOTIFICATION_POPUP";
inline constexpr const char* cNTF_BTN_SETTINGS = "NTF_BTN_SETTINGS";
inline constexpr const char* cNTF_DBG_HEYZAP_SUITE = "NTF_DBG_HEYZAP_SUITE";
inline constexpr const char* cNTF_DBG_PUSH_NOTIFICATION = "NTF_DBG_PUSH_NOTIFICATION";
inline constexpr const char* cNTF_GO_MENU_BTN = "NTF_GO_MENU_BTN";
inline constexpr const char* cNTF_TRY_AGAIN_BTN = "NTF_TRY_AGAIN_BTN";
inline constexpr const char* cNTF_GAME_CENTER = "NTF_GAME_CENTER";
inline constexpr const char* cNTF_GO_SHOP_BTN = "NTF_GO_SHOP_BTN";
inline constexpr const char* cNTF_FACE_LIKE = "NTF_FACE_LIKE";
inline constexpr const char* cNTF_NEXT_BTN = "NTF_NEXT_BTN";
inline constexpr const char* cNTF_BACK_BTN_PRESSED = "NTF_BACK_BTN_PRESSED";
inline constexpr const char* cNTF_RESET_TUTORIAL_BTN = "NTF_RESET_TUTORIAL_BTN";
inline constexpr const char* cNTF_BTN_PRIVACY = "NTF_BTN_PRIVACY";
inline constexpr const char* cNTF_GO_GAME_BTN = "NTF_GO_GAME_BTN";
inline constexpr const char* cNTF_BTN_BACK = "NTF_BTN_BACK";
// The shop's arrows beside its carousel.
inline constexpr const char* cNTF_SHOP_PREVIOUS_BTN = "NTF_SHOP_PREVIOUS_BTN";
inline constexpr const char* cNTF_SHOP_NEXT_BTN = "NTF_SHOP_NEXT_BTN";
inline constexpr const char* cNTF_UNLOCK_CHAR_SHARE = "NTF_UNLOCK_CHAR_SHARE";
inline constexpr const char* cNTF_UNLOCK_POPUP_SHARE_GRAB_DONE = "NTF_UNLOCK_POPUP_SHARE_GRAB_DONE";
inline constexpr const char* cNTF_VIDEO_REWARD_LOADED = "NTF_VIDEO_REWARD_LOADED";
inline constexpr const char* cNTF_VIDEO_REWARD_FAILED = "NTF_VIDEO_REWARD_FAILED";
inline constexpr const char* cNTF_VIDEO_REWARD_SHOWN = "NTF_VIDEO_REWARD_SHOWN";
inline constexpr const char* cNTF_VIDEO_REWARD_COMPLETE = "NTF_VIDEO_REWARD_COMPLETE";
inline constexpr const char* cNTF_VIDEO_REWARD_INCOMPLETE = "NTF_VIDEO_REWARD_INCOMPLETE";
// The game's flow, told by the menus and the run; the game manager observes them.
inline constexpr const char* cNTF_GAME_PLAY = "NTF_GAME_PLAY";
inline constexpr const char* cNTF_GAME_PLAY_AGAIN = "NTF_GAME_PLAY_AGAIN";
inline constexpr const char* cNTF_GAME_MAIN_MENU = "NTF_GAME_MAIN_MENU";
inline constexpr const char* cNTF_GAME_RUN_OVER = "NTF_GAME_RUN_OVER";
// An interstitial closed: the end of the run goes on.
inline constexpr const char* cNTF_GAME_SHOW_RESULTS = "NTF_GAME_SHOW_RESULTS";
// The consent box was answered (data "result": button A accepts).
inline constexpr const char* cNTF_CONSENT_ANSWER = "NTF_CONSENT_ANSWER";
// The "Paused" box's Resume button.
inline constexpr const char* cNTF_GAME_RESUME = "NTF_GAME_RESUME";
