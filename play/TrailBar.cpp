/*
 * Draws a move as one stretched picture: create() stores the ends, lieAlong() fixes the bar's
 * place, direction and final length, and grow() animates towards that length. The order matters,
 * since lieAlong() reads the texture's height and the thickness scale, and grow() needs the final
 * length and the cell count.
 */
#include "play/TrailBar.h"

#include <cmath>

#include "platform/actions/CompositeActions.h"
#include "platform/actions/NodeActions.h"
#include "play/MoveTiming.h"

namespace lumidrift {

namespace {
// The bar picture's length in points; its height is the thickness at a
// 150-point cell.
constexpr float kPictureLength = 96;
constexpr float kCellOfPicture = 150;
}  // namespace

TrailBar* TrailBar::create(CellIndex from, CellIndex to, lumi::Vec2 fromPosition,
                           lumi::Vec2 toPosition, float cellSize) {
    TrailBar* bar = lumi::createNode<TrailBar>();
    bar->setTexture("line.png");
    bar->from_ = from;
    bar->to_ = to;
    bar->thicknessScale_ = cellSize / kCellOfPicture;
    bar->cells_ = cellCount(to - from);
    bar->lieAlong(from, to, fromPosition, toPosition);
    bar->grow();
    return bar;
}

void TrailBar::lieAlong(CellIndex from, CellIndex to, lumi::Vec2 fromPosition,
                        lumi::Vec2 toPosition) {
    float thickness = std::floor(getContentSize().height * thicknessScale_);
    float length = 0;
    lumi::Vec2 shift;
    if (to.row == from.row) {
        length = std::abs(fromPosition.x - toPosition.x);
        // The anchor sits at the start cell's end, so scaling moves only the far end.
        setAnchorPoint({to.column > from.column ? 0.0f : 1.0f, 0});
        shift = {0, -thickness / 2};
    } else {
        length = std::abs(fromPosition.y - toPosition.y);
        bool up = to.row < from.row;
        setAnchorPoint({0, up ? 0.0f : 1.0f});
        // Both turns bring the anchored long edge to the right, so one shift by half a thickness
        // centres the bar either way.
        setRotation(up ? -90.0f : 90.0f);
        shift = {thickness / 2, 0};
    }
    setPosition(fromPosition + shift);
    // For a length of 150 and a thickness of 20 this is 160 / 96, about 1.67.
    finalScaleX_ = (thickness / 2 + length) / kPictureLength;
}

void TrailBar::grow() {
    setScale(0.1f, thicknessScale_);
    runAction(lumi::Sequence::create(
        lumi::DelayTime::create(0.01),
        lumi::ScaleTo::create(moveSeconds(cells_), finalScaleX_, thicknessScale_)));
}

void TrailBar::shrinkAndRemove() {
    // A bar taken back while still growing would otherwise have two actions setting its scale.
    stopAllActions();
    runAction(
        lumi::Sequence::create(lumi::ScaleTo::create(moveSeconds(cells_), 0.01f, thicknessScale_),
                               lumi::RemoveSelf::create()));
}

}  // namespace lumidrift
