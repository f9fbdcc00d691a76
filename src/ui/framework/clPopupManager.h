#pragma once
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/messages.h"
#include "engine/core/object.h"
#include "ui/framework/clPopup.h"

struct clNotification;

// Opens message boxes on request, numbers them, stacks the newest in front and turns their
// button presses into result notifications for whoever asked.
class clPopupManager : public eng::Component {
public:
    static constexpr const char* cPREFAB_POPUP_PATH = "Menus/Popups/";
    static constexpr float POPUP_DEFAULT_START_Z_ORDER = clPopup::cFIRST_Z_ORDER;
    static constexpr const char* HASH_RESULT = "result";
    static constexpr const char* NTF_BTN_CANCEL = "NTF_POPUP_BTN_PRESSED_SELF_CANCEL";
    static constexpr const char* NTF_BTN_A = "NTF_POPUP_BTN_PRESSED_A";
    static constexpr const char* NTF_BTN_B = "NTF_POPUP_BTN_PRESSED_B";
    static constexpr const char* NTF_BTN_C = "NTF_POPUP_BTN_PRESSED_C";
    static constexpr const char* NTF_BTN_D = "NTF_POPUP_BTN_PRESSED_D";
    static constexpr int RESULT_BTN_A = clPopup::cRESULT_BTN_A;
    static constexpr int RESULT_BTN_B = RESULT_BTN_A + 1;
    static constexpr int RESULT_BTN_C = RESULT_BTN_A + 2;
    static constexpr int RESULT_BTN_D = RESULT_BTN_A + 3;
    static constexpr int RESULT_BTN_SELF_CANCEL = clPopup::cRESULT_SELF_CANCEL;

    enum {
        POPUP_ID_OK_A = 0,
        POPUP_ID_YES_NO_A = 1,
        POPUP_ID_YES_NO_CANCEL_A = 2,
        POPUP_ID_NO_BUTTONS = 3,
        POPUP_ID_OK_PITCH = 4,
        POPUP_ID_NO_BUTTONS_SPINNER = 5,
        POPUP_ID_UNLOCK_CHAR = 6,
        POPUP_ID_EARNED_STARS = 7,
        POPUP_ID_JUST_SPINNER = 8,
        POPUP_ID_SOCIAL_SHARE = 9,
        POPUP_ID_NEWSFEED = 10,
        POPUP_ID_HINT = 11,
        POPUP_ID_MISSION_REWARD = 12,
        POPUP_ID_STATS = 13,
        POPUP_ID_PUSH_NOTIFICATION = 14,
        POPUP_ID_DEBUG_FEATURES = 15,
        POPUP_ID_END_RUN = 16,
        POPUP_ID_OFFLINE_EARNINGS = 17
    };

    // One request for every kind of box: which texts and buttons the popup is given. The
    // setters run in the order caption, message, then per button its text and its notification.
    struct stPopupRequest {
        int typeID = POPUP_ID_OK_A;
        bool withTexts = true; // caption, message and the buttons' texts
        std::string caption, message;
        std::vector<std::string> buttonTexts; // A, B, C, D
        int buttons = 0;                      // buttons A.. wired to their notifications
        bool selfCancel = false;              // the self-cancel control is wired too
        std::string resultNotification;
        bool withShadow = false;
        bool autoDismiss = false;
        float autoDismissTime = 0;
    };

    void Initialize();
    // The id of the new popup, or -1 (the id is used up even then).
    int RequestPopup(const stPopupRequest& r);
    int RequestPopupOK(int typeID, const std::string& caption, const std::string& message,
                       const std::string& btnText, const std::string& resultNotification, bool withShadow);
    int RequestPopupYesNo(int typeID, const std::string& caption, const std::string& message,
                          const std::string& btnAText, const std::string& btnBText,
                          const std::string& resultNotification, bool withShadow);
    int RequestPopupYesNoCancel(int typeID, const std::string& caption, const std::string& message,
                                const std::string& btnAText, const std::string& btnBText,
                                const std::string& btnCText, const std::string& resultNotification);
    int RequestPopupCoinPacks(int typeID, const std::string& resultNotification);
    int RequestPopupNoButtons(int typeID, const std::string& caption, const std::string& message,
                              const std::string& resultNotification, bool autoDismiss,
                              float autoDismissAfterElapsedTime);
    bool RequestDismissPopUp(int theID);
    clPopup* GetPopupInstanceByID(int id) const;
    // Popups are modal: while one stands, nothing behind it takes a touch or a click.
    static bool mIsModalStanding();
    // Escape, a phone's back gesture or a gamepad's B: the newest popup is answered with its back
    // result (clPopup::mBackResult) and closed. False when none stands.
    bool mCloseTop();

    void NTF_POPUP_BTN_PRESSED_A(const clNotification& n);
    void NTF_POPUP_BTN_PRESSED_B(const clNotification& n);
    void NTF_POPUP_BTN_PRESSED_C(const clNotification& n);
    void NTF_POPUP_BTN_PRESSED_D(const clNotification& n);
    void NTF_POPUP_BTN_PRESSED_SELF_CANCEL(const clNotification& n);
    ENG_MESSAGE_TABLE(clPopupManager)

    std::vector<std::string> pPopupDefinitions; // template name per type id
    std::string pShadowPrefab;                  // template path of the popup shadow
    std::vector<eng::Ref<clPopup>> popupList;
    int popupGUID_Generator = 0;

private:
    float GetNewPopupZOrder() const;
    clPopup* InstantiatePopupPrefab(int typeID);
    bool RemovePopupInstance(clPopup* popup);
    void RemovePopupByID(int id);
    void mButtonPressed(const clNotification& n, int result, const char* warning);
    void mAnswer(clPopup& popup, int result);
};
