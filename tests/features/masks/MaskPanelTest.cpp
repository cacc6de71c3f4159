// The mask panel on the fake speech engine against the scripted game server: its levels walked
// with scripted gestures, the text ids spoken in order, the item check that sends nothing, the
// requests sent, the server's answers spoken, the return to the action grid after a result
// speech (also a refused one), the paging of long lists and the close swipe.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Utils.h"
#include "common/TableWriter.h"
#include "config/ItemTables.h"
#include "config/RoleTables.h"
#include "features/masks/MaskPanel.h"
#include "features/masks/MasksTestEnv.h"
#include "shell/ProjectUtils.h"
#include "ui/ViewManager.h"

namespace mask_panel_test {

namespace {

using engine::SwipeDirection;
using masks::MaskMgr;
using masks::MaskPanel;
using Menu = MaskPanel::Menu;
using namespace mask::msg;
using maskstest::Lines;
using P = MaskPanel;

// These ids must match the numbers written inside the maskItemString values of SetUp.
constexpr int kStone = 900, kJade = 901, kPearl = 902;

// items is the comma-separated list of item ids the mask accepts; an empty string means none.
cfg::MaskTypeCfg Mask(int id, const std::string& name, const std::string& items) {
  cfg::MaskTypeCfg r;
  r.id = id;
  r.name = name;
  r.maskItemString = items;
  r.maskeffect = name + " effect";
  r.effectType = 1;
  return r;
}

class MaskPanelTest : public maskstest::MasksPanelTest {
 protected:
  void SetUp() override {
    MasksPanelTest::SetUp();
    BuildLayout("MaskPanel");
    // The number beside each id is how many values its text takes. TTS_MASK_ITEM has three, the
    // item's name, held count and description, which is why it is heard as t9709 stone 2 hard.
    Texts({{P::TTS_ACTIVATE_MASK, 0},
           {P::TTS_ADD_MASK_TIME, 0},
           {P::TTS_EQUIP_MASK, 0},
           {P::TTS_UNEQUIP_MASK, 0},
           {P::TTS_MASK_EFFECT, 0},
           {P::TTS_CHECK_MASK_TIME, 0},
           {P::TTS_NO_MASK_ITEM, 0},
           {P::TTS_MASK_ITEM, 3},
           {P::TTS_USE_EXCEED, 0},
           {P::TTS_MASK_NO_ACTIVATE, 0},
           {P::TTS_MASK_HAS_EQUIPED, 0},
           {P::TTS_EQUIP_MASK_CONFIRM, 0},
           {P::TTS_EQUIP_MASK_SUCCESS, 0},
           {P::TTS_NO_EQUIP_MASK, 0},
           {P::TTS_UNEQUIP_MASK_SUCCESS, 0},
           {P::TTS_MASK_LEFT_TIME, 1},
           {P::TTS_ACTIVATE_SUCCESS, 0},
           {P::TTS_ADDTIME_SUCCESS, 1},
           {P::TTS_MASK_NOACTIVATE, 0},
           {P::TTS_MASK_ACTIVATE, 0},
           {P::TTS_MASK_EQUIPED, 0},
           {P::TTS_MASK_EXPLAIN, 0},
           {P::TTS_MASK_EXPLAIN_DETAIL, 0},
           {ProjectUtils::TTS_ALREADY_FIRST_PAGE, 0},
           {ProjectUtils::TTS_ALREADY_LAST_PAGE, 0},
           {ProjectUtils::TTS_PAGE, 1},
           {Utils::TTS_HOUR, 1},
           {Utils::TTS_MINUTE, 1},
           {Utils::TTS_SECOND, 1}});
    cfg::MaskTypeCfg::Load(tools::TableWriter::Write(std::vector<cfg::MaskTypeCfg>{
        Mask(1, "fox", "900,901,902"), Mask(2, "owl", "901"), Mask(3, "cat", "")}));
    cfg::ItemCfg stone, jade, pearl;
    stone.id = kStone, stone.name = "stone", stone.desc = "hard";
    jade.id = kJade, jade.name = "jade", jade.desc = "green";
    pearl.id = kPearl, pearl.name = "pearl", pearl.desc = "white";
    cfg::ItemCfg::Load(tools::TableWriter::Write(std::vector<cfg::ItemCfg>{stone, jade, pearl}));
    SMaskInfos all;
    // One mask for each state, so opening index 0, 1 or 2 reaches the grid of an inactive, a worn
    // and an activated mask.
    all.setmaskinfos = {
        {1, MaskState::NoActivate}, {2, MaskState::Equiped}, {3, MaskState::Activate}};
    Deliver(all);
  }
  void TearDown() override {
    cfg::MaskTypeCfg::Reset();
    cfg::ItemCfg::Reset();
    MasksPanelTest::TearDown();
  }

