#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace lumidrift {

// The positions a search has met, each a short byte string, numbered in the
// order they were added. Beside its key a position may keep a second string,
// the one to rebuild it from, when the key leaves things out. All bytes live
// in one buffer and the hash index holds numbers only, so the memory grows
// with the positions' bytes and nothing else.
class StateTable {
  public:
    static constexpr std::uint32_t kAbsent = UINT32_MAX;

    std::size_t size() const { return starts_.size(); }
    std::size_t bytes() const { return buffer_.size(); }

    // The number of the position with this key, or kAbsent.
    std::uint32_t find(std::span<const std::uint8_t> key) const;
    // Adds a position whose key is not in the table yet; `body` may be empty
    // when the key is all there is to it.
    std::uint32_t add(std::span<const std::uint8_t> key, std::span<const std::uint8_t> body);

    // The string to rebuild a position from: its body, or its key.
    std::span<const std::uint8_t> body(std::uint32_t id) const;

  private:
    std::span<const std::uint8_t> key(std::uint32_t id) const;
    std::size_t slotOf(std::span<const std::uint8_t> key, std::uint64_t hash) const;
    void grow();

    std::vector<std::uint8_t> buffer_;
    // Per position: where its key starts, where its body starts (the key's
    // end), and where its body ends.
    std::vector<std::size_t> starts_;
    std::vector<std::size_t> bodyStarts_;
    std::vector<std::size_t> ends_;
    std::vector<std::uint64_t> hashes_;
    std::vector<std::uint32_t> slots_;
};

}  // namespace lumidrift
