// "sounds build -o DIR": synthesises the game's music (16-bit stereo WAV) and sound effects
// (16-bit mono WAV: the mixer places them), DIR/Musics/<name>.wav and DIR/Sounds/<name>.wav.
// The file names start with the clip's index, so the folders load in the order of the game's
// music and sound constants. Everything is computed from fixed notes and a fixed noise seed:
// every build is identical.
//
// The clips carry the game's mix: each is brought to a set loudness rather than to a peak, the
// music a little above the effects' loudest moments, and every peak well under full scale, so
// that a fanfare over the music rises by a few dB and their sum leaves the limiter little to do.
#include "tools/sounds_cmd.h"

#include "engine/core/files.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

namespace {

// Synthesises a fixed set of clips and writes them as WAV files. Each effect function makes a
// clTrack of fixed length, mixes tones and filtered noise into it and calls mFinish last to get
// scaled 16-bit samples; the two tunes do the same through mSong and mDrums on a track that wraps.
// Tables pair file names with these functions, and mBuild walks them, passing each result through
// mWavBytes to mWriteClip. addSoundsCommands connects mBuild to the command line and stores its
// exit status.
constexpr int cRATE = 22050;
constexpr double cTAU = 2.0 * std::numbers::pi;

// Loudness is the root mean square over a window of cLOUDNESS_WINDOW seconds, as a fraction of
// full scale: the music's over the whole loop, an effect's over its loudest window.
constexpr double cLOUDNESS_WINDOW = 0.4;
constexpr double cMUSIC_LOUDNESS = 0.089;  // -21 dBFS
constexpr double cEFFECT_LOUDNESS = 0.079; // -22 dBFS
constexpr double cPEAK = 0.5;              // -6 dBFS: the headroom every clip leaves

// ---- building blocks --------------------------------------------------------------------

enum class enWave { Sine, Triangle, Square, Saw };

double mWave(enWave aWave, double aPhase) {
    double p = aPhase - std::floor(aPhase);
    switch (aWave) {
    case enWave::Sine:
        return std::sin(cTAU * p);
    case enWave::Triangle:
        return 4.0 * std::fabs(p - 0.5) - 1.0;
    // A few odd harmonics only: round and free of the fizz of a hard edge.
    case enWave::Square:
        return (std::sin(cTAU * p) + std::sin(3 * cTAU * p) / 3 + std::sin(5 * cTAU * p) / 5) * 0.8;
    case enWave::Saw:
        return (std::sin(cTAU * p) - std::sin(2 * cTAU * p) / 2 + std::sin(3 * cTAU * p) / 3 -
                std::sin(4 * cTAU * p) / 4) *
               0.6;
    }
    return 0;
}

double mMidi(double aNote) {
    return 440.0 * std::pow(2.0, (aNote - 69.0) / 12.0);
}

// The same noise on every machine.
class clNoise {
public:
    // A zero state would stay zero through the shifts and xors below, so seed 0 is replaced by 1.
    explicit clNoise(std::uint32_t aSeed) : pState(aSeed ? aSeed : 1) {}
    // A xorshift step. The state cannot become 0, so after dividing by 2^31 and subtracting 1 the
    // result lies strictly between -1 and 1. Changing the shifts or their order changes all the
    // noise.
    double mNext() {
        pState ^= pState << 13;
        pState ^= pState >> 17;
        pState ^= pState << 5;
        return static_cast<double>(pState) / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t pState;
};

struct stTone {
    double pFrequency = 440;
    double pGlideTo = 0; // frequency at the end; 0 keeps it
    enWave pWave = enWave::Sine;
    double pAmp = 0.5;
    double pAttack = 0.005;
    double pDecay = 0.2; // time constant of the exponential fall after the attack
    double pVibrato = 0; // semitones
    double pVibratoRate = 6;
};

// A finished clip: 16-bit samples, interleaved by channel.
struct stPcm {
    std::vector<std::int16_t> pSamples;
    int pChannels = 1;
};

// A clip being written, mono or stereo; with pWrap, sound past the end comes round to the start
// so that the clip loops without a seam.
class clTrack {
public:
    clTrack(double aSeconds, bool aWrap = false, int aChannels = 1)
        : pFrames(std::lround(aSeconds * cRATE)), pChannels(aChannels),
          pSamples(static_cast<std::size_t>(pFrames * aChannels), 0.0), pWrap(aWrap) {}