  void Show() {
    ViewManager::GetInstance().ShowView<MaskPanel>();
    Pump();
  }
  // The view is still returned after it closes, which lets the tests ask a closed panel for
  // IsShow().
  MaskPanel* Panel() { return ViewManager::GetInstance().GetView<MaskPanel>(); }
  // From the list to the actions of the mask at `index`.
  void OpenMask(int index) {
    // Showing puts the selection on the first mask, so index swipes to the right land on the
    // wanted one.
    Show();
    for (int i = 0; i < index; ++i) Swipe(SwipeDirection::Right);
    DoubleTap();
    ASSERT_EQ(Panel()->CurrentMenu(), Menu::Mask);
    // Drops the lines spoken on the way, so the caller's next Said() holds just what its own
    // gestures cause. The ASSERT above leaves this helper alone and does not end the test.
    Said();
  }
  // Counts from the entry now selected and not from the start of the grid. The swipes' speech is
  // dropped before the tap, so the lines left over belong to the action.
  void Action(int index) {
    for (int i = 0; i < index; ++i) Swipe(SwipeDirection::Right);
    Said();
    DoubleTap();
  }
  static std::string Time(int seconds) { return Utils::SecondToTime(seconds, true, false); }
};

TEST_F(MaskPanelTest, TheListSpeaksEachMaskWithItsStateThenTheExplanation) {
  Show();
  // The second part tells the state: t9722 inactive, t9723 activated, t9724 worn.
  EXPECT_EQ(Said(), (Lines{S("fox,t9722")}));
  Swipe(SwipeDirection::Right);
  Swipe(SwipeDirection::Right);
  Swipe(SwipeDirection::Right);
  // After the last mask comes one more entry, the explanation, which has no state.
  EXPECT_EQ(Said(), (Lines{S("owl,t9724"), S("cat,t9723"), S("t9725")}));
  DoubleTap();
  // The explanation is spoken in place and opens no deeper level.
  EXPECT_EQ(Said(), (Lines{S("t9726")}));
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::Menu);
  Swipe(SwipeDirection::Up, 0.8f);  // too long: nothing
  EXPECT_TRUE(Panel()->IsShow());
  Swipe(SwipeDirection::Up);
  EXPECT_FALSE(Panel()->IsShow());
  // Every show starts again at the first mask.
  Show();
  EXPECT_EQ(Said(), (Lines{S("fox,t9722")}));
  EXPECT_EQ(Sent(), std::vector<std::int32_t>{});
}

TEST_F(MaskPanelTest, TheActionGridFollowsTheStateAndTheEffectAndUpAndDownWork) {
  OpenMask(0);
  // An inactive mask begins with t9702, activate; the worn mask further down begins with t9703,
  // add time. Up returns one level, while Down closes the whole panel.
  EXPECT_EQ(Panel()->SpokenEntries(), (Lines{"t9702", "t9704", "t9705", "t9706", "t9707"}));
  Action(3);
  EXPECT_EQ(Said(), (Lines{S("fox effect")}));
  Swipe(SwipeDirection::Up);
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::Menu);
  EXPECT_EQ(Said(), (Lines{S("fox,t9722")}));  // its index kept
  Swipe(SwipeDirection::Right);
  DoubleTap();  // owl, worn: add time
  EXPECT_EQ(Said(), (Lines{S("owl,t9724"), S("t9703")}));
  Swipe(SwipeDirection::Down);
  EXPECT_FALSE(Panel()->IsShow());
}

