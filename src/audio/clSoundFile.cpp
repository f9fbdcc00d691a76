/*
 * Turns the bytes of the sound settings file into the two switches; bytes after the second are
 * ignored.
 */
#include "audio/clSoundFile.h"

bool clSoundFile::mDecode(std::span<const std::uint8_t> aBytes, clSoundManagerDefs::stCapabilities& aCaps,
                          std::string& aError) {
    // This order is the file's byte order and must match what clSoundManager::mSaveData() writes.
    bool* fields[] = {&aCaps.pMusic.pCanPlay, &aCaps.pSound.pCanPlay};
    for (std::size_t i = 0; i < cFILE_SIZE; ++i) {
        if (i >= aBytes.size()) {
            aError = "unexpected end of the file (" + std::to_string(aBytes.size()) + " of " +
                     std::to_string(cFILE_SIZE) + " bytes)";
            return false;
        }
        *fields[i] = aBytes[i] != 0;
    }
    return true;
}
