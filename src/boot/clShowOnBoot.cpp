/*
 * Polls the game manager and the menu manager each frame, and once both report the main menu at
 * rest, makes its single attempt to open pName.
 */
#include "boot/clShowOnBoot.h"

#include "boot/clGameManager.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "shared/clGameRefs.h"
#include "ui/framework/clMenuManager.h"
#include "ui/screens/clShowTable.h"

void clShowOnBoot::update() {
    const clGameManager* gm = clGameRefs::pGameManager.get();
    const clMenuManager* m = clMenuManager::GetInstance();
    if (!gm || !m || gm->pPrgCtrl != clGameManager::enPrgCtrl::MainMenu ||
        gm->pMainMenu != clGameManager::enMenuCtrl::Idle || !m->IsMenuIdle() ||
        m->activeSubMenuIndex != clMenuManager::SUB_IDX_MAIN_MENU)
        return;
    // An unknown name is logged and not tried again.
    if (!clShowTable::mOpen(pName)) eng::logLine("ERROR: nothing to show by the name " + pName);
    eng::destroy(&gameObject());
}
