/*
 * Passes the call on to mSoundManager, whose body stands in clSoundManager.cpp.
 */
#include "audio/clAudioTypes.h"

void clAudioTypes::mRegister() {
    mSoundManager();
}
