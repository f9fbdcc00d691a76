#pragma once
// Extra gamepad mappings in SDL's text format ("gamecontrollerdb.txt" beside the settings).
#include <cstddef>
#include <cstdint>
#include <string>

namespace eng {

// The community's whole database is a few hundred KB; anything far larger is not a mapping file.
inline constexpr std::size_t kMaxGamepadMappingBytes = 4u << 20;

// Hands the mappings in `text` to SDL (its game controller part must be running); the number
// taken, or -1 with `error` saying why.
int addGamepadMappings(const std::uint8_t* text, std::size_t size, std::string& error);
// Reads `path` as a regular file of a sensible size (never a pipe or a device that could hold
// the start-up) and adds its mappings; -1 with `error` saying why.
int loadGamepadMappings(const std::string& path, std::string& error);

} // namespace eng
