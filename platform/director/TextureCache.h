#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/device/Renderer.h"

namespace lumi {

class FileUtils;

// Loads each picture once, by the full path its name resolves to.
class TextureCache {
  public:
    // Null when the name is not found, the picture cannot be read or no
    // renderer is attached.
    std::shared_ptr<Texture> addImage(const std::string& name);
    // Lets the renderer start on a picture not loaded yet that addImage will
    // soon be asked for.
    void prepare(const std::string& name);
    void removeAll() { textures_.clear(); }

    void attach(Renderer* renderer, const FileUtils* files);

  private:
    // The full path of a picture, empty when it is not found or nothing is attached.
    std::string pathOf(const std::string& name) const;

    Renderer* renderer_ = nullptr;
    const FileUtils* files_ = nullptr;
    std::map<std::string, std::shared_ptr<Texture>> textures_;
};

}  // namespace lumi