    int mChannels() const { return pChannels; }

    // aPan places a sound of a stereo track, -1 left to 1 right, at the same loudness anywhere.
    void mAdd(long aIndex, double aValue, double aPan = 0) {
        if (pWrap) aIndex = ((aIndex % pFrames) + pFrames) % pFrames;
        if (aIndex < 0 || aIndex >= pFrames) return;
        const auto at = static_cast<std::size_t>(aIndex * pChannels);
        if (pChannels == 1) {
            pSamples[at] += aValue;
            return;
        }
        const double angle = (std::clamp(aPan, -1.0, 1.0) + 1.0) * std::numbers::pi / 4.0;
        pSamples[at] += aValue * std::cos(angle) * std::numbers::sqrt2;
        pSamples[at + 1] += aValue * std::sin(angle) * std::numbers::sqrt2;
    }

    // A note from aStart lasting aLength seconds (plus a short release).
    void mTone(double aStart, double aLength, const stTone& t, double aPan = 0) {
        const double release = 0.03;
        const long first = std::lround(aStart * cRATE);
        const long count = std::lround((aLength + release) * cRATE);
        double phase = 0;
        for (long i = 0; i < count; ++i) {
            const double time = static_cast<double>(i) / cRATE;
            const double k = std::min(1.0, time / (aLength + release));
            double f = t.pGlideTo > 0 ? t.pFrequency * std::pow(t.pGlideTo / t.pFrequency, k) : t.pFrequency;
            if (t.pVibrato > 0)
                f *= std::pow(2.0, t.pVibrato / 12.0 * std::sin(cTAU * t.pVibratoRate * time));
            phase += f / cRATE;
            double env = time < t.pAttack ? time / t.pAttack : std::exp(-(time - t.pAttack) / t.pDecay);
            if (time > aLength) env *= std::max(0.0, 1.0 - (time - aLength) / release);
            mAdd(first + i, t.pAmp * env * mWave(t.pWave, phase), aPan);
        }
    }

    // Filtered noise: aLow and aHigh are the one-pole cut-off frequencies at the start, they
    // move to aLowEnd/aHighEnd by the end (a band that sweeps gives a whoosh).
    void mNoise(double aStart, double aLength, double aAmp, double aAttack, double aDecay, double aLow,
                double aHigh, std::uint32_t aSeed, double aLowEnd = 0, double aHighEnd = 0, double aPan = 0) {
        clNoise noise(aSeed);
        const long first = std::lround(aStart * cRATE);
        const long count = std::lround(aLength * cRATE);
        double lp = 0, hp = 0;
        for (long i = 0; i < count; ++i) {
            const double time = static_cast<double>(i) / cRATE;
            const double k = time / aLength;
            const double high = aHighEnd > 0 ? aHigh + (aHighEnd - aHigh) * k : aHigh;
            const double low = aLowEnd > 0 ? aLow + (aLowEnd - aLow) * k : aLow;
            const double a = 1.0 - std::exp(-cTAU * high / cRATE);
            const double b = 1.0 - std::exp(-cTAU * low / cRATE);
            lp += a * (noise.mNext() - lp);
            hp += b * (lp - hp);
            double env = time < aAttack ? time / aAttack : std::exp(-(time - aAttack) / aDecay);
            env *= std::min(1.0, (aLength - time) / 0.01); // no click at the end
            mAdd(first + i, aAmp * env * (lp - hp), aPan);
        }
    }

