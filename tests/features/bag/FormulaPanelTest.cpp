// The formula panel on the fake speech engine with a fake bag: the hide of a place without
// formulas, the first tip and the tip after a touch selection, the paging of twelve formulas,
// the time windows with the open-ended one, the missing ingredient, the count choice, the
// compose answers with their gain sounds, the return after the answer speech (also a refused
// one, and with the list changed meanwhile), and a compose request refused here, said and
// answered by the list.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/Utils.h"
#include "common/LayoutSource.h"
#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/ItemTables.h"
#include "engine/Gestures.h"
#include "engine/Log.h"
#include "features/bag/BagModule.h"
#include "features/bag/FormulaInfo.h"
#include "features/bag/FormulaPanel.h"
#include "features/bag/ItemMsg.h"
#include "hub/IBag.h"
#include "hub/ItemEvent.h"
#include "login/PanelTestEnv.h"
#include "shell/ProjectUtils.h"
#include "support/FakeProvider.h"
#include "ui/TouchList.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace formula_panel_test {

namespace {

using bag::ComposeAnswer;
using bag::FormulaPanel;
using engine::SwipeDirection;
using Menu = FormulaPanel::Menu;
using P = FormulaPanel;
using Lines = std::vector<std::string>;

// The path starts from this source file: tests/features/bag goes up three levels to the root that
// holds data/sample/layouts, so it does not need a fixed working directory as long as the compiler
// puts a full path in __FILE__.
const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";

constexpr int kIron = 900, kWood = 901, kSword = 950, kGem = 60;

// Stands in for the bag: tests fill the maps, the panel reads them through the interface, and
// requests are kept for checking. Nothing here uses up ingredients or raises an event, so held
// counts stay the same after a compose and a test has to raise the answer itself.
struct FakeBag : hub::IBag {
  std::map<int, std::vector<hub::KnownFormula>> formulas;  // by place
  std::map<int, std::int64_t> counts;
  std::vector<std::pair<int, int>> composed;
  bool accepts = true;
  std::int64_t GetItemNum(int id) override { return counts.count(id) ? counts[id] : 0; }
  std::vector<hub::KnownFormula> GetFormulaListWithLocation(int place) override {
    // A place that was never filled gives an empty list, which is what the test with place 3
    // relies on.
    return formulas[place];
  }
  bool Compose(int formulaId, int num) override {
    // The request is recorded before the reply, so a refused one is counted in composed too.
    composed.emplace_back(formulaId, num);
    return accepts;
  }
};

// Builds a formula row that makes the sword by default. The order of needs matters, because the
// panel reports the first ingredient that is short.
cfg::FormulaCfg Formula(int id, const std::string& name, int place,
                        std::vector<cfg::ItemCfgIdNum> needs) {
  cfg::FormulaCfg r;
  r.id = id;
  r.name = name;
  r.appearLocation = place;
  r.specificMempai = 6;
  r.targetItemId = kSword;
  r.listItemCfgIdNum = std::move(needs);
  return r;
}

class FormulaPanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    ui::ViewRegistry views;
    bag::RegisterViews(views);
    cfg::Consts::TOUCH_MIN_TIME = 500;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    // The events are static and outlive a test, so handlers left by an earlier one are removed
    // before this panel is shown, and again in TearDown.
    ItemEvent::OnCompose.Clear();
    ItemEvent::OnFormulaChange.Clear();
    fake.emplace();
    std::string className, error;
    // A failed build ends SetUp here, and gtest then skips the test body, so no test runs against
    // a missing layout.
    ASSERT_TRUE(tools::LayoutSource::Build(kSampleLayouts / "FormulaPanel.json", dir / "package",
                                           &className, &error))
        << error;
    std::vector<std::pair<int, std::string>> texts;
    // Each text spells out its own id and arguments: id 7206 with one argument becomes
    // "t7206[{0}]" and is heard as "t7206[...]" with the value filled in. An expected line
    // therefore shows both which text was chosen and what was passed to it.
    auto text = [&](int id, int args) {
      std::string t = "t" + std::to_string(id);
      for (int i = 0; i < args; ++i) t += "[{" + std::to_string(i) + "}]";
      texts.emplace_back(id, t);
    };
    // The ids are grouped by the number of arguments their text takes: none here, then one, then
    // two. In the wrong group an id would lose a value or show an unfilled placeholder.
    for (int id : {P::TTS_BAG_HEADING, P::TTS_RUN_ACTIVITY_HEADING, P::TTS_BAG_MENU,
                   P::TTS_RUN_ACTIVITY_MENU, P::TTS_HECHENG, P::TTS_DUIHUAN, P::TTS_DOUBLE_HECHENG,
                   P::TTS_DOUBLE_DUIHUAN, P::TTS_HECHENG_OK, P::TTS_DUIHUAN_OK, P::TTS_NOT_IN_TIME,
                   P::TTS_LEAST_COMPOUND, P::TTS_CANNOT_DO_NOW,
                   ProjectUtils::TTS_ALREADY_FIRST_PAGE, ProjectUtils::TTS_ALREADY_LAST_PAGE})
      text(id, 0);
    for (int id :
         {P::TTS_NEDD_NUM, P::TTS_HAVE_NUM, P::TTS_HECHENG_KAISHI_TIME, P::TTS_MOST_COMPOUND,
          P::TTS_CURNUM_COMPOUND, P::TTS_NUM_COMPOUND, ProjectUtils::TTS_PAGE})
      text(id, 1);
    for (int id : {P::TTS_HECHENG_LOSE, P::TTS_DUIHUAN_LOSE, P::TTS_TIME, P::TTS_HECHENG_TIME})
      text(id, 2);
    SetStrings(texts);
    cfg::ItemCfg iron, wood, sword;
    iron.id = kIron, iron.name = "iron";
    wood.id = kWood, wood.name = "wood";
    sword.id = kSword, sword.name = "sword", sword.gainAudioCfgId = 77;
    cfg::ItemCfg::Load(tools::TableWriter::Write(std::vector<cfg::ItemCfg>{iron, wood, sword}));
    cfg::GemCfg ruby;
    ruby.id = kGem, ruby.name = "ruby", ruby.gainAudioCfgId = 88;
    cfg::GemCfg::Load(tools::TableWriter::Write(std::vector<cfg::GemCfg>{ruby}));
    // Formula 1 (bag): 2 iron and 1 wood; 2 (bag): 1 iron, makes a gem; 3..14 (place 1).
    std::vector<cfg::FormulaCfg> rows{Formula(1, "blade", 0, {{kIron, 2}, {kWood, 1}}),
                                      Formula(2, "shine", 0, {{kIron, 1}})};
    // This row keeps the sword as its target item as well, so the success test, which expects the
    // ruby, also shows that the gem is named before the item.
    rows[1].targetGemId = kGem;
    for (int id = 3; id <= 14; ++id)
      rows.push_back(Formula(id, "f" + std::to_string(id), 1, {{kWood, 1}}));
    cfg::FormulaCfg::Load(tools::TableWriter::Write(rows));
    (*fake)->formulas[0] = {{2, 0, 0}, {1, 0, 0}};  // the panel orders them by id
    for (int id = 3; id <= 14; ++id) (*fake)->formulas[1].push_back({id, 0, 0});
  }
  void TearDown() override {
    fake.reset();
    ItemEvent::OnCompose.Clear();
    ItemEvent::OnFormulaChange.Clear();
    cfg::ItemCfg::Reset();
    cfg::GemCfg::Reset();
    cfg::FormulaCfg::Reset();
    cfg::Consts::TOUCH_MIN_TIME = 0;
    PanelTest::TearDown();
  }

  // The place is passed as std::any so that a test can also open the panel with no place at all.
  void Show(std::any place) {
    ViewManager::GetInstance().ShowView("FormulaPanel", -1, std::move(place));
    Pump();
  }
  FormulaPanel* Panel() { return ViewManager::GetInstance().GetView<FormulaPanel>(); }
  // One finger moves the bar in the list or changes the count; two fingers turn the page. The
  // directions are opposite: Right with one finger goes to the next bar, Right with two goes to
  // the previous page.
  void Swipe(SwipeDirection d, int fingers = 1) {
    engine::Gestures::Instance().Swipe(d, 0.05f, fingers);
    Pump(1);
  }
  void DoubleTap() {
    engine::Gestures::Instance().DoubleTap(600, 400);
    Pump(1);
  }
  // Plays the part of the server by raising the compose event directly. It works whether or not a
  // request was made, so a test must first bring the panel to the compose state with its double
  // taps.
  void Answer(int result, int formulaId) {
    item::msg::SCompose m;
    m.result = result;
    m.formulaId = formulaId;
    ItemEvent::OnCompose.Raise(m);
    Pump(1);
  }
  // Holds the voice with a more urgent line, so that the next Normal speech is refused.
  void HoldVoice() {
    TTSController::Instance()->Synthesis("urgent", engine::SpeechPriority::Most);
    Pump(1);
  }

  // Expected numbers pass through the shared number conversion, so the tests do not depend on how
  // a number is worded.
  static std::string N(long long v) { return Utils::GetNumberTTSText(std::to_string(v)); }
  static std::string S(const std::string& s) { return "[speech] " + s; }
  // The spoken description of a bag formula with one ingredient line per (name, need, held).
  static std::string Describe(const std::string& name,
                              const std::vector<std::tuple<std::string, int, int>>& needs,
                              bool bag = true) {
    // For blade with iron 2 of 5 the result is "blade。t7204iron。t7206[2]。t7207[5]。t7208", with the
    // numbers as N words them. A formula of the other place gets t7205 and t7209 instead.
    std::string out = name + "。" + (bag ? "t7204" : "t7205");
    for (const auto& [item, need, held] : needs)
      out += item + "。t7206[" + N(need) + "]。t7207[" + N(held) + "]。";
    return out + (bag ? "t7208" : "t7209");
  }

  // Optional, so that the fake is made in SetUp after the base fixture is ready and destroyed
  // before the base TearDown runs.
  std::optional<testsupport::FakeProvider<hub::IBag, FakeBag>> fake;
};

