#pragma once

#include <functional>
#include <string>

#include "platform/plugins/AdsPlugin.h"

namespace lumi {
class Button;
class Node;
class Text;
}  // namespace lumi

namespace lumidrift {

// The undo counter above the board, the change that floats up beside it, and
// the offer of one more undo for watching a rewarded ad. A watched ad is
// granted through the screen, which owns the stock.
class UndoCounter : public lumi::AdListener {
  public:
    explicit UndoCounter(std::function<void()> grantOne);
    ~UndoCounter() override;
    UndoCounter(const UndoCounter&) = delete;
    UndoCounter& operator=(const UndoCounter&) = delete;

    // Finds the counter in the screen's root, whose tree keeps it alive.
    void attach(lumi::Node* root);
    void setFontSize(float size);
    void show(int stock, int delta);
    void pulse();
    void fadeIn();
    // The "+" button opens the offer from now on.
    void enableOffer();
    void offer();
    void listenForAds();

    void adViewDidReceiveAd(const std::string& name) override;
    void adViewDidFailToReceiveAdWithError(const std::string& name,
                                           const std::string& message) override;
    void adViewWillPresentScreen(const std::string& name) override;
    void adViewDidDismissScreen(const std::string& name) override;
    void adViewWillDismissScreen(const std::string& name) override;
    void adViewWillLeaveApplication(const std::string& name) override;

  private:
    void floatChange(int delta);
    void fitBetweenNeighbours();

    std::function<void()> grantOne_;
    // The screen's root and two widgets in it: the screen's tree keeps them
    // alive as long as the screen that owns this counter.
    lumi::Node* root_ = nullptr;
    lumi::Text* text_ = nullptr;
    lumi::Button* addButton_ = nullptr;
    // The counter's size for a short stock; a long one is drawn smaller.
    float fontSize_ = 0;
};

}  // namespace lumidrift
