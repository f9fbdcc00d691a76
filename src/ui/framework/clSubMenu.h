#pragma once
#include <span>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/object.h"

class clFadeShadow;

// Base of every full-screen menu. The menu manager creates it from its template, then calls
// SpringInComponents and RegisterObservers; on leaving, SpringOutComponents (possibly twice)
// and UnRegisterObservers, which removes exactly the names RegisterObservers added.
class clSubMenu : public eng::Component {
public:
    virtual void SpringInComponents() {}
    virtual void SpringOutComponents() {}
    virtual void RegisterObservers() {}
    virtual void UnRegisterObservers() {}
    // Escape, a phone's back gesture or a gamepad's B: what the screen's own back button does;
    // a screen without one goes to the main menu.
    virtual void mBack();

    // A darkening sheet behind the menu, from the menu manager's shadow template.
    void AttachShadow();
    void RemoveShadow();

    // Adds (or removes) this menu as observer of `names`, in their order.
    void mObserve(std::span<const char* const> names, bool add);

    std::string pMenuName;
    eng::Ref<clFadeShadow> pShadowInstance;
};
