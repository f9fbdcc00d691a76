// libFuzzer target: any bytes given as "sound.dat" set the switches they hold and no others.
#include "audio/clSoundFile.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize) {
    clSoundManagerDefs::stCapabilities caps(false, 1.0f);
    std::string error;
    const bool whole = clSoundFile::mDecode({aData, aSize}, caps, error);
    if (whole != (aSize >= clSoundFile::cFILE_SIZE) || (!whole && error.empty())) __builtin_trap();
    if (caps.pMusic.pCanPlay != (aSize > 0 && aData[0] != 0)) __builtin_trap();
    if (caps.pSound.pCanPlay != (aSize > 1 && aData[1] != 0)) __builtin_trap();
    if (caps.pMusic.pVolume != 1.0f || caps.pSound.pVolume != 1.0f) __builtin_trap();
    return 0;
}