    // Scaled to aLoudness (the whole clip's with aWhole, else its loudest window's), or less
    // where that would take a peak past cPEAK.
    stPcm mFinish(double aLoudness = cEFFECT_LOUDNESS, bool aWhole = false) const {
        double peak = 0;
        for (double s : pSamples)
            peak = std::max(peak, std::fabs(s));
        const double loudness = aWhole ? mRms(0, pFrames) : mLoudest();
        double gain = loudness > 0 ? aLoudness / loudness : 0;
        if (peak * gain > cPEAK) gain = cPEAK / peak;
        std::vector<std::int16_t> out(pSamples.size());
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] =
                static_cast<std::int16_t>(std::lround(std::clamp(pSamples[i] * gain, -1.0, 1.0) * 32767.0));
        return {out, pChannels};
    }

private:
    // Over frames [aFirst, aFirst + aCount), every channel.
    double mRms(long aFirst, long aCount) const {
        double sum = 0;
        const auto from = static_cast<std::size_t>(aFirst * pChannels),
                   to = static_cast<std::size_t>((aFirst + aCount) * pChannels);
        for (std::size_t i = from; i < to; ++i)
            sum += pSamples[i] * pSamples[i];
        return aCount > 0 ? std::sqrt(sum / static_cast<double>(to - from)) : 0;
    }
    double mLoudest() const {
        const long window = std::min(pFrames, std::lround(cLOUDNESS_WINDOW * cRATE));
        double loudest = 0;
        for (long at = 0; at + window <= pFrames; at += window / 8 + 1)
            loudest = std::max(loudest, mRms(at, window));
        return loudest;
    }

