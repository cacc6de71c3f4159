// Sprite and image widgets, the screen, depth and animation helpers, the layout bindings and
// the View helpers that set widgets on layout children.

#include <gtest/gtest.h>

#include "UiTestEnv.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/UIControls.h"
#include "engine/ui/UILabel.h"
#include "ui/Carriers.h"
#include "ui/GBindings.h"
#include "ui/UIAnimations.h"
#include "ui/UIContext.h"
#include "ui/UIImage.h"
#include "ui/UIScreenAdapt.h"
#include "ui/UITextFrame.h"
#include "ui/View.h"

namespace widgets_test {

using namespace uitest;
using engine::SceneObject;
namespace eui = engine::ui;

namespace {

// Builds small scene objects, textures and layouts in code and checks the numbers that widgets and
// helpers derive from them. Most tests add a component, set its inputs, pump frames or advance the
// test clock where the result comes later, then read the state back. Expected values are written
// as the sum behind them where that helps, so a changed constant shows which term moved. Screen
// size, registered atlases and the grey material cache are global, so tests that depend on them
// set or clear them themselves.
class WidgetHelpersTest : public UiTest {};

// Builds only the first 33 bytes of a PNG: the signature and the IHDR chunk, with no pixel data.
// That is enough for code that reads just the size from the header.
std::vector<std::uint8_t> Png(int w, int h) {
  std::vector<std::uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                 0,    0,   0,   13,  'I',  'H',  'D',  'R'};
  for (int v : {w, h})
    for (int s : {24, 16, 8, 0}) b.push_back(static_cast<std::uint8_t>((v >> s) & 0xff));
  // Fills the remaining header fields and the checksum with zeros, so a reader that verifies the
  // chunk would reject this picture.
  b.resize(33, 0);
  return b;
}

TEST_F(WidgetHelpersTest, ImageLoadsItsPictureAndKeepsOneReference) {
  engine::ZipWriter zip;
  zip.AddBytes("pic.png", Png(101, 64));
  auto file = dir / "package/res/icon/pic.ab";
  std::filesystem::create_directories(file.parent_path());
  ASSERT_TRUE(zip.WriteTo(file));
  SceneObject* o = SceneObject::Create("img");
  auto& img = o->AddComponent<ui::UIImage>();
  img.SetDimensions(101, 64);
  // The part before the bar is the bundle file and the part after it the entry, given without the
  // .png it has in the archive.
  img.SetImagePath("res/icon/pic.ab|pic", false);
  Pump();
  ASSERT_NE(img.mainTexture(), nullptr);
  EXPECT_EQ(img.material()->GetShader()->Name(), "Unlit/Transparent Colored");
  std::string full = LoadMgr::Instance().GetFullPath("res/icon/pic.ab|pic");
  EXPECT_EQ(LoadMgr::Instance().GetReferenceCount(full), 1);
  // An odd width draws slightly short of the widget's width.
  auto d = img.drawingDimensions();
  // For a width of 101 the drawn width is 101 * 101 / 102, about 100.01. The even height of 64 is
  // drawn in full.
  EXPECT_NEAR(d.x1 - d.x0, 101.0f * 101 / 102, 1e-3);
  EXPECT_FLOAT_EQ(d.y1 - d.y0, 64);
  auto g = img.Fill();
  EXPECT_EQ(g.verts.size(), 4u);
  // Same path and flag: nothing; another flag: reloaded grey, references unchanged.
  int before = img.ChangeCount();
  img.SetImagePath("res/icon/pic.ab|pic", false);
  EXPECT_EQ(img.ChangeCount(), before);
  img.SetImagePath("res/icon/pic.ab|pic", true);
  Pump();
  EXPECT_EQ(img.material()->GetShader()->Name(), "Unlit/Transparent Grey");
  EXPECT_EQ(LoadMgr::Instance().GetReferenceCount(full), 1);
  // An empty path clears the image: it gives back its one reference and drops the material, so a
  // cleared widget does not keep the bundle in use.
  img.SetImagePath("", false);
  EXPECT_EQ(LoadMgr::Instance().GetReferenceCount(full), 0);
  EXPECT_EQ(img.material(), nullptr);
}

// Only the stored path is checked, so neither file has to exist. The first case also shows that
// spaces around a bundle path do not get it refused, while a plain .png path is dropped.
TEST_F(WidgetHelpersTest, ImageFromALayoutLoadsOnlyBundlePaths) {
  for (auto [path, loads] :
       {std::pair{"  res/icon/a.ab ", true}, std::pair{"res/icon/a.png", false}}) {
    SCOPED_TRACE(path);
    Json::Value layout = Node("img", {{{"type", "UIImage"}, {"path", path}}});
    SceneObject* o = engine::ui::Layout::Instantiate(layout);
    auto* img = o->GetComponent<ui::UIImage>();
    EXPECT_EQ(!img->Path().empty(), loads);
  }
}

TEST_F(WidgetHelpersTest, MaskSpansExactlyTheSprite) {
  auto atlas = std::make_shared<eui::UIAtlas>("common");
  atlas->texture = std::make_shared<eui::Texture>("common", 1024, 1024);
  atlas->spriteMaterial =
      std::make_shared<eui::Material>(eui::Shader::Find("Unlit/Transparent Colored"));
  atlas->spriteMaterial->SetMainTexture(atlas->texture);
  // The sprite starts at x 128 and is 64 by 32 in a 1024 by 1024 atlas. The expected mask values
  // below all follow from these numbers.
  atlas->AddSprite({"icon", 128, 0, 64, 32});
  SceneObject* o = SceneObject::Create("s");
  auto& s = o->AddComponent<ui::UIMaskSprite>();
  s.mask = std::make_shared<eui::Texture>("mask", 64, 64);
  s.SetAtlas(atlas);
  s.SetSpriteName("icon");
  auto m = s.material();
  EXPECT_EQ(m->GetShader()->Name(), "mask shader");
  // The scale is atlas size over sprite size, 1024 / 64 = 16 and 1024 / 32 = 32, so the mask runs
  // from 0 to 1 once across the sprite instead of across the atlas.
  EXPECT_FLOAT_EQ(m->GetTextureScale("_Mask").x, 16);
  EXPECT_FLOAT_EQ(m->GetTextureScale("_Mask").y, 32);
  // The offset moves the sprite's left edge to 0: its atlas coordinate 128 / 1024 times 16 is 2,
  // so the offset is -2.
  EXPECT_FLOAT_EQ(m->GetTextureOffset("_Mask").x, -16.0f * 128 / 1024);

  auto& gray = SceneObject::Create("g")->AddComponent<ui::UIGraySprite>();
  gray.SetAtlas(atlas);
  auto& gray2 = SceneObject::Create("g2")->AddComponent<ui::UIGraySprite>();
  gray2.SetAtlas(atlas);
  EXPECT_EQ(gray.material(), gray2.material());  // one grey material per atlas
  EXPECT_EQ(gray.material()->GetShader()->Name(), "Unlit/Transparent Grey");
  // With grey off the sprite returns the atlas's own material, the same object and not a copy.
  gray.SetIsGray(false);
  EXPECT_EQ(gray.material(), atlas->spriteMaterial);
  // The cache is static, so without this the grey material made for this test's atlas would stay
  // in it for later tests.
  ui::UIGraySprite::ClearCache();
}

TEST_F(WidgetHelpersTest, HoleSpriteCollidersFollowItsRectangle) {
  SceneObject* o = SceneObject::Create("hole");
  auto& h = o->AddComponent<ui::UIHoleSprite>();
  h.SetDimensions(200, 100);
  auto boxes = o->GetComponents<eui::BoxCollider>();
  ASSERT_EQ(boxes.size(), 4u);
  // Boxes 0, 1 and 2 lie left of, above and right of the hole. Each centre is 5000 beyond the
  // edge: the left edge of a 200 wide hole is at -100, so the centre is at -5100.
  EXPECT_FLOAT_EQ(boxes[0]->center.x, -100 - 5000);
  EXPECT_FLOAT_EQ(boxes[1]->center.y, 50 + 5000);
  h.SetDimensions(400, 100);
  EXPECT_EQ(o->GetComponents<eui::BoxCollider>().size(), 4u);
  // The pointers were taken before the resize, so this also checks that the existing colliders are
  // moved rather than replaced. The right edge is now at 200.
  EXPECT_FLOAT_EQ(boxes[2]->center.x, 200 + 5000);
}

// The expected numbers fit a 960 by 640 base area. At 1136 by 640 the width has 176 to spare, so a
// right dock moves 88. At 1024 by 768 the screen scales to 960 by 720, which leaves 80 in height,
// so a top dock moves 40.
TEST_F(WidgetHelpersTest, ScreenAdaptationFollowsTheVirtualScreen) {
  struct Case {
    int w, h;
    float vw, vh;
    int rootHeight;
    engine::Vector2 rightMove, topMove;
  } cases[] = {
      {1136, 640, 1136, 640, 638, {88, 0}, {0, 0}},
      {1024, 768, 960, 720, 718, {0, 0}, {0, 40}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.w);
    engine::Device::SetScreenSize(c.w, c.h);
    auto v = ui::VirtualScreen::Current();
    EXPECT_FLOAT_EQ(v.x, c.vw);
    EXPECT_FLOAT_EQ(v.y, c.vh);
    SceneObject* rootObj = SceneObject::Create("root");
    auto& root = rootObj->AddComponent<eui::UIRoot>();
    rootObj->AddComponent<ui::UIZoom>();
    // The root is two units lower than the virtual screen: 638 for 640 and 718 for 720.
    EXPECT_EQ(root.activeHeight(), c.rootHeight);
    for (auto [side, move] : {std::pair{ui::UIDock::Side::Right, c.rightMove},
                              std::pair{ui::UIDock::Side::Top, c.topMove}}) {
      SceneObject* o = SceneObject::Create("dock");
      o->SetLocalPosition({10, 10, 3});
      o->AddComponent<ui::UIDock>().dockSide = side;
      // The side is assigned after the component was added, so the position is only read once a
      // frame has run.
      Pump(1);
      EXPECT_FLOAT_EQ(o->LocalPosition().x, 10 + move.x);
      EXPECT_FLOAT_EQ(o->LocalPosition().y, 10 + move.y);
      EXPECT_FLOAT_EQ(o->LocalPosition().z, 3);
    }
  }
  // The loop ends on the 1024 by 768 case, which has no spare width, so the wide screen is
  // restored before the row is laid out.
  engine::Device::SetScreenSize(1136, 640);
  SceneObject* row = SceneObject::Create("row");
  std::vector<SceneObject*> objs;
  for (int i = 0; i < 3; ++i) objs.push_back(SceneObject::Create("o", row));
  // The row is inactive while the component is added and its list filled, so that activating it
  // below finds the objects already there.
  row->SetActive(false);
  auto& lay = row->AddComponent<ui::UILayerout>();
  lay.objects = objs;
  row->SetActive(true);
  // Three objects spread evenly around the centre, 44 apart, on the wide screen.
  EXPECT_FLOAT_EQ(objs[0]->LocalPosition().x, -44);
  EXPECT_FLOAT_EQ(objs[1]->LocalPosition().x, 0);
  EXPECT_FLOAT_EQ(objs[2]->LocalPosition().x, 44);
}

TEST_F(WidgetHelpersTest, NumberAndBarAnimationsReachTheirTargets) {
  SceneObject* n = SceneObject::Create("num");
  n->AddComponent<eui::UILabel>().SetText("5");
  // The test never adds the animation itself; SetTarget does. A duration of 0 writes the final
  // number at once and leaves the component disabled.
  ui::UINumberAni::SetTarget(*n, 100, 0);
  EXPECT_EQ(n->GetComponent<eui::UILabel>()->text(), "100");
  EXPECT_FALSE(n->GetComponent<ui::UINumberAni>()->Enabled());
  ui::UINumberAni::SetTarget(*n, 160, 1);
  Pump(40);
  EXPECT_EQ(n->GetComponent<eui::UILabel>()->text(), "160");

  SceneObject* b = SceneObject::Create("bar");
  auto& slider = b->AddComponent<eui::UISlider>();
  slider.SetValue(0.8f);
  ui::UIProgressBarAni::SetTarget(*b, 0.3f, 1);
  auto* ani = b->GetComponent<ui::UIProgressBarAni>();
  EXPECT_FLOAT_EQ(ani->mTarget, 1.8f);  // a full turn
  Pump(40);
  EXPECT_NEAR(slider.value(), 0.8f, 1e-4);
  EXPECT_FALSE(ani->Enabled());
}

TEST_F(WidgetHelpersTest, TextSwitchFadesOldOutThenNewIn) {
  SceneObject* o = SceneObject::Create("txt");
  auto& label = o->AddComponent<eui::UILabel>();
  ui::UITextSwitchAni::StartSwitch(*o, "old", "new", 1);
  Pump(1);
  // Each fade lasts the full duration of 1. After 0.25 the old text is at 1 - 0.25 = 0.75; after a
  // total of 1.25 the new text is 0.25 into its own fade. The tolerance covers the time the pumped
  // frames may add.
  Clock().Advance(0.25);
  Pump(1);
  EXPECT_EQ(label.text(), "old");
  EXPECT_NEAR(label.alpha(), 0.75f, 0.05f);
  Clock().Advance(1.0);
  Pump(1);
  EXPECT_EQ(label.text(), "new");
  EXPECT_NEAR(label.alpha(), 0.25f, 0.05f);
  std::string final = "done";
  // Stopping halfway through the second fade puts in the given text and restores full alpha, so an
  // interrupted label does not stay half transparent.
  ui::UITextSwitchAni::StopSwitch(*o, &final);
  EXPECT_EQ(label.text(), "done");
  EXPECT_FLOAT_EQ(label.alpha(), 1);
}

TEST_F(WidgetHelpersTest, ContextsAndDepthShifts) {
  SceneObject* o = SceneObject::Create("o");
  // With nothing attached, Get returns the type's default value instead of failing.
  EXPECT_EQ(ui::UIContext::Get<int>(*o), 0);
  ui::UIContext::Attach(*o, 42);
  ui::UIContext::Attach(*o, "name", std::string("v"));
  EXPECT_EQ(ui::UIContext::Get<int>(*o), 42);
  EXPECT_EQ(ui::UIContext::Get<std::string>(*o, "name"), "v");
  // The unnamed value is the int 42, so asking for it as a string throws. A wrong type is an
  // error, unlike a missing value.
  EXPECT_THROW(ui::UIContext::Get<std::string>(*o), std::bad_any_cast);
  ui::UIContext::Dettach(*o);
  EXPECT_EQ(o->GetComponent<ui::UIContext>(), nullptr);

  SceneObject* p = SceneObject::Create("p");
  auto& w = SceneObject::Create("w", p)->AddComponent<eui::UILabel>();
  w.depth = 4;
  auto& adj = p->AddComponent<ui::UIDepthAdjust>();
  adj.SetDepthAdjust(10);
  EXPECT_EQ(w.depth, 14);
  // The new offset replaces the old one and is not added to it: 4 + 12 = 16, where stacking would
  // give 26.
  adj.AdjustDepth(12);
  EXPECT_EQ(w.depth, 16);
  adj.SetDepthAdjust(0);
  p->SetActive(false);
  // With the offset at 0 and the parent inactive, the label is back at its original 4, so repeated
  // shifts leave no drift.
  EXPECT_EQ(w.depth, 4);
}

TEST_F(WidgetHelpersTest, TextFrameWrapsItsLabel) {
  Json::Value layout = Node(
      "frame", {{{"type", "UITextFrame"}, {"padding", {5, 8}}}},
      {Node("bg", {{{"type", "UISprite"}}}),
       Node("txt", {{{"type", "UILabel"}, {"width", 120}, {"height", 30}, {"pivot", "Left"}}})});
  SceneObject* o = engine::ui::Layout::Instantiate(layout);
  auto* f = o->GetComponent<ui::UITextFrame>();
  // Padding counts on both sides: 120 + 2 * 5 = 130 wide and 30 + 2 * 8 = 46 high.
  EXPECT_FLOAT_EQ(f->Size().x, 130);
  EXPECT_FLOAT_EQ(f->Size().y, 46);
  EXPECT_EQ(f->Background()->width(), 130);
  // The label's pivot is its left edge, so the background starts one horizontal padding to the
  // left of it.
  EXPECT_FLOAT_EQ(f->Background()->Owner().LocalPosition().x, -5);
}

TEST_F(WidgetHelpersTest, BindingsBindOnceInNameOrder) {
  // Twelve entries go past index 9, where plain text order would put m_menu_10 before m_menu_2.
  // The loop below requires numeric order.
  Json::Value layout = PanelLayout("X", {MenuNode(12)});
  SceneObject* o = engine::ui::Layout::Instantiate(layout);
  SceneObject* menus = o->Find("m_menus");
  auto* b = ui::View::AddComponentIfNotExist<ui::GTouchMenu>(menus);
  // A second call must return the existing binding; another component would bind the same children
  // twice.
  EXPECT_EQ(ui::View::AddComponentIfNotExist<ui::GTouchMenu>(menus), b);
  EXPECT_EQ(menus->GetComponents<ui::GTouchMenu>().size(), 1u);
  // Asserted, because the loop below indexes the list up to 11.
  ASSERT_EQ(b->m_list.size(), 12u);
  EXPECT_EQ(b->m_listObj, menus->Find("m_list"));
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(b->Menu(i)->Owner().Name(), "m_menu_" + std::to_string(i));
    EXPECT_EQ(b->m_list[i], &b->Menu(i)->Owner());
    EXPECT_NE(b->Menu(i)->txt_name, nullptr);
  }
}

