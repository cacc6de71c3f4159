// The layout bindings: every binding finds its children at the layouts' paths, binds them in
// the order of their names, and leaves a missing child null with one log line naming it.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "ui/GBindings.h"
#include "ui/GFeatureBindings.h"
#include "ui/UISceneObjectList.h"

namespace g_bindings_test {

using engine::SceneObject;

namespace {

// The compile-time order check that every binding's list passes through.
namespace order {
using namespace ui::binding;
// Only the types and addresses of these members matter: R supplies member pointers for the checks
// below and is never created. A Child takes one SceneObject pointer, a List takes an array
// together with its object pointer.
struct R {
  SceneObject* a = nullptr;
  SceneObject* b = nullptr;
  std::vector<SceneObject*> l;
  SceneObject* lObj = nullptr;
};
// Digits compare as characters, not as numbers: at the first difference '1' is less than '2', so
// 10 comes before 2.
static_assert(detail::InNameOrder(std::tuple{Child{&R::a, "m_menu_10"}, Child{&R::b, "m_menu_2"}}));
// Letter case is ignored. By plain character codes 'E' would come before 'b' and this order would
// be rejected.
static_assert(detail::InNameOrder(std::tuple{Child{&R::a, "txt_buyPrice"},
                                             Child{&R::b, "txt_EmbedEquipmentType"}}));
// The name is the last part of the path, not the path.
static_assert(detail::InNameOrder(std::tuple{Child{&R::a, "z/m_a"}, Child{&R::b, "m_b"}}));
// The same two entries swapped. Comparing whole paths would accept this, since 'm' is less than
// 'z', so the check fails if the directory part ever enters the comparison.
static_assert(!detail::InNameOrder(std::tuple{Child{&R::a, "m_b"}, Child{&R::b, "z/m_a"}}));
// Equal names are rejected too, so the order is strict and a name cannot be listed twice in a row.
static_assert(!detail::InNameOrder(std::tuple{Child{&R::a, "m_a"}, Child{&R::b, "m_a"}}));
// A list names two fields: the next entry comes after the "Obj" one.
static_assert(detail::InNameOrder(std::tuple{List{&R::l, &R::lObj, "m_list"},
                                             Child{&R::a, "m_listP"}}));
// After m_list alone, m_list_a would be in order. It is rejected because the list also stands for
// m_listObj, and '_' sorts before the letter 'o'; m_listP above passes because 'p' follows 'o'.
static_assert(!detail::InNameOrder(std::tuple{List{&R::l, &R::lObj, "m_list"},
                                              Child{&R::a, "m_list_a"}}));
}  // namespace order

class BindingsTest : public ::testing::Test {
 protected:
  // The recorder is made after both resets, so it holds messages of the running test only. Muting
  // the log does not keep errors from the recorder, which the tests read through Errors().
  void SetUp() override {
    engine::Engine::Reset();
    engine::Log::Reset();
    engine::Log::SetMuted(true);
    log = std::make_unique<engine::LogRecorder>();
  }
  // The recorder goes last, so it still exists while the engine is being reset.
  void TearDown() override {
    engine::Engine::Reset();
    log.reset();
  }

  // The object at path below root, created with every level between.
  static SceneObject* Make(SceneObject* root, const std::string& path) {
    SceneObject* o = root;
    // One pass per path part. For "hp/pgsb_hp" (10 characters) start goes 0, 3, 11: the last part
    // ends at size(), start moves one past it and the loop stops. An empty path still gets one
    // pass, with an empty name.
    for (std::size_t start = 0; start <= path.size();) {
      std::size_t end = path.find('/', start);
      if (end == std::string::npos) end = path.size();
      std::string name = path.substr(start, end - start);
      // An existing level is reused, so "hp/pgsb_hp" and "hp/txt_hp" end up under one "hp". A
      // second "hp" would leave one of the two out of reach of a lookup by path.
      SceneObject* next = o->Find(name);
      o = next ? next : SceneObject::Create(name, o);
      start = end + 1;
    }
    return o;
  }

