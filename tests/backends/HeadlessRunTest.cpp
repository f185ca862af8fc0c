/*
 * Runs the headless back end end to end: frames captured to PNG, files left on disk after good and
 * failed writes, several back ends at once, and the records kept of sounds, music, links and the
 * clipboard. Captures take two routes. The direct one calls capturePng between beginFrame and
 * endFrame and has its result at once; the other goes through a Director, which needs further
 * frames before its callback runs. The failure tests compare folder listings and file bytes from
 * before and after, so a leftover temporary file or a damaged old picture shows up. One test asks
 * for the window back end instead, to see its error.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "backends/Backends.h"
#include "platform/director/Director.h"
#include "platform/nodes/Scene.h"
#include "testing/TempFolder.h"
#include "testing/TestImages.h"
#include "tests/backends/FileSizeLimit.h"

namespace lumi {
namespace {

// A frame with everything the game draws: a picture turned at odd angles,
// see-through solid quads and a text.
void drawBusyFrame(Renderer& renderer, const Texture& picture, const Texture* words) {
    // Corners are numbered row by row, 0 and 1 on top, 2 and 3 below, so the triangles 0-1-2 and
    // 1-3-2 share the diagonal from 1 to 2.
    constexpr std::array<int, 6> kQuad{0, 1, 2, 1, 3, 2};
    renderer.beginFrame({230, 235, 224, 255});
    for (int i = 0; i < 20; ++i) {
        // The angle is in radians and passes a full turn by the last quad: 0.37 * 19 is about
        // 7.03. Centres run from (60, 300) to (573, 547), about 30 pixels apart, so the 64-pixel
        // quads overlap and the result depends on blending and draw order.
        float angle = 0.37f * static_cast<float>(i);
        Vec2 centre{60.0f + 27.0f * static_cast<float>(i), 300.0f + 13.0f * static_cast<float>(i)};
        std::array<Vertex, 4> vertices;
        for (int corner = 0; corner < 4; ++corner) {
            // The remainder picks the column and the quotient the row: corner 2 gives u = 0, v = 1
            // and so the offset (-32, 32) from the centre.
            float u = static_cast<float>(corner % 2);
            float v = static_cast<float>(corner / 2);
            Vec2 offset{(u - 0.5f) * 64, (v - 0.5f) * 64};
            // Turns the offset about the quad's centre. Alpha climbs from 100 to 233 over the 20
            // quads, so it fits a byte and no quad is fully opaque.
            vertices[static_cast<std::size_t>(corner)] = {
                {centre.x + offset.x * std::cos(angle) - offset.y * std::sin(angle),
                 centre.y + offset.x * std::sin(angle) + offset.y * std::cos(angle)},
                {255, 255, 255, static_cast<std::uint8_t>(100 + 7 * i)},
                {u, v}};
        }
        renderer.drawTriangles(&picture, vertices, kQuad);
        // Without a texture the vertex colour alone fills the shape. Passing three indices covers
        // one half of the quad, so the picture below stays uncovered in the other half.
        renderer.drawTriangles(nullptr, vertices, std::span<const int>(kQuad.data(), 3));
    }
    // A machine without a test font passes null here; the rest of the frame is still drawn and
    // compared.
    if (words != nullptr) {
        std::array<Vertex, 4> vertices;
        for (int corner = 0; corner < 4; ++corner) {
            float u = static_cast<float>(corner % 2);
            float v = static_cast<float>(corner / 2);
            vertices[static_cast<std::size_t>(corner)] = {
                {100 + u * static_cast<float>(words->pixelWidth()),
                 900 + v * static_cast<float>(words->pixelHeight())},
                {40, 60, 200, 255},
                {u, v}};
        }
        renderer.drawTriangles(words, vertices, kQuad);
    }
}

// Makes a back end of its own on each call, so two captures share no renderer and equal bytes
// can't come from a frame kept by the first. The capture has to come before endFrame, while the
// frame is open. Both textures are declared after the back end and are therefore released before
// it.
std::string captureBusyFrame(const std::filesystem::path& folder, const std::string& name) {
    std::unique_ptr<HeadlessBackend> backend = createHeadlessBackend({});
    testing::writePng(folder / "tile.png", 2, 2,
                      {{255, 0, 0, 255}, {0, 255, 0, 200}, {0, 0, 255, 100}, {9, 9, 9, 255}});
    std::shared_ptr<Texture> picture =
        backend->renderer().loadPicture((folder / "tile.png").string());
    std::string font = testing::findTestFont();
    std::shared_ptr<Texture> words =
        font.empty() ? nullptr
                     : backend->renderer().renderText(
                           {font, 40, "Level 12\nsolved", 300, TextAlign::Center});
    drawBusyFrame(backend->renderer(), *picture, words.get());
    std::filesystem::path path = folder / name;
    EXPECT_TRUE(backend->renderer().capturePng(path.string()));
    backend->renderer().endFrame();
    return testing::readBytes(path);
}

TEST(BackendsHeadlessRuns, TheSameFrameGivesTheSamePngBytes) {
    TempFolder folder;
    std::string first = captureBusyFrame(folder.path(), "first.png");
    std::string second = captureBusyFrame(folder.path(), "second.png");
    // Two captures that both failed would give equal empty strings, so the comparison below means
    // something only after this check.
    ASSERT_FALSE(first.empty());
    // Comparing inside EXPECT_TRUE keeps the raw PNG bytes out of the failure message.
    EXPECT_TRUE(first == second);
}

// Sorted because directory_iterator promises no order, and the callers compare the list with an
// exact one. Subfolders are listed by name but not entered.
std::vector<std::string> namesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Keeps one frame open for the whole test body, from SetUp to TearDown, so a test may capture
// several times without drawing. The back end is declared last: it is created once the director is
// installed and destroyed before the installation ends.
class BackendsHeadlessCaptures : public ::testing::Test {
  protected:
    void SetUp() override { backend_->renderer().beginFrame({10, 20, 30, 255}); }
    void TearDown() override { backend_->renderer().endFrame(); }

    bool capture(const std::filesystem::path& path) {
        return backend_->renderer().capturePng(path.string());
    }

    Director director_;
    Director::Installation installed_{director_};
    TempFolder folder_;
    std::unique_ptr<HeadlessBackend> backend_ = createHeadlessBackend({});
};

TEST_F(BackendsHeadlessCaptures, ASuccessLeavesOnlyTheWholePicture) {
    ASSERT_TRUE(capture(folder_.path() / "shot.png"));
    // An exact list, not a search for one name, so a temporary file left beside the picture fails
    // the test.
    EXPECT_EQ(namesIn(folder_.path()), std::vector<std::string>{"shot.png"});
    EXPECT_EQ(testing::readPng(folder_.path() / "shot.png").width, 640);
    struct stat file {};
    // A file created with mode 0600, as mkstemp does, and then renamed into place would lack the
    // group's read bit. The common umask 022 leaves that bit set on an ordinary new file.
    ASSERT_EQ(::stat((folder_.path() / "shot.png").c_str(), &file), 0);
    EXPECT_TRUE(file.st_mode & S_IRGRP) << "a screenshot is as readable as any new file";
}

// A write cut short by a full disk must not leave a cut-off picture behind a
// success, nor the temporary file it was written to.
TEST_F(BackendsHeadlessCaptures, AShortWriteFailsAndLeavesNothing) {
    // An older picture under the same name, to show that a failed capture keeps it instead of
    // truncating it.
    testing::writePng(folder_.path() / "shot.png", 1, 1, {{1, 2, 3, 255}});
    std::string before = testing::readBytes(folder_.path() / "shot.png");
    {
        // Leaves room for 100 bytes more than the old picture has, too few for the capture of a
        // whole frame. The braces end the limit's life before the checks after them run.
        testing::FileSizeLimit limit(before.size() + 100);
        EXPECT_FALSE(capture(folder_.path() / "shot.png"));
        // The second name has no old file behind it, so here a failure must leave no file at all.
        EXPECT_FALSE(capture(folder_.path() / "new.png"));
    }
    EXPECT_EQ(namesIn(folder_.path()), std::vector<std::string>{"shot.png"});
    EXPECT_EQ(testing::readBytes(folder_.path() / "shot.png"), before);
}

TEST_F(BackendsHeadlessCaptures, ADeviceOrAFolderThatTakesNoFilesIsAFailure) {
    // Opening /dev/full works but every write to it reports a full disk. Writing a temporary file
    // and renaming it over the path would turn the device into a plain file, hence the check of
    // its type below.
    EXPECT_FALSE(capture("/dev/full"));
    struct stat device {};
    ASSERT_EQ(::stat("/dev/full", &device), 0);
    EXPECT_TRUE(S_ISCHR(device.st_mode)) << "the device was replaced";
    // A temporary file would stand in the same folder as its target, under the target's name with
    // ".tmp-" added.
    for (const auto& entry : std::filesystem::directory_iterator("/dev")) {
        EXPECT_FALSE(entry.path().filename().string().starts_with("full.tmp-")) << entry.path();
    }
    // /proc takes no new files, not even from root.
    EXPECT_FALSE(capture("/proc/shot.png"));
}

TEST(BackendsHeadlessRuns, BackEndsLiveSideBySide) {
    std::string font = testing::findTestFont();
    std::unique_ptr<HeadlessBackend> first = createHeadlessBackend({});
    std::unique_ptr<HeadlessBackend> second = createHeadlessBackend({});
    // Destroying one back end must not shut down what the other still relies on; the picture and
    // the text below then go through the survivor.
    first.reset();
    // The libraries SDL needs stay open while one back end still uses them.
    TempFolder folder;
    testing::writePng(folder.path() / "dot.png", 1, 1, {{1, 2, 3, 255}});
    EXPECT_NE(second->renderer().loadPicture((folder.path() / "dot.png").string()), nullptr);
    // Lacking a font, the test still covers loading a picture.
    if (!font.empty()) {
        EXPECT_NE(second->renderer().renderText({font, 20, "still here", 0, TextAlign::Left}),
                  nullptr);
    }
}

TEST(BackendsWindowErrors, WithoutADisplayTheWindowIsAClearError) {
    // SDL takes its video driver from this variable, and an unknown name makes video start-up fail
    // even on a machine that has a display. The setting holds for the whole process, so it is
    // removed at the end to keep it from later tests.
    setenv("SDL_VIDEODRIVER", "nonexistent", 1);
    try {
        createWindowBackend({});
        // Reached only if no exception was thrown; otherwise control jumps straight to the
        // handler.
        ADD_FAILURE() << "a window opened without a display";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("cannot open the window"), std::string::npos)
            << error.what();
    }
    unsetenv("SDL_VIDEODRIVER");
}

TEST(BackendsHeadlessRuns, HasNoInputAndCountsFrames) {
    std::unique_ptr<HeadlessBackend> backend = createHeadlessBackend({});
    std::vector<InputEvent> events;
    backend->pollInput(events);
    EXPECT_TRUE(events.empty());
    // Counting starts at 0 and polling input doesn't advance it. Each waitForNextFrame adds one,
    // which the tests of recorded sounds and music use to set the frame number.
    EXPECT_EQ(backend->frameNumber(), 0u);
    backend->waitForNextFrame(1.0 / 60);
    backend->waitForNextFrame(1.0 / 60);
    EXPECT_EQ(backend->frameNumber(), 2u);
}

// Each record keeps the frame and the effects volume in force when playEffect was called, so later
// changes must not alter it. Here the three sounds fall in frames 0, 1 and 2 with volumes 1 (the
// default), 0 and 0.5.
TEST(BackendsHeadlessRuns, SoundsAreRecordedWithTheirFrameAndVolume) {
    std::unique_ptr<HeadlessBackend> backend = createHeadlessBackend({});
    AudioDevice& audio = backend->audio();
    audio.playEffect("res/audio/start.mp3", 1, 0, 1);
    backend->waitForNextFrame(1.0 / 60);
    audio.setEffectsVolume(0);
    // Played at volume 0 and still expected in the record, with its own gain of 0.25 kept apart
    // from the volume and not multiplied by it. The values are exact in binary, so plain equality
    // works on the floats.
    audio.playEffect("res/audio/tap.mp3", 1.5f, -0.5f, 0.25f);
    backend->waitForNextFrame(1.0 / 60);
    audio.setEffectsVolume(0.5f);
    audio.playEffect("res/audio/move.mp3", 1, 0, 1);

    const std::vector<PlayedSound>& sounds = backend->recordedSounds();
    ASSERT_EQ(sounds.size(), 3u);
    EXPECT_EQ(sounds[0].frame, 0u);
    EXPECT_EQ(sounds[0].path, "res/audio/start.mp3");
    EXPECT_EQ(sounds[0].effectsVolume, 1);
    EXPECT_EQ(sounds[1].frame, 1u);
    EXPECT_EQ(sounds[1].path, "res/audio/tap.mp3");
    EXPECT_EQ(sounds[1].pitch, 1.5f);
    EXPECT_EQ(sounds[1].pan, -0.5f);
    EXPECT_EQ(sounds[1].gain, 0.25f);
    EXPECT_EQ(sounds[1].effectsVolume, 0);
    EXPECT_EQ(sounds[2].frame, 2u);
    EXPECT_EQ(sounds[2].effectsVolume, 0.5f);
    // The device's present volume, which matches the last change and not the one stored with the
    // first two sounds.
    EXPECT_EQ(backend->sounds().effectsVolume(), 0.5f);
}

TEST(BackendsHeadlessRuns, MusicVolumeAndPausesAreRecorded) {
    std::unique_ptr<HeadlessBackend> backend = createHeadlessBackend({});
    AudioDevice& audio = backend->audio();
    EXPECT_EQ(backend->sounds().musicVolume(), 1);
    EXPECT_FALSE(backend->sounds().musicPaused());
    audio.setMusicVolume(0);
    backend->waitForNextFrame(1.0 / 60);
    audio.pauseMusic();
    EXPECT_TRUE(backend->sounds().musicPaused());
    backend->waitForNextFrame(1.0 / 60);
    audio.resumeMusic();
    EXPECT_FALSE(backend->sounds().musicPaused());

    using Kind = MusicChange::Kind;
    // Only changes are recorded, so the starting volume of 1 has no entry. Each entry also carries
    // the volume in force: the resume in frame 2 still shows the 0 set in frame 0.
    const std::vector<MusicChange>& changes = backend->recordedMusic();
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0].kind, Kind::Volume);
    EXPECT_EQ(changes[0].volume, 0);
    EXPECT_EQ(changes[0].frame, 0u);
    EXPECT_EQ(changes[1].kind, Kind::Pause);
    EXPECT_EQ(changes[1].frame, 1u);
    EXPECT_EQ(changes[2].kind, Kind::Resume);
    EXPECT_EQ(changes[2].frame, 2u);
    EXPECT_EQ(changes[2].volume, 0);
}

// No browser may start from a test or a scripted run: a link is logged and
// kept, and the clipboard is the back end's own.
TEST(BackendsHeadlessRuns, LinksAreLoggedAndKeptAndTheClipboardIsKept) {
    auto backend = createHeadlessBackend();
    // Calls go through the services object while the checks ask the back end, which shows that
    // both work on the same state.
    DesktopSystem system = backend->system().services();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(system.openLink("https://example.org/store"), std::nullopt);
    // Capturing stops before the clipboard is set, so the logged line comes from opening the link.
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(system.setClipboard("a text and its link"), std::nullopt);
    EXPECT_EQ(backend->system().openedLinks(),
              std::vector<std::string>{"https://example.org/store"});
    EXPECT_EQ(backend->system().clipboard(), "a text and its link");
    EXPECT_NE(log.find("link: https://example.org/store (not opened"), std::string::npos) << log;
}

// The game's captures on the headless back end: read back in the frame,
// compressed and written on the director's worker, reported as a later frame
// starts.
class BackendsCaptureWrites : public ::testing::Test {
  protected:
    // The back end goes in first, because the scene is sized by the visible size the director
    // reports afterwards.
    void SetUp() override {
        director().setBackend(backend_.get());
        director().setClearColor({230, 235, 224, 255});
        director().runWithScene(Scene::create(director().getVisibleSize()));
    }
    // Runs while the back end is still alive. backend_ is declared last and so dies before
    // director_, which was handed only a bare pointer to it.
    void TearDown() override { director().reset(); }

    Director& director() { return director_; }

    // What the callback saw: the outcome, the reason, and the picture in the
    // file at that moment.
    struct Report {
        // False until the callback runs, so a callback that never comes counts as a failed
        // capture.
        bool succeeded = false;
        std::string failure;
        testing::Image picture;
    };

    // The callback writes into the local report by reference, so it has to run within the two
    // frames below, before the function returns. It reads the file even after a failure; the
    // failure test doesn't look at that picture.
    Report capture(const std::filesystem::path& file) {
        Report report;
        director().captureScreen(
            [this, &report, file](bool succeeded, const std::string&) {
                report = {succeeded, director().captureFailure(), testing::readPng(file)};
            },
            file.string());
        // The first frame is drawn and read back; the outcome is delivered as the second one
        // starts.
        director().runFrame();
        director().runFrame();
        return report;
    }

    Director director_;
    Director::Installation installed_{director_};
    TempFolder folder_;
    std::unique_ptr<HeadlessBackend> backend_ = createHeadlessBackend({});
};

TEST_F(BackendsCaptureWrites, TheCallbackFindsTheWholePictureAndNothingElse) {
    // Nothing in the test makes the "shots" folder, so the capture has to create it.
    Report report = capture(folder_.path() / "shots" / "shot.png");
    EXPECT_TRUE(report.succeeded) << report.failure;
    // Stops the test on a wrong width before a pixel is read. The pixel then checked lies in the
    // bottom row, 1135 of 1136, so a picture cut off early would not have it.
    ASSERT_EQ(report.picture.width, 640);
    EXPECT_EQ(report.picture.height, 1136);
    EXPECT_EQ(report.picture.at(320, 1135), (Color4B{230, 235, 224, 255}));
    EXPECT_EQ(namesIn(folder_.path() / "shots"), std::vector<std::string>{"shot.png"});
}

// A failed write is told with the system's reason and leaves no temporary
// file, nor a cut-off picture where the old one was.
TEST_F(BackendsCaptureWrites, AFailedWriteSaysWhyAndLeavesNothing) {
    testing::writePng(folder_.path() / "old.png", 1, 1, {{1, 2, 3, 255}});
    std::string before = testing::readBytes(folder_.path() / "old.png");
    struct Case {
        std::filesystem::path file;
        std::string reason;
    };
    // The first path treats the regular file old.png as a folder, which the system refuses by
    // name. The second gets as far as creating the temporary file, which /proc doesn't allow.
    std::vector<Case> cases{{folder_.path() / "old.png" / "shot.png", "Not a directory"},
                            {"/proc/shot.png", "cannot create a temporary file beside"}};
    for (const Case& failing : cases) {
        Report report = capture(failing.file);
        EXPECT_FALSE(report.succeeded) << failing.file;
        EXPECT_NE(report.failure.find(failing.reason), std::string::npos) << report.failure;
    }
    {
        // Here creating the file succeeds and the write itself fails, with the system's text for
        // exceeding the process's file size limit.
        testing::FileSizeLimit limit(before.size() + 100);
        Report report = capture(folder_.path() / "old.png");
        EXPECT_FALSE(report.succeeded);
        EXPECT_NE(report.failure.find("File too large"), std::string::npos) << report.failure;
    }
    EXPECT_EQ(namesIn(folder_.path()), std::vector<std::string>{"old.png"});
    EXPECT_EQ(testing::readBytes(folder_.path() / "old.png"), before);
}

}  // namespace
}  // namespace lumi
