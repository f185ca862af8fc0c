#include "backends/sdl/PngFile.h"

#include <SDL_image.h>

#include <exception>
#include <optional>
#include <string>

#include "platform/services/OutputFile.h"

namespace lumi {
namespace {

size_t appendToString(SDL_RWops* stream, const void* data, size_t size, size_t count) {
    // No exception may cross the image library's C code: a failed append is
    // a failed write.
    try {
        auto* bytes = static_cast<std::string*>(stream->hidden.unknown.data1);
        bytes->append(static_cast<const char*>(data), size * count);
        return count;
    } catch (const std::exception&) {
        return 0;
    }
}

// Nothing is read back or sought in a stream that only grows.
size_t readNothing(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}

Sint64 cannotSeek(SDL_RWops*, Sint64, int) {
    return -1;
}

Sint64 unknownSize(SDL_RWops*) {
    return -1;
}

int closeStream(SDL_RWops* stream) {
    SDL_FreeRW(stream);
    return 0;
}

// The PNG is made in memory first: SDL_image's own file writer cannot tell
// that a write failed, so a full disk would leave a cut-off picture behind a
// success.
std::optional<std::string> encodePng(SDL_Surface& surface) {
    std::string bytes;
    SDL_RWops* stream = SDL_AllocRW();
    if (stream == nullptr) {
        return std::nullopt;
    }
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->size = unknownSize;
    stream->seek = cannotSeek;
    stream->read = readNothing;
    stream->write = appendToString;
    stream->close = closeStream;
    stream->hidden.unknown.data1 = &bytes;
    bool encoded = IMG_SavePNG_RW(&surface, stream, 1) == 0;
    return encoded ? std::optional<std::string>(std::move(bytes)) : std::nullopt;
}

}  // namespace

std::optional<std::string> writePng(const std::string& path, SDL_Surface& surface) {
    std::optional<std::string> bytes = encodePng(surface);
    if (!bytes) {
        return std::string("cannot encode the picture: ") + SDL_GetError();
    }
    if (std::optional<FileError> failure = writeOutputFile(path, *bytes)) {
        return failure->message();
    }
    return std::nullopt;
}

}  // namespace lumi