  // Error messages only, in the order they were logged, so comparing the whole vector checks order
  // and count as well as text.
  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    for (const auto& e : log->OfKind(engine::LogKind::Error)) out.push_back(e.message);
    return out;
  }

  std::unique_ptr<engine::LogRecorder> log;
};

// Turns a bound component into the object that carries it, so it can be compared with what Find
// returns. Null stays null, and the test then reports the field instead of crashing.
SceneObject* Of(const engine::Component* c) {
  return c ? &c->Owner() : nullptr;
}

// Counts up in number order, 0 to n-1, which differs from name order once n exceeds 10. Expected
// logs for twelve cells therefore cannot be built from it directly.
std::vector<std::string> Numbered(const std::string& prefix, int n) {
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) out.push_back(prefix + std::to_string(i));
  return out;
}

// One row of the table test. Paths and bound fields are matched by index, so a path added here
// needs its field at the same position in bind.
struct Case {
  const char* binding;
  // The children that the layouts hold, as paths below the binding's object.
  std::vector<std::string> paths;
  // Attaches the binding and returns the object of each field, in the order of paths.
  std::function<std::vector<SceneObject*>(SceneObject&)> bind;
};

std::vector<Case> Cases() {
  std::vector<Case> cases = {
      {"GMenu",
       {"m_selected", "m_unselected", "txt_name"},
       [](SceneObject& o) {
         auto& b = o.AddComponent<ui::GMenu>();
         return std::vector{b.m_selected, b.m_unselected, b.txt_name};
       }},
      {"GBar",
       {"m_selected", "m_unselected", "txt_name"},
       [](SceneObject& o) {
         auto& b = o.AddComponent<ui::GBar>();
         return std::vector{b.m_selected, b.m_unselected, b.txt_name};
       }},
      {"GTeamMember",
       {"m_leader", "m_state", "combat/txt_combat", "level/txt_level", "menpai/txt_menpai",
        "name/txt_name"},
       [](SceneObject& o) {
         // The sequence follows the last part of each path: "combat/txt_combat" stands after
         // "m_state" although 'c' is less than 'm'.
         auto& b = o.AddComponent<ui::GTeamMember>();
         return std::vector{b.m_leader,  b.m_state,    b.txt_combat,
                            b.txt_level, b.txt_menpai, b.txt_name};
       }},
      {"GFighter",
       {"m_dead", "m_flee", "m_offline", "hp/pgsb_hp", "matk/pgsb_matk", "mdef/pgsb_mdef",
        "patk/pgsb_patk", "pdef/pgsb_pdef", "hp/txt_hp", "matk/txt_matk", "mdef/txt_mdef",
        "txt_name", "patk/txt_patk", "pdef/txt_pdef"},
       [](SceneObject& o) {
         auto& b = o.AddComponent<ui::GFighter>();
         return std::vector{b.m_dead,    b.m_flee,    b.m_offline, b.pgsb_hp, b.pgsb_matk,
                            b.pgsb_mdef, b.pgsb_patk, b.pgsb_pdef, b.txt_hp,  b.txt_matk,
                            b.txt_mdef,  b.txt_name,  b.txt_patk,  b.txt_pdef};
       }},
      {"GBuddyInfoMenu",
       {"txt_headline", "txt_info"},
       [](SceneObject& o) {
         auto& b = o.AddComponent<ui::GBuddyInfoMenu>();
         return std::vector{b.txt_headline, b.txt_info};
       }},
      {"GItemInfoMenu",
       {"txt_headline", "txt_info"},
       [](SceneObject& o) {
         auto& b = o.AddComponent<ui::GItemInfoMenu>();
         return std::vector{b.txt_headline, b.txt_info};
       }},
      {"GMailInfoMenu",
       {"txt_headline", "txt_info"},
       [](SceneObject& o) {
         auto& b = o.AddComponent<ui::GMailInfoMenu>();
         return std::vector{b.txt_headline, b.txt_info};
       }},
      {"GBuddyPart",
       {"m_selected", "m_unselected", "txt_part"},
       [](SceneObject& o) {
         auto& b = o.AddComponent<ui::GBuddyPart>();
         return std::vector{b.m_selected, b.m_unselected, b.txt_part};
       }},
      {"GLivingCheckInfo",
       {"m_living_info"},
       [](SceneObject& o) {
         // Braces around a single pointer make a vector of one element.
         return std::vector{o.AddComponent<ui::GLivingCheckInfo>().m_living_info};
       }},
      {"GLivingSkillStudyInfo",
       {"m_up_info"},
       [](SceneObject& o) {
         return std::vector{o.AddComponent<ui::GLivingSkillStudyInfo>().m_up_info};
       }},
      {"GNpcDialog",
       {"txt_info", "txt_name"},
       [](SceneObject& o) {
         auto& b = o.AddComponent<ui::GNpcDialog>();
         return std::vector{b.txt_info, b.txt_name};
       }},
      {"GNpcDialogCell",
       {"m_dialog_other", "m_dialog_self", "m_dialog_other/txt_info", "m_dialog_other/txt_name",
        "m_dialog_self/txt_info", "m_dialog_self/txt_name"},
       [](SceneObject& o) {
         auto& b = o.AddComponent<ui::GNpcDialogCell>();
         // The two dialog fields are bindings whose own fields are read next. If either is null,
         // the empty vector fails the size check in the test instead of dereferencing null.
         if (!b.m_dialog_other || !b.m_dialog_self) return std::vector<SceneObject*>{};
         return std::vector{Of(b.m_dialog_other),       Of(b.m_dialog_self),
                            b.m_dialog_other->txt_info, b.m_dialog_other->txt_name,
                            b.m_dialog_self->txt_info,  b.m_dialog_self->txt_name};
       }},
      {"GPoemWord",
       {"m_right", "m_selected", "m_unselected"},
       [](SceneObject& o) {
         auto& b = o.AddComponent<ui::GPoemWord>();
         return std::vector{b.m_right, b.m_selected, b.m_unselected};
       }},
      {"GRoleLevelMenu",
       {"txt_exp", "txt_level", "txt_shengyu_exp"},
       [](SceneObject& o) {
         auto& b = o.AddComponent<ui::GRoleLevelMenu>();
         return std::vector{b.txt_exp, b.txt_level, b.txt_shengyu_exp};
       }},
  };

  // The grid and the bar list: the list child, its cells and each cell's own children.
  Case menu{"GTouchMenu", {"m_list"}, [](SceneObject& o) {
              // The result has 1 list object, 12 cells and 12 * 3 cell children, 49 in all. A null
              // cell adds no children, so the size comes out short and the size check fails.
              auto& b = o.AddComponent<ui::GTouchMenu>();
              std::vector<SceneObject*> out{b.m_listObj};
              for (int i = 0; i < 12; ++i) out.push_back(Of(b.Menu(i)));
              for (int i = 0; i < 12; ++i)
                if (ui::GMenu* m = b.Menu(i))
                  out.insert(out.end(), {m->m_selected, m->m_unselected, m->txt_name});
              return out;
            }};
  // Here the cells come before the list object, because "m_bar_" sorts before "m_list"; in the
  // menu grid "m_list" comes first.
  Case bars{"GTouchList", {}, [](SceneObject& o) {
              auto& b = o.AddComponent<ui::GTouchList>();
              std::vector<SceneObject*> out;
              for (int i = 0; i < 10; ++i) out.push_back(Of(b.Bar(i)));
              out.push_back(b.m_listObj);
              for (int i = 0; i < 10; ++i)
                if (ui::GBar* m = b.Bar(i))
                  out.insert(out.end(), {m->m_selected, m->m_unselected, m->txt_name});
              return out;
            }};
  // The cells must be a separate vector from paths: inserting may reallocate paths and would
  // invalidate a loop running over it.
  auto withCells = [](std::vector<std::string>& paths, const std::vector<std::string>& cells) {
    for (const auto& c : cells)
      paths.insert(paths.end(), {c + "/m_selected", c + "/m_unselected", c + "/txt_name"});
  };
  std::vector<std::string> cells = Numbered("m_list/m_menu_", 12);
  menu.paths.insert(menu.paths.end(), cells.begin(), cells.end());
  withCells(menu.paths, cells);
  std::vector<std::string> barCells = Numbered("m_list/m_bar_", 10);
  bars.paths = barCells;
  bars.paths.push_back("m_list");
  withCells(bars.paths, barCells);
  cases.push_back(menu);
  cases.push_back(bars);
  return cases;
}

