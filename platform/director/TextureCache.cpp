#include "platform/director/TextureCache.h"

#include "platform/director/FileUtils.h"

namespace lumi {

void TextureCache::attach(Renderer* renderer, const FileUtils* files) {
    renderer_ = renderer;
    files_ = files;
    textures_.clear();
}

std::shared_ptr<Texture> TextureCache::addImage(const std::string& name) {
    if (renderer_ == nullptr || files_ == nullptr) {
        return nullptr;
    }
    std::string path = files_->fullPathForFilename(name);
    if (path.empty()) {
        return nullptr;
    }
    auto found = textures_.find(path);
    if (found != textures_.end()) {
        return found->second;
    }
    std::shared_ptr<Texture> texture = renderer_->loadPicture(path);
    if (texture) {
        textures_.emplace(path, texture);
    }
    return texture;
}

}  // namespace lumi