TEST_F(FormulaPanelTest, APlaceWithoutFormulasHidesThePanelAtOnceInSilence) {
  // Place 0 does have formulas from SetUp, so the empty value also shows that a missing place is
  // not taken for place 0.
  for (std::any place : {std::any(3), std::any()}) {
    Show(place);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_FALSE(Panel()->IsShow());
    EXPECT_EQ(Said(), Lines{});
  }
}

TEST_F(FormulaPanelTest, TheFirstTipHasTheIntroAndATouchedOneHasNot) {
  (*fake)->counts = {{kIron, 5}};
  Show(0);
  // The fake lists formula 2 before 1, so this holds only if the panel sorts by id.
  EXPECT_EQ(Panel()->Formulas().front().formulaId, 1);
  const std::string blade = Describe("blade", {{"iron", 2, 5}, {"wood", 1, 0}});
  EXPECT_EQ(Said(), (Lines{S("t7212blade," + blade)}));
  Swipe(SwipeDirection::Right);  // the list moves to the second bar
  EXPECT_EQ(Panel()->MenuIndex(), 1);
  EXPECT_EQ(Said(), (Lines{S("shine," + Describe("shine", {{"iron", 1, 5}}))}));
}

TEST_F(FormulaPanelTest, TwelveFormulasMakeTwoPagesAndTheLastPageSaysSo) {
  Show(1);
  // Formulas 3 to 12 fill the first page and 13 and 14 the second, which makes ten bars to a page.
  EXPECT_EQ(Panel()->PageNum(), 2);
  Said();
  Swipe(SwipeDirection::Right, 2);
  EXPECT_EQ(Said(), (Lines{S("t60")}));
  Swipe(SwipeDirection::Left, 2);
  EXPECT_EQ(Panel()->Page(), 1);
  EXPECT_EQ(Panel()->MenuIndex(), 0);
  // The intro stays until a touch selection; the page tip comes after one.
  EXPECT_EQ(Said(), (Lines{S("t7213f13," + Describe("f13", {{"wood", 1, 0}}, false))}));
  Swipe(SwipeDirection::Right);  // the second and last bar of page 2
  Said();
  Swipe(SwipeDirection::Left, 2);
  EXPECT_EQ(Said(), (Lines{S("t61")}));
  Swipe(SwipeDirection::Right, 2);
  EXPECT_EQ(Panel()->Page(), 0);
  // Page() counts from 0 but the spoken page from 1, so page 0 is heard as 1. The one-finger swipe
  // above was the touch selection, hence the page tip in place of the intro.
  EXPECT_EQ(Said(), (Lines{S("t79[" + N(1) + "]f3," + Describe("f3", {{"wood", 1, 0}}, false))}));
}