TEST_F(WidgetHelpersTest, ViewHelpersSetWidgetsAndIgnoreMissingOnes) {
  auto atlas = std::make_shared<eui::UIAtlas>("icons");
  eui::Resources::RegisterAtlas("atlas/icons", atlas);
  SceneObject* root = SceneObject::Create("root");
  SceneObject* bar = SceneObject::Create("bar", root);
  bar->AddComponent<eui::UISlider>();
  // A maximum of 0 gives a full bar, so the ratio is never taken with a zero divisor.
  ui::View::SetProgressBar(bar, 3, 0);
  EXPECT_FLOAT_EQ(bar->GetComponent<eui::UISlider>()->value(), 1);
  ui::View::SetProgressBar(bar, 1, 4);
  EXPECT_FLOAT_EQ(bar->GetComponent<eui::UISlider>()->value(), 0.25f);
  SceneObject* sprite = SceneObject::Create("sprite", root);
  auto& s = sprite->AddComponent<ui::UIGraySprite>();
  // The first part of the name picks the atlas registered as "atlas/icons", the second is the
  // sprite, and whatever follows is ignored. A name without a slash, as in the next call, sets the
  // sprite alone.
  ui::View::SetUISpriteName(sprite, "icons/sword/extra", false);
  EXPECT_EQ(s.atlas(), atlas);
  EXPECT_EQ(s.spriteName(), "sword");
  EXPECT_FALSE(s.IsGray());
  ui::View::SetUISpriteName(sprite, "shield", true);
  EXPECT_EQ(s.spriteName(), "shield");
  EXPECT_TRUE(s.IsGray());
  SceneObject* empty = SceneObject::Create("empty", root);
  // This object has no widgets: setters do nothing and getters return an empty string or false, so
  // callers need not check for the component first. The input getter accepts even a null object.
  ui::View::SetLabelText(empty, "x");
  EXPECT_EQ(ui::View::GetLabelText(empty), "");
  EXPECT_FALSE(ui::View::IsCheckboxChecked(empty));
  EXPECT_FALSE(ui::View::IsCheckboxEnable(empty));
  EXPECT_EQ(ui::View::GetUiInputValue(nullptr), "");
  SceneObject* box = SceneObject::Create("box", root);
  auto& t = box->AddComponent<eui::UIToggle>();
  box->AddComponent<eui::UIButton>();
  ui::View::EnableCheckbox(box, true);
  EXPECT_TRUE(t.value());
  ui::View::EnableCheckbox(box, false);
  EXPECT_FALSE(ui::View::IsCheckboxEnable(box));
  SceneObject* a = SceneObject::Create("a", root);
  SceneObject* inner = SceneObject::Create("inner", a);
  SceneObject* leaf = SceneObject::Create("leaf", inner);
  SceneObject* other = SceneObject::Create("other", root);
  SceneObject* otherInner = SceneObject::Create("inner", other);
  SceneObject* otherLeaf = SceneObject::Create("leaf", otherInner);
  // The leaf's path below a is inner/leaf, and the same path is then looked up below other. With
  // the same object as both roots, the lookup returns the leaf itself.
  EXPECT_EQ(ui::View::GetRelativePathSceneObject(other, a, leaf), otherLeaf);
  EXPECT_EQ(ui::View::GetRelativePathSceneObject(a, a, leaf), leaf);
}

}  // namespace

}  // namespace widgets_test
