#pragma once
// The consent form as the player sees it: a yes/no box of the popup manager with accept and
// decline; the answer goes back to the consent service, and this helper object goes.
#include <functional>

#include "engine/core/messages.h"
#include "engine/core/object.h"

struct clNotification;

class clConsentDialog : public eng::Component {
public:
    ENG_MESSAGE_TABLE(clConsentDialog)
    static constexpr const char* cCAPTION = "Your privacy";
    static constexpr const char* cMESSAGE = "We use data to show\nads that suit you.\nIs that all right?";
    static constexpr const char* cACCEPT = "Accept";
    static constexpr const char* cDECLINE = "Decline";

    // Opens the box; false when there is no popup manager to open it.
    static bool mPresent(std::function<void(bool)> aAnswer);

    void NTF_CONSENT_ANSWER(const clNotification& aNotification);

private:
    std::function<void(bool)> pAnswer;
    int pPopupID = -1;
};
