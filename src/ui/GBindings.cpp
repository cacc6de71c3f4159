/*
 * Fills the fields of the menu and bar bindings from the layout and gives access to their cells by
 * number. Each constructor hands its own Children list to Bind, which looks up every path through
 * Find and, for list entries, copies the objects through ListObjects. A composite entry that has
 * to add its GMenu or GBar runs that constructor in turn, so the nested piece is bound before the
 * next entry. Each Children specialisation must stand before the constructor that uses it, as Bind
 * instantiates it there.
 */
#include "ui/GBindings.h"

#include <string>
#include <tuple>

#include "engine/Log.h"
#include "ui/UISceneObjectList.h"

namespace ui {

using engine::SceneObject;

namespace binding {
// Null is returned after logging rather than thrown, so Bind goes on to the remaining entries and
// one missing child costs only its own field.
SceneObject* Find(SceneObject& obj, std::string_view path, const char* binding) {
  SceneObject* c = obj.Find(path);
  if (!c) {
    engine::Log::Error(std::string("[") + binding + "] " + obj.Path() + " has no child " +
                       std::string(path));
  }
  return c;
}

std::vector<SceneObject*> ListObjects(SceneObject& obj) {
  auto* l = obj.GetComponent<UISceneObjectList>();
  // Returns a copy: objects added to the component's list after binding don't reach the field.
  return l ? l->objects : std::vector<SceneObject*>{};
}
}  // namespace binding

template <>
struct binding::Children<GMenu> {
  static constexpr auto list = std::tuple{
      binding::Child{&GMenu::m_selected, "m_selected"},
      binding::Child{&GMenu::m_unselected, "m_unselected"},
      binding::Child{&GMenu::txt_name, "txt_name"},
  };
};
// Bind calls Owner() during construction, so the component must already have its scene object at
// that point.
GMenu::GMenu() {
  binding::Bind(*this, "GMenu");
}

template <>
struct binding::Children<GTouchMenu> {
  // The order compares the last part of each path, not the whole path: m_list and m_listObj come
  // before m_menu_0 because "l" sorts before "m".
  static constexpr auto list = std::tuple{
      binding::List{&GTouchMenu::m_list, &GTouchMenu::m_listObj, "m_list"},
      binding::Composite{&GTouchMenu::m_menu_0, "m_list/m_menu_0"},
      binding::Composite{&GTouchMenu::m_menu_1, "m_list/m_menu_1"},
      binding::Composite{&GTouchMenu::m_menu_10, "m_list/m_menu_10"},
      binding::Composite{&GTouchMenu::m_menu_11, "m_list/m_menu_11"},
      binding::Composite{&GTouchMenu::m_menu_2, "m_list/m_menu_2"},
      binding::Composite{&GTouchMenu::m_menu_3, "m_list/m_menu_3"},
      binding::Composite{&GTouchMenu::m_menu_4, "m_list/m_menu_4"},
      binding::Composite{&GTouchMenu::m_menu_5, "m_list/m_menu_5"},
      binding::Composite{&GTouchMenu::m_menu_6, "m_list/m_menu_6"},
      binding::Composite{&GTouchMenu::m_menu_7, "m_list/m_menu_7"},
      binding::Composite{&GTouchMenu::m_menu_8, "m_list/m_menu_8"},
      binding::Composite{&GTouchMenu::m_menu_9, "m_list/m_menu_9"},
  };
};
GTouchMenu::GTouchMenu() {
  binding::Bind(*this, "GTouchMenu");
}

// Null also when the cell was missing from the layout, so a valid index still needs a check.
GMenu* GTouchMenu::Menu(int i) const {
  // Numeric order, unlike the list above: Menu(2) gives m_menu_2, although m_menu_10 is bound
  // before it.
  GMenu* const all[12] = {m_menu_0, m_menu_1, m_menu_2, m_menu_3, m_menu_4,  m_menu_5,
                          m_menu_6, m_menu_7, m_menu_8, m_menu_9, m_menu_10, m_menu_11};
  return i >= 0 && i < 12 ? all[i] : nullptr;
}

template <>
struct binding::Children<GBar> {
  static constexpr auto list = std::tuple{
      binding::Child{&GBar::m_selected, "m_selected"},
      binding::Child{&GBar::m_unselected, "m_unselected"},
      binding::Child{&GBar::txt_name, "txt_name"},
  };
};
GBar::GBar() {
  binding::Bind(*this, "GBar");
}

template <>
struct binding::Children<GTouchList> {
  // Here m_list comes last, as "b" sorts before "l"; the bars don't depend on it, since each path
  // starts from the binding's own object.
  static constexpr auto list = std::tuple{
      binding::Composite{&GTouchList::m_bar_0, "m_list/m_bar_0"},
      binding::Composite{&GTouchList::m_bar_1, "m_list/m_bar_1"},
      binding::Composite{&GTouchList::m_bar_2, "m_list/m_bar_2"},
      binding::Composite{&GTouchList::m_bar_3, "m_list/m_bar_3"},
      binding::Composite{&GTouchList::m_bar_4, "m_list/m_bar_4"},
      binding::Composite{&GTouchList::m_bar_5, "m_list/m_bar_5"},
      binding::Composite{&GTouchList::m_bar_6, "m_list/m_bar_6"},
      binding::Composite{&GTouchList::m_bar_7, "m_list/m_bar_7"},
      binding::Composite{&GTouchList::m_bar_8, "m_list/m_bar_8"},
      binding::Composite{&GTouchList::m_bar_9, "m_list/m_bar_9"},
      binding::List{&GTouchList::m_list, &GTouchList::m_listObj, "m_list"},
  };
};
GTouchList::GTouchList() {
  binding::Bind(*this, "GTouchList");
}

GBar* GTouchList::Bar(int i) const {
  GBar* const all[10] = {m_bar_0, m_bar_1, m_bar_2, m_bar_3, m_bar_4,
                         m_bar_5, m_bar_6, m_bar_7, m_bar_8, m_bar_9};
  // Bar(9) is the last bar; Bar(10) and Bar(-1) give null without reading the array.
  return i >= 0 && i < 10 ? all[i] : nullptr;
}

}  // namespace ui
