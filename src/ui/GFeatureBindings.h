// The layout bindings of feature panels: team rows, battle rows, info menus, buddy parts, living
// skills, dialogue cells, poem words and the role-level menu. Each follows the rules of
// ui/GBindings.h and is declared the same way (fields, with their list of children in
// GFeatureBindings.cpp).
//
// They are here only until their features are built: each binding moves to the folder of the
// feature whose panels attach it (noted on each class), so that ui keeps only generic pieces.
//
// Main thread only.
#pragma once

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
};

// A headline and an info text; the buddy, item and mail panels each attach their own kind.
class GInfoMenu : public engine::Component {
 public:
  GInfoMenu();
  engine::SceneObject* txt_headline = nullptr;
  engine::SceneObject* txt_info = nullptr;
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
};

// Living-skill panel: the check info.
class GLivingCheckInfo : public engine::Component {
 public:
  GLivingCheckInfo();
  engine::SceneObject* m_living_info = nullptr;
};

// Living-skill panel: the study info.
class GLivingSkillStudyInfo : public engine::Component {
 public:
  GLivingSkillStudyInfo();
  engine::SceneObject* m_up_info = nullptr;
};

// One side of a dialogue cell.
class GNpcDialog : public engine::Component {
 public:
  GNpcDialog();
  engine::SceneObject* txt_info = nullptr;
  engine::SceneObject* txt_name = nullptr;
};

// One dialogue cell of the logic-tree panel: the other speaker's side and the player's own.
class GNpcDialogCell : public engine::Component {
 public:
  GNpcDialogCell();
  GNpcDialog* m_dialog_other = nullptr;
  GNpcDialog* m_dialog_self = nullptr;
};

// One word of the poem panel.
class GPoemWord : public engine::Component {
 public:
  GPoemWord();
  engine::SceneObject* m_right = nullptr;
  engine::SceneObject* m_selected = nullptr;
  engine::SceneObject* m_unselected = nullptr;
};

// The level menu of the role panel.
class GRoleLevelMenu : public engine::Component {
 public:
  GRoleLevelMenu();
  engine::SceneObject* txt_exp = nullptr;
  engine::SceneObject* txt_level = nullptr;
  engine::SceneObject* txt_shengyu_exp = nullptr;
};

}  // namespace ui
