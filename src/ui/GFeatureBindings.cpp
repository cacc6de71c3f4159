/*
 * Ties the public child pointers of the feature components to objects in their layouts. Each class
 * has a binding::Children specialisation, a compile-time tuple pairing member pointers with paths,
 * and a constructor that hands the object to binding::Bind together with a name. The fields start
 * as nullptr in the header, so a field added there also needs an entry in its tuple here, or it is
 * not bound.
 */
#include "ui/GFeatureBindings.h"

#include <tuple>

namespace ui {

// The table has to stand above the constructor: Bind is used there for this type, and C++ wants an
// explicit specialisation declared before the first use that would instantiate the general
// template. The pairs below keep the same order.
template <>
struct binding::Children<GTeamMember> {
  // The compiler checks the member pointer but not the string. A slash steps into a nested object:
  // txt_combat is found under combat, while m_leader is named without a parent.
  static constexpr auto list = std::tuple{
      binding::Child{&GTeamMember::m_leader, "m_leader"},
      binding::Child{&GTeamMember::m_state, "m_state"},
      binding::Child{&GTeamMember::txt_combat, "combat/txt_combat"},
      binding::Child{&GTeamMember::txt_level, "level/txt_level"},
      binding::Child{&GTeamMember::txt_menpai, "menpai/txt_menpai"},
      binding::Child{&GTeamMember::txt_name, "name/txt_name"},
  };
};
GTeamMember::GTeamMember() {
  binding::Bind(*this, "GTeamMember");
}

template <>
struct binding::Children<GFighter> {
  // A bar and its label share a parent, as hp/pgsb_hp and hp/txt_hp do, so renaming hp in the
  // layout means changing both entries.
  static constexpr auto list = std::tuple{
      binding::Child{&GFighter::m_dead, "m_dead"},
      binding::Child{&GFighter::m_flee, "m_flee"},
      binding::Child{&GFighter::m_offline, "m_offline"},
      binding::Child{&GFighter::pgsb_hp, "hp/pgsb_hp"},
      binding::Child{&GFighter::pgsb_matk, "matk/pgsb_matk"},
      binding::Child{&GFighter::pgsb_mdef, "mdef/pgsb_mdef"},
      binding::Child{&GFighter::pgsb_patk, "patk/pgsb_patk"},
      binding::Child{&GFighter::pgsb_pdef, "pdef/pgsb_pdef"},
      binding::Child{&GFighter::txt_hp, "hp/txt_hp"},
      binding::Child{&GFighter::txt_matk, "matk/txt_matk"},
      binding::Child{&GFighter::txt_mdef, "mdef/txt_mdef"},
      binding::Child{&GFighter::txt_name, "txt_name"},
      binding::Child{&GFighter::txt_patk, "patk/txt_patk"},
      binding::Child{&GFighter::txt_pdef, "pdef/txt_pdef"},
  };
};
GFighter::GFighter() {
  binding::Bind(*this, "GFighter");
}

template <>
struct binding::Children<GInfoMenu> {
  static constexpr auto list = std::tuple{
      binding::Child{&GInfoMenu::txt_headline, "txt_headline"},
      binding::Child{&GInfoMenu::txt_info, "txt_info"},
  };
};
// The buddy, item and mail kinds log under this shared name.
GInfoMenu::GInfoMenu() {
  // The three derived menus declare no constructor, so building one runs this one. Here *this has
  // the type GInfoMenu, which is why they need no table of their own.
  binding::Bind(*this, "GInfoMenu");
}

template <>
struct binding::Children<GBuddyPart> {
  static constexpr auto list = std::tuple{
      binding::Child{&GBuddyPart::m_selected, "m_selected"},
      binding::Child{&GBuddyPart::m_unselected, "m_unselected"},
      binding::Child{&GBuddyPart::txt_part, "txt_part"},
  };
};
GBuddyPart::GBuddyPart() {
  binding::Bind(*this, "GBuddyPart");
}

template <>
struct binding::Children<GLivingCheckInfo> {
  // Braces around a single entry still deduce a one-element tuple, so this has the same form as
  // the longer lists.
  static constexpr auto list = std::tuple{
      binding::Child{&GLivingCheckInfo::m_living_info, "m_living_info"},
  };
};
GLivingCheckInfo::GLivingCheckInfo() {
  binding::Bind(*this, "GLivingCheckInfo");
}

template <>
struct binding::Children<GLivingSkillStudyInfo> {
  static constexpr auto list = std::tuple{
      binding::Child{&GLivingSkillStudyInfo::m_up_info, "m_up_info"},
  };
};
GLivingSkillStudyInfo::GLivingSkillStudyInfo() {
  binding::Bind(*this, "GLivingSkillStudyInfo");
}

template <>
struct binding::Children<GNpcDialog> {
  static constexpr auto list = std::tuple{
      binding::Child{&GNpcDialog::txt_info, "txt_info"},
      binding::Child{&GNpcDialog::txt_name, "txt_name"},
  };
};
GNpcDialog::GNpcDialog() {
  binding::Bind(*this, "GNpcDialog");
}

template <>
struct binding::Children<GNpcDialogCell> {
  // These fields are GNpcDialog pointers, not SceneObject pointers, hence Composite in place of
  // Child. The name and info texts of each side belong to the GNpcDialog table.
  static constexpr auto list = std::tuple{
      binding::Composite{&GNpcDialogCell::m_dialog_other, "m_dialog_other"},
      binding::Composite{&GNpcDialogCell::m_dialog_self, "m_dialog_self"},
  };
};
GNpcDialogCell::GNpcDialogCell() {
  binding::Bind(*this, "GNpcDialogCell");
}

template <>
struct binding::Children<GPoemWord> {
  static constexpr auto list = std::tuple{
      binding::Child{&GPoemWord::m_right, "m_right"},
      binding::Child{&GPoemWord::m_selected, "m_selected"},
      binding::Child{&GPoemWord::m_unselected, "m_unselected"},
  };
};
GPoemWord::GPoemWord() {
  binding::Bind(*this, "GPoemWord");
}

template <>
struct binding::Children<GRoleLevelMenu> {
  static constexpr auto list = std::tuple{
      binding::Child{&GRoleLevelMenu::txt_exp, "txt_exp"},
      binding::Child{&GRoleLevelMenu::txt_level, "txt_level"},
      binding::Child{&GRoleLevelMenu::txt_shengyu_exp, "txt_shengyu_exp"},
  };
};
GRoleLevelMenu::GRoleLevelMenu() {
  binding::Bind(*this, "GRoleLevelMenu");
}

}  // namespace ui
