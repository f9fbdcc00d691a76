// libFuzzer targets (TOLLIMERE_FUZZ_OGG picks the decoder): any bytes as a sound file decode to
// whole sample frames or are refused with a reason, through the decoders' own interface.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/audio/audio_decoder.h"
#include "tests/fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize) {
    eng::Pcm pcm;
    std::string error;
    const std::string& path = fuzzInputFile(aData, aSize);
#ifdef TOLLIMERE_FUZZ_OGG
    const bool ok = eng::decodeOgg(path, 1 << 20, pcm, error);
#else
    const bool ok = eng::decodeWav(path, pcm, error);
#endif
    if (ok == !error.empty()) __builtin_trap();
    if (ok && (pcm.channels < 1 || pcm.frequency < 1 ||
               pcm.data.size() % static_cast<std::size_t>(pcm.channels) != 0))
        __builtin_trap();
    return 0;
}