TEST_F(MaskPanelTest, ActivationOffersOnlyHeldItemsAndReturnsToTheGridAfterTheResult) {
  OpenMask(0);
  DoubleTap();  // activate: no item held
  EXPECT_EQ(Said(), (Lines{S("t9708")}));
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::Mask);
  (*bag)->counts = {{kStone, 2}, {kPearl, 1}};
  DoubleTap();
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::ActivateOrAdd);
  // Jade is accepted by the mask but not held, so it is left out and pearl follows stone directly.
  EXPECT_EQ(Said(), (Lines{S("t9709 stone " + N(2) + " hard")}));
  Swipe(SwipeDirection::Right);
  EXPECT_EQ(Said(), (Lines{S("t9709 pearl " + N(1) + " white")}));
  EXPECT_EQ(Sent(), std::vector<std::int32_t>{});
  DoubleTap();
  auto use = server.Expect<CActivateOrAdd>();
  ASSERT_TRUE(use);
  EXPECT_EQ(use->maskid, 1);
  // The request carries the id of the selected held item. Pearl is second among the held items but
  // third in the row, so an index into the row's list would have sent jade.
  EXPECT_EQ(use->maskitemid, kPearl);
  SActivateOrAdd reply;
  reply.isactivate = true;
  Deliver(reply);
  EXPECT_EQ(Said(), (Lines{S("t9720")}));
  // The panel stays on this level until the speech ends, so an impatient tap cannot send another
  // request.
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::NotDouble);
  DoubleTap();  // ignored while the result is spoken
  Swipe(SwipeDirection::Up);
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::NotDouble);
  // The new state arrives while the result is still spoken. The grid is built again when the
  // speech ends, so its first entry changes from t9702 to t9703.
  SMaskInfo state;
  state.maskId = 1;
  state.state = MaskState::Activate;
  Deliver(state);
  FinishSpeech();
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::Mask);
  EXPECT_EQ(Said(), (Lines{S("t9703")}));  // rebuilt: the mask is activated now
  EXPECT_EQ(Sent(), std::vector<std::int32_t>{});

  // The item selection is remembered between visits.
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("t9709 pearl " + N(1) + " white")}));
  struct Case {
    bool activate, exceed;
    int addtime;
    std::string said;
  };
  // The exceed flag outranks the others: with isactivate also true, t9710 is heard and not the
  // success text t9720.
  const Case cases[] = {{true, true, 0, "t9710"}, {false, false, 3600, "t9721 " + Time(3600)}};
  for (const Case& c : cases) {
    reply.isactivate = c.activate;
    reply.isexceedSixty = c.exceed;
    reply.addtime = c.addtime;
    Deliver(reply);
    EXPECT_EQ(Said(), (Lines{S(c.said)}));
    FinishSpeech();
    EXPECT_EQ(Said(), (Lines{S("t9703")}));
    EXPECT_EQ(Panel()->CurrentMenu(), Menu::Mask);
  }
}

TEST_F(MaskPanelTest, AShorterItemListBringsTheRememberedItemBackIntoIt) {
  (*bag)->counts = {{kStone, 1}, {kJade, 1}, {kPearl, 1}};
  OpenMask(0);
  DoubleTap();
  Swipe(SwipeDirection::Right);
  Swipe(SwipeDirection::Right);
  EXPECT_EQ(Said(), (Lines{S("t9709 stone " + N(1) + " hard"), S("t9709 jade " + N(1) + " green"),
                           S("t9709 pearl " + N(1) + " white")}));
  Swipe(SwipeDirection::Up);
  Said();
  (*bag)->counts = {{kJade, 1}};
  DoubleTap();
  // The remembered index was 2, but the list now has one entry. Without bringing it back into
  // range the panel would read past the end of the list.
  EXPECT_EQ(Said(), (Lines{S("t9709 jade " + N(1) + " green")}));
  DoubleTap();
  auto use = server.Expect<CActivateOrAdd>();
  ASSERT_TRUE(use);
  // The item sent must be the one just spoken.
  EXPECT_EQ(use->maskitemid, kJade);
}

TEST_F(MaskPanelTest, WearingAskedWhileAnotherIsWornWaitsForTheConfirmation) {
  OpenMask(2);  // cat, activated
  Action(1);
  ASSERT_TRUE(server.Expect<CEquipMask>());
  struct Case {
    int result;
    Lines said;
  };
  const Case cases[] = {{SEquipMask::NoActivate, {S("t9711")}},
                        {SEquipMask::HasEquiped, {S("t9712")}},
                        {SEquipMask::Success, {S("t9714")}}};
  // These answers are spoken without leaving the grid, so no FinishSpeech is needed between them.
  // SRealquipMask below goes back after its speech has ended.
  for (const Case& c : cases) {
    SEquipMask m;
    m.result = c.result;
    Deliver(m);
    EXPECT_EQ(Said(), c.said);
    EXPECT_EQ(Panel()->CurrentMenu(), Menu::Mask);
  }
  SEquipMask other;
  other.result = SEquipMask::OtherEquiped;
  Deliver(other);
  EXPECT_EQ(Said(), (Lines{S("t9713")}));
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::RealEquip);
  Swipe(SwipeDirection::Up);  // declined
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::Mask);
  EXPECT_EQ(Said(), (Lines{S("t9704")}));
  // Declining sends nothing, and the grid comes back on the wear entry it was left from.
  EXPECT_EQ(Sent(), std::vector<std::int32_t>{});
  Deliver(other);
  Said();
  DoubleTap();
  auto real = server.Expect<CRealquipMask>();
  ASSERT_TRUE(real);
  // The confirmation answer names no mask, so the id comes from the panel's own selection: cat,
  // mask 3.
  EXPECT_EQ(real->maskid, 3);
  Deliver(SRealquipMask{});
  EXPECT_EQ(Said(), (Lines{S("t9714")}));
  FinishSpeech();
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::Mask);
  EXPECT_EQ(Said(), (Lines{S("t9704")}));  // the grid at its entry
}

