/*
 * Default behaviour for menus: going back, the shadow sheet and observer registration by list,
 * handed on to the menu manager, the sheet and the notification center.
 */
#include "ui/framework/clSubMenu.h"

#include "engine/core/context.h"
#include "ui/framework/clFadeShadow.h"
#include "ui/framework/clMenuManager.h"
#include "ui/framework/clNotificationCenter.h"

void clSubMenu::mBack() {
    if (clMenuManager* m = clMenuManager::GetInstance())
        m->RequestMenuIndex(clMenuManager::SUB_IDX_MAIN_MENU);
}

void clSubMenu::AttachShadow() {
    clMenuManager* m = clMenuManager::GetInstance();
    if (!m) return;
    eng::GameObject* obj = eng::instantiate(m->SubMenuShadowPrefab);
    if (!obj) return;
    // Added to the template's own position, so the sheet keeps its x and y and moves 10 along z.
    obj->transform().setLocalPosition(obj->transform().localPosition() + eng::Vec3(0, 0, 10.0f));
    pShadowInstance = eng::Ref<clFadeShadow>(obj->getComponent<clFadeShadow>());
}

void clSubMenu::RemoveShadow() {
    // Does nothing when AttachShadow got no sheet, for want of a manager or a template.
    if (clFadeShadow* s = pShadowInstance.get()) s->RequestfadeOut();
}

void clSubMenu::mObserve(std::span<const char* const> names, bool add) {
    for (const char* n : names) {
        if (add)
            clNotificationCenter::AddObserver(this, n);
        else
            clNotificationCenter::RemoveObserver(this, n);
    }
}
