/*
 * Checks the slideshow popup in its two modes, paging through gallery pictures and playing a
 * video. The fixture writes small video descriptions and subtitles to disk, builds hub, pool and
 * popup, and adds a fake gallery row that records which picture it is asked to focus. Paging is
 * driven by direct calls, by hand-made drag events or by strokes through the input, and simulated
 * time then lets swipes, clips and timers finish. Screen size, orientation and acceleration are
 * static state, so the tests that change them also put them back.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/app/AppManager.h"
#include "core/pools/UIPool.h"
#include "engine/core/Strings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"
#include "input/GlobalInput.h"
#include "services/content/ContentManager.h"
#include "services/localization/ZarodoRirodozozevoDaduvur.h"
#include "services/video/VideoPlayerManager.h"
#include "tests/support/UiFixture.h"
#include "timeline/slideshow/IGalleryFocus.h"
#include "timeline/slideshow/SlideshowPopupBuilder.h"
#include "timeline/slideshow/SlideshowPopupView.h"
#include "timeline/slideshow/SlideshowUIImage.h"
#include "ui/controllers/UIMasterController.h"
#include "ui/video/UISubtitle.h"
#include "ui/video/UIVideoControll.h"
#include "ui/widgets/PaginationComponent.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UIImage.h"

namespace {

using Mode = SlideshowPopupView::Mode;

/// Stands in for the gallery row: records which picture it was asked to scroll to.
class FakeGallery : public Rv::Component, public IGalleryFocus {
public:
    // Answers with its own rect for whatever name it gets, so the popup always has a target to
    // shrink into.
    Rv::RectTransform* FocusOnImage(const std::string& uniqueID) override {
        focused.push_back(uniqueID);
        return &Rv::RectTransform::Of(GetGameObject());
    }
    std::vector<std::string> focused;
};

class Slideshow : public Rv::Testing::UiFixture {
protected:
    // Files, content path and factories come before the hub, since the services find their data
    // through them. The popup is built after the pool that supplies its pages.
    Slideshow() {
        UIMasterController::ResetInstance();
        const std::filesystem::path contentDir = dataRoot / "content";
        Rv::Application::s.contentPath = contentDir.string();
        // Length and frame count have to agree with the fixed 15 frames per second: 10 s is 150
        // frames, and 8 s is 120 frames.
        WriteVideo(contentDir, "launch", 10.0, 150);
        // Carries the name of a gallery picture. That match gives the picture a sound track, while
        // names such as "g2" have no clip.
        WriteVideo(contentDir, "g01_202", 8.0, 120);
        Write(contentDir / "Localization/en.json", R"({"items":[]})");
        // "one" shows from 1 to 3 s and "two" from 5 to 7 s. The gap between them lets a test see
        // the text disappear.
        Write(contentDir / "Localization/Subtitles/en_launch.json",
              R"({"items":[{"start":1,"end":3,"text":"one"},{"start":5,"end":7,"text":"two"}]})");
        Tenvar::RegisterLocalizationFactory();
        Tenvar::RegisterContentFactory();
        Rv::GameObject& hub = Make("Hub");
        input = hub.AddComponent<Tenvar::GlobalInput>();
        hub.AddComponent<Tenvar::Engine::AppManager>(
            [](Tenvar::Engine::AppManager& m) { m._appConfig = std::make_shared<Tenvar::Engine::AppConfig>(); });
        Make("Pool").AddComponent<Tenvar::PoolSystem::UIPool>([](Tenvar::PoolSystem::UIPool& p) {
            p.templates = std::make_shared<Tenvar::PoolSystem::PoolTemplates>();
            // The pictures come from the pool, so it needs the slideshow's own templates; the
            // tests register none elsewhere.
            p.templates->references = SlideshowPoolTemplates();
        });
        popup = BuildSlideshowPopup(*canvasObject).GetComponent<SlideshowPopupView>();
        Rv::GameObject& row = MakeRect("GalleryRow", *canvasObject, {200, 200}).GetGameObject();
        gallery = row.AddComponent<FakeGallery>();
        Frame();
    }
    // The factories and the controller are shared by the process and would otherwise reach into
    // the next test.
    ~Slideshow() override {
        Tenvar::Engine::AppManager::SetFactory(Tenvar::Engine::HubService::Localization, nullptr);
        Tenvar::Engine::AppManager::SetFactory(Tenvar::Engine::HubService::Content, nullptr);
        UIMasterController::ResetInstance();
    }
    static void Write(const std::filesystem::path& path, const std::string& text) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    static void WriteVideo(const std::filesystem::path& dir, const std::string& name, double length, int frames) {
        // The .mp4 only has to exist; length, frames and size are read from the .json beside it.
        Write(dir / "Content/Videos" / (name + ".mp4"), "not decoded here");
        Write(dir / "Content/Videos" / (name + ".json"),
              Rv::Str(R"({"length":)", length, R"(,"frameCount":)", frames, R"(,"frameRate":15,"width":320,"height":180})"));
    }
    static Tenvar::CMSGallery Gallery(std::vector<std::string> names) {
        Tenvar::CMSGallery g;
        for (auto& n : names) {
            Tenvar::CMSGalleryImage image;
            image.name = n;
            g.images.push_back(image);
        }
        return g;
    }
    void OpenOn(const std::string& image, std::vector<std::string> names) {
        // The row is registered before the popup opens, because closing on another picture asks
        // this gallery to scroll. The final true in Show makes the opening immediate, so a test
        // can check the state without waiting for an animation.
        UIMasterController::Instance().SetOpenedGallery(gallery);
        popup->Show(SlideshowParams(image, Gallery(std::move(names)), nullptr, ""), nullptr, true);
        Frame();
    }
    [[nodiscard]] std::string CurrentName() const {
        return popup->CurrentImage() ? popup->CurrentImage()->ImageName() : "<none>";
    }
    static glm::vec2 Position(const SlideshowUIImage* image) {
        return Rv::RectTransform::Of(image->GetGameObject()).AnchoredPosition();
    }
    /// Drag events straight to the popup: begin at the screen centre, then one event per entry of
    /// (screen x, movement x).
    void Drag(const std::vector<std::pair<float, float>>& moves) {
        // Position and movement are given separately, so a test can combine a long way with a slow
        // last movement, or a short way with a fast one. {440, -10} means the finger is 100 left
        // of its start at x = 540 and last moved by 10. The same event object goes to OnEndDrag,
        // so the release sees the last movement.
        Rv::PointerEventData data;
        data.position = {540.0f, 960.0f};
        popup->OnBeginDrag(data);
        for (const auto& [x, dx] : moves) {
            data.position = {x, 960.0f};
            data.delta = {dx, 0.0f};
            popup->OnDrag(data);
        }
        popup->OnEndDrag(data);
    }
    [[nodiscard]] std::string Subtitle() const {
        // A hidden panel, a missing text and an empty text all read as "", so old text left in a
        // hidden panel does not count as shown.
        auto* panel = popup->_subtitlePanel.Get();
        return panel && panel->IsVisible() && panel->_text ? panel->_text->text : "";
    }

    Tenvar::GlobalInput* input = nullptr;
    SlideshowPopupView* popup = nullptr;
    FakeGallery* gallery = nullptr;
    // Indices run from 0 to 4, so "g3" is index 2.
    const std::vector<std::string> five{"g1", "g2", "g3", "g4", "g5"};
};

TEST(SlideshowIndex, WrapsBothWays) {
    // Each case is value, count and result. -6 of 5 gives -6 + 10 = 4, where the plain C++
    // remainder would be -1 and no valid index. A count of 0 has to give 0 without dividing by it.
    const std::vector<std::tuple<int, int, int>> cases = {
        {-1, 5, 4}, {5, 5, 0}, {-6, 5, 4}, {12, 5, 2}, {3, 0, 0}, {-1, 1, 0}};
    for (const auto& [value, count, wrapped] : cases)
        EXPECT_EQ(SlideshowPopupView::WrapIndex(value, count), wrapped) << value << " of " << count;
}

TEST(SlideshowItems, OpensOnTheMatchingPictureOrTheSingleItem) {
    Tenvar::CMSGallery g;
    for (const char* n : {"a", "b", "c"}) g.images.push_back(Tenvar::CMSGalleryImage{{0, n}, "desc"});
    std::vector<SlideshowPopupView::GalleryItem> items;
    // Starts outside the valid range, so the first call has to write it.
    int index = -1;
    SlideshowPopupView::PrepareGallery(SlideshowParams("c", g, nullptr, ""), items, index);
    EXPECT_EQ(items.size(), 3u);
    EXPECT_EQ(index, 2);
    // A name that is not in the gallery falls back to the first picture. The index still holds 2
    // from the call before, so the 0 must really be written.
    SlideshowPopupView::PrepareGallery(SlideshowParams("zzz", g, nullptr, ""), items, index);
    EXPECT_EQ(index, 0);
    // Without a gallery, the picture and video names make up a single item.
    SlideshowPopupView::PrepareGallery(SlideshowParams("pic", std::nullopt, nullptr, "vid"), items, index);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].videoName, "vid");
    // With no names at all there is nothing to show. The vector still holds the item of the
    // previous call, so it must be emptied, not just left alone.
    SlideshowPopupView::PrepareGallery(SlideshowParams("", std::nullopt, nullptr, ""), items, index);
    EXPECT_TRUE(items.empty());
}

TEST_F(Slideshow, OpensOnTheThirdWithDotsAndPagesWrapBothWays) {
    OpenOn("g3", five);
    EXPECT_EQ(popup->CurrentMode(), Mode::Image);
    EXPECT_EQ(popup->CurrentGalleryIndex(), 2);
    EXPECT_EQ(popup->_pagination->DotCount(), 5u);
    EXPECT_TRUE(popup->_topGradient->ActiveSelf());
    // From index 2 the steps go 3, 4 and then around to 0; the step back below goes from 0 around
    // to 4.
    for (int i = 0; i < 3; ++i) popup->ShowNext(true);
    EXPECT_EQ(popup->CurrentGalleryIndex(), 0);
    EXPECT_EQ(CurrentName(), "g1");
    popup->ShowPrevious(true);
    EXPECT_EQ(popup->CurrentGalleryIndex(), 4);
    EXPECT_EQ(CurrentName(), "g5");
    Seconds(1.0);  // the pages that left went back to the pool: one picture remains shown
    // Counts active children of the content directly, since a page that had not returned to the
    // pool would still be among them.
    int active = 0;
    const Rv::Transform& content = popup->_contentTransform->GetTransform();
    for (int i = 0; i < content.ChildCount(); ++i)
        if (content.GetChild(i)->GetGameObject().ActiveSelf()) ++active;
    EXPECT_EQ(active, 1);
}

TEST_F(Slideshow, ThePreviewFollowsTheFingerAndAShortSwipeBackSnaps) {
    OpenOn("g3", five);
    Rv::PointerEventData data;
    data.position = {540.0f, 960.0f};
    popup->OnBeginDrag(data);
    // The finger is 200 left of its start. The current picture moves along to -200, and the next
    // one, waiting a screen width of 1080 to the right, stands at 880. Its alpha is the share of
    // the width covered, 200 / 1080 or about 0.19.
    data.position = {340.0f, 960.0f};
    data.delta = {-200.0f, 0.0f};
    popup->OnDrag(data);
    ASSERT_NE(popup->PreviewImage(), nullptr);
    EXPECT_EQ(popup->PreviewImage()->ImageName(), "g4");  // finger going left: the next picture
    EXPECT_FLOAT_EQ(Position(popup->PreviewImage()).x, 1080.0f - 200.0f);
    EXPECT_FLOAT_EQ(Position(popup->CurrentImage()).x, -200.0f);
    EXPECT_NEAR(popup->PreviewImage()->Alpha(), 200.0f / 1080.0f, 1e-4f);

    // The finger is still 140 left of its start, but it last moved away from the preview, and that
    // decides for going back.
    data.position = {400.0f, 960.0f};
    data.delta = {60.0f, 0.0f};  // the last movement goes back
    popup->OnDrag(data);
    popup->OnEndDrag(data);
    EXPECT_TRUE(popup->IsSwipeAnimating());
    Seconds(0.5);
    EXPECT_FALSE(popup->IsSwipeAnimating());
    EXPECT_EQ(popup->CurrentGalleryIndex(), 2);
    // The preview is released once the snap is over, so the next drag can choose its own side.
    EXPECT_EQ(popup->PreviewImage(), nullptr);
    EXPECT_FLOAT_EQ(Position(popup->CurrentImage()).x, 0.0f);
}

TEST_F(Slideshow, AFlickSwitchesAndASwipeWithoutMovementDoesNot) {
    OpenOn("g5", five);
    // The preview is far from the centre here, at 1080 - 100 = 980, so only the speed of the last
    // movement can cause the switch.
    Drag({{440.0f, -10.0f}});  // 100 units only, but a fast last movement towards the next picture
    Seconds(0.5);
    EXPECT_EQ(popup->CurrentGalleryIndex(), 0);  // past the last: the first
    EXPECT_EQ(CurrentName(), "g1");
    EXPECT_EQ(popup->PreviewImage(), nullptr);

    // Far enough that the preview is nearer the centre, but no movement was ever recorded.
    Drag({{-160.0f, 0.0f}});
    Seconds(0.5);
    // From 540 to -160 is 700 to the left: the preview stands at 380 and the current picture at
    // -700. By distance the preview would win, but a last movement of 0 has no direction, so the
    // picture snaps back.
    EXPECT_EQ(popup->CurrentGalleryIndex(), 0);
    EXPECT_FLOAT_EQ(Position(popup->CurrentImage()).x, 0.0f);

    // The same with a slow movement towards the preview switches (the preview is nearer).
    Drag({{-150.0f, -1.0f}});
    Seconds(0.5);
    // 690 to the left, with the preview at 390 and the current picture at -690. A movement of 1 is
    // too slow for a flick, but it gives the direction that the nearer preview needs.
    EXPECT_EQ(popup->CurrentGalleryIndex(), 1);
}

TEST_F(Slideshow, AFingerStrokeOnTheScreenPagesBothWays) {
    OpenOn("g1", five);
    // Unlike Drag, this goes through the pointer input, so it also covers how the events find
    // their way to the popup.
    DragPath(kCentre, kCentre + glm::vec2(-650.0f, 0.0f), 6);  // as the script's swipe
    Seconds(0.5);
    EXPECT_EQ(popup->CurrentGalleryIndex(), 1);
    DragPath(kCentre, kCentre + glm::vec2(650.0f, 0.0f), 6);
    Seconds(0.5);
    DragPath(kCentre, kCentre + glm::vec2(650.0f, 0.0f), 6);
    Seconds(0.5);
    // One stroke left led from 0 to 1, and the two strokes right led back to 0 and around to 4.
    EXPECT_EQ(popup->CurrentGalleryIndex(), 4);
}

TEST_F(Slideshow, ClosingOnAnotherPictureShrinksIntoItInTheRow) {
    OpenOn("g3", five);
    popup->Hide(nullptr, true);
    EXPECT_TRUE(gallery->focused.empty());  // closed on the opening picture: nothing to scroll
    EXPECT_TRUE(popup->FirstImageName().empty());

    OpenOn("g3", five);
    popup->ShowNext(true);
    popup->Hide(nullptr, true);
    // One entry, for the picture the popup was closed on and not for the one it was opened with.
    EXPECT_EQ(gallery->focused, std::vector<std::string>{"g4"});
    EXPECT_EQ(popup->CurrentMode(), Mode::None);
    EXPECT_EQ(popup->CurrentImage(), nullptr);
    EXPECT_EQ(popup->_pagination->DotCount(), 0u);

    // A new opening on g4 remembers g4, not the previous session's picture.
    OpenOn("g4", five);
    popup->Hide(nullptr, true);
    // Still only the entry from before. Had g3 stayed remembered, closing on g4 would count as
    // another picture and add a second entry.
    EXPECT_EQ(gallery->focused.size(), 1u);
}

TEST_F(Slideshow, AVideoPlaysWithSubtitlesFollowingItsTimeAndClosesAfterItsEnd) {
    popup->Show(SlideshowParams("", std::nullopt, nullptr, "launch"), nullptr, true);
    EXPECT_EQ(popup->CurrentMode(), Mode::Video);
    EXPECT_TRUE(popup->VideoModeEnabled());
    // In video mode the controls start hidden, the back button among them, until a tap brings them
    // up.
    EXPECT_FALSE(popup->_backButton->IsVisible());
    EXPECT_FALSE(popup->_topGradient->ActiveSelf());
    Rv::VideoPlayer* player = Tenvar::VideoPlayerManager::Player();
    ASSERT_NE(player, nullptr);
    // Playback does not begin within Show itself; a few frames let the player get going.
    Frames(3);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_TRUE(popup->CurrentImage()->ShowsVideo());
    // The checks follow the clip's clock: about 1.5 s lies within "one", 3.5 s in the gap, and 5.5
    // s within "two".
    Seconds(1.5);
    EXPECT_EQ(Subtitle(), "one");
    Seconds(2.0);
    EXPECT_EQ(Subtitle(), "");
    Seconds(2.0);
    EXPECT_EQ(Subtitle(), "two");

    input->onTap.Raise(glm::vec2(540.0f, 960.0f));
    EXPECT_TRUE(popup->ControlsVisible());
    EXPECT_TRUE(popup->_backButton->IsVisible());

    // 5.5 + 4.7 is about 10.2 s, after the clip's end but before the closing at 10.5 s; 0.6 s more
    // reaches 10.8 s.
    Seconds(4.7);  // the clip ends at 10 s; the popup closes half a second later
    EXPECT_TRUE(popup->IsVisible());
    Seconds(0.6);
    EXPECT_FALSE(popup->IsVisible());
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(Rv::Screen::Orientation(), Rv::ScreenOrientation::Portrait);
}

TEST_F(Slideshow, TheVideoTurnsWithTheDeviceAndItsCanvasTakesTheLandscapeMatch) {
    popup->Show(SlideshowParams("", std::nullopt, nullptr, "launch"), nullptr, true);
    Frame();
    // The popup is drawn on a canvas of its own, over the one it opened from, scaled by the
    // scaler its aspect handling acts on.
    Rv::Canvas* own = Rv::Canvas::Of(popup->GetGameObject());
    ASSERT_NE(own, nullptr);
    Rv::Canvas& drawnOn = own->RootCanvas();
    // A canvas of its own lets the popup change its scale without touching the menu, which the
    // scale checks further down rely on.
    EXPECT_NE(&drawnOn, canvas);
    EXPECT_GT(drawnOn.EffectiveSortingOrder(), canvas->EffectiveSortingOrder());
    Rv::CanvasScaler* scaler = drawnOn.GetGameObject().GetComponent<Rv::CanvasScaler>();
    ASSERT_NE(scaler, nullptr);
    EXPECT_EQ(popup->aspect.Scaler(), scaler);
    EXPECT_EQ(scaler->matchWidthOrHeight, 1.0f);  // a 16:9 portrait screen matches the height

    // Gravity along negative x is how a device held on its side reports itself, and the popup
    // turns to LandscapeLeft from that.
    Rv::Input::State().acceleration = {-1.0f, 0.0f, 0.0f};
    Frame();
    EXPECT_EQ(Rv::Screen::Orientation(), Rv::ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(scaler->matchWidthOrHeight, SlideshowPopupView::kLandscapeMatch);
    Rv::Screen::SetResolution(1920, 1080);  // the device turns the screen
    Frame();
    // The scaler blends the two ratios on a logarithmic scale: 1.778 to the power 0.25 times
    // 0.5625 to the power 0.75 is 0.75. A plain weighted mean would give about 0.87.
    EXPECT_NEAR(drawnOn.ScaleFactor(), 0.75f, 1e-4f);  // between 1920/1080 and 1080/1920, at 0.75
    EXPECT_EQ(canvas->ScaleFactor(), 1.0f);            // the menu below keeps its own scale
    Rv::Input::State().acceleration = {0.0f, -1.0f, 0.0f};
    Rv::Screen::SetResolution(1080, 1920);
    Frame();
    EXPECT_EQ(Rv::Screen::Orientation(), Rv::ScreenOrientation::Portrait);
    EXPECT_EQ(scaler->matchWidthOrHeight, 1.0f);
    // Tilted the other way and closed with no frame in between, so Portrait can only come from
    // Hide itself.
    Rv::Input::State().acceleration = {1.0f, 0.0f, 0.0f};
    popup->Hide(nullptr, true);
    EXPECT_EQ(Rv::Screen::Orientation(), Rv::ScreenOrientation::Portrait);
    // The input state is static, so the upright value is put back for whatever runs next.
    Rv::Input::State().acceleration = {0.0f, -1.0f, 0.0f};
}

TEST_F(Slideshow, InALandscapeWindowTheVideoFillsTheScreenAndItsControlsKeepToTheEdges) {
    // A desktop window wider than high counts as a device held in landscape, and the 16:9 video
    // fills the screen's height (the screen is wider than 16:9 at the landscape match); back in
    // pictures the image takes its own size again.
    const auto corners = [](Rv::GameObject& go) { return Rv::RectTransform::Of(go).GetWorldCorners(); };
    Rv::Screen::SetResolution(2000, 1000);
    popup->Show(SlideshowParams("", std::nullopt, nullptr, "launch"), nullptr, true);
    Frames(3);
    ASSERT_TRUE(popup->CurrentImage()->ShowsVideo());
    EXPECT_EQ(Rv::Screen::Orientation(), Rv::ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(popup->aspect.Scaler()->matchWidthOrHeight, SlideshowPopupView::kLandscapeMatch);
    Frame();
    const auto screen = corners(popup->GetGameObject());  // lower-left, upper-left, upper-right, lower-right
    // Kept past Hide on purpose: the last check reads the size of this same object after the popup
    // has closed.
    Rv::GameObject& picture = popup->CurrentImage()->_image->GetGameObject();
    const auto video = corners(picture);
    // Going by the order of the corners, 0 to 1 is the left edge and gives the height, and 0 to 3
    // is the bottom edge and gives the width.
    const float screenHeight = screen[1].y - screen[0].y, screenWidth = screen[3].x - screen[0].x;
    EXPECT_NEAR(video[1].y - video[0].y, screenHeight, 0.5f);
    EXPECT_NEAR((video[3].x - video[0].x) / (video[1].y - video[0].y), 16.0f / 9.0f, 1e-3f);
    // The screen is 2:1 and the video 16:9, so at full height it covers 1.778 / 2, or about 0.89
    // of the width.
    EXPECT_GT(video[3].x - video[0].x, 0.85f * screenWidth);
    for (Rv::GameObject* control : {&popup->_backButton->GetGameObject(), &popup->_videoControllPanel->_playButton->GetGameObject(),
                                    &popup->_subtitlePanel->GetGameObject()})
        for (const glm::vec3& c : corners(*control)) {
            // The tolerance of 0.5 takes up rounding in the layout, so a control may lie exactly
            // on the edge.
            EXPECT_GE(c.x, screen[0].x - 0.5f) << control->Name();
            EXPECT_LE(c.x, screen[3].x + 0.5f) << control->Name();
            EXPECT_GE(c.y, screen[0].y - 0.5f) << control->Name();
            EXPECT_LE(c.y, screen[1].y + 0.5f) << control->Name();
        }

    // The screen goes back to portrait before the closing, so the wide window does not reach the
    // following tests.
    Rv::Screen::SetResolution(1080, 1920);
    popup->Hide(nullptr, true);
    EXPECT_EQ(Rv::Screen::Orientation(), Rv::ScreenOrientation::Portrait);
    // Filling the screen changed the picture's size; without the reset, the next gallery picture
    // shown on it would appear stretched.
    EXPECT_EQ(Rv::RectTransform::Of(picture).SizeDelta(), glm::vec2(1080.0f, 1080.0f));
}

TEST_F(Slideshow, ThePictureWithASoundTrackPlaysItsClipAndStopsOnPageChange) {
    OpenOn("g01_202", {"g01_202", "g2"});
    Rv::VideoPlayer* player = Tenvar::VideoPlayerManager::Player();
    ASSERT_NE(player, nullptr);
    Frames(3);
    EXPECT_TRUE(popup->PlayingFakeVideo());
    EXPECT_TRUE(player->IsPlaying());
    // Only the sound of the clip is used, so the mode stays Image as well.
    EXPECT_FALSE(popup->CurrentImage()->ShowsVideo());  // the picture stays
    EXPECT_EQ(popup->CurrentMode(), Mode::Image);

    input->onTap.Raise(glm::vec2(540.0f, 960.0f));
    EXPECT_TRUE(popup->ControlsVisible());
    // The timer is past, but the clip runs for 8 s and is still playing, so the timer has hidden
    // the controls and not the clip's end.
    Seconds(5.5);  // the hide timer
    EXPECT_FALSE(popup->ControlsVisible());
    // In pictures the back button remains when the controls go, whereas a video starts with it
    // hidden.
    EXPECT_TRUE(popup->_backButton->IsVisible());

    // "g2" has no clip, so leaving the picture must stop the player and not just replace what it
    // plays.
    popup->ShowNext(true);
    Frame();
    EXPECT_FALSE(popup->PlayingFakeVideo());
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(Slideshow, TheSoundTrackEndingLeavesThePictureOpen) {
    OpenOn("g01_202", {"g01_202", "g2"});
    Seconds(7.0);
    input->onTap.Raise(glm::vec2(540.0f, 960.0f));  // the hide timer outlives the sound track
    // 7.0 + 1.5 = 8.5 s is past the 8 s clip. The controls are gone already, though the timer
    // started by the tap has run for only 1.5 s.
    Seconds(1.5);
    EXPECT_FALSE(popup->PlayingFakeVideo());
    EXPECT_FALSE(popup->ControlsVisible());
    // Reaches 13.5 s, by which the timer from the tap at 7 s has run out too. It must not take
    // away the back button or close the popup, which a finished video would do after half a
    // second.
    Seconds(5.0);
    EXPECT_TRUE(popup->_backButton->IsVisible());
    EXPECT_FALSE(Tenvar::VideoPlayerManager::Player()->IsPlaying());
    EXPECT_TRUE(popup->IsVisible());
}

}  // namespace
