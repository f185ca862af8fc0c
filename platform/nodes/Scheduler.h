#pragma once

#include <cstdint>
#include <vector>

namespace lumi {

class Node;

// The nodes whose update(dt) runs every frame, in the order they asked: each
// asks on a turn of the stage's count, so a node that asked before it went on
// stage takes its place among those that asked after it.
class Scheduler {
  public:
    void add(Node* node, std::uint64_t turn);
    void remove(Node* node);
    void removeAll() { nodes_.clear(); }

    // Nodes scheduled during this call start next frame; nodes unscheduled
    // during it are skipped at once.
    void update(float dt);

  private:
    struct Entry {
        std::uint64_t turn;
        Node* node;
    };
    std::vector<Entry> nodes_;
};

}  // namespace lumi
