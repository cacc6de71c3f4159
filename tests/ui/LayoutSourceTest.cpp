// Layout sources of the sample package: fragments and repeats expand into plain layouts, bad
// sources are refused with a reason, and a panel opens from a bundle that the tool wrote.

#include <gtest/gtest.h>

#include "TestPanels.h"
#include "UiTestEnv.h"
#include "common/LayoutSource.h"

namespace layout_source_test {

using namespace uitest;

namespace {

// Expands sample layout sources in memory, or builds them into bundles under the test's own
// directory, and checks the result or the refusal. Fragments come from the sample package, found
// relative to this source file so that the working directory does not matter. One test goes the
// whole way: source text, bundle, shown panel, working menu and list.
const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../data/sample/layouts";

class LayoutSourceTest : public UiTest {
 protected:
  // Build takes no fragment directory, unlike Expand, so the sample fragments are copied beside
  // the source. Existing copies are skipped, which lets a test write more than one source.
  std::filesystem::path WriteSource(const std::string& name, const std::string& text) {
    auto src = dir / "src";
    std::filesystem::create_directories(src);
    std::filesystem::copy(
        kSampleLayouts / "fragments", src / "fragments",
        std::filesystem::copy_options::skip_existing | std::filesystem::copy_options::recursive);
    auto f = src / (name + ".json");
    engine::FileSystem::WriteText(f, text);
    return f;
  }
};

TEST_F(LayoutSourceTest, FragmentsAndRepeatsExpand) {
  Json::Value src = {{"name", "P"},
                     {"children", {{{"use", "touch_menu"}, {"position", {1, 2, 3}}}}}};
  std::string error;
  auto out = tools::LayoutSource::Expand(src, kSampleLayouts / "fragments", &error);
  ASSERT_TRUE(out) << error;
  const auto& menus = (*out)["children"][0];
  EXPECT_EQ(menus["name"], "m_menus");
  EXPECT_EQ(menus["position"][2], 3);
  const auto& list = menus["children"][0];
  ASSERT_EQ(list["children"].size(), 12u);
  // Twelve copies are numbered from zero, so index 10 is the eleventh. The component's object list
  // must be expanded in step with the children, down to m_menu_11.
  EXPECT_EQ(list["children"][10]["name"], "m_menu_10");
  EXPECT_EQ(list["components"][0]["objects"][11], "m_menu_11");
  EXPECT_EQ(tools::LayoutSource::UnknownTypes(*out), "");
}

TEST_F(LayoutSourceTest, BadSourcesAreRefusedWithAReason) {
  struct Case {
    Json::Value src;
    const char* reason;
  } cases[] = {
      {{{"name", "P"}, {"children", {{{"use", "nothing_here"}}}}}, "no fragment nothing_here"},
      {{{"name", "P"}, {"children", {{{"use", "../../../etc/passwd"}}}}}, "no fragment"},
      {{{"name", "P"}, {"children", {{{"repeat", -1}, {"pattern", 1}}}}}, "repeat"},
      {{{"children", Json::Value::array()}}, "name"},
  };
  for (const auto& c : cases) {
    // A fresh string per case, so that a message left by an earlier case cannot satisfy this one.
    std::string error;
    EXPECT_FALSE(tools::LayoutSource::Expand(c.src, kSampleLayouts / "fragments", &error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  Json::Value unknown = {{"name", "P"}, {"components", {{{"type", "Gizmo"}}}}};
  EXPECT_EQ(tools::LayoutSource::UnknownTypes(unknown), "Gizmo");
}

TEST_F(LayoutSourceTest, APanelOpensFromABundleTheToolWrote) {
  auto f = WriteSource("MenuPanel", R"({"name": "MenuPanel",
      "components": [{"type": "UIPanel"}],
      "children": [{"use": "touch_menu"}, {"use": "touch_list"}]})");
  std::string cls, error;
  ASSERT_TRUE(tools::LayoutSource::Build(f, dir / "package", &cls, &error)) << error;
  EXPECT_EQ(cls, "MenuPanel");
  // MenuPanel looks up "m_menus" and "m_list" when it is created, so its two pointers are set only
  // if the expanded fragments carry those names.
  ViewManager::GetInstance().ShowView<MenuPanel>();
  Pump();
  auto* p = ViewManager::GetInstance().GetView<MenuPanel>();
  ASSERT_NE(p, nullptr);
  ASSERT_NE(p->menu, nullptr);
  ASSERT_NE(p->list, nullptr);
  p->menu->Init(3, 0, 0);
  p->menu->SetLabel(0, "first");
  EXPECT_EQ(ui::TouchMenu::CurLabel(), "first");
  EXPECT_EQ(p->list->mGTouchList->m_list.size(), 10u);
}

TEST_F(LayoutSourceTest, SampleLayoutsAllBuild) {
  int built = 0;
  for (const auto& e : std::filesystem::directory_iterator(kSampleLayouts)) {
    // The iterator does not descend, and the fragments directory has no .json extension, so
    // fragments are not built as panels.
    if (e.path().extension() != ".json") continue;
    std::string cls, error;
    EXPECT_TRUE(tools::LayoutSource::Build(e.path(), dir / "out", &cls, &error))
        << e.path() << ": " << error;
    ++built;
  }
  // Without this count, a directory holding no layouts would pass.
  EXPECT_GT(built, 0);
}

}  // namespace

}  // namespace layout_source_test