TEST_F(BindingsTest, EveryBindingFindsItsChildrenAtTheLayoutPaths) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.binding);
    log->Clear();
    SceneObject* root = SceneObject::Create("row");
    // The children must exist before bind runs, because the binding looks them up while it is
    // being attached.
    for (const auto& p : c.paths) Make(root, p);
    std::vector<SceneObject*> fields = c.bind(*root);
    // The loop below indexes both vectors with one counter, so a mismatch has to stop the test
    // here.
    ASSERT_EQ(fields.size(), c.paths.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
      SCOPED_TRACE(c.paths[i]);
      // Checked apart from the comparison below, which would also pass if the field and the lookup
      // were both null.
      EXPECT_NE(fields[i], nullptr);
      EXPECT_EQ(fields[i], root->Find(c.paths[i]));
    }
    EXPECT_EQ(Errors(), std::vector<std::string>{});
  }
}

// A layout that lacks pieces: each missing child is logged once, under the name of the binding
// that looks for it, in binding order; its field stays null and the rest are bound.
TEST_F(BindingsTest, MissingChildrenStayNullAndAreLoggedOnceInNameOrder) {
  SceneObject* root = SceneObject::Create("row");
  // Four of the fourteen children. "hp" and "matk" exist but each holds only one of its two, so a
  // present parent must not hide a missing child.
  for (const char* p : {"m_dead", "m_offline", "hp/pgsb_hp", "matk/txt_matk"}) Make(root, p);
  auto& f = root->AddComponent<ui::GFighter>();
  EXPECT_EQ(f.m_dead, root->Find("m_dead"));
  EXPECT_EQ(f.pgsb_hp, root->Find("hp/pgsb_hp"));
  EXPECT_EQ(f.txt_matk, root->Find("matk/txt_matk"));
  EXPECT_EQ(f.m_flee, nullptr);
  EXPECT_EQ(f.txt_hp, nullptr);
  std::vector<std::string> want;
  for (const char* p :
       {"m_flee", "matk/pgsb_matk", "mdef/pgsb_mdef", "patk/pgsb_patk", "pdef/pgsb_pdef",
        "hp/txt_hp", "mdef/txt_mdef", "txt_name", "patk/txt_patk", "pdef/txt_pdef"})
    want.push_back(std::string("[GFighter] row has no child ") + p);
  EXPECT_EQ(Errors(), want);
}

