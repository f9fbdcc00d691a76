// Video playback speed: pictures decoded into textures per second, and what a playing video
// costs the main thread per frame (it must stay a small part of a 16.7 ms frame).
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "clip_fixture.h"
#include "engine/app/frame_loop.h"
#include "engine/core/context.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/video/video_decoder.h"
#include "engine/video/video_player.h"

namespace {

// The whole clip, picture after picture, into one texture.
void BM_DecodeClipToTexture(benchmark::State& state) {
    const std::string& clip = sampleClip();
    if (clip.empty()) return state.SkipWithError("the tool could not make the sample clip");
    long pictures = 0;
    for (auto _ : state) {
        eng::VideoDecoder d;
        d.start(clip, false);
        eng::VideoFrame f;
        eng::Texture texture(320, 240);
        for (int i = 0; i < 24; ++i)
            if (d.take(i / 24.0, f, true)) {
                texture.setPixels(f.rgba);
                ++pictures;
            }
    }
    state.counters["pictures/s"] =
        benchmark::Counter(static_cast<double>(pictures), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DecodeClipToTexture)->Unit(benchmark::kMillisecond)->UseRealTime();

// One player's update per frame at 60 frames a second, as in the window: the decoding runs on
// its own thread, the frame only takes the picture that is due and copies it into the texture.
void BM_MainThreadCostWhilePlaying(benchmark::State& state) {
    eng::Context ctx(1);
    eng::VideoPlayer::setLockstep(false);
    eng::GameObject* o = ctx.scene().createObject("Tile");
    auto* sprite = o->addComponent<eng::SpriteRenderer>();
    auto* player = o->addComponent<eng::VideoPlayer>();
    player->url = sampleClip();
    player->targetSprite = eng::Ref<eng::SpriteRenderer>(sprite);
    player->play();
    ctx.time().advance(1.0f / 60);
    for (auto _ : state) {
        // A frame's worth of real time passes outside the measure, as it would while drawing.
        state.PauseTiming();
        std::this_thread::sleep_for(std::chrono::microseconds(16667));
        state.ResumeTiming();
        ctx.time().advance(1.0f / 60);
        player->update();
        if (sprite->texture) benchmark::DoNotOptimize(sprite->texture->gpuId());
    }
    state.counters["pictures shown"] = static_cast<double>(player->framesShown());
}
BENCHMARK(BM_MainThreadCostWhilePlaying)->Unit(benchmark::kMicrosecond)->Iterations(240);

} // namespace
