#pragma once

#include <functional>
#include <string>

#include "menus/ButtonFocus.h"
#include "platform/nodes/Scene.h"

namespace lumi {
class Button;
class Layout;
class Node;
}  // namespace lumi

namespace lumidrift {

class AllLevel;
struct Category;

// The hub of the menus: one button per category with its progress, and an
// about panel to rate the game or share an invitation to it.
class SelectCategoryScene : public lumi::Layer {
  public:
    static lumi::Scene* createScene();
    static SelectCategoryScene* create();

    bool init() override;
    void setupUI();

    // What Esc does here, the about panel closed: the program decides (the
    // desktop leaves the game, a page goes back to the title); unset, Esc
    // does nothing.
    static void setQuitHandler(std::function<void()> quit);

    // "The Start  (1/25)": the number of the next level to play, or the
    // count once every level is finished.
    static std::string categoryTitle(const Category& category, int solved);

  private:
    void addCategoryButton(Category* category, int position);
    void setupKeys();
    void onKey(const std::string& key);
    void openAbout();
    void closeAbout();
    void share();

    // root_ is this screen's child and the widgets are in it: the tree keeps
    // them alive as long as the screen.
    lumi::Node* root_ = nullptr;
    lumi::Layout* layoutMain_ = nullptr;
    lumi::Layout* layoutAbout_ = nullptr;
    AllLevel* allLevel_ = nullptr;
    lumi::Button* buttonAbout_ = nullptr;
    lumi::Button* buttonRate_ = nullptr;
    lumi::Button* buttonShare_ = nullptr;
    lumi::Button* buttonReturn_ = nullptr;
    ButtonFocus focus_;
};

}  // namespace lumidrift
