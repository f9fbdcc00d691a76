// The developer's console: its pages are drawn by the immediate-mode GUI; the template holds
// the moving pivot the console slides with and the back button below it.
#include "content/clContent.h"
#include "content/menus/clMenuParts.h"
#include "engine/core/resources.h"
#include "ui/framework/clMenuPositionComponent.h"
#include "ui/framework/clNotificationCenter.h"
#include "ui/screens/clSubDebugConsole.h"

static void mBuildSubDebugConsole(eng::GameObject& root) {
    using B = clUiBuild;
    using P = clMenuParts;
    auto* menu = root.addComponent<clSubDebugConsole>();
    menu->pMenuName = "DebugConsole";
    auto& pivot = B::mPivot(root, "MainPivot", {0, 0, 0}, {0, 11, 0});
    P::mLabelButton(pivot.gameObject(), "BackButton", {0, -4.05f, 0}, {3.2f, 1.1f}, P::cGREEN_TOP,
                    P::cGREEN_BOTTOM, "BACK", 0.6f, cNTF_BTN_BACK);
    menu->pMainPivot = P::mRef(pivot);
}

void clContent::mSubDebugConsole() {
    eng::Resources::registerTemplate("Menus/SubMenus/SubDebugConsole", &mBuildSubDebugConsole);
}