TEST_F(BindingsTest, CompositeChildBindsItsOwnPieceOrStaysNull) {
  SceneObject* root = SceneObject::Create("cell");
  SceneObject* other = Make(root, "m_dialog_other");
  Make(root, "m_dialog_other/txt_name");
  auto& c = root->AddComponent<ui::GNpcDialogCell>();
  ASSERT_NE(c.m_dialog_other, nullptr);
  EXPECT_EQ(&c.m_dialog_other->Owner(), other);
  EXPECT_EQ(c.m_dialog_other->txt_name, other->Find("txt_name"));
  EXPECT_EQ(c.m_dialog_other->txt_info, nullptr);
  EXPECT_EQ(c.m_dialog_self, nullptr);
  // The inner binding logs first: m_dialog_other is attached, and reports its own gap, before
  // m_dialog_self is looked up. For the absent m_dialog_self only the object is reported, not the
  // texts it would hold.
  EXPECT_EQ(Errors(),
            (std::vector<std::string>{"[GNpcDialog] cell/m_dialog_other has no child txt_info",
                                      "[GNpcDialogCell] cell has no child m_dialog_self"}));
  // A composite child that already carries its binding keeps that one.
  SceneObject* again = SceneObject::Create("again");
  // Attached before the cell binding, so that one finds a component already in place. The count
  // below shows that no second one was added.
  auto& own = Make(again, "m_dialog_self")->AddComponent<ui::GNpcDialog>();
  EXPECT_EQ(again->AddComponent<ui::GNpcDialogCell>().m_dialog_self, &own);
  EXPECT_EQ(again->Find("m_dialog_self")->GetComponents<ui::GNpcDialog>().size(), 1u);
}

