#pragma once
// The news popup: a picture of the promoted game and two buttons. The game defines it and its
// popup type but never asks for it.
#include <memory>

#include "engine/core/handle.h"
#include "engine/core/messages.h"
#include "ui/framework/clPopup.h"

namespace eng {
class SpriteRenderer;
class Texture;
} // namespace eng
class clMenuTouchComponent;

class clPopupNewsfeed : public clPopup {
public:
    static constexpr int cPHOTO_SIZE = 512;
    static constexpr const char* cPHOTO_FILENAME = "newsfeed.jpg";

    void SetCaption(const std::string&) override {}
    void SetMessage(const std::string&) override {}
    void SetButtonAText(const std::string&) override {}
    void SetButtonBText(const std::string&) override {}
    void SetButtonANotification(const std::string& notificationName) override;
    void SetButtonBNotification(const std::string& notificationName) override;

    // The picture in the save folder, if there is one, on the sprite (a texture of its own) or
    // into the given texture; false when there is none to show.
    static bool mApplyProfilePicture(eng::SpriteRenderer& aRenderer);
    static bool mApplyProfilePicture(std::shared_ptr<eng::Texture>& aTexture);
    void NTF_BTN_GET_NOW();

    void start() override;
    ENG_MESSAGE_TABLE(clPopupNewsfeed)

    eng::Ref<eng::SpriteRenderer> newsFeedImage;
    // Stands in the picture's place, saying what is missing, until a picture is shown.
    eng::Ref<eng::GameObject> pPlaceholder;
    eng::Ref<clMenuTouchComponent> buttonA;
    eng::Ref<clMenuTouchComponent> buttonB;
};
