#include "ui/GFeatureBindings.h"

namespace ui {

GTeamMember::GTeamMember() {
  binding::Bind(*this, "GTeamMember");
}
GFighter::GFighter() {
  binding::Bind(*this, "GFighter");
}
// The buddy, item and mail kinds log under this shared name.
GInfoMenu::GInfoMenu() {
  binding::Bind(*this, "GInfoMenu");
}
GBuddyPart::GBuddyPart() {
  binding::Bind(*this, "GBuddyPart");
}
GLivingCheckInfo::GLivingCheckInfo() {
  binding::Bind(*this, "GLivingCheckInfo");
}
GLivingSkillStudyInfo::GLivingSkillStudyInfo() {
  binding::Bind(*this, "GLivingSkillStudyInfo");
}
GNpcDialog::GNpcDialog() {
  binding::Bind(*this, "GNpcDialog");
}
GNpcDialogCell::GNpcDialogCell() {
  binding::Bind(*this, "GNpcDialogCell");
}
GPoemWord::GPoemWord() {
  binding::Bind(*this, "GPoemWord");
}
GRoleLevelMenu::GRoleLevelMenu() {
  binding::Bind(*this, "GRoleLevelMenu");
}

}  // namespace ui
