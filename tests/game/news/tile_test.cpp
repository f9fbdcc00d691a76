// The news tile over a running news manager: when it shows, where it sits, what it shows.
#include "tests/game/news/news_world.h"

#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"
#include "engine/video/video_player.h"
#include "news/clNewsfeed.h"
#include "ui/framework/clMenuCamera.h"

namespace {

using T = clNewsfeed::enPrgCtrl;

class NewsTileTest : public NewsWorld {
protected:
    void TearDown() override {
        // These statics outlive the test; the tall case would otherwise carry over into the next
        // one.
        clMenuCamera::isIphoneX = false;
        clGameRefs::pMenuCamera.reset();
        NewsWorld::TearDown();
    }
    // The menu camera 7.5 units wide, and the tile from its template.
    clNewsfeed& tile() {
        // Both objects go into the current world, so this must follow launch.
        eng::GameObject* cam = world->scene().createObject("MenuCamera");
        cam->addComponent<eng::Camera>();
        cam->addComponent<clMenuCamera>()->pViewSize.pWidth = 7.5f;
        eng::GameObject* t = world->scene().instantiate("Menus/Newsfeed");
        t->transform().setLocalPosition({0, 0, 1.5f});
        return *t->getComponent<clNewsfeed>();
    }
};

TEST_F(NewsTileTest, AReadyVideoShowsInItsCornerOfEitherScreenClass) {
    serveIndex({entry(12)});
    // Half the 7.5 wide view is 3.75, so the tile sits at x = -2.82 on the ordinary screen and
    // -3.25 on the tall one; z stays as tile() set it.
    const struct {
        bool tall;
        eng::Vec3 at;
    } cases[] = {{false, {-(3.75f - 0.93f), -2.6f, 1.5f}}, {true, {-(3.75f - 0.5f), -2.8f, 1.5f}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tall);
        clMenuCamera::isIphoneX = c.tall;
        // The second pass starts over the folder in which the first saved pShown, and the tile
        // must still show.
        launch();
        frames(8);
        clNewsfeed& t = tile();
        frames(1);
        EXPECT_EQ(t.pPrgCtrl, T::Show);
        EXPECT_FALSE(t.pRoot->activeSelf()); // shown the frame after
        const eng::Vec3 p = t.transform().localPosition();
        EXPECT_NEAR(p.x, c.at.x, 1e-5);
        EXPECT_NEAR(p.y, c.at.y, 1e-5);
        EXPECT_NEAR(p.z, c.at.z, 1e-5);
        EXPECT_EQ(t.pCaption->text, "Game 12");
        EXPECT_EQ(t.pVideoPlayer->url, (folder / "video.mp4").string());
        frames(1);
        EXPECT_EQ(t.pPrgCtrl, T::Input);
        EXPECT_TRUE(t.pRoot->activeSelf());
        // A failed player is accepted too, so the test does not hang on the clip being playable
        // here.
        EXPECT_TRUE(t.pVideoPlayer->isPlaying() || t.pVideoPlayer->failed());
        EXPECT_TRUE(savedData().pShown);
    }
}

TEST_F(NewsTileTest, NothingShowsWhileTheManagerHasNoShowableVideo) {
    struct Case {
        const char* what;
        std::vector<clNewsManager::stEntry> index;
        std::string settings;
    } cases[] = {
        {"stuck in Analize", {}, ""},
        {"no store address", {entry(12, " ")}, ""},
        {"no server", {entry(12)}, "[net]\ntimeout = 1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied so that no case finds a video or state left by the one before.
        fs::remove_all(folder);
        fs::create_directories(folder);
        serveIndex(c.index);
        // The last case's settings name no news server, so the index served above is never asked
        // for.
        launch(c.settings);
        // Made before any frame has run, so the tile watches the manager through all twelve.
        clNewsfeed& t = tile();
        frames(12);
        EXPECT_EQ(t.pPrgCtrl, T::Idle);
        EXPECT_FALSE(t.pRoot->activeSelf());
    }
}

} // namespace
