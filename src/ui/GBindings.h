// Layout bindings: one component per reusable piece of a layout, whose fields are the named
// children of that piece, found once when the binding is created.
//
// Rules every binding follows: a field is named after the last part of its child's path (the
// path is relative to the binding's object); fields are bound in the alphabetical order of
// their names ignoring case; a child that holds a list is bound as the list's object array
// plus, in the field with "Obj" appended, the child itself; a composite child is bound to its
// own binding component, added when missing. A binding never changes its fields later.
//
// A child missing from the layout leaves its field null (and is logged), so a panel whose
// layout lacks a piece finds nothing rather than crashing.
//
// Main thread only.
#pragma once

#include <string_view>
#include <vector>

#include "engine/Component.h"

namespace ui {

namespace binding {
// The child at a path below obj, or null (logged with the binding's name).
engine::SceneObject* Child(engine::SceneObject& obj, std::string_view path, const char* binding);
// The objects of the UISceneObjectList on the child at path (empty when missing).
std::vector<engine::SceneObject*> List(engine::SceneObject& obj, std::string_view path,
                                       const char* binding);
// The binding T on the child at path, added when missing; null when the child is missing.
template <class T>
T* Composite(engine::SceneObject& obj, std::string_view path, const char* binding) {
  engine::SceneObject* c = Child(obj, path, binding);
  return c ? &c->GetOrAddComponent<T>() : nullptr;
}
}  // namespace binding

// One cell of a grid menu.
class GMenu : public engine::Component {
 public:
  GMenu();
  engine::SceneObject* m_selected = nullptr;
  engine::SceneObject* m_unselected = nullptr;
  engine::SceneObject* txt_name = nullptr;
};

// The 3 x 4 grid menu: the list of cells and the twelve cells.
class GTouchMenu : public engine::Component {
 public:
  GTouchMenu();
  std::vector<engine::SceneObject*> m_list;
  engine::SceneObject* m_listObj = nullptr;
  GMenu* m_menu_0 = nullptr;
  GMenu* m_menu_1 = nullptr;
  GMenu* m_menu_10 = nullptr;
  GMenu* m_menu_11 = nullptr;
  GMenu* m_menu_2 = nullptr;
  GMenu* m_menu_3 = nullptr;
  GMenu* m_menu_4 = nullptr;
  GMenu* m_menu_5 = nullptr;
  GMenu* m_menu_6 = nullptr;
  GMenu* m_menu_7 = nullptr;
  GMenu* m_menu_8 = nullptr;
  GMenu* m_menu_9 = nullptr;
  // m_menu_<i>, or null for an index outside 0..11.
  GMenu* Menu(int i) const;
};

// One bar of a bar list.
class GBar : public engine::Component {
 public:
  GBar();
  engine::SceneObject* m_selected = nullptr;
  engine::SceneObject* m_unselected = nullptr;
  engine::SceneObject* txt_name = nullptr;
};

// The row of up to ten bars.
class GTouchList : public engine::Component {
 public:
  GTouchList();
  GBar* m_bar_0 = nullptr;
  GBar* m_bar_1 = nullptr;
  GBar* m_bar_2 = nullptr;
  GBar* m_bar_3 = nullptr;
  GBar* m_bar_4 = nullptr;
  GBar* m_bar_5 = nullptr;
  GBar* m_bar_6 = nullptr;
  GBar* m_bar_7 = nullptr;
  GBar* m_bar_8 = nullptr;
  GBar* m_bar_9 = nullptr;
  std::vector<engine::SceneObject*> m_list;
  engine::SceneObject* m_listObj = nullptr;
  GBar* Bar(int i) const;
};

// The bindings that other panels attach.
class GTeamMember : public engine::Component {
 public:
  GTeamMember();
  engine::SceneObject* txt_combat = nullptr;  // "combat/txt_combat"
  engine::SceneObject* m_leader = nullptr;
  engine::SceneObject* txt_level = nullptr;   // "level/txt_level"
  engine::SceneObject* txt_menpai = nullptr;  // "menpai/txt_menpai"
  engine::SceneObject* m_state = nullptr;
  engine::SceneObject* txt_name = nullptr;  // "name/txt_name"
};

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

// A headline and an info text ("txt_headline", "txt_info").
class GInfoMenu : public engine::Component {
 public:
  GInfoMenu();
  engine::SceneObject* txt_headline = nullptr;
  engine::SceneObject* txt_info = nullptr;
};
class GBuddyInfoMenu : public GInfoMenu {};
class GItemInfoMenu : public GInfoMenu {};
class GMailInfoMenu : public GInfoMenu {};

class GBuddyPart : public engine::Component {
 public:
  GBuddyPart();
  engine::SceneObject* m_selected = nullptr;
  engine::SceneObject* m_unselected = nullptr;
  engine::SceneObject* txt_part = nullptr;
};

class GLivingCheckInfo : public engine::Component {
 public:
  GLivingCheckInfo();
  engine::SceneObject* m_living_info = nullptr;
};

class GLivingSkillStudyInfo : public engine::Component {
 public:
  GLivingSkillStudyInfo();
  engine::SceneObject* m_up_info = nullptr;
};

class GNpcDialog : public engine::Component {
 public:
  GNpcDialog();
  engine::SceneObject* txt_info = nullptr;
  engine::SceneObject* txt_name = nullptr;
};

class GNpcDialogCell : public engine::Component {
 public:
  GNpcDialogCell();
  GNpcDialog* m_dialog_other = nullptr;
  GNpcDialog* m_dialog_self = nullptr;
};

class GPoemWord : public engine::Component {
 public:
  GPoemWord();
  engine::SceneObject* m_right = nullptr;
  engine::SceneObject* m_selected = nullptr;
  engine::SceneObject* m_unselected = nullptr;
};

class GRoleLevelMenu : public engine::Component {
 public:
  GRoleLevelMenu();
  engine::SceneObject* txt_exp = nullptr;
  engine::SceneObject* txt_level = nullptr;
  engine::SceneObject* txt_shengyu_exp = nullptr;
};

}  // namespace ui
