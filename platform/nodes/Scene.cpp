/*
 * Makes scenes and layers through createNode and gives each its content size before returning it.
 */
#include "platform/nodes/Scene.h"

namespace lumi {

Scene* Scene::create(Size size) {
    Scene* scene = createNode<Scene>();
    scene->setContentSize(size);
    return scene;
}

Layer* Layer::create(Size size) {
    Layer* layer = createNode<Layer>();
    layer->setContentSize(size);
    return layer;
}

}  // namespace lumi
