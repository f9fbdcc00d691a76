/*
 * Shows the promoted game's picture from the save folder and opens its store page. start() loads
 * the picture through mApplyProfilePicture, which decodes a fresh texture, and the placeholder is
 * active just when that fails. The buttons carry notification names; mPopupNewsfeed enters the
 * handler NTF_BTN_GET_NOW in the message table.
 */
#include "news/clPopupNewsfeed.h"

#include <filesystem>

#include "engine/app/platform.h"
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/video/picture_file.h"
#include "news/clNewsManager.h"
#include "news/clNewsTypes.h"
#include "shared/clGameRefs.h"
#include "ui/framework/clMenuTouchComponent.h"
#include "ui/framework/clNotificationCenter.h"
#include "util/clAuxFunctions.h"

namespace {

// The picture as a 16-bit 5-6-5 texture would hold it, without mipmaps; none when there is no
// file or it is not a picture.
std::shared_ptr<eng::Texture> mDecodePhoto() {
    const std::string path = clAuxFunctions::mGetApplicationSavePath() + clPopupNewsfeed::cPHOTO_FILENAME;
    // The error_code overload reports trouble without throwing; a missing file returns quietly,
    // while one that will not decode is logged.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
    eng::Picture f;
    std::string error;
    if (!eng::loadPicture(path, clPopupNewsfeed::cPHOTO_SIZE, f, error)) {
        eng::logLine("WARNING: clPopupNewsfeed::mApplyProfilePicture: " + error);
        return nullptr;
    }
    // Cuts each colour to 5, 6 or 5 bits and copies its top bits into the freed low ones, so 0 and
    // 255 keep their values: red 200 becomes 200 | 6 = 206, green 200 becomes 200 | 3 = 203. Alpha
    // is forced opaque because 5-6-5 has none.
    for (std::size_t i = 0; i < f.rgba.size(); i += 4) {
        f.rgba[i] = static_cast<std::uint8_t>((f.rgba[i] & 0xf8) | (f.rgba[i] >> 5));
        f.rgba[i + 1] = static_cast<std::uint8_t>((f.rgba[i + 1] & 0xfc) | (f.rgba[i + 1] >> 6));
        f.rgba[i + 2] = static_cast<std::uint8_t>((f.rgba[i + 2] & 0xf8) | (f.rgba[i + 2] >> 5));
        f.rgba[i + 3] = 0xff;
    }
    return eng::Texture::create(f.width, f.height, std::move(f.rgba));
}

} // namespace

void clPopupNewsfeed::SetButtonANotification(const std::string& notificationName) {
    mWireButton(buttonA.get(), notificationName);
}

void clPopupNewsfeed::SetButtonBNotification(const std::string& notificationName) {
    mWireButton(buttonB.get(), notificationName);
}

bool clPopupNewsfeed::mApplyProfilePicture(eng::SpriteRenderer& aRenderer) {
    return mApplyProfilePicture(aRenderer.texture);
}

// The target is replaced only after a successful decode, so on false the caller's texture is as it
// was.
bool clPopupNewsfeed::mApplyProfilePicture(std::shared_ptr<eng::Texture>& aTexture) {
    auto t = mDecodePhoto();
    if (!t) return false;
    aTexture = std::move(t);
    return true;
}

void clPopupNewsfeed::NTF_BTN_GET_NOW() {
    clNewsManager* news = clGameRefs::pNewsManager.get();
    if (news && !news->pStoreURL.empty()) eng::Platform::openUrl(news->pStoreURL);
}

void clPopupNewsfeed::start() {
    mCheckParts({bool(newsFeedImage), bool(buttonA), bool(buttonB)});
    const bool shown = newsFeedImage && mApplyProfilePicture(*newsFeedImage.get());
    if (eng::GameObject* p = pPlaceholder.get()) p->setActive(!shown);
}

void clNewsTypes::mPopupNewsfeed() {
    eng::MessageTable::of<clPopupNewsfeed>().add("NTF_BTN_GET_NOW", &clPopupNewsfeed::NTF_BTN_GET_NOW);
}
