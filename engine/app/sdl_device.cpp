/*
 * Connects the engine's haptics to SDL game controllers. Installing hands the haptics a backend
 * that looks for a pad only when a rumble is requested, and removing it must come before SDL shuts
 * down, because the destructor still calls SDL.
 */
#include "engine/app/sdl_device.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <memory>

#include "engine/device/haptics.h"

namespace eng {
namespace {

// Rumbles the first connected game controller, opened when the first impact comes.
class ControllerRumble : public HapticsBackend {
public:
    ControllerRumble() { up_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0; }
    ~ControllerRumble() override {
        if (pad_) SDL_GameControllerClose(pad_);
        // Balances the constructor's successful init; SDL counts these per subsystem, so other
        // users keep theirs.
        if (up_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    void rumble(float strength, int milliseconds) override {
        if (!up_) return;
        // An unplugged pad is closed first, so that the search below can pick another.
        if (pad_ && !SDL_GameControllerGetAttached(pad_)) {
            SDL_GameControllerClose(pad_);
            pad_ = nullptr;
        }
        for (int i = 0; !pad_ && i < SDL_NumJoysticks(); ++i)
            if (SDL_IsGameController(i)) pad_ = SDL_GameControllerOpen(i);
        if (!pad_) return;
        // Clamped before scaling to fit 16 bits: 0.5 gives 32767, and 2.0 gives 65535.
        const auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF);
        SDL_GameControllerRumble(pad_, level, level, static_cast<Uint32>(milliseconds));
    }

private:
    bool up_ = false;
    SDL_GameController* pad_ = nullptr;
};

} // namespace

void installSdlDevice() {
    haptics().setBackend(std::make_unique<ControllerRumble>());
}

void removeSdlDevice() {
    haptics().setBackend(nullptr);
}

} // namespace eng
