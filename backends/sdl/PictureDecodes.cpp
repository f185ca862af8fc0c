#include "backends/sdl/PictureDecodes.h"

#include <SDL_image.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <utility>

namespace lumi {

namespace {

// A scene names a handful of pictures; a file naming hundreds gets no more
// threads than this at once.
constexpr std::size_t kMostDecodes = 8;

// The signature, then the first chunk, which must be the header: its length,
// its name and the width and height, each four bytes, most significant first.
constexpr std::array<unsigned char, 16> kPngStart = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                                     0,    0,   0,   13,  'I',  'H',  'D',  'R'};
// PNG caps each side below 2^31.
constexpr std::uint32_t kMostPngSide = 0x7fffffffu;

std::uint32_t bigEndian(const unsigned char* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}

}  // namespace

SurfacePtr decodePicture(const std::string& path) {
    return SurfacePtr(IMG_Load(path.c_str()));
}

std::optional<PictureSize> pngSize(const std::string& path) {
    std::array<unsigned char, kPngStart.size() + 8> start{};
    std::ifstream in(path, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(start.data()),
                 static_cast<std::streamsize>(start.size())) ||
        !std::equal(kPngStart.begin(), kPngStart.end(), start.begin())) {
        return std::nullopt;
    }
    std::uint32_t width = bigEndian(start.data() + kPngStart.size());
    std::uint32_t height = bigEndian(start.data() + kPngStart.size() + 4);
    if (width == 0 || height == 0 || width > kMostPngSide || height > kMostPngSide) {
        return std::nullopt;
    }
    return PictureSize{static_cast<int>(width), static_cast<int>(height)};
}

PictureDecode::PictureDecode(std::string path) : path_(std::move(path)) {
    thread_ = SDL_CreateThread(run, "picture decode", this);
    if (thread_ == nullptr) {
        // No thread to be had: decoded here, as it would have been anyway.
        picture_ = decodePicture(path_);
    }
}

PictureDecode::~PictureDecode() {
    wait();
}

SurfacePtr PictureDecode::take() {
    wait();
    return std::move(picture_);
}

int PictureDecode::run(void* decode) {
    auto* self = static_cast<PictureDecode*>(decode);
    self->picture_ = decodePicture(self->path_);
    return 0;
}

void PictureDecode::wait() {
    if (thread_ != nullptr) {
        SDL_WaitThread(thread_, nullptr);
        thread_ = nullptr;
    }
}

void PictureDecodes::start(const std::string& path) {
    if (decoding_.size() < kMostDecodes && decoding_.count(path) == 0) {
        decoding_.emplace(path, std::make_shared<PictureDecode>(path));
    }
}

std::shared_ptr<PictureDecode> PictureDecodes::take(const std::string& path) {
    auto found = decoding_.find(path);
    if (found == decoding_.end()) {
        return nullptr;
    }
    std::shared_ptr<PictureDecode> decode = std::move(found->second);
    decoding_.erase(found);
    return decode;
}

}  // namespace lumi
