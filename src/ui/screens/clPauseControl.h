#pragma once
// Pausing the game: Escape, a gamepad's Start, the window losing focus or a phone going to the
// background stop the clock (time scale 0), pause the sounds and show a "Paused" box with a
// Resume button; Escape, Start or the button carry on. While paused and settled the window
// sleeps until something happens instead of drawing frames at full rate.
#include "engine/core/messages.h"
#include "engine/core/object.h"

struct clNotification;

class clPauseControl : public eng::Component {
public:
    // Frames the box is given to spring into place before the window may sleep.
    static constexpr int cSETTLE_FRAMES = 45;

    bool pPaused = false;
    int pPopupID = -1;
    int pFrames = 0;        // frames since the pause began
    float pTimeScale = 1;   // the time scale to go back to

    void start() override;
    void update() override;

    void mPause();
    void mResume();
    void NTF_GAME_RESUME(const clNotification& aNotification);
    ENG_MESSAGE_TABLE(clPauseControl)
};
