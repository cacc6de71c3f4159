// The buddy panel's frame: the main menu by the open functions and its refusals, the start
// stages, the catalogue with its star rows, the lists' pages and the information box beside the
// selected bar, the owned buddies' figures, the up-star order, the explanations, the idle
// repeat and the way back.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "BuddyPanelTestEnv.h"
#include "app/LoadTask.h"
#include "audio/AudioController.h"
#include "audio/AudioDevices.h"
#include "config/TaskEnums.h"
#include "config/TextEnums.h"
#include "config/TextTables.h"
#include "engine/AudioBackend.h"
#include "engine/AudioBackendFake.h"
#include "engine/AudioClip.h"
#include "engine/Clock.h"
#include "features/buddies/BuddiesProvider.h"
#include "support/OneSecondSounds.h"
#include "ui/TestPanels.h"
#include "ui/UiTestEnv.h"

namespace buddy_panel_test {

namespace {

using namespace buddypaneltest;

class BuddyPanelFrameTest : public BuddyPanelTest {
 protected:
  // The catalogue's entry of buddy b (not owned unless said).
  static std::string Listed(int b, bool owned = false) {
    return Name(b) + T(965, {"q" + std::to_string(Quality(b))}) +
           T(998, {"sd" + std::to_string(b % 3)}) + "," + T(owned ? 968 : 969) + "。i" + Name(b) +
           "。";
  }
};

TEST_F(BuddyPanelFrameTest, TheMainMenuHoldsTheEntriesOfTheOpenFunctions) {
  struct Case {
    std::set<int> closed;
    std::vector<int> cells;
  } cases[] = {
      {{}, {901, 902, 903, 904, 907, 1000, 908}},
      {{cfg::Function::GetBuddy, cfg::Function::Buddy}, {904, 908}},
      {{cfg::Function::GetBuddy}, {902, 903, 904, 908}},
  };
  for (const Case& c : cases) {
    fakes->closed = c.closed;
    Show();
    EXPECT_EQ(Panel()->Cells(), c.cells);
    EXPECT_EQ(Said(), (Lines{S(T(905) + T(c.cells[0]))}));
    Swipe(D::Up);
    EXPECT_FALSE(Shown());
  }
  EXPECT_EQ(fakes->control, (std::vector<bool>{false, true, false, true, false, true}));
}

TEST_F(BuddyPanelFrameTest, TheMenuTellsThePlaysAndWishesLeftAndItsRefusalsKeepIt) {
  Wishes(3, 200);
  Plays(2);
  Show();
  Said();
  Steps(4);
  EXPECT_EQ(Said().back(), S(T(907) + T(4426, {N(2)})));
  Swipe(D::Right);
  EXPECT_EQ(Said().back(), S(T(1000) + T(4435, {N(203), N(3)})));
  // No buddy: every entry that needs one refuses and the menu stays.
  struct Case {
    int cell;
    int refusal;
  } cases[] = {{0, 932}, {1, 985}, {5, 989}};
  for (const Case& c : cases) {
    Show();
    Steps(c.cell);
    Said();
    DoubleTap();
    EXPECT_EQ(Said(), (Lines{S(T(c.refusal))})) << c.cell;
    EXPECT_EQ(Panel()->Stage(), Stage::Menu);
  }
  Plays(0);
  Open(4);
  EXPECT_EQ(Said(), (Lines{S(T(984))}));
  fakes->teamState = 1;
  Open(2);
  EXPECT_EQ(Said(), (Lines{S(T(996))}));
  Open(5);
  EXPECT_EQ(Said(), (Lines{S(T(996))}));
  EXPECT_EQ(Requests(), std::vector<std::int32_t>{});
}

TEST_F(BuddyPanelFrameTest, AStartStageWithoutBuddiesOffersTheMainMenu) {
  for (int start : {1, 2}) {
    Show(start);
    EXPECT_EQ(Panel()->Stage(), Stage::Menu);
    EXPECT_EQ(Said(), (Lines{S(T(932) + "," + T(905) + T(901))}));
    Swipe(D::Up);
  }
  // The wish list's start stage builds the owned list itself.
  Show(static_cast<int>(Stage::PreBuddyWish));
  EXPECT_EQ(Panel()->Stage(), Stage::Menu);
  EXPECT_EQ(Said(), (Lines{S(T(989) + "," + T(905) + T(901))}));
  // Refused the tavern or the acupoint game it was opened for: the main menu too.
  fakes->teamState = 1;
  Show(static_cast<int>(Stage::BuddyRecruit));
  EXPECT_EQ(Said(), (Lines{S(T(996) + "," + T(905) + T(901))}));
  Show(static_cast<int>(Stage::BuddyAcupoint));
  EXPECT_EQ(Said(), (Lines{S(T(984) + "," + T(905) + T(901))}));
  EXPECT_EQ(Panel()->Stage(), Stage::Menu);
}

TEST_F(BuddyPanelFrameTest, TheCatalogueTellsOwnedBuddiesAndTheStarRowsOfOne) {
  Own({Buddy(2)});
  Open(3);
  ASSERT_EQ(Panel()->Stage(), Stage::BuddyQunXia);
  EXPECT_EQ(Panel()->BuddyList(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Said(), (Lines{S(T(920) + Listed(1))}));
  EXPECT_TRUE(Panel()->InfoShown());
  EXPECT_EQ(Panel()->InfoHeadline(), "t967");
  EXPECT_EQ(Panel()->InfoBody(), "A\nt965 q5\nt998 d1\nt969\niA\n");
  Swipe(D::Right);
  EXPECT_EQ(Said(), (Lines{S(Listed(2, true))}));
  // Buddy 2's star rows: its skill's trick at level 1 and the living skill of each star.
  DoubleTap();
  ASSERT_EQ(Panel()->Stage(), Stage::BuddyStar);
  const std::string star0 =
      T(993, {N(0)}) + T(909, {N(2), "palm"}) + "。palmd。" + T(910, {N(1), "L"}) + "。Ld。iB";
  EXPECT_EQ(Said(), (Lines{S(star0)}));
  EXPECT_EQ(Panel()->InfoBody(), "t993 0\nt909 2 palm\npalmd\nt910 1 L\nLd\niB\n");
  Swipe(D::Right);
  EXPECT_EQ(Said(), (Lines{S(T(993, {N(1)}) + T(909, {N(2), "palm"}) + "。palmd。" +
                             T(910, {N(2), "L"}) + "。Ld。iB")}));
  // Back: the catalogue at its first bar, introduced again.
  Swipe(D::Up);
  EXPECT_EQ(Panel()->Stage(), Stage::BuddyQunXia);
  EXPECT_EQ(Said(), (Lines{S(T(920) + Listed(1))}));
  Swipe(D::Up);
  EXPECT_EQ(Panel()->Stage(), Stage::Menu);
  EXPECT_FALSE(Panel()->InfoShown());
  EXPECT_EQ(Said(), (Lines{S(T(905) + T(901))}));
}

TEST_F(BuddyPanelFrameTest, ListsPageByTenAndTheBoxStandsBesideTheSelectedBar) {
  struct Case {
    int buddies;
    int pages;
  } cases[] = {{10, 1}, {11, 2}};
  for (const Case& c : cases) {
    World(c.buddies);
    Open(3);
    EXPECT_EQ(Panel()->PageNum(), c.pages);
    const std::string pageTip = c.pages > 1 ? T(62, {N(c.pages), N(1)}) : "";
    EXPECT_EQ(Said(), (Lines{S(T(920) + pageTip + Listed(1))})) << c.buddies;
    Steps(2);
    EXPECT_TRUE(Panel()->InfoOnRight());
    Steps(5);
    EXPECT_FALSE(Panel()->InfoOnRight());
    Said();
    if (c.pages == 1) {
      Swipe(D::Left, 0.05f, 2);
      EXPECT_EQ(Said(), (Lines{S(T(61))}));
      Swipe(D::Right, 0.05f, 2);
      EXPECT_EQ(Said(), (Lines{S(T(60))}));
      continue;
    }
    // The second page holds one bar; its first tip names the page once.
    Swipe(D::Left, 0.05f, 2);
    EXPECT_EQ(Panel()->Page(), 1);
    EXPECT_TRUE(Panel()->InfoOnRight());
    EXPECT_EQ(Said(), (Lines{S(T(79, {N(2)}) + Listed(11))}));
    Swipe(D::Left, 0.05f, 2);
    EXPECT_EQ(Said(), (Lines{S(T(61))}));
    Swipe(D::Right, 0.05f, 2);
    EXPECT_EQ(Panel()->Page(), 0);
    EXPECT_EQ(Said(), (Lines{S(T(79, {N(1)}) + Listed(1))}));
    Swipe(D::Right);
    EXPECT_EQ(Said(), (Lines{S(Listed(2))}));
    Swipe(D::Up);
    Swipe(D::Up);
  }
}

TEST_F(BuddyPanelFrameTest, AnOwnedBuddysFiguresAreSpokenAndShown) {
  // Buddy 1 at star 1, level 3, step 2, 50 experience: health 200 + 3 + the step's 5.
  Own({Buddy(1, 1, 3, 2, 50, 30)});
  fakes->items[kTokenBase + 1] = 5;
  Open(0);
  ASSERT_EQ(Panel()->Stage(), Stage::ChangeFight);
  const long long combat = static_cast<long long>(
      std::floor(buddies::BuddyMgr::Instance().GetBuddyCombat(1, 1, 3, 2) + 0.5));
  EXPECT_EQ(Said(),
            (Lines{S(T(912) + T(920) + "A," + T(965, {"q5"}) + "," + T(999, {N(2)}) + "," +
                     T(952, {N(combat)}) + "," + T(950, {N(3)}) + "," + T(951, {N(250)}) + "," +
                     T(953, {N(208)}) + "," + T(954, {N(10)}) + "," + T(955, {N(11)}) + "," +
                     T(956, {N(12)}) + "," + T(964, {N(13)}) + "," + T(998, {"sd1"}) + ",iA")}));
  EXPECT_EQ(Panel()->InfoBody(), "A\nt965 q5\nt999 2\nt952 " + std::to_string(combat) +
                                     "\nt950 3\nt951 250\nt953 208\nt954 10\nt955 11\nt956 "
                                     "12\nt964 13\nt998 d1\niA\n");
  // The up-star list: too few tokens, not fighting.
  Swipe(D::Up);
  Swipe(D::Right);
  Said();
  DoubleTap();
  EXPECT_EQ(Said(),
            (Lines{S(T(920) + "A。" + T(972, {N(1)}) + "。" + T(992) + "。" + T(979) + "。")}));
  // The wish list: 100 needed, 30 held.
  Wishes(1, 0);
  Swipe(D::Up);
  Steps(5);
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("A," + T(950, {N(3)}) + "," + T(999, {N(2)}) + "," + T(4439, {N(30)}) +
                             "," + T(4456, {N(70)}) + "。")}));
}