// A result speech that is refused (a more urgent line holds the voice) still brings the grid
// back.
TEST_F(MaskPanelTest, ARefusedResultSpeechStillBringsTheGridBack) {
  OpenMask(2);
  // The first result runs normally, to show that the refused ones after it start from a working
  // panel.
  Deliver(SActivateOrAdd{});
  Said();
  FinishSpeech();
  Said();
  HoldVoice();
  Deliver(SRealquipMask{});
  // No FinishSpeech is called here, because a refused line has no end to wait for. If the return
  // hung on that end alone, the panel would stay on NotDouble and ignore taps.
  Pump(3);
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::Mask);
  // The voice is held again, so that the other message with a result speech meets the same
  // refusal.
  HoldVoice();
  SActivateOrAdd add;
  add.addtime = 60;
  Deliver(add);
  Pump(3);
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::Mask);
}

TEST_F(MaskPanelTest, TakingOffAndTheTimeLeftAreSpokenAndLeaveTheLevel) {
  OpenMask(1);
  // Entry 2 takes the mask off. The selection stays there, so two more swipes reach entry 4, the
  // time left.
  Action(2);
  auto off = server.Expect<CUnEquipMask>();
  ASSERT_TRUE(off);
  EXPECT_EQ(off->maskid, 2);
  Swipe(SwipeDirection::Right);
  Swipe(SwipeDirection::Right);
  Said();
  DoubleTap();
  auto left = server.Expect<CCheckMaskLeftTime>();
  ASSERT_TRUE(left);
  EXPECT_EQ(left->maskid, 2);
  SUnEquipMask u;
  for (auto [result, said] :
       std::vector<std::pair<int, std::string>>{{SUnEquipMask::NoActivate, "t9711"},
                                                {SUnEquipMask::NoEquiped, "t9715"},
                                                {SUnEquipMask::Success, "t9716"}}) {
    u.result = result;
    Deliver(u);
    EXPECT_EQ(Said(), (Lines{S(said)}));
  }
  SCheckMaskLeftTime t;
  // A time of 0 is spoken as not activated rather than as a length of zero.
  t.time = 0;
  Deliver(t);
  EXPECT_EQ(Said(), (Lines{S("t9711")}));
  t.time = 5400;
  Deliver(t);
  EXPECT_EQ(Said(), (Lines{S("t9717 " + Time(5400))}));
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::Mask);
}

TEST_F(MaskPanelTest, MoreThanTenMasksArePagedAndTheCloseSwipeWorksWhileAResultIsSpoken) {
  std::vector<cfg::MaskTypeCfg> rows;
  // This table replaces the three masks of SetUp, but the states delivered there remain. Mask 11
  // has none and is therefore spoken as inactive, t9722.
  for (int i = 1; i <= 11; ++i) rows.push_back(Mask(i, "m" + std::to_string(i), ""));
  cfg::MaskTypeCfg::Load(tools::TableWriter::Write(rows));
  Show();
  // Eleven masks and the explanation make twelve entries, counted over both pages. With ten to a
  // page, m11 and the explanation fall on the second.
  EXPECT_EQ(Panel()->SpokenEntries().size(), 12u);
  Said();
  Swipe(SwipeDirection::Right, 0.05f, 2);  // previous page
  EXPECT_EQ(Said(), (Lines{S("t60")}));
  Swipe(SwipeDirection::Left, 0.05f, 2);  // next page
  // Page() counts from 0 while the spoken number counts from 1, so page 1 is announced as 2.
  EXPECT_EQ(Panel()->Page(), 1);
  EXPECT_EQ(Said(), (Lines{S("t79 " + N(2) + ",m11,t9722")}));
  Swipe(SwipeDirection::Right);
  EXPECT_EQ(Said(), (Lines{S("t9725")}));
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("t9726")}));
  Swipe(SwipeDirection::Left);
  DoubleTap();  // m11
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::Mask);
  Said();
  Deliver(SActivateOrAdd{});
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::NotDouble);
  // Down has to work even on NotDouble, where taps and the Up swipe are ignored; otherwise the
  // player could not leave until the speech ended.
  Swipe(SwipeDirection::Down);
  EXPECT_FALSE(Panel()->IsShow());
}

}  // namespace

}  // namespace mask_panel_test