TEST_F(FormulaPanelTest, TheTimeWindowIsToldByPlaceAndAVeryLongOneOnlyByItsStart) {
  const std::int64_t start = 1700000000;
  auto shown = [](std::int64_t t) { return Utils::GetOneTime(t, false, true); };
  struct Case {
    int place;
    std::int64_t start, end;
    std::string window;
  };
  // A start of 0 means no window, even with an end of 5. The last two rows sit on either side of
  // the limit: a span of 0x3FFFFFFF seconds still names its end, one second more names only the
  // start. Those ends, about 2.77 billion, do not fit in 32 bits, hence the 64-bit times.
  const Case cases[] = {
      {0, 0, 5, ""},
      {0, start, start + 60, "t7219[" + shown(start) + "][" + shown(start + 60) + "]"},
      {1, start, start + 0x3FFFFFFF,
       "t7217[" + shown(start) + "][" + shown(start + 0x3FFFFFFF) + "]"},
      {1, start, start + 0x40000000, "t7220[" + shown(start) + "]"},
  };
  for (const Case& c : cases) {
    const int id = c.place == 0 ? 1 : 3;
    (*fake)->formulas[c.place] = {{id, c.start, c.end}};
    Show(c.place);
    ASSERT_TRUE(Panel()->IsShow());
    const std::string name = c.place == 0 ? "blade\n" : "f3\n";
    EXPECT_EQ(Panel()->getItemInfo(false).substr(0, name.size() + c.window.size()),
              name + c.window);
    const std::string heading = c.place == 0 ? "t7204\n" : "t7205\n";
    // The heading must follow the window at once. For the row with an empty window this is the
    // check that proves no time text was added.
    EXPECT_EQ(Panel()->getItemInfo(false).substr(name.size() + c.window.size(), heading.size()),
              heading);
    Panel()->Hide();
    Pump(1);
  }
}

