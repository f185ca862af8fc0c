/*
 * Stores byte strings back to back in one buffer and finds them through an open-addressing hash
 * index with linear probing. add appends key and body, records their bounds and puts the new
 * number into the slot that slotOf picks; find runs the same probe and returns what the slot
 * holds. Nothing is ever removed, so a probe can stop at the first empty slot.
 */
#include "engine/StateTable.h"

#include <algorithm>
#include <cstring>

namespace lumidrift {

namespace {

// Eight bytes at a time, each word mixed in by a multiply, then folded so
// that nearby keys spread over the slots.
std::uint64_t hashOf(std::span<const std::uint8_t> key) {
    constexpr std::uint64_t kMix = 0x9e3779b97f4a7c15ull;
    // Seeding with the length keeps keys apart that differ only in trailing zero bytes, since the
    // tail below is padded with zeros.
    std::uint64_t hash = key.size() * kMix;
    std::size_t at = 0;
    for (; at + 8 <= key.size(); at += 8) {
        std::uint64_t word;
        std::memcpy(&word, key.data() + at, 8);
        hash = (hash ^ word) * kMix;
        hash ^= hash >> 32;
    }
    std::uint64_t tail = 0;
    std::memcpy(&tail, key.data() + at, key.size() - at);
    hash = (hash ^ tail) * kMix;
    return hash ^ (hash >> 29);
}

}  // namespace

std::span<const std::uint8_t> StateTable::key(std::uint32_t id) const {
    return {buffer_.data() + starts_[id], bodyStarts_[id] - starts_[id]};
}

std::span<const std::uint8_t> StateTable::body(std::uint32_t id) const {
    if (ends_[id] == bodyStarts_[id]) {
        return key(id);
    }
    return {buffer_.data() + bodyStarts_[id], ends_[id] - bodyStarts_[id]};
}

std::size_t StateTable::slotOf(std::span<const std::uint8_t> wanted, std::uint64_t hash) const {
    // The mask works as a remainder only because the slot count is a power of two: 64 at first,
    // then doubled.
    std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        std::uint32_t id = slots_[slot];
        if (id == kAbsent) {
            return slot;
        }
        std::span<const std::uint8_t> stored = key(id);
        // The stored hash is compared first, but only equal bytes decide, since different keys can
        // share a hash.
        if (hashes_[id] == hash &&
            std::equal(stored.begin(), stored.end(), wanted.begin(), wanted.end())) {
            return slot;
        }
    }
}

std::uint32_t StateTable::find(std::span<const std::uint8_t> wanted) const {
    if (slots_.empty()) {
        return kAbsent;
    }
    return slots_[slotOf(wanted, hashOf(wanted))];
}

// The spans must not point into this table's own buffer, and spans handed out earlier may dangle
// afterwards, because appending can move the buffer. With 64 slots the 33rd position triggers
// growth, as 33 * 2 exceeds 64.
std::uint32_t StateTable::add(std::span<const std::uint8_t> newKey,
                              std::span<const std::uint8_t> newBody) {
    // Kept at most half full, so that probes stay short.
    if ((size() + 1) * 2 > slots_.size()) {
        grow();
    }
    auto id = static_cast<std::uint32_t>(size());
    std::uint64_t hash = hashOf(newKey);
    starts_.push_back(buffer_.size());
    buffer_.insert(buffer_.end(), newKey.begin(), newKey.end());
    bodyStarts_.push_back(buffer_.size());
    buffer_.insert(buffer_.end(), newBody.begin(), newBody.end());
    ends_.push_back(buffer_.size());
    hashes_.push_back(hash);
    slots_[slotOf(newKey, hash)] = id;
    return id;
}

void StateTable::grow() {
    std::vector<std::uint32_t> old = std::move(slots_);
    slots_.assign(std::max<std::size_t>(64, old.size() * 2), kAbsent);
    for (std::uint32_t id : old) {
        if (id != kAbsent) {
            // The stored keys are distinct, so this probe ends on an empty slot.
            slots_[slotOf(key(id), hashes_[id])] = id;
        }
    }
}

}  // namespace lumidrift
