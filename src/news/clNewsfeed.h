#pragma once
// The news tile: a small framed video with the promoted game's title. When the news manager has
// a video ready it moves to its corner, plays it, and opens the game's store page on a tap.
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace eng {
class BoxCollider2D;
class TextMesh;
class VideoPlayer;
} // namespace eng

class clNewsfeed : public eng::Component {
public:
    enum class enPrgCtrl { Null = 0, Idle = 1, Show = 2, Input = 3 };
    static const char* mName(enPrgCtrl s);

    void start() override;
    void update() override;

    enPrgCtrl pPrgCtrl = enPrgCtrl::Null;
    eng::Ref<eng::GameObject> pRoot; // frame, video surface and caption; hidden until shown
    eng::Ref<eng::VideoPlayer> pVideoPlayer;
    eng::Ref<eng::TextMesh> pCaption;
    eng::Ref<eng::BoxCollider2D> pCollider; // takes taps only while the tile shows
    bool pAdjustPosY = false;

    // The tile on screen now, if any (for the trace).
    static clNewsfeed* mCurrent();

private:
    void mIdle();
    void mInput();
};
