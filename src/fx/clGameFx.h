#pragma once
// The settings of a haptic "roll" (a series of pulses). This game only stores them: no pulse
// comes from here; single impacts go to clIOSTools::Impact.
#include "engine/core/object.h"

class clGameFx : public eng::Component {
public:
    enum class eHapticRollMode { DISABLED = -1, ENDLESS = 0, TARGET_COUNT = 1 };
    // The strengths, as clIOSTools::ImpactFeedback numbers them.
    enum class eHapticStrength { Light = 0, Midium = 1, Heavy = 2 };

    static clGameFx* instance;

    eHapticRollMode hapticRollMode = eHapticRollMode::DISABLED;
    float hapticRollElapsedTime = 0;
    float hapticRollTargetTime = 0;
    int hapticRollCounter = 0;
    int hapticRollTargetCount = 0;
    bool hapticWithSound = false;
    eHapticStrength hapticRollIntensity = eHapticStrength::Light;
    bool processPositiveDeath = false;
    float positiveDeathElapsedTime = 0;

    clGameFx() { instance = this; }
    ~clGameFx() override;

    static void StartHapticRoll(eHapticRollMode mode, float interval, int theCount,
                                eHapticStrength theIntensity, bool withSound);
    static void StopHapticRoll();
    static void ChangeHapticRollIntensity(eHapticStrength theIntensity);
    static void HapticSingle(eHapticStrength theIntensity) { (void)theIntensity; }
    static void HapticSound(eHapticStrength feedback) { (void)feedback; }
};
