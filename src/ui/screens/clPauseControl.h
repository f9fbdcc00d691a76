#pragma once
// Escape and its kin. In a run, Escape, a gamepad's Start, a phone's back gesture, the window
// losing focus or a phone going to the background stop the clock (time scale 0), pause the
// sounds and show a "Paused" box with a Resume button; Escape, Start, back, B or the button carry
// on. While paused and settled the window sleeps until something happens instead of drawing
// frames at full rate. Outside a run there is nothing to pause: Escape, back and B close the
// newest popup, or else do what the screen's back button does (nothing on the main menu).
#include "engine/core/messages.h"
#include "engine/core/object.h"

struct clNotification;

class clPauseControl : public eng::Component {
public:
    // Frames the box is given to spring into place before the window may sleep.
    static constexpr int cSETTLE_FRAMES = 45;

    bool pPaused = false;
    int pPopupID = -1;
    int pFrames = 0;          // frames since the pause began
    float pTimeScale = 1;     // the time scale to go back to
    bool pSoundsHeld = false; // a menu's sounds wait for the window to come back

    void start() override;
    void update() override;

    // A run is on: the race, or anything between clearing the menus and bringing them back.
    static bool mInRun();
    void mPause();
    void mResume();
    void NTF_GAME_RESUME(const clNotification& aNotification);
    ENG_MESSAGE_TABLE(clPauseControl)
};
