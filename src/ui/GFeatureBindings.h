// The layout bindings of feature panels: team rows, battle rows, info menus, buddy parts, living
// skills, dialogue cells, poem words and the role-level menu. Each follows the rules of
// ui/GBindings.h and is declared the same way (fields plus a `children` list).
//
// They are here only until their features are built: each binding moves to the folder of the
// feature whose panels attach it (noted on each class), so that ui keeps only generic pieces.
//
// Main thread only.
#pragma once

#include <tuple>

#include "ui/GBindings.h"

namespace ui {

// One team-member row (team panel, cross-server and spouse fight panels).
class GTeamMember : public engine::Component {
 public:
  GTeamMember();
  engine::SceneObject* m_leader = nullptr;
  engine::SceneObject* m_state = nullptr;
  engine::SceneObject* txt_combat = nullptr;
  engine::SceneObject* txt_level = nullptr;
  engine::SceneObject* txt_menpai = nullptr;
  engine::SceneObject* txt_name = nullptr;
  static constexpr auto children = std::tuple{
      binding::Child{&GTeamMember::m_leader, "m_leader"},
      binding::Child{&GTeamMember::m_state, "m_state"},
      binding::Child{&GTeamMember::txt_combat, "combat/txt_combat"},
      binding::Child{&GTeamMember::txt_level, "level/txt_level"},
      binding::Child{&GTeamMember::txt_menpai, "menpai/txt_menpai"},
      binding::Child{&GTeamMember::txt_name, "name/txt_name"},
  };
};

// One fighter row of the battle panel: health, attack and defence bars and labels, and the
// dead, fled and offline marks.
class GFighter : public engine::Component {
 public:
  GFighter();
  engine::SceneObject* m_dead = nullptr;
  engine::SceneObject* m_flee = nullptr;
  engine::SceneObject* m_offline = nullptr;
  engine::SceneObject* pgsb_hp = nullptr;
  engine::SceneObject* pgsb_matk = nullptr;
  engine::SceneObject* pgsb_mdef = nullptr;
  engine::SceneObject* pgsb_patk = nullptr;
  engine::SceneObject* pgsb_pdef = nullptr;
  engine::SceneObject* txt_hp = nullptr;
  engine::SceneObject* txt_matk = nullptr;
  engine::SceneObject* txt_mdef = nullptr;
  engine::SceneObject* txt_name = nullptr;
  engine::SceneObject* txt_patk = nullptr;
  engine::SceneObject* txt_pdef = nullptr;
  static constexpr auto children = std::tuple{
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

// A headline and an info text; the buddy, item and mail panels each attach their own kind.
class GInfoMenu : public engine::Component {
 public:
  GInfoMenu();
  engine::SceneObject* txt_headline = nullptr;
  engine::SceneObject* txt_info = nullptr;
  static constexpr auto children = std::tuple{
      binding::Child{&GInfoMenu::txt_headline, "txt_headline"},
      binding::Child{&GInfoMenu::txt_info, "txt_info"},
  };
};
// Buddy panel.
class GBuddyInfoMenu : public GInfoMenu {};
// Bag and formula panels.
class GItemInfoMenu : public GInfoMenu {};
// Mail panel.
class GMailInfoMenu : public GInfoMenu {};

// One body-part cell of the buddy acupoint game.
class GBuddyPart : public engine::Component {
 public:
  GBuddyPart();
  engine::SceneObject* m_selected = nullptr;
  engine::SceneObject* m_unselected = nullptr;
  engine::SceneObject* txt_part = nullptr;
  static constexpr auto children = std::tuple{
      binding::Child{&GBuddyPart::m_selected, "m_selected"},
      binding::Child{&GBuddyPart::m_unselected, "m_unselected"},
      binding::Child{&GBuddyPart::txt_part, "txt_part"},
  };
};

// Living-skill panel: the check info.
class GLivingCheckInfo : public engine::Component {
 public:
  GLivingCheckInfo();
  engine::SceneObject* m_living_info = nullptr;
  static constexpr auto children = std::tuple{
      binding::Child{&GLivingCheckInfo::m_living_info, "m_living_info"},
  };
};

// Living-skill panel: the study info.
class GLivingSkillStudyInfo : public engine::Component {
 public:
  GLivingSkillStudyInfo();
  engine::SceneObject* m_up_info = nullptr;
  static constexpr auto children = std::tuple{
      binding::Child{&GLivingSkillStudyInfo::m_up_info, "m_up_info"},
  };
};

// One side of a dialogue cell.
class GNpcDialog : public engine::Component {
 public:
  GNpcDialog();
  engine::SceneObject* txt_info = nullptr;
  engine::SceneObject* txt_name = nullptr;
  static constexpr auto children = std::tuple{
      binding::Child{&GNpcDialog::txt_info, "txt_info"},
      binding::Child{&GNpcDialog::txt_name, "txt_name"},
  };
};

// One dialogue cell of the logic-tree panel: the other speaker's side and the player's own.
class GNpcDialogCell : public engine::Component {
 public:
  GNpcDialogCell();
  GNpcDialog* m_dialog_other = nullptr;
  GNpcDialog* m_dialog_self = nullptr;
  static constexpr auto children = std::tuple{
      binding::Composite{&GNpcDialogCell::m_dialog_other, "m_dialog_other"},
      binding::Composite{&GNpcDialogCell::m_dialog_self, "m_dialog_self"},
  };
};

// One word of the poem panel.
class GPoemWord : public engine::Component {
 public:
  GPoemWord();
  engine::SceneObject* m_right = nullptr;
  engine::SceneObject* m_selected = nullptr;
  engine::SceneObject* m_unselected = nullptr;
  static constexpr auto children = std::tuple{
      binding::Child{&GPoemWord::m_right, "m_right"},
      binding::Child{&GPoemWord::m_selected, "m_selected"},
      binding::Child{&GPoemWord::m_unselected, "m_unselected"},
  };
};

// The level menu of the role panel.
class GRoleLevelMenu : public engine::Component {
 public:
  GRoleLevelMenu();
  engine::SceneObject* txt_exp = nullptr;
  engine::SceneObject* txt_level = nullptr;
  engine::SceneObject* txt_shengyu_exp = nullptr;
  static constexpr auto children = std::tuple{
      binding::Child{&GRoleLevelMenu::txt_exp, "txt_exp"},
      binding::Child{&GRoleLevelMenu::txt_level, "txt_level"},
      binding::Child{&GRoleLevelMenu::txt_shengyu_exp, "txt_shengyu_exp"},
  };
};

}  // namespace ui
