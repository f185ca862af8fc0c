#pragma once

#include <string>

#include "menus/ButtonFocus.h"
#include "platform/nodes/Scene.h"

namespace lumi {
class Button;
class Layout;
class Text;
}  // namespace lumi

namespace lumidrift {

struct Category;

// One category's levels as a grid of numbered buttons: finished, next to
// play, or locked, from the category's progress when the screen is built.
class SelectLevelScene : public lumi::Layer {
  public:
    // The category belongs to the catalogue, which outlives the screen.
    static lumi::Scene* createScene(Category* category);
    static SelectLevelScene* create();

    bool init() override;
    // Everything that depends on the category; it must be set first.
    void setupUI();

  private:
    void addLevelButton(int index, int solved, const struct LevelGrid& grid);
    void setupKeys(int columns, int solved);
    void onKey(const std::string& key);
    void openLevel(int index);

    Category* category_ = nullptr;
    // In this screen's tree, which keeps them alive as long as the screen.
    lumi::Text* textCategory_ = nullptr;
    lumi::Layout* layoutMain_ = nullptr;
    lumi::Button* buttonMore_ = nullptr;
    ButtonFocus focus_;
};

}  // namespace lumidrift
