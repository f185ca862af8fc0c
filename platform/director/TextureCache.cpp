/*
 * Resolves a picture's name to its full path and loads it through the renderer, keeping the
 * texture under that path, so that names resolving to one path share it.
 */
#include "platform/director/TextureCache.h"

#include "platform/director/FileUtils.h"

namespace lumi {

void TextureCache::attach(Renderer* renderer, const FileUtils* files) {
    renderer_ = renderer;
    files_ = files;
    textures_.clear();
}

std::string TextureCache::pathOf(const std::string& name) const {
    if (renderer_ == nullptr || files_ == nullptr) {
        return {};
    }
    return files_->fullPathForFilename(name);
}

void TextureCache::prepare(const std::string& name) {
    std::string path = pathOf(name);
    // An empty path also stands for a null renderer, so this check guards the call below.
    if (!path.empty() && textures_.find(path) == textures_.end()) {
        renderer_->preparePicture(path);
    }
}

std::shared_ptr<Texture> TextureCache::addImage(const std::string& name) {
    std::string path = pathOf(name);
    if (path.empty()) {
        return nullptr;
    }
    auto found = textures_.find(path);
    if (found != textures_.end()) {
        return found->second;
    }
    std::shared_ptr<Texture> texture = renderer_->loadPicture(path);
    // A failed load is not remembered: the next request for the name tries again.
    if (texture) {
        textures_.emplace(path, texture);
    }
    return texture;
}

}  // namespace lumi
