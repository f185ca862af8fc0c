#include "play/LevelHeader.h"

#include "platform/actions/NodeActions.h"
#include "platform/scenefile/RequiredChild.h"
#include "platform/widgets/Text.h"

namespace lumidrift {

void LevelHeader::attach(lumi::Node* root) {
    level_ = lumi::requireChild<lumi::Text>(root, "text_level");
    category_ = lumi::requireChild<lumi::Text>(root, "text_category");
}

void LevelHeader::setFontSize(float size) {
    level_->setFontSize(size);
}

void LevelHeader::show(const std::string& category, int level) {
    category_->setString(category);
    level_->setString(std::to_string(level));
    level_->runAction(lumi::FadeIn::create(0.3));
    category_->runAction(lumi::FadeIn::create(0.3));
}

}  // namespace lumidrift
