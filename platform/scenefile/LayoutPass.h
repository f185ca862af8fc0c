#pragma once

namespace lumi {

class Node;

// Places and sizes every descendant of node that has a layout parameter from
// its parent's content size, parents before children. Run it after giving the
// root its size: root->setContentSize(visibleSize); doLayout(root).
void doLayout(Node* node);

}  // namespace lumi