TEST_F(FormulaPanelTest, TheFirstMissingIngredientIsSpokenWithItsShortfall) {
  for (int place : {0, 1}) {
    (*fake)->formulas[place] = {{place == 0 ? 1 : 3, 0, 0}};
    Show(place);
    Said();
    DoubleTap();
    // Blade needs 2 iron and 1 wood and nothing is held, so iron is named first. Once 2 iron are
    // held, wood is next. The place 1 formula needs only wood, so the iron changes nothing there.
    EXPECT_EQ(Said(),
              (Lines{S(place == 0 ? "t7215[iron][" + N(2) + "]" : "t7216[wood][" + N(1) + "]")}));
    (*fake)->counts = {{kIron, 2}};
    DoubleTap();
    EXPECT_EQ(Said(),
              (Lines{S(place == 0 ? "t7215[wood][" + N(1) + "]" : "t7216[wood][" + N(1) + "]")}));
    EXPECT_EQ(Panel()->CurrentMenu(), Menu::Menu);
    (*fake)->counts.clear();
    Panel()->Hide();
    Pump(1);
  }
  // A shortfall of 3.
  (*fake)->counts = {{kWood, 1}};
  (*fake)->formulas[0] = {{1, 0, 0}};
  // Blade now needs 3 iron with none held, while its wood is covered. The place was cut down to
  // formula 1 first, because this table has no other row.
  cfg::FormulaCfg::Load(tools::TableWriter::Write(
      std::vector<cfg::FormulaCfg>{Formula(1, "blade", 0, {{kIron, 3}, {kWood, 1}})}));
  Show(0);
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("t7215[iron][" + N(3) + "]")}));
  EXPECT_TRUE((*fake)->composed.empty());
}