    long pFrames;
    int pChannels;
    std::vector<double> pSamples;
    bool pWrap;
};

// Everything not passed keeps stTone's defaults: no glide, no vibrato and a 5 millisecond attack.
stTone mNote(double aFrequency, enWave aWave, double aAmp, double aDecay) {
    stTone t;
    t.pFrequency = aFrequency;
    t.pWave = aWave;
    t.pAmp = aAmp;
    t.pDecay = aDecay;
    return t;
}

stTone mSweep(double aFrom, double aTo, enWave aWave, double aAmp, double aDecay) {
    stTone t = mNote(aFrom, aWave, aAmp, aDecay);
    t.pGlideTo = aTo;
    return t;
}

// ---- sound effects ----------------------------------------------------------------------

stPcm mClickTap() {
    clTrack t(0.08);
    t.mTone(0, 0.04, mNote(1760, enWave::Sine, 0.6, 0.012));
    t.mTone(0, 0.03, mNote(2640, enWave::Sine, 0.2, 0.008));
    t.mNoise(0, 0.01, 0.3, 0.001, 0.003, 2000, 8000, 11);
    return t.mFinish();
}

stPcm mJumpMotion() {
    clTrack t(0.3);
    t.mTone(0, 0.25, mSweep(330, 990, enWave::Triangle, 0.6, 0.12));
    t.mNoise(0, 0.2, 0.25, 0.02, 0.08, 400, 3000, 21, 0, 6000);
    return t.mFinish();
}

stPcm mHit() {
    clTrack t(0.4);
    t.mTone(0, 0.3, mSweep(140, 45, enWave::Sine, 0.9, 0.1));
    t.mNoise(0, 0.25, 0.7, 0.001, 0.05, 80, 2500, 31);
    t.mTone(0, 0.06, mNote(220, enWave::Square, 0.25, 0.02));
    return t.mFinish();
}

stPcm mMoney() {
    clTrack t(0.45);
    t.mTone(0, 0.07, mNote(mMidi(83), enWave::Square, 0.4, 0.2));     // B5
    t.mTone(0.07, 0.33, mNote(mMidi(88), enWave::Square, 0.4, 0.12)); // E6
    t.mTone(0.07, 0.33, mNote(mMidi(100), enWave::Sine, 0.1, 0.08));
    return t.mFinish();
}

stPcm mPistol() {
    clTrack t(0.4);
    t.mNoise(0, 0.35, 1.0, 0.0005, 0.045, 200, 6000, 41, 0, 1500);
    t.mTone(0, 0.12, mSweep(180, 60, enWave::Sine, 0.8, 0.04));
    return t.mFinish();
}

void mSplash(clTrack& t, double aStart, double aAmp, std::uint32_t aSeed) {
    t.mNoise(aStart, 0.55, aAmp, 0.01, 0.14, 300, 5000, aSeed, 150, 1800);
    clNoise drops(aSeed * 7);
    for (int i = 0; i < 7; ++i) { // droplets falling back
        double at = aStart + 0.08 + 0.06 * i + 0.02 * drops.mNext();
        t.mTone(
            at, 0.05,
            mSweep(900 + 500 * drops.mNext(), 1600 + 300 * drops.mNext(), enWave::Sine, aAmp * 0.2, 0.02));
    }
}

stPcm mMoneySplash() {
    clTrack t(0.75);
    t.mTone(0, 0.06, mNote(mMidi(83), enWave::Square, 0.35, 0.2));
    t.mTone(0.06, 0.25, mNote(mMidi(88), enWave::Square, 0.35, 0.1));
    mSplash(t, 0.1, 0.6, 51);
    return t.mFinish();
}

stPcm mPoint() {
    clTrack t(0.6);
    for (auto [note, amp] : {std::pair{84.0, 0.5}, {96.0, 0.15}, {103.0, 0.06}})
        t.mTone(0, 0.55, mNote(mMidi(note), enWave::Sine, amp, 0.18));
    return t.mFinish();
}

stPcm mPassing() {
    clTrack t(0.7);
    t.mNoise(0, 0.7, 0.9, 0.3, 0.15, 200, 500, 71, 600, 4000);
    t.mTone(0, 0.6, mSweep(220, 160, enWave::Saw, 0.08, 0.3));
    return t.mFinish();
}

stPcm mBounce() {
    clTrack t(0.45);
    stTone boing = mSweep(180, 520, enWave::Triangle, 0.6, 0.15);
    boing.pVibrato = 1.5;
    boing.pVibratoRate = 18;
    t.mTone(0, 0.4, boing);
    t.mTone(0, 0.05, mSweep(120, 60, enWave::Sine, 0.5, 0.03));
    return t.mFinish();
}

stPcm mMissionCompleted() {
    clTrack t(1.1);
    const double notes[] = {72, 76, 79, 84}; // C E G C
    for (int i = 0; i < 4; ++i) {
        double len = i == 3 ? 0.6 : 0.12;
        t.mTone(0.11 * i, len, mNote(mMidi(notes[i]), enWave::Triangle, 0.5, i == 3 ? 0.35 : 0.15));
        t.mTone(0.11 * i, len, mNote(mMidi(notes[i] + 12), enWave::Sine, 0.12, 0.1));
    }
    t.mTone(0.33, 0.6, mNote(mMidi(64), enWave::Triangle, 0.25, 0.4));
    t.mTone(0.33, 0.6, mNote(mMidi(67), enWave::Triangle, 0.25, 0.4));
    return t.mFinish();
}

stPcm mUnlockPlayer() {
    clTrack t(1.0);
    const double notes[] = {79, 83, 86, 91, 95, 98}; // G major, climbing
    for (int i = 0; i < 6; ++i)
        t.mTone(0.06 * i, 0.3, mNote(mMidi(notes[i]), enWave::Sine, 0.4, 0.12));
    clNoise sparkle(101);
    for (int i = 0; i < 10; ++i)
        t.mTone(0.35 + 0.05 * i, 0.12,
                mNote(mMidi(96 + std::floor(6 * (sparkle.mNext() + 1))), enWave::Sine, 0.15, 0.05));
    t.mTone(0.36, 0.5, mNote(mMidi(67), enWave::Triangle, 0.35, 0.3));
    return t.mFinish();
}

stPcm mHandTouch() {
    clTrack t(0.18);
    t.mTone(0, 0.12, mNote(660, enWave::Triangle, 0.5, 0.04));
    t.mTone(0, 0.08, mNote(990, enWave::Sine, 0.2, 0.03));
    t.mNoise(0, 0.03, 0.2, 0.001, 0.008, 500, 4000, 111);
    return t.mFinish();
}

stPcm mWin() {
    clTrack t(2.0);
    struct {
        double at, len, note;
    } fanfare[] = {{0, 0.14, 67},   {0.15, 0.14, 72}, {0.3, 0.14, 76},
                   {0.45, 0.3, 79}, {0.8, 0.14, 76},  {0.95, 0.9, 84}};
    for (auto& n : fanfare) {
        t.mTone(n.at, n.len, mNote(mMidi(n.note), enWave::Square, 0.35, n.len > 0.5 ? 0.6 : 0.2));
        t.mTone(n.at, n.len, mNote(mMidi(n.note - 12), enWave::Triangle, 0.2, 0.3));
    }
    for (double note : {60.0, 64.0, 67.0})
        t.mTone(0.95, 0.9, mNote(mMidi(note), enWave::Triangle, 0.22, 0.7));
    t.mNoise(0.95, 0.8, 0.15, 0.005, 0.3, 3000, 9000, 121); // cymbal
    return t.mFinish();
}

stPcm mRubyExplode() {
    clTrack t(0.9);
    t.mNoise(0, 0.5, 0.8, 0.001, 0.09, 300, 7000, 131);
    t.mTone(0, 0.2, mSweep(200, 50, enWave::Sine, 0.7, 0.07));
    clNoise shards(137);
    for (int i = 0; i < 9; ++i) {
        double f = mMidi(88 + std::floor(8 * (shards.mNext() + 1)));
        t.mTone(0.03 + 0.05 * i, 0.25, mSweep(f, f * 0.8, enWave::Sine, 0.18, 0.08));
    }
    return t.mFinish();
}

stPcm mCatchTurbo() {
    clTrack t(0.6);
    stTone rise = mSweep(220, 1320, enWave::Saw, 0.4, 0.3);
    rise.pVibrato = 0.4;
    rise.pVibratoRate = 30;
    t.mTone(0, 0.5, rise);
    t.mTone(0.38, 0.18, mNote(mMidi(88), enWave::Square, 0.3, 0.08));
    return t.mFinish();
}

stPcm mJumpTurbo() {
    clTrack t(0.8);
    t.mNoise(0, 0.75, 0.8, 0.05, 0.2, 300, 800, 151, 1000, 6000);
    t.mTone(0, 0.6, mSweep(160, 900, enWave::Triangle, 0.5, 0.25));
    t.mTone(0.05, 0.55, mSweep(240, 1350, enWave::Sine, 0.2, 0.25));
    return t.mFinish();
}

stPcm mNewJump() {
    clTrack t(0.4);
    t.mTone(0, 0.08, mNote(mMidi(79), enWave::Triangle, 0.5, 0.08));
    t.mTone(0.08, 0.28, mNote(mMidi(86), enWave::Triangle, 0.5, 0.12));
    t.mTone(0.08, 0.28, mNote(mMidi(98), enWave::Sine, 0.12, 0.08));
    return t.mFinish();
}

// ---- music ------------------------------------------------------------------------------

struct stBeatNote {
    // Start and length are in beats and the note is a MIDI number; mSong multiplies by the beat's
    // duration.
    double pBeat, pLength, pNote;
};

// The kick in the middle, the snare a little left, the hats to the right.
void mDrums(clTrack& t, double aBeat, int aBeats, bool aDriving) {
    for (int b = 0; b < aBeats; ++b) {
        const double at = b * aBeat;
        if (aDriving || b % 2 == 0)
            t.mTone(at, 0.12, mSweep(120, 45, enWave::Sine, aDriving ? 0.55 : 0.35, 0.05));
        if (aDriving && b % 2 == 1)
            t.mNoise(at, 0.18, 0.35, 0.001, 0.05, 600, 5000, 200 + static_cast<std::uint32_t>(b), 0, 0, -0.2);
        t.mNoise(at + aBeat / 2, 0.05, aDriving ? 0.14 : 0.08, 0.001, 0.012, 5000, 10000,
                 300 + static_cast<std::uint32_t>(b), 0, 0, 0.5);
        if (aDriving)
            t.mNoise(at, 0.04, 0.08, 0.001, 0.01, 6000, 10000, 400 + static_cast<std::uint32_t>(b), 0, 0,
                     0.35);
    }
}

// Chords (root notes, triads of a major or minor third), bass and a melody over them. The bass
// sits in the middle, the chord's notes are spread across, the lead is left of the middle and
// its octave and a late echo answer from the right.
void mSong(clTrack& t, double aBeat, const std::vector<std::pair<double, bool>>& aChords, int aBeatsPerChord,
           const std::vector<stBeatNote>& aMelody, enWave aLead, bool aDriving) {
    for (std::size_t c = 0; c < aChords.size(); ++c) {
        const auto [root, minor] = aChords[c];
        const double start = static_cast<double>(c) * aBeatsPerChord * aBeat;
        for (int step = 0; step < aBeatsPerChord * 2; ++step) { // bass in eighths, or on the beat
            if (!aDriving && step % 2 == 1) continue;
            double note = root - 24 + ((step % 4 == 3) ? 7 : 0);
            t.mTone(start + step * aBeat / 2, aBeat * (aDriving ? 0.4 : 0.8),
                    mNote(mMidi(note), enWave::Triangle, 0.45, aDriving ? 0.12 : 0.3));
        }
        const double intervals[] = {0.0, minor ? 3.0 : 4.0, 7.0};
        const double spread[] = {-0.6, 0.0, 0.6};
        for (int k = 0; k < 3; ++k) // soft chord pad, struck twice a chord
            for (int hit = 0; hit < 2; ++hit)
                t.mTone(start + hit * aBeatsPerChord * aBeat / 2, aBeatsPerChord * aBeat / 2 * 0.9,
                        mNote(mMidi(root - 12 + intervals[k]), enWave::Sine, 0.11, aBeat * 1.2), spread[k]);
    }
    for (const stBeatNote& n : aMelody) {
        const double at = n.pBeat * aBeat, length = n.pLength * aBeat * 0.9;
        t.mTone(at, length, mNote(mMidi(n.pNote), aLead, 0.3, aBeat * 0.8), -0.3);
        t.mTone(at, length, mNote(mMidi(n.pNote + 12), enWave::Sine, 0.05, aBeat * 0.4), 0.5);
        t.mTone(at + aBeat * 0.75, length, mNote(mMidi(n.pNote), aLead, 0.08, aBeat * 0.5), 0.8);
    }
    mDrums(t, aBeat, static_cast<int>(aChords.size()) * aBeatsPerChord, aDriving);
}

// A light menu tune: C Am F G at 100 beats a minute, four bars.
stPcm mMusicDefault() {
    const double beat = 60.0 / 100.0;
    clTrack t(16 * beat, true, 2);
    mSong(t, beat, {{60, false}, {57, true}, {53, false}, {55, false}}, 4,
          {{0, 1, 76},
           {1, 0.5, 79},
           {1.5, 0.5, 76},
           {2, 1, 74},
           {3, 1, 72},
           {4, 1.5, 72},
           {5.5, 0.5, 74},
           {6, 1, 76},
           {7, 1, 69},
           {8, 1, 69},
           {9, 0.5, 72},
           {9.5, 0.5, 74},
           {10, 1, 77},
           {11, 1, 76},
           {12, 1, 74},
           {13, 0.5, 71},
           {13.5, 0.5, 74},
           {14, 2, 79}},
          enWave::Triangle, false);
    return t.mFinish(cMUSIC_LOUDNESS, true);
}

// The race loop: C G Am F twice at 132 beats a minute, with a driving beat.
stPcm mMusicGame() {
    const double beat = 60.0 / 132.0;
    clTrack t(32 * beat, true, 2);
    std::vector<stBeatNote> melody;
    const stBeatNote phrase[] = {
        {0, 0.5, 72},    {0.5, 0.5, 76}, {1, 0.5, 79},    {1.5, 0.5, 76}, {2, 1, 79},  {3, 1, 84},
        {4, 0.5, 83},    {4.5, 0.5, 79}, {5, 0.5, 74},    {5.5, 0.5, 79}, {6, 2, 83},  {8, 0.5, 81},
        {8.5, 0.5, 76},  {9, 0.5, 72},   {9.5, 0.5, 76},  {10, 1, 81},    {11, 1, 79}, {12, 0.5, 77},
        {12.5, 0.5, 81}, {13, 0.5, 84},  {13.5, 0.5, 81}, {14, 1, 79},    {15, 1, 77}};
    for (int half = 0; half < 2; ++half)
        for (const stBeatNote& n : phrase)
            if (half == 0 || n.pBeat < 14) melody.push_back({n.pBeat + 16 * half, n.pLength, n.pNote});
    melody.push_back({30, 2, 72}); // the second time round comes home to C
    mSong(t, beat,
          {{60, false},
           {55, false},
           {57, true},
           {53, false},
           {60, false},
           {55, false},
           {57, true},
           {53, false}},
          4, melody, enWave::Square, true);
    return t.mFinish(cMUSIC_LOUDNESS, true);
}

// ---- files ------------------------------------------------------------------------------

struct stClip {
    const char* pName;
    std::function<stPcm()> pMake;
};

const std::vector<stClip>& mMusics() {
    // Built on the first call and kept until the program ends, so mBuild can hold a pointer to it.
    static const std::vector<stClip> all = {{"00_Default", mMusicDefault}, {"01_Game", mMusicGame}};
    return all;
}

const std::vector<stClip>& mSounds() {
    static const std::vector<stClip> all = {
        {"00_ClickTap", mClickTap},
        {"01_JumpMotion", mJumpMotion},
        {"02_Hit", mHit},
        {"03_Money", mMoney},
        {"04_Pistol", mPistol},
        {"05_MoneySplash", mMoneySplash},
        {"06_Point", mPoint},
        {"07_Passing", mPassing},
        {"08_Bounce", mBounce},
        {"09_MissionCompleted", mMissionCompleted},
        {"10_UnlockPlayer", mUnlockPlayer},
        {"11_HandTouch", mHandTouch},
        {"12_Win", mWin},
        {"13_RubyExplode", mRubyExplode},
        {"14_CatchTurbo", mCatchTurbo},
        {"15_JumpTurbo", mJumpTurbo},
        {"16_NewJump", mNewJump},
    };
    return all;
}

std::vector<std::uint8_t> mWavBytes(const stPcm& aPcm) {
    const std::vector<std::int16_t>& samples = aPcm.pSamples;
    const auto channels = static_cast<std::uint16_t>(aPcm.pChannels);
    std::vector<std::uint8_t> b;
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        for (int i = 0; i < 2; ++i)
            b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
    const auto data = static_cast<std::uint32_t>(samples.size() * 2);
    tag("RIFF");
    u32(36 + data);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1); // PCM
    u16(channels);
    u32(cRATE);
    u32(cRATE * 2 * channels);                     // bytes a second
    u16(static_cast<std::uint16_t>(2 * channels)); // bytes a frame
    u16(16);
    tag("data");
    u32(data);
    for (std::int16_t s : samples)
        u16(static_cast<std::uint16_t>(s));
    return b;
}