// The three info-menu kinds share one binding and log under its name.
TEST_F(BindingsTest, InfoMenuKindsLogUnderTheSharedName) {
  SceneObject* root = SceneObject::Create("mail");
  Make(root, "txt_info");
  auto& m = root->AddComponent<ui::GMailInfoMenu>();
  EXPECT_EQ(m.txt_info, root->Find("txt_info"));
  EXPECT_EQ(Errors(), std::vector<std::string>{"[GInfoMenu] mail has no child txt_headline"});
}

TEST_F(BindingsTest, GridCellsBindInNameOrderAndTheListKeepsItsOwnOrder) {
  // No cells: the log shows the binding order 0, 1, 10, 11, 2 ... 9.
  SceneObject* empty = SceneObject::Create("menus");
  SceneObject* list = Make(empty, "m_list");
  auto& e = empty->AddComponent<ui::GTouchMenu>();
  EXPECT_EQ(e.m_listObj, list);
  EXPECT_TRUE(e.m_list.empty());  // no list component on the child
  std::vector<std::string> want;
  for (int i : {0, 1, 10, 11, 2, 3, 4, 5, 6, 7, 8, 9})
    want.push_back("[GTouchMenu] menus has no child m_list/m_menu_" + std::to_string(i));
  EXPECT_EQ(Errors(), want);

  // The array is the list component's objects in the order it holds them.
  log->Clear();
  SceneObject* root = SceneObject::Create("menus");
  SceneObject* l = Make(root, "m_list");
  std::vector<SceneObject*> held;
  for (const auto& c : Numbered("m_menu_", 12)) {
    SceneObject* cell = Make(l, c);
    for (const char* p : {"m_selected", "m_unselected", "txt_name"}) Make(cell, p);
    // Inserting at the front makes the array run from cell 11 down to 0, which matches neither
    // creation order nor name order, so a sorted or rebuilt array would fail the comparison.
    held.insert(held.begin(), cell);
  }
  // Filled before GTouchMenu is attached, so the array is complete when the binding reads it.
  l->AddComponent<ui::UISceneObjectList>().objects = held;
  auto& b = root->AddComponent<ui::GTouchMenu>();
  EXPECT_EQ(b.m_list, held);
  EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(BindingsTest, MissingListChildLeavesTheArrayEmptyAndTheObjectNull) {
  SceneObject* root = SceneObject::Create("bars");
  auto& b = root->AddComponent<ui::GTouchList>();
  EXPECT_TRUE(b.m_list.empty());
  EXPECT_EQ(b.m_listObj, nullptr);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(b.Bar(i), nullptr);
  std::vector<std::string> want;
  for (const auto& p : Numbered("m_list/m_bar_", 10))
    want.push_back("[GTouchList] bars has no child " + p);
  // The list object is reported last, after its ten bars, again because "m_bar_" sorts before
  // "m_list".
  want.push_back("[GTouchList] bars has no child m_list");
  EXPECT_EQ(Errors(), want);
}

}  // namespace

}  // namespace g_bindings_test