TEST_F(FormulaPanelTest, TheCountRisesWhileTheBagAllowsAndNeverFallsBelowOne) {
  (*fake)->counts = {{kIron, 5}, {kWood, 2}};  // two units of blade
  Show(0);
  Said();
  DoubleTap();
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::SelcetNum);
  EXPECT_EQ(Said(), (Lines{S("t7225[" + N(1) + "]")}));
  // The limit is the scarcest ingredient: 5 iron at 2 each and 2 wood at 1 each both allow 2. The
  // count goes 1 to 2, is stopped at 2, goes back to 1 and is stopped there, with a separate text
  // for each stop.
  Swipe(SwipeDirection::Right);
  Swipe(SwipeDirection::Right);
  Swipe(SwipeDirection::Left);
  Swipe(SwipeDirection::Left);
  EXPECT_EQ(Said(), (Lines{S("t7226[" + N(2) + "]"), S("t7224[" + N(2) + "]"),
                           S("t7226[" + N(1) + "]"), S("t7223")}));
  Swipe(SwipeDirection::Right);
  Said();
  DoubleTap();
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::Comppund);
  EXPECT_EQ((*fake)->composed, (std::vector<std::pair<int, int>>{{1, 2}}));
}

TEST_F(FormulaPanelTest, ASwipeUpFromTheCountKeepsTheBarAndFromTheListHides) {
  (*fake)->counts = {{kIron, 5}, {kWood, 2}};
  Show(0);
  Swipe(SwipeDirection::Right);
  DoubleTap();
  Said();
  Swipe(SwipeDirection::Up);
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::Menu);
  EXPECT_EQ(Panel()->MenuIndex(), 1);
  // Coming back from the count opens the list anew, so the intro is heard again although a bar was
  // touched before.
  EXPECT_EQ(Said(), (Lines{S("t7212shine," + Describe("shine", {{"iron", 1, 5}}))}));
  Swipe(SwipeDirection::Up);
  EXPECT_FALSE(Panel()->IsShow());
}

