/*
 * Answers questions about the running screen by walking the scene's nodes, without changing them.
 * The queries start from settledScene(), which gives null during a transition, except for dotOf,
 * which is handed its screen. The screen is taken to be the scene's first child and is told apart
 * by its type. Popups and buttons are found by visiting the nodes that are shown.
 */
#include "tools/monkey/SceneQueries.h"

#include <algorithm>

#include "menus/HelloWorld.h"
#include "menus/SelectCategoryScene.h"
#include "menus/SelectLevelScene.h"
#include "platform/director/Director.h"
#include "platform/nodes/Scene.h"
#include "platform/nodes/Sprite.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Text.h"
#include "play/PlayScene.h"
#include "ui/MessagePopup.h"

namespace lumidrift::monkey {
namespace {

lumi::Scene* settledScene() {
    lumi::Director& director = lumi::Director::getInstance();
    // The null passes through the callers: no play screen, no popups, no buttons, and "transition"
    // as the name.
    return director.isInTransition() ? nullptr : director.getRunningScene();
}

// The shown nodes of a subtree to the given depth below its top.
template <typename Visit>
void visitShown(lumi::Node* node, const Visit& visit, int depth = 1000) {
    // A hidden node hides all that is below it, even children marked visible themselves.
    if (node == nullptr || !node->isVisible()) {
        return;
    }
    visit(node);
    for (lumi::Node* child : node->getChildren()) {
        // The top is visited too: a depth of 3 covers the scene and three levels below it. Parents
        // come before their children.
        if (depth > 0) {
            visitShown(child, visit, depth - 1);
        }
    }
}

// Popups open on a screen's root or the screen itself, the ad on the scene:
// none lies deeper than this below the scene, and the board's many nodes
// below it need not be looked at every frame.
constexpr int kPopupDepth = 3;

}  // namespace

const PlayScene* playScreen() {
    lumi::Scene* scene = settledScene();
    // Calling front() on an empty list is undefined, hence the test.
    if (scene == nullptr || scene->getChildren().empty()) {
        return nullptr;
    }
    return dynamic_cast<const PlayScene*>(scene->getChildren().front());
}

std::string screenName() {
    lumi::Scene* scene = settledScene();
    if (scene == nullptr) {
        return "transition";
    }
    // A scene without children gives null, which fails each cast below and ends as "other".
    lumi::Node* screen = scene->getChildren().empty() ? nullptr : scene->getChildren().front();
    if (dynamic_cast<PlayScene*>(screen) != nullptr) {
        return "play";
    }
    if (dynamic_cast<SelectLevelScene*>(screen) != nullptr) {
        return "levels";
    }
    if (dynamic_cast<SelectCategoryScene*>(screen) != nullptr) {
        return "categories";
    }
    return dynamic_cast<HelloWorld*>(screen) != nullptr ? "title" : "other";
}

// Follows the names root, layout_main and dot, and gives null as soon as one is not there.
const lumi::Sprite* dotOf(const PlayScene& screen) {
    lumi::Node* root = screen.getChildByName("root");
    lumi::Node* board = root != nullptr ? root->getChildByName("layout_main") : nullptr;
    return board != nullptr ? dynamic_cast<const lumi::Sprite*>(board->getChildByName("dot"))
                            : nullptr;
}

// The first text shown inside a node, cut to a few words.
std::string firstWords(lumi::Node* node) {
    std::string words;
    visitShown(node, [&words](lumi::Node* item) {
        auto* text = dynamic_cast<lumi::Text*>(item);
        // The walk cannot be stopped early, so the empty test is what keeps the first text from
        // being overwritten by later ones.
        if (words.empty() && text != nullptr && !text->getString().empty()) {
            words = text->getString().substr(0, 40);
        }
    });
    // Keeps the message to one line; a popup without text gives a pair of quotes.
    std::replace(words.begin(), words.end(), '\n', ' ');
    return "\"" + words + "\"";
}

std::vector<std::string> openPopups() {
    std::vector<std::string> open;
    visitShown(
        settledScene(),
        [&open](lumi::Node* node) {
            // A popup is known by its type, the ad by its node's name.
            if (dynamic_cast<MessagePopup*>(node) != nullptr) {
                open.push_back("the popup " + firstWords(node));
            } else if (node->getName() == "layout_simulated_ad") {
                open.push_back("the simulated ad");
            }
        },
        kPopupDepth);
    return open;
}

std::vector<lumi::Vec2> buttonCentres() {
    std::vector<lumi::Vec2> centres;
    lumi::Director& director = lumi::Director::getInstance();
    // Goes to the full depth, unlike openPopups. Buttons lying under a popup are listed as well,
    // so taps are tried on them too.
    visitShown(settledScene(), [&](lumi::Node* node) {
        auto* button = dynamic_cast<lumi::Button*>(node);
        if (button == nullptr || !button->isEnabled()) {
            return;
        }
        lumi::Size size = button->getContentSize();
        // The middle in the button's own coordinates, (50, 20) for one of 100 by 40, taken to the
        // world and then to frame pixels.
        lumi::Vec2 centre = button->convertToWorldSpace({size.width / 2, size.height / 2});
        centres.push_back(director.view().designToFrame(centre));
    });
    return centres;
}

}  // namespace lumidrift::monkey
