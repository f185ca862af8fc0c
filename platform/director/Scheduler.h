#pragma once

#include <vector>

namespace lumi {

class Node;

// The nodes whose update(dt) runs every frame, in the order they asked.
class Scheduler {
  public:
    void add(Node* node);
    void remove(Node* node);
    void removeAll() { nodes_.clear(); }

    // Nodes scheduled during this call start next frame; nodes unscheduled
    // during it are skipped at once.
    void update(float dt);

  private:
    std::vector<Node*> nodes_;
};

}  // namespace lumi
