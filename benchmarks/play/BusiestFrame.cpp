/*
 * Sets up one heavy, repeatable frame of the play screen and draws or records it. A swipe and a
 * tap are fed through the running director, one frame per touch phase, until the dot is mid-move.
 * The scene can then be drawn repeatedly without advancing the game, or drawn into the recorder,
 * which keeps plain copies of the triangles.
 */
#include "benchmarks/play/BusiestFrame.h"

#include <stdexcept>

#include "platform/director/Director.h"
#include "platform/nodes/Scene.h"
#include "platform/render/DrawContext.h"

namespace lumidrift::busiest {

namespace {

void frame(lumi::Backend& backend) {
    lumi::Director& director = lumi::Director::getInstance();
    director.runFrame();
    backend.waitForNextFrame(director.getAnimationInterval());
}

void touch(lumi::Backend& backend, lumi::TouchPhase phase, lumi::Vec2 points) {
    lumi::Director& director = lumi::Director::getInstance();
    // The touch goes between the two halves of a frame, so each phase costs the game one frame.
    director.startFrame();
    director.handleTouch(phase, director.view().designToFrame(points));
    director.finishFrame();
    backend.waitForNextFrame(director.getAnimationInterval());
}

}  // namespace

std::string largestMap() {
    std::string map(14 * 13, '0');
    std::string kinds = "123456789tkl";
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        // Row i + 1 and column 5i mod 13 keep the twelve kinds in separate columns: 't', i = 9,
        // lands at row 10, column 6. Rows 0 and 13 stay '0'.
        map.at((i + 1) * 13 + (i * 5) % 13) = kinds[i];
    }
    map.at(4 * 13 + 9) = 't';
    return map;
}

void reachBusiestFrame(PlayScene& screen, lumi::Backend& backend) {
    // The threshold stays 0 until the intro ends; there is no frame limit here.
    while (screen.swipeInput().threshold() == 0) {
        frame(backend);
    }
    // Past the board's entrance, then the long slide up towards the target.
    for (int i = 0; i < 30; ++i) {
        frame(backend);
    }
    lumi::Vec2 middle{320, 568};
    touch(backend, lumi::TouchPhase::Began, middle);
    touch(backend, lumi::TouchPhase::Moved, middle + lumi::Vec2{0, 100});
    touch(backend, lumi::TouchPhase::Ended, middle + lumi::Vec2{0, 100});
    lumi::Node* buy = screen.getChildByName("root")->getChildByName("button_buy_undo");
    lumi::Rect box = buy->getBoundingBox();
    // The bounding box is in the parent's space, so the parent converts its centre.
    lumi::Vec2 centre = buy->getParent()->convertToWorldSpace(
        {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2});
    touch(backend, lumi::TouchPhase::Began, centre);
    touch(backend, lumi::TouchPhase::Ended, centre);
    frame(backend);
    // Three frames have run since the swipe's end, so the move must outlast them.
    if (!screen.engine()->isMoving()) {
        throw std::logic_error("the dot came to rest before the busiest frame");
    }
}

void drawScreen(lumi::Renderer& renderer) {
    lumi::Director& director = lumi::Director::getInstance();
    renderer.beginFrame({230, 235, 224, 255});
    lumi::DrawContext context(renderer);
    director.getRunningScene()->visit(context, director.view().designToFrameTransform(), 255);
    renderer.endFrame();
}

void RecordingRenderer::drawTriangles(const lumi::Texture* texture,
                                      std::span<const lumi::Vertex> vertices,
                                      std::span<const int> indices) {
    // An empty text draws nothing in the game either.
    if (texture != nullptr && texture->pixelWidth() == 0) {
        return;
    }
    // Untextured triangles get -1; the spans are copied because the batch outlives this call.
    bare::QuadBatch batch{
        texture == nullptr ? -1 : numbering_(*texture), {}, {indices.begin(), indices.end()}};
    for (const lumi::Vertex& vertex : vertices) {
        batch.vertices.push_back({vertex.position.x, vertex.position.y, vertex.color.r,
                                  vertex.color.g, vertex.color.b, vertex.color.a, vertex.texCoord.x,
                                  vertex.texCoord.y});
    }
    batches.push_back(std::move(batch));
}

}  // namespace lumidrift::busiest
