// The manager singletons the boot loader creates, one template each.
#include "ads/clAdManager.h"
#include "ads/clBannerInset.h"
#include "boot/clGameManager.h"
#include "content/clContent.h"
#include "engine/core/resources.h"
#include "level/clAssetManager.h"
#include "level/clLevelManager.h"
#include "news/clNewsManager.h"
#include "profile/clProfileManager.h"

// Pairs a fixed template name with a function that dresses a bare root object in one manager's
// components. Registration hands over function pointers only, so no component is added at that
// moment. The functions share no state and set no fields or references.
static void mBuildAdManager(eng::GameObject& root) {
    root.addComponent<clAdManager>();
    root.addComponent<clBannerInset>();
}
static void mBuildProfileManager(eng::GameObject& root) {
    root.addComponent<clProfileManager>();
}
static void mBuildNewsManager(eng::GameObject& root) {
    root.addComponent<clNewsManager>();
}
static void mBuildAssetManager(eng::GameObject& root) {
    root.addComponent<clAssetManager>();
}
static void mBuildLevelManager(eng::GameObject& root) {
    root.addComponent<clLevelManager>();
}
static void mBuildGameManager(eng::GameObject& root) {
    root.addComponent<clGameManager>();
}

// The name strings are the only link between a template and the code that asks for it. The
// compiler can't catch a mismatch, so rename both sides together.
void clContent::mManagers() {
    eng::Resources::registerTemplate("Managers/AdManager", &mBuildAdManager);
    eng::Resources::registerTemplate("Managers/ProfileManager", &mBuildProfileManager);
    eng::Resources::registerTemplate("Managers/NewsManager", &mBuildNewsManager);
    eng::Resources::registerTemplate("Managers/AssetManager", &mBuildAssetManager);
    eng::Resources::registerTemplate("Managers/LevelManager", &mBuildLevelManager);
    eng::Resources::registerTemplate("Managers/GameManager", &mBuildGameManager);
}
