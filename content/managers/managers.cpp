// The manager singletons the boot loader creates, one template each.
#include "ads/clAdManager.h"
#include "ads/clBannerInset.h"
#include "boot/clGameManager.h"
#include "engine/core/resources.h"
#include "level/clAssetManager.h"
#include "level/clLevelManager.h"
#include "news/clNewsManager.h"
#include "profile/clProfileManager.h"

ENG_TEMPLATE("Managers/AdManager") {
    root.addComponent<clAdManager>();
    root.addComponent<clBannerInset>();
}
ENG_TEMPLATE("Managers/ProfileManager") {
    root.addComponent<clProfileManager>();
}
ENG_TEMPLATE("Managers/NewsManager") {
    root.addComponent<clNewsManager>();
}
ENG_TEMPLATE("Managers/AssetManager") {
    root.addComponent<clAssetManager>();
}
ENG_TEMPLATE("Managers/LevelManager") {
    root.addComponent<clLevelManager>();
}
ENG_TEMPLATE("Managers/GameManager") {
    root.addComponent<clGameManager>();
}
