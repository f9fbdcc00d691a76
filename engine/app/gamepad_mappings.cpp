/*
 * Passes gamepad mappings to SDL, from memory or from a file that is first read whole. Both ways
 * give back SDL's count, or -1 with the reason in `error`.
 */
#include "engine/app/gamepad_mappings.h"

#include <SDL2/SDL.h>
#include <vector>

#include "engine/core/files.h"

namespace eng {

int addGamepadMappings(const std::uint8_t* text, std::size_t size, std::string& error) {
    if (size > kMaxGamepadMappingBytes) {
        error = std::to_string(size) + " bytes, more than a mapping file holds";
        return -1;
    }
    // The size check above keeps this cast within int. The 1 below leaves closing `rw` to SDL.
    SDL_RWops* rw = SDL_RWFromConstMem(text, static_cast<int>(size));
    const int added = rw ? SDL_GameControllerAddMappingsFromRW(rw, 1) : -1;
    if (added < 0) error = SDL_GetError();
    return added;
}

int loadGamepadMappings(const std::string& path, std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!readFileLimited(path, kMaxGamepadMappingBytes, bytes, error)) return -1;
    const int added = addGamepadMappings(bytes.data(), bytes.size(), error);
    if (added < 0) error = path + ": " + error;
    return added;
}

} // namespace eng
