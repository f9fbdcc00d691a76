// libFuzzer target: any text as "gamecontrollerdb.txt" is taken line by line by SDL or refused
// with a reason; nothing is read past its end.
#include "engine/app/gamepad_mappings.h"

#include <SDL2/SDL.h>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize) {
    // SDL keeps every mapping it was given: start it afresh now and then, so the list stays short.
    static int runs = 0;
    if (runs++ % 1000 == 0) {
        if (runs > 1) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        setenv("SDL_JOYSTICK_DISABLE_UDEV", "1", 1);
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) __builtin_trap();
    }
    std::string error;
    const int added = eng::addGamepadMappings(aData, aSize, error);
    if (added < 0 && error.empty()) __builtin_trap();
    (void)SDL_GameControllerNumMappings();
    return 0;
}
