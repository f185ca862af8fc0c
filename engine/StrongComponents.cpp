/*
 * Finds strongly connected components in one depth-first walk. Each node gets an index on first
 * sight and a low value, the smallest index it is known to reach among nodes still on the stack.
 * When a node's subtree is done and its low value equals its own index, everything above it on the
 * stack forms one component. With edges 0 to 1, 1 to 2 and 2 to 1, the result is {2, 1}, then {0}.
 */
#include "engine/StrongComponents.h"

#include <algorithm>
#include <limits>

namespace lumidrift {

namespace {

constexpr std::uint32_t kUnseen = std::numeric_limits<std::uint32_t>::max();

// Tarjan's algorithm with an explicit stack, so that long chains of
// positions do not run out of call stack.
class Tarjan {
  public:
    explicit Tarjan(const std::vector<std::vector<std::uint32_t>>& successors)
        : successors_(successors),
          index_(successors.size(), kUnseen),
          low_(successors.size(), 0),
          onStack_(successors.size(), false) {}

    std::vector<std::vector<std::uint32_t>> run() {
        for (std::uint32_t node = 0; node < successors_.size(); ++node) {
            if (index_[node] == kUnseen) {
                visit(node);
            }
        }
        return std::move(components_);
    }

  private:
    // Stands in for one recursive call: the node and the position of its next successor to follow.
    struct Frame {
        std::uint32_t node;
        std::size_t next;
    };

    void open(std::uint32_t node) {
        index_[node] = low_[node] = counter_++;
        stack_.push_back(node);
        onStack_[node] = true;
        frames_.push_back({node, 0});
    }

    void visit(std::uint32_t root) {
        open(root);
        while (!frames_.empty()) {
            // open may reallocate frames_ and leave this reference dangling, so the loop starts
            // over after it without touching the frame again.
            Frame& frame = frames_.back();
            const auto& next = successors_[frame.node];
            if (frame.next < next.size()) {
                std::uint32_t to = next[frame.next++];
                if (index_[to] == kUnseen) {
                    open(to);
                } else if (onStack_[to]) {
                    // A node seen but no longer on the stack belongs to a finished component and
                    // must not lower this one's value.
                    low_[frame.node] = std::min(low_[frame.node], index_[to]);
                }
                continue;
            }
            std::uint32_t node = frame.node;
            frames_.pop_back();
            if (!frames_.empty()) {
                std::uint32_t parent = frames_.back().node;
                // The step a recursive walk would take on return: the parent can reach whatever
                // its child reaches.
                low_[parent] = std::min(low_[parent], low_[node]);
            }
            if (low_[node] == index_[node]) {
                close(node);
            }
        }
    }

    void close(std::uint32_t node) {
        std::vector<std::uint32_t> component;
        std::uint32_t member = kUnseen;
        while (member != node) {
            member = stack_.back();
            stack_.pop_back();
            onStack_[member] = false;
            component.push_back(member);
        }
        components_.push_back(std::move(component));
    }

    const std::vector<std::vector<std::uint32_t>>& successors_;
    std::vector<std::uint32_t> index_;
    std::vector<std::uint32_t> low_;
    std::vector<bool> onStack_;
    std::vector<std::uint32_t> stack_;
    std::vector<Frame> frames_;
    std::vector<std::vector<std::uint32_t>> components_;
    std::uint32_t counter_ = 0;
};

}  // namespace

std::vector<std::vector<std::uint32_t>> strongComponents(
    const std::vector<std::vector<std::uint32_t>>& successors) {
    return Tarjan(successors).run();
}

}  // namespace lumidrift
