#include "ui/GBindings.h"

#include <string>

#include "engine/Log.h"
#include "ui/UISceneObjectList.h"

namespace ui {

using binding::Child;
using binding::Composite;
using binding::List;
using engine::SceneObject;

namespace binding {
SceneObject* Child(SceneObject& obj, std::string_view path, const char* name) {
  SceneObject* c = obj.Find(path);
  if (!c) {
    engine::Log::Error(std::string("[") + name + "] " + obj.Path() + " has no child " +
                       std::string(path));
  }
  return c;
}

std::vector<SceneObject*> List(SceneObject& obj, std::string_view path, const char* name) {
  SceneObject* c = Child(obj, path, name);
  if (!c) return {};
  auto* l = c->GetComponent<UISceneObjectList>();
  return l ? l->objects : std::vector<SceneObject*>{};
}
}  // namespace binding

GMenu::GMenu() {
  SceneObject& o = Owner();
  m_selected = Child(o, "m_selected", "GMenu");
  m_unselected = Child(o, "m_unselected", "GMenu");
  txt_name = Child(o, "txt_name", "GMenu");
}

GTouchMenu::GTouchMenu() {
  SceneObject& o = Owner();
  const char* n = "GTouchMenu";
  m_list = List(o, "m_list", n);
  m_listObj = Child(o, "m_list", n);
  m_menu_0 = Composite<GMenu>(o, "m_list/m_menu_0", n);
  m_menu_1 = Composite<GMenu>(o, "m_list/m_menu_1", n);
  m_menu_10 = Composite<GMenu>(o, "m_list/m_menu_10", n);
  m_menu_11 = Composite<GMenu>(o, "m_list/m_menu_11", n);
  m_menu_2 = Composite<GMenu>(o, "m_list/m_menu_2", n);
  m_menu_3 = Composite<GMenu>(o, "m_list/m_menu_3", n);
  m_menu_4 = Composite<GMenu>(o, "m_list/m_menu_4", n);
  m_menu_5 = Composite<GMenu>(o, "m_list/m_menu_5", n);
  m_menu_6 = Composite<GMenu>(o, "m_list/m_menu_6", n);
  m_menu_7 = Composite<GMenu>(o, "m_list/m_menu_7", n);
  m_menu_8 = Composite<GMenu>(o, "m_list/m_menu_8", n);
  m_menu_9 = Composite<GMenu>(o, "m_list/m_menu_9", n);
}

GMenu* GTouchMenu::Menu(int i) const {
  GMenu* const all[12] = {m_menu_0, m_menu_1, m_menu_2, m_menu_3, m_menu_4,  m_menu_5,
                          m_menu_6, m_menu_7, m_menu_8, m_menu_9, m_menu_10, m_menu_11};
  return i >= 0 && i < 12 ? all[i] : nullptr;
}

GBar::GBar() {
  SceneObject& o = Owner();
  m_selected = Child(o, "m_selected", "GBar");
  m_unselected = Child(o, "m_unselected", "GBar");
  txt_name = Child(o, "txt_name", "GBar");
}

GTouchList::GTouchList() {
  SceneObject& o = Owner();
  const char* n = "GTouchList";
  GBar** bars[10] = {&m_bar_0, &m_bar_1, &m_bar_2, &m_bar_3, &m_bar_4,
                     &m_bar_5, &m_bar_6, &m_bar_7, &m_bar_8, &m_bar_9};
  for (int i = 0; i < 10; ++i)
    *bars[i] = Composite<GBar>(o, "m_list/m_bar_" + std::to_string(i), n);
  m_list = List(o, "m_list", n);
  m_listObj = Child(o, "m_list", n);
}

GBar* GTouchList::Bar(int i) const {
  GBar* const all[10] = {m_bar_0, m_bar_1, m_bar_2, m_bar_3, m_bar_4,
                         m_bar_5, m_bar_6, m_bar_7, m_bar_8, m_bar_9};
  return i >= 0 && i < 10 ? all[i] : nullptr;
}

GTeamMember::GTeamMember() {
  SceneObject& o = Owner();
  const char* n = "GTeamMember";
  txt_combat = Child(o, "combat/txt_combat", n);
  m_leader = Child(o, "m_leader", n);
  txt_level = Child(o, "level/txt_level", n);
  txt_menpai = Child(o, "menpai/txt_menpai", n);
  m_state = Child(o, "m_state", n);
  txt_name = Child(o, "name/txt_name", n);
}

GFighter::GFighter() {
  SceneObject& o = Owner();
  const char* n = "GFighter";
  m_dead = Child(o, "m_dead", n);
  m_flee = Child(o, "m_flee", n);
  m_offline = Child(o, "m_offline", n);
  pgsb_hp = Child(o, "hp/pgsb_hp", n);
  pgsb_matk = Child(o, "matk/pgsb_matk", n);
  pgsb_mdef = Child(o, "mdef/pgsb_mdef", n);
  pgsb_patk = Child(o, "patk/pgsb_patk", n);
  pgsb_pdef = Child(o, "pdef/pgsb_pdef", n);
  txt_hp = Child(o, "hp/txt_hp", n);
  txt_matk = Child(o, "matk/txt_matk", n);
  txt_mdef = Child(o, "mdef/txt_mdef", n);
  txt_name = Child(o, "txt_name", n);
  txt_patk = Child(o, "patk/txt_patk", n);
  txt_pdef = Child(o, "pdef/txt_pdef", n);
}

GInfoMenu::GInfoMenu() {
  SceneObject& o = Owner();
  txt_headline = Child(o, "txt_headline", "GInfoMenu");
  txt_info = Child(o, "txt_info", "GInfoMenu");
}

GBuddyPart::GBuddyPart() {
  SceneObject& o = Owner();
  m_selected = Child(o, "m_selected", "GBuddyPart");
  m_unselected = Child(o, "m_unselected", "GBuddyPart");
  txt_part = Child(o, "txt_part", "GBuddyPart");
}

GLivingCheckInfo::GLivingCheckInfo() {
  m_living_info = Child(Owner(), "m_living_info", "GLivingCheckInfo");
}

GLivingSkillStudyInfo::GLivingSkillStudyInfo() {
  m_up_info = Child(Owner(), "m_up_info", "GLivingSkillStudyInfo");
}

GNpcDialog::GNpcDialog() {
  SceneObject& o = Owner();
  txt_info = Child(o, "txt_info", "GNpcDialog");
  txt_name = Child(o, "txt_name", "GNpcDialog");
}

GNpcDialogCell::GNpcDialogCell() {
  SceneObject& o = Owner();
  m_dialog_other = Composite<GNpcDialog>(o, "m_dialog_other", "GNpcDialogCell");
  m_dialog_self = Composite<GNpcDialog>(o, "m_dialog_self", "GNpcDialogCell");
}

GPoemWord::GPoemWord() {
  SceneObject& o = Owner();
  m_right = Child(o, "m_right", "GPoemWord");
  m_selected = Child(o, "m_selected", "GPoemWord");
  m_unselected = Child(o, "m_unselected", "GPoemWord");
}

GRoleLevelMenu::GRoleLevelMenu() {
  SceneObject& o = Owner();
  txt_exp = Child(o, "txt_exp", "GRoleLevelMenu");
  txt_level = Child(o, "txt_level", "GRoleLevelMenu");
  txt_shengyu_exp = Child(o, "txt_shengyu_exp", "GRoleLevelMenu");
}

}  // namespace ui
