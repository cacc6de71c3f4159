// Layout bindings: one component per reusable piece of a layout, whose fields are the named
// children of that piece, found once when the binding is created.
//
// A binding is declared like a message: its fields and a constructor that calls
// binding::Bind(*this, "G"); its list of children is defined beside the constructor, in the
// binding's .cpp:
//     template <>
//     struct binding::Children<G> {
//       static constexpr auto list = std::tuple{binding::Child{&G::a, "path/a"}, ...};
//     };
// (only the constructor reads it, so a source that merely uses the binding does not evaluate
// the list and its checks, and the class itself declares nothing of it). Bind walks the list
// with a fold and fills each field; nothing else is written by hand per binding. An entry is
// one of:
// - binding::Child{&G::f, path}: f is the scene object at path.
// - binding::List{&G::f, &G::fObj, path}: a child that holds a list is bound as the objects of
//   the UISceneObjectList on it (empty when it has none), in the list's order, plus, in the
//   field with "Obj" appended, the child itself.
// - binding::Composite{&G::f, path}: f is the child's own binding component, added when missing
//   (which binds that piece's children in turn).
//
// Rules every binding follows: a field is named after the last part of its child's path (the
// path is relative to the binding's object, "/" between levels); fields are declared, listed
// and bound in the alphabetical order of their names ignoring case ("m_menu_10" before
// "m_menu_2"), which Bind checks when it is compiled. A binding never changes its fields later.
//
// A child missing from the layout leaves its field null (a list field empty) and is logged as
// "[<binding>] <object path> has no child <path>", so a panel whose layout lacks a piece finds
// nothing rather than crashing.
//
// The bindings of feature panels are in ui/GFeatureBindings.h. Main thread only.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/Component.h"

namespace ui {

namespace binding {

// A plain child: the field is the scene object at path.
template <class B>
struct Child {
  constexpr Child(engine::SceneObject* B::*f, std::string_view p) : field(f), path(p) {}
  engine::SceneObject* B::*field;
  std::string_view path;
  static constexpr bool namesObj = false;
};

// A child that holds a list: its object array, and the child itself in the "Obj" field.
template <class B>
struct List {
  constexpr List(std::vector<engine::SceneObject*> B::*l, engine::SceneObject* B::*o,
                 std::string_view p)
      : objects(l), object(o), path(p) {}
  std::vector<engine::SceneObject*> B::*objects;
  engine::SceneObject* B::*object;
  std::string_view path;
  static constexpr bool namesObj = true;  // the second field is named after the first + "Obj"
};

// A composite child: the field is the child's binding T, added when missing.
template <class B, class T>
struct Composite {
  constexpr Composite(T* B::*f, std::string_view p) : field(f), path(p) {}
  T* B::*field;
  std::string_view path;
  static constexpr bool namesObj = false;
};

// The child at a path below obj, or null (logged with the binding's name).
engine::SceneObject* Find(engine::SceneObject& obj, std::string_view path, const char* binding);
// The objects of the UISceneObjectList on obj (empty when it has none).
std::vector<engine::SceneObject*> ListObjects(engine::SceneObject& obj);

namespace detail {
// The field name of an entry: the last part of its path.
constexpr std::string_view LastPart(std::string_view path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

constexpr char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether a (with "Obj" appended when aObj) sorts strictly before b, ignoring case.
constexpr bool Before(std::string_view a, bool aObj, std::string_view b) {
  constexpr std::string_view obj = "Obj";
  std::size_t na = a.size() + (aObj ? obj.size() : 0);
  for (std::size_t i = 0; i < na && i < b.size(); ++i) {
    char ca = Lower(i < a.size() ? a[i] : obj[i - a.size()]);
    char cb = Lower(b[i]);
    if (ca != cb) return ca < cb;
  }
  return na < b.size();
}

// Whether the entries are in the alphabetical order of their field names, ignoring case (a list
// entry names two fields, the list and its "Obj" field).
template <class Tuple>
constexpr bool InNameOrder(const Tuple& children) {
  return std::apply(
      [](const auto&... e) {
        constexpr std::size_t n = sizeof...(e);
        std::array<std::string_view, n> names{LastPart(e.path)...};
        std::array<bool, n> obj{e.namesObj...};
        for (std::size_t i = 1; i < n; ++i)
          if (!Before(names[i - 1], obj[i - 1], names[i])) return false;
        return true;
      },
      children);
}

template <class B>
void BindEntry(B& b, engine::SceneObject& o, const char* name, const Child<B>& e) {
  b.*e.field = Find(o, e.path, name);
}

template <class B>
void BindEntry(B& b, engine::SceneObject& o, const char* name, const List<B>& e) {
  engine::SceneObject* c = Find(o, e.path, name);
  b.*e.objects = c ? ListObjects(*c) : std::vector<engine::SceneObject*>{};
  b.*e.object = c;
}

template <class B, class T>
void BindEntry(B& b, engine::SceneObject& o, const char* name, const Composite<B, T>& e) {
  engine::SceneObject* c = Find(o, e.path, name);
  b.*e.field = c ? &c->template GetOrAddComponent<T>() : nullptr;
}
}  // namespace detail

// The list of children of binding B (`list`), specialised in B's .cpp.
template <class B>
struct Children;

// Binds every entry of Children<B>::list on b, in the order listed; name is the binding's class
// name used in the log.
template <class B>
void Bind(B& b, const char* name) {
  static_assert(detail::InNameOrder(Children<B>::list),
                "binding children must be listed in the alphabetical order of their field names "
                "ignoring case");
  engine::SceneObject& o = b.Owner();
  std::apply([&](const auto&... e) { (detail::BindEntry(b, o, name, e), ...); },
             Children<B>::list);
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
  // m_bar_<i>, or null for an index outside 0..9.
  GBar* Bar(int i) const;
};

}  // namespace ui
