/*
 * Keeps the settings of one haptic roll in a component that static calls reach through a shared
 * pointer. The constructor sets the pointer, and the calls that use it do nothing while it is
 * null.
 */
#include "fx/clGameFx.h"

clGameFx* clGameFx::instance = nullptr;

clGameFx::~clGameFx() {
    // A newer component may have taken the pointer over; the older one must then leave it alone.
    if (instance == this) instance = nullptr;
}

void clGameFx::StartHapticRoll(eHapticRollMode mode, float interval, int theCount,
                               eHapticStrength theIntensity, bool withSound) {
    if (!instance) return;
    instance->hapticRollMode = mode;
    instance->hapticRollTargetTime = interval;
    instance->hapticRollTargetCount = theCount;
    instance->hapticRollIntensity = theIntensity;
    instance->hapticWithSound = withSound;
    instance->hapticRollElapsedTime = 0;
    instance->hapticRollCounter = 0;
}

void clGameFx::StopHapticRoll() {
    if (instance) instance->hapticRollMode = eHapticRollMode::DISABLED;
}

void clGameFx::ChangeHapticRollIntensity(eHapticStrength theIntensity) {
    if (instance) instance->hapticRollIntensity = theIntensity;
}