TEST_F(BuddyPanelFrameTest, TheUpStarOrderPutsWhatCanRiseFirst) {
  World(6);
  // 1: star 3 (the end of its list), fighting; 2: star 0, too few tokens, fighting;
  // 3: star 0 with enough; 4 and 5: at the end, not fighting, 5 of a higher level; 6: like 3.
  Own({Buddy(1, 3), Buddy(2, 0), Buddy(3, 0), Buddy(4, 3, 1), Buddy(5, 3, 7), Buddy(6, 0)}, {1, 2});
  fakes->items[kTokenBase + 3] = 10;
  fakes->items[kTokenBase + 6] = 10;
  std::vector<int> ids{1, 2, 3, 4, 5, 6};
  std::stable_sort(ids.begin(), ids.end(), &P::UpStarBefore);
  EXPECT_EQ(ids, (std::vector<int>{3, 6, 2, 1, 5, 4}));
  for (int x : ids) EXPECT_FALSE(P::UpStarBefore(x, x));
  Open(1);
  EXPECT_EQ(Panel()->BuddyList(), ids);
}

TEST_F(BuddyPanelFrameTest, TheExplanationsTellTheGuidesIntroductions) {
  Open(6);
  ASSERT_EQ(Panel()->Stage(), Stage::BuddyExplain);
  EXPECT_EQ(Panel()->Cells(), (std::vector<int>{986, 987, 988, 4459}));
  EXPECT_EQ(Said(), (Lines{S(T(986) + "。intro1。")}));
  Steps(3);
  EXPECT_EQ(Said().back(), S(T(4459) + "。intro41。"));
  Swipe(D::Up);
  EXPECT_EQ(Panel()->Stage(), Stage::Menu);
  EXPECT_EQ(Said(), (Lines{S(T(905) + T(901))}));
  // The topic is kept for the next visit.
  Steps(6);
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S(T(4459) + "。intro41。")}));
}