// Replaced whole: a failed build never leaves a torn clip.
bool mWriteClip(const std::filesystem::path& aPath, const std::vector<std::uint8_t>& aBytes) {
    std::string error;
    if (eng::writeFileReplacing(aPath.string(), aBytes, error)) return true;
    std::cerr << error << "\n";
    return false;
}

// Returns the exit status. The first failure ends the run with 1, and clips written before it stay
// in place.
int mBuild(const std::string& aOut) {
    int written = 0;
    for (auto [folder, clips] : {std::pair{"Musics", &mMusics()}, {"Sounds", &mSounds()}}) {
        const std::filesystem::path dir = std::filesystem::path(aOut) / folder;
        std::error_code ec;
        // A folder that already exists is not an error, so the command can be repeated on the same
        // output.
        std::filesystem::create_directories(dir, ec);
        if (ec) {
            std::cerr << dir.string() << ": cannot create: " << ec.message() << "\n";
            return 1;
        }
        for (const stClip& c : *clips) {
            if (!mWriteClip(dir / (std::string(c.pName) + ".wav"), mWavBytes(c.pMake()))) return 1;
            ++written;
        }
    }
    std::cout << "Wrote " << written << " clips to " << aOut << "\n";
    return 0;
}

} // namespace

void addSoundsCommands(CLI::App& aApp, int& aStatus) {
    CLI::App* sounds = aApp.add_subcommand("sounds", "The game's generated music and sound effects");
    sounds->require_subcommand(1);
    CLI::App* build = sounds->add_subcommand("build", "Synthesise every clip as a 16-bit WAV file");
    auto out = std::make_shared<std::string>();
    build->add_option("-o,--output", *out, "Folder that receives Musics/ and Sounds/")->required();
    build->callback([out, &aStatus] { aStatus = mBuild(*out); });
}
