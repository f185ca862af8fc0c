// The real play screen played by random input: touches, taps and drags
// anywhere on the frame, the screen's keys, the rewarded ad's events and
// frames on the virtual clock, on any level of the catalogue with any stock
// of undos. Nothing a player or the ad does may crash it, leak or hang it;
// "Restart" and "Next" open a fresh play screen and play goes on there.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/GameApplication.h"
#include "app/services/GameServices.h"
#include "backends/Backends.h"
#include "data/Category.h"
#include "data/SettingsKeys.h"
#include "menus/GameCatalogue.h"
#include "platform/base/Ref.h"
#include "platform/director/Director.h"
#include "platform/input/EventDispatcher.h"
#include "platform/nodes/Scene.h"
#include "platform/plugins/Plugins.h"
#include "platform/plugins/testing/FakePluginSet.h"
#include "platform/services/DataDir.h"
#include "platform/services/Random.h"
#include "platform/services/SettingsStore.h"
#include "play/PlayScene.h"
#include "testing/TempFolder.h"
#include "ui/Navigation.h"

namespace {

// A small frame keeps the software renderer's share of a run low; the
// screen lays itself out for it as for any other.
constexpr lumi::Size kFrame{90, 160};
// Past the 1.6 s intro and the board's entrance, so input reaches the board.
constexpr int kIntroFrames = 120;
// Frames one input may run at most, so that a long input is not a hang.
constexpr int kFrameBudget = 1500;

constexpr std::array<const char*, 17> kKeys = {"up",     "down", "left", "right",  "w",         "a",
                                               "s",      "d",    "z",    "u",      "backspace", "r",
                                               "escape", "q",    "m",    "return", "space"};
constexpr std::array<lumi::TouchPhase, 4> kPhases = {
    lumi::TouchPhase::Began, lumi::TouchPhase::Moved, lumi::TouchPhase::Ended,
    lumi::TouchPhase::Cancelled};
constexpr std::array<int, 4> kStocks = {0, 1, 5, 999999};
constexpr const char* kPlacement = "reward_popup";

// Reads the input a byte at a time; past its end every byte is 0.
class Bytes {
  public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return next_ >= size_; }
    std::uint8_t take() { return empty() ? 0 : data_[next_++]; }
    // A point of the frame, in its pixels.
    lumi::Vec2 point() {
        float x = static_cast<float>(take()) / 255.0f * kFrame.width;
        float y = static_cast<float>(take()) / 255.0f * kFrame.height;
        return {x, y};
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t next_ = 0;
};

// Opens the level asked for at once, without the fade; any other screen
// ends the input, since it is no longer the play screen that plays it.
class PlayOnly final : public lumidrift::Navigation {
  public:
    void openMainMenu() override { left = true; }
    void openCategories() override { left = true; }
    void openLevels(lumidrift::Category*) override { left = true; }
    void openLevel(lumidrift::Category* category, lumidrift::Level* level) override {
        lumi::Director::getInstance().replaceScene(
            lumidrift::PlayScene::createScene(category, level));
    }

    bool left = false;
};

// The game's engine on the headless back end for the whole run, with fake
// plug-ins; each input gets an empty data folder, so no input sees what
// another saved.
class Stage {
  public:
    Stage() : backend_(lumi::createHeadlessBackend({kFrame})) {
        lumi::Director& director = lumi::Director::getInstance();
        director.setBackend(backend_.get());
        director.fileUtils().setSearchRoot(LUMIDRIFT_FUZZ_RESOURCE_ROOT);
        lumidrift::GameApplication::configureDirector();
        // The shared picture folder ("/sdcard/...") of a win's Share goes
        // into the run's own folder, never the root of the file system.
        lumidrift::GameServices::mapSharedStorageInto(lumi::DataDir(folder_.path()));
    }
    ~Stage() { lumi::Director::getInstance().reset(); }

    void play(Bytes& input) {
        start(input);
        while (!input.empty() && !navigation_.left && frames_ < kFrameBudget) {
            act(input);
        }
        // The screen goes before the next input swaps the settings store
        // under it.
        lumi::Director::getInstance().replaceScene(
            lumi::Scene::create(lumi::Director::getInstance().getVisibleSize()));
        frame();
    }

  private:
    void start(Bytes& input) {
        settingsInstalled_.reset();
        folder_.empty();
        settings_ = std::make_unique<lumi::SettingsStore>(lumi::DataDir(folder_.path()));
        settingsInstalled_.emplace(*settings_);
        settings_->setIntegerForKey(lumidrift::settings_keys::kNumOfUndo,
                                    kStocks[input.take() % kStocks.size()]);
        lumi::seedRandom(input.take());
        navigation_.left = false;
        frames_ = 0;
        auto [category, level] = pickLevel(input.take());
        lumi::Director& director = lumi::Director::getInstance();
        lumi::Scene* scene = lumidrift::PlayScene::createScene(category, level);
        if (director.getRunningScene() == nullptr) {
            director.runWithScene(scene);
        } else {
            director.replaceScene(scene);
        }
        step(kIntroFrames);
    }