TEST_F(BuddyPanelFrameTest, TheWholeTipRepeatsAfterSilenceButNotWhileAGuidePlays) {
  cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 1000;
  Show();
  Swipe(D::Right);
  EXPECT_EQ(Said(), (Lines{S(T(905) + T(901)), S(T(902))}));
  QuietAfterTip(*Panel(), 1.5);
  EXPECT_EQ(Said(), (Lines{S(T(905) + T(902))}));
  fakes->guiding = true;
  QuietAfterTip(*Panel(), 1.5);
  EXPECT_EQ(Said(), Lines{});
}

TEST_F(BuddyPanelFrameTest, ASlowSwipeIsIgnoredAndASwipeDownClosesEveryPanel) {
  Show();
  Said();
  Swipe(D::Up, 0.6f);
  EXPECT_TRUE(Shown());
  Swipe(D::Down);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(Said(), (Lines{S(T(ProjectUtils::TTS_CLOSE_PANEL))}));
}

}  // namespace

namespace {

using namespace buddypaneltest;

// The tavern as the panel sees it: a panel of that name opened as its child.
constexpr char kTavern[] = "TavernPanel";
using TavernStandIn = uitest::NamedPanel<kTavern>;

TEST_F(BuddyPanelTest, BackFromTheTavernTheMenuIsSpokenAgain) {
  // The stand-in answers the name for this test only (the real tavern may be registered too).
  const ui::ViewType tavern = ui::FindViewType(kTavern);
  struct PutBack {
    ui::ViewType type;
    ~PutBack() { ui::detail::UseViewClass(type); }
  } putBack{tavern};
  ui::ViewRegistry views;
  views.AddView<TavernStandIn>();
  ui::detail::UseViewClass(ui::ViewTypeOf<TavernStandIn>());
  WriteLayout(kTavern, uitest::PanelLayout(kTavern, {}));
  Open(2);
  Pump();
  ASSERT_TRUE(ViewManager::GetInstance().IsShow<TavernStandIn>());
  EXPECT_FALSE(Shown());
  ViewManager::GetInstance().HideView<TavernStandIn>();
  Pump();
  ASSERT_TRUE(Shown());
  EXPECT_EQ(Said(), (Lines{S(T(905) + T(903))}));
  // Opened for the tavern alone: the way back offers the main menu rather than silence.
  Swipe(D::Up);
  Show(static_cast<int>(Stage::BuddyRecruit));
  ASSERT_TRUE(ViewManager::GetInstance().IsShow<TavernStandIn>());
  ViewManager::GetInstance().HideView<TavernStandIn>();
  Pump();
  EXPECT_EQ(Panel()->Stage(), Stage::Menu);
  EXPECT_EQ(Said().back(), S(T(905) + T(901)));
}

class BuddyPanelSoundTest : public BuddyPanelTest {
 protected:
  static constexpr int kUpStarSound = 70;
  void SetUp() override {
    BuddyPanelTest::SetUp();
    // Every clip is one second long.
    engine::AudioBackend::Install(
        std::make_unique<engine::AudioBackendFake>([] { return engine::Clock::RealTime(); }));
    testsupport::LoadEveryClipAsOneSecond();
    cfg::AudioCfg::Load(
        tools::TableWriter::Write(std::vector{testsupport::UiSoundRow(kUpStarSound)}));
    audio::CreateControllers();
    cfg::Consts::AUDIO_BUDDY_UP_STAR = kUpStarSound;
  }
  void TearDown() override {
    cfg::Consts::AUDIO_BUDDY_UP_STAR = 0;
    AudioController::ClipLoader = nullptr;
    cfg::AudioCfg::Reset();
    BuddyPanelTest::TearDown();
  }
};

TEST_F(BuddyPanelSoundTest, TheStarSoundIsGivenBackAfterItsPlayAndWhenThePanelHides) {
  Show();
  Said();
  BuddyEvent::OnUpgradeBuddyStar.Raise(1);
  Pump(3);
  EXPECT_TRUE(Panel()->HoldsSound());
  EXPECT_EQ(Said(), Lines{});
  Clock().AdvanceReal(1.5);
  Pump(3);
  EXPECT_FALSE(Panel()->HoldsSound());
  EXPECT_EQ(fakes->continued, 0);
  EXPECT_EQ(Said(), (Lines{S(T(905) + T(901))}));
  // Hidden while it plays: the sound goes with the showing.
  BuddyEvent::OnUpgradeBuddyStar.Raise(1);
  Pump(3);
  ASSERT_TRUE(Panel()->HoldsSound());
  Swipe(D::Up);
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(Panel()->HoldsSound());
}

}  // namespace

namespace {

using namespace buddypaneltest;

TEST_F(BuddyPanelTest, TheBuddiesNameTheDefendKindsByTheirTexts) {
  SetStrings({{7798, "fire"}, {7799, "ice"}, {7800, "wood"}});
  buddies::BuddiesProvider provider;
  EXPECT_EQ(provider.DefendTypeName(0, true), "fire");
  EXPECT_EQ(provider.DefendTypeName(2, false), "wood");
  EXPECT_EQ(provider.DefendTypeName(3, true), "");
  EXPECT_EQ(provider.DefendTypeName(-1, false), "");
}

}  // namespace

}  // namespace buddy_panel_test
