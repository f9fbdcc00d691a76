#pragma once
// The player's two audio switches and the volumes that go with them; only the switches are
// kept in the settings file.

class clSoundManagerDefs {
public:
    static constexpr const char* cSOUND_DATA_FILENAME = "sound.dat";

    struct stDataInfo {
        bool pCanPlay = false;
        float pVolume = 1.0f; // 0..1
        stDataInfo() = default;
        stDataInfo(bool aCanPlay, float aVolume) : pCanPlay(aCanPlay), pVolume(aVolume) {}
    };

    struct stCapabilities {
        stDataInfo pMusic;
        stDataInfo pSound;
        stCapabilities() = default;
        stCapabilities(bool aCanPlay, float aVolume) : pMusic(aCanPlay, aVolume), pSound(aCanPlay, aVolume) {}
    };
};