TEST_F(FormulaPanelTest, ASuccessSpeaksTheProductWithItsGainSound) {
  (*fake)->counts = {{kIron, 5}, {kWood, 2}};
  struct Case {
    int bar, formula;
    std::string said;
  };
  // The speech controller takes each "#id#" marker out of the text and plays its sound there,
  // so the line heard ends at the product's name; a marker it cannot read is logged.
  engine::LogRecorder log;
  const Case cases[] = {{0, 1, "t7210sword,"}, {1, 2, "t7210ruby,"}};
  Show(0);
  // ComposeText is called directly because its sound markers can no longer be seen in the spoken
  // line.
  EXPECT_EQ(Panel()->ComposeText({ComposeAnswer::Success, 1}), "t7210sword#77#,");
  EXPECT_EQ(Panel()->ComposeText({ComposeAnswer::Success, 2}), "t7210ruby#88#,");
  EXPECT_EQ(Panel()->ComposeText({ComposeAnswer::TimeOut, 2}), "t7218");
  // A result code without a text gives an empty string.
  EXPECT_EQ(Panel()->ComposeText({5, 2}), "");
  Panel()->Hide();
  Pump(1);
  for (const Case& c : cases) {
    Show(0);
    if (c.bar == 1) Swipe(SwipeDirection::Right);
    // The first double tap opens the count at 1 and the second sends the request. The fake never
    // lowers its counts, so the second round still has enough ingredients.
    DoubleTap();
    DoubleTap();
    Said();
    Answer(ComposeAnswer::Success, c.formula);
    EXPECT_EQ(Said(), (Lines{S(c.said)}));
    // The answer alone does not bring the list back; the end of its speech does.
    EXPECT_EQ(Panel()->CurrentMenu(), Menu::Comppund);
    FinishSpeech();
    EXPECT_EQ(Panel()->CurrentMenu(), Menu::Menu);
    EXPECT_EQ(Panel()->MenuIndex(), c.bar);
    Said();
    Panel()->Hide();
    Pump(1);
  }
  EXPECT_FALSE(log.Contains("string to effect audioCfgId"));
}

TEST_F(FormulaPanelTest, TheListComesBackAfterTheAnswerAlsoWhenItsSpeechIsRefused) {
  (*fake)->counts = {{kIron, 5}, {kWood, 2}};
  Show(0);
  Swipe(SwipeDirection::Right);
  DoubleTap();
  DoubleTap();
  Said();
  HoldVoice();
  Answer(ComposeAnswer::TimeOut, 2);
  // No FinishSpeech here: the refused speech never starts, so the return to the list must not wait
  // for its end.
  Pump(3);
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::Menu);
  EXPECT_EQ(Panel()->MenuIndex(), 1);
}

TEST_F(FormulaPanelTest, AFormulaRemovedDuringTheAnswerReopensTheListAtItsFirst) {
  (*fake)->counts = {{kIron, 5}, {kWood, 2}};
  Show(0);
  Swipe(SwipeDirection::Right);
  DoubleTap();
  DoubleTap();
  Answer(ComposeAnswer::Success, 2);
  (*fake)->formulas[0] = {{1, 0, 0}};
  // The fake's list is changed before the event is raised, so that a panel reading the bag in its
  // handler finds the new list.
  ItemEvent::OnFormulaChange.Raise(2, false);
  Pump(1);
  // The change must not cut off the answer: the panel stays in the compose state until the speech
  // ends. Bar 1 is gone by then, so the list opens at bar 0.
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::Comppund);
  Said();
  FinishSpeech();
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::Menu);
  EXPECT_EQ(Panel()->MenuIndex(), 0);
  EXPECT_EQ(Said(),
            (Lines{S("t7212blade," + Describe("blade", {{"iron", 2, 5}, {"wood", 1, 2}}))}));
  // The last formula gone: the panel hides.
  (*fake)->formulas[0].clear();
  ItemEvent::OnFormulaChange.Raise(1, false);
  Pump(1);
  EXPECT_FALSE(Panel()->IsShow());
}

TEST_F(FormulaPanelTest, AComposeRefusedHereIsSaidAndBringsTheListBack) {
  (*fake)->counts = {{kIron, 5}, {kWood, 2}};
  (*fake)->accepts = false;
  Show(0);
  DoubleTap();
  Said();
  DoubleTap();
  EXPECT_EQ((*fake)->composed.size(), 1u);
  // No answer event is raised in this test, so the text and the return to the list come from the
  // refusal alone.
  EXPECT_EQ(Said(), Lines{S("t325")});
  FinishSpeech();
  EXPECT_EQ(Panel()->CurrentMenu(), Menu::Menu);
  EXPECT_EQ(Said(),
            (Lines{S("t7212blade," + Describe("blade", {{"iron", 2, 5}, {"wood", 1, 2}}))}));
}

}  // namespace

}  // namespace formula_panel_test
