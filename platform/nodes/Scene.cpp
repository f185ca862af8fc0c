#include "platform/nodes/Scene.h"

#include "platform/director/Director.h"

namespace lumi {

Scene* Scene::create() {
    return createNode<Scene>();
}

bool Scene::init() {
    setContentSize(Director::getInstance().getVisibleSize());
    return true;
}

Layer* Layer::create() {
    return createNode<Layer>();
}

bool Layer::init() {
    setContentSize(Director::getInstance().getVisibleSize());
    return true;
}

}  // namespace lumi