    static std::pair<lumidrift::Category*, lumidrift::Level*> pickLevel(std::uint8_t choice) {
        const std::vector<lumidrift::Category*>& categories = lumidrift::gameCatalogue().categories;
        std::size_t total = 0;
        for (const lumidrift::Category* category : categories) {
            total += category->levels.size();
        }
        std::size_t index = choice % total;
        for (lumidrift::Category* category : categories) {
            if (index < category->levels.size()) {
                return {category, category->levels[index]};
            }
            index -= category->levels.size();
        }
        return {};
    }

    // A touch of each phase alone, so that a finger may stay down, lift
    // twice or be cancelled; then a tap, a drag, a key, frames, an ad event.
    void act(Bytes& input) {
        std::size_t action = input.take() % (kPhases.size() + 5);
        if (action < kPhases.size()) {
            touch(kPhases[action], input.point());
            return;
        }
        switch (action - kPhases.size()) {
            case 0:
                tap(input.point());
                break;
            case 1:
                drag(input);
                break;
            case 2:
                key(kKeys[input.take() % kKeys.size()]);
                break;
            case 3:
                step(1 + input.take() % 64);
                break;
            default:
                adEvent(input.take());
                break;
        }
    }

    void touch(lumi::TouchPhase phase, lumi::Vec2 at) {
        frame([&] { lumi::Director::getInstance().handleTouch(phase, at); });
    }

    void tap(lumi::Vec2 at) {
        touch(lumi::TouchPhase::Began, at);
        touch(lumi::TouchPhase::Ended, at);
    }

    // Short and long, in and out of the swipe band: a press, one move a
    // frame on the line between the points, a release.
    void drag(Bytes& input) {
        lumi::Vec2 from = input.point();
        lumi::Vec2 to = input.point();
        int moves = 1 + input.take() % 32;
        touch(lumi::TouchPhase::Began, from);
        for (int i = 1; i <= moves; ++i) {
            touch(lumi::TouchPhase::Moved, from + (to - from) * (static_cast<float>(i) / moves));
        }
        touch(lumi::TouchPhase::Ended, to);
    }

    void key(const std::string& name) {
        frame([&] { lumi::Director::getInstance().handleKey(name); });
    }

    // What the ad network may send at any moment, asked for or not.
    void adEvent(std::uint8_t kind) {
        lumi::FakeAds& ads = plugins_.ads;
        switch (kind % 7) {
            case 0:
                ads.deliverReceived(kPlacement);
                break;
            case 1:
                ads.deliverFailed(kPlacement, "no fill");
                break;
            case 2:
                ads.deliverWillPresent(kPlacement);
                break;
            case 3:
                ads.deliverWillDismiss(kPlacement);
                break;
            case 4:
                ads.deliverDismissed(kPlacement);
                break;
            case 5:
                ads.deliverWillLeaveApplication(kPlacement);
                break;
            default:
                ads.deliverReward(kPlacement);
                break;
        }
    }

    void step(int frames) {
        for (int i = 0; i < frames && frames_ < kFrameBudget; ++i) {
            frame();
        }
    }

    // One frame of 1/60 s on the virtual clock, with the input given.
    void frame(const std::function<void()>& input = {}) {
        lumi::Director& director = lumi::Director::getInstance();
        director.startFrame();
        if (input) {
            input();
        }
        director.finishFrame();
        backend_->waitForNextFrame(director.getAnimationInterval());
        ++frames_;
    }

    lumi::Director director_;
    lumi::Director::Installation directorInstalled_{director_};
    std::unique_ptr<lumi::HeadlessBackend> backend_;
    lumi::FakePluginSet plugins_;
    PlayOnly navigation_;
    // In the run folder, where scripts/fuzz.sh clears what a crash left.
    TempFolder folder_{std::filesystem::current_path()};
    std::unique_ptr<lumi::SettingsStore> settings_;
    std::optional<lumi::SettingsStore::Installation> settingsInstalled_;
    lumi::Plugins::Installation pluginsInstalled_{plugins_.all()};
    lumidrift::Navigation::Installation navigationInstalled_{navigation_};
    int frames_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Stage stage;
    Bytes input(data, size);
    stage.play(input);
    lumi::AutoreleasePool::instance().drain();
    return 0;
}
