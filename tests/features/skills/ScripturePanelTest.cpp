// The scripture panel's frame and its screens of scriptures, volumes and knowledge against the
// scripted game server: the top grid and its way back, the learned list's pages, the volume
// list with its summary and its next level found by volume and level, the upgrade's answer
// rebuilding the list also when its speech was refused, the unopened list, the knowledge
// level, the book list's pages and the use count by first and second finger, the book use's
// answers, and the idle repeat.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScripturePanelTestEnv.h"

namespace scripture_panel_test {

namespace {

using namespace scripturetest;
using namespace scripture::msg;

class ScripturePanelFrameTest : public ScripturePanelTest {
 protected:
  // Scriptures 1 .. n, each with its row for the role's school (named "w<id>").
  void Scriptures(int n) {
    std::vector<cfg::WuXueCfg> rows;
    for (int i = 1; i <= n; ++i) rows.push_back(Wuxue(i, i, "w" + std::to_string(i), i));
    cfg::WuXueCfg::Load(tools::TableWriter::Write(rows));
  }
  SLearningWuxue LearnedList(int n) {
    SLearningWuxue m;
    for (int i = 1; i <= n; ++i) m.learning.push_back(i);
    return m;
  }
  static std::string Learned(int id) {
    return "w" + std::to_string(id) + "," + T(8611, {"F"}) + T(8612);
  }
};

TEST_F(ScripturePanelFrameTest, TheTopGridSpeaksItsCellsAndItsBackHidesThePanel) {
  Show();
  EXPECT_EQ(Said(), (Lines{S(T(8602) + ",")}));
  EXPECT_EQ(panelHub->control, (std::vector<bool>{false}));
  EXPECT_EQ(Panel()->Entries().size(), 7u);
  Steps(6);
  EXPECT_EQ(Said().back(), S(T(8608) + ","));
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S(T(8630))}));
  EXPECT_EQ(Requests(), std::vector<std::int32_t>{});
  Swipe(D::Up, 0.6f);  // too slow: nothing
  EXPECT_TRUE(Shown());
  Swipe(D::Up);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(panelHub->control, (std::vector<bool>{false, true}));
}

TEST_F(ScripturePanelFrameTest, TwentyThreeLearnedScripturesMakeThreePages) {
  Scriptures(23);
  Open(0);
  EXPECT_EQ(Panel()->Stage(), Stage::Learning);
  EXPECT_EQ(Requests(), (std::vector<std::int32_t>{CLearningWuxue::TYPE}));
  Deliver(LearnedList(23));
  EXPECT_EQ(Panel()->PageNum(), 3);
  EXPECT_EQ(Said(), (Lines{S(Learned(1) + ",")}));
  Swipe(D::Left, 0.05f, 2);
  EXPECT_EQ(Panel()->Page(), 1);
  EXPECT_EQ(Panel()->Selection(), 0);
  EXPECT_EQ(Said(), (Lines{S(T(79, {N(2)}) + "," + Learned(11) + ",")}));
  Swipe(D::Right);
  EXPECT_EQ(Said(), (Lines{S(Learned(12) + ",")}));
  Swipe(D::Left, 0.05f, 2);
  EXPECT_EQ(Panel()->Entries().size(), 23u);
  Said();
  Swipe(D::Left, 0.05f, 2);
  EXPECT_EQ(Panel()->Page(), 2);
  EXPECT_EQ(Said(), (Lines{S(T(ProjectUtils::TTS_ALREADY_LAST_PAGE))}));
  // Back: the top grid with its first cell, not the one left.
  Swipe(D::Up);
  EXPECT_EQ(Panel()->Stage(), Stage::Menu);
  EXPECT_EQ(Panel()->Selection(), 0);
  EXPECT_EQ(Panel()->Page(), 0);
  EXPECT_EQ(Said(), (Lines{S(T(8602) + ",")}));
  // Asked again: until the reply the old list names nothing.
  DoubleTap();
  DoubleTap();
  EXPECT_EQ(Panel()->Stage(), Stage::Learning);
  EXPECT_EQ(Said(), Lines{});
  EXPECT_EQ(Requests(), (std::vector<std::int32_t>{CLearningWuxue::TYPE}));
}

TEST_F(ScripturePanelFrameTest, EmptyAndRepeatedListRepliesAndAMissingRow) {
  Scriptures(3);
  Open(0);
  Requests();
  Deliver(SLearningWuxue{});
  EXPECT_EQ(Panel()->Stage(), Stage::Menu);
  EXPECT_EQ(Said(), (Lines{S(T(8692))}));
  // Unopened: the second reply's entries are spoken; scripture 9 has no row and is left out.
  Swipe(D::Right);
  Said();
  DoubleTap();
  EXPECT_EQ(Panel()->Stage(), Stage::Unopen);
  SUnopenWuxue first;
  first.unopen = {1, 2};
  Deliver(first);
  Said();
  SUnopenWuxue second;
  second.unopen = {9, 3};
  Deliver(second);
  EXPECT_EQ(Said(), (Lines{S("w3," + T(8611, {"F"}) + T(8613, {N(3)}) + ",")}));
  EXPECT_EQ(Panel()->Entries().size(), 1u);
  EXPECT_EQ(Errors(), (Lines{"[ScripturePanel.OnSUnopenWuxue] no WuXueCfg row for scripture 9"}));
  DoubleTap();
  EXPECT_EQ(Requests(), (std::vector<std::int32_t>{CUponenWuxue::TYPE}));
  Deliver(SUnopenWuxue{});
  EXPECT_EQ(Panel()->Stage(), Stage::Menu);
  EXPECT_EQ(Said(), (Lines{S(T(8625))}));
}

TEST_F(ScripturePanelFrameTest, AKeptSelectionIsBroughtInsideAShorterList) {
  Scriptures(3);
  Open(1);
  SUnopenWuxue three;
  three.unopen = {1, 2, 3};
  Deliver(three);
  Steps(2);
  ASSERT_EQ(Panel()->Selection(), 2);
  Said();
  SUnopenWuxue one;
  one.unopen = {2};
  Deliver(one);
  EXPECT_EQ(Panel()->Selection(), 0);
  EXPECT_EQ(Said(), (Lines{S("w2," + T(8611, {"F"}) + T(8613, {N(2)}) + ",")}));
}

// Volumes: 301 has levels 5 and 6 but its row after level 5 belongs to volume 302 (level 1);
// 302 has levels 1, 2, 3, 9 and 10; 303 has levels 2 and 3.
class ScriptureVolumesTest : public ScripturePanelFrameTest {
 protected:
  static cfg::UpgradeWuXueCfg Vol(int id, int volume, int level, int atk) {
    cfg::UpgradeWuXueCfg r;
    r.id = id;
    r.wuxuejuanid = volume;
    r.wuxuejuanname = "v" + std::to_string(volume);
    r.level = level;
    r.addPhysicalAttack = atk;
    r.propid = 700;
    r.propcount = 2;
    return r;
  }
  void SetUp() override {
    ScripturePanelFrameTest::SetUp();
    Scriptures(1);
    cfg::ItemCfg::Load(tools::TableWriter::Write(std::vector<cfg::ItemCfg>{Item(700, "frag")}));
    cfg::UpgradeWuXueCfg::Load(tools::TableWriter::Write(std::vector<cfg::UpgradeWuXueCfg>{
        Vol(10, 301, 5, 50), Vol(11, 302, 1, 10), Vol(12, 302, 2, 25), Vol(13, 303, 2, 7),
        Vol(14, 303, 3, 9), Vol(15, 301, 6, 60), Vol(16, 301, 9, 90), Vol(17, 302, 9, 99),
        Vol(18, 302, 10, 100), Vol(19, 301, 10, 100), Vol(20, 302, 3, 30)}));
  }
  void Learn(int l301, int l302) {
    SWuxues m;
    m.wuxueinfo[1].corresponding = {{301, {l301}}, {302, {l302}}, {303, {3}}};
    Deliver(m);
    Open(0);
    Deliver(LearnedList(1));
    Requests();
    Pump(1);
    Said();
    DoubleTap(2);
  }
  static std::string Values(int atk) {
    return T(8634, {N(atk), N(0), N(0), N(0), N(0), N(0), N(0)});
  }
  static std::string Upgradable(int pos, int volume, int level, int atk) {
    return T(8631, {N(pos), "v" + std::to_string(volume), N(level)}) + "," + Values(atk) + "," +
           T(8635, {N(2), "frag"}) + "," + T(8632);
  }
};

TEST_F(ScriptureVolumesTest, TheNextLevelIsOfTheSameVolumeAndTheSummaryTellsActivation) {
  Learn(5, 1);
  ASSERT_EQ(Panel()->Stage(), Stage::Corresponding);
  // 301 at 5 goes to its level 6 (+10), not to row 11; 303 at 3 has no level 4: its last
  // level, with the step from level 2.
  EXPECT_EQ(Said(), (Lines{S(Upgradable(1, 301, 5, 10))}));
  Swipe(D::Right);
  EXPECT_EQ(Said(), (Lines{S(Upgradable(2, 302, 1, 15))}));
  Swipe(D::Right);
  EXPECT_EQ(Said(), (Lines{S(T(8667, {N(3), "v303"}) + "," + Values(2) + ",")}));
  Swipe(D::Right);
  EXPECT_EQ(
      Said(),
      (Lines{S(T(8668) + "," + T(8670) + "," + T(8671, {N(1), N(0), N(0), N(0), N(5), N(0), N(0)}) +
               T(8672, {"w1", N(9)}))}));
  // The summary sends nothing; a volume sends its own id.
  DoubleTap();
  EXPECT_EQ(Requests(), std::vector<std::int32_t>{});
  Swipe(D::Left, 0.05f);
  Swipe(D::Left, 0.05f);
  Said();
  DoubleTap();
  auto last = server.Expect<CUpgradeCorresponding>();
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->wuxuejuaninsid, 302);
  Swipe(D::Up);
  EXPECT_EQ(Panel()->Stage(), Stage::Learning);
}

TEST_F(ScriptureVolumesTest, BothUpgradableVolumesAtTheSettingsLevelActivate) {
  Learn(9, 9);
  Steps(3);
  EXPECT_EQ(Said().back(),
            S(T(8668) + "," + T(8669) + "," + T(8671, {N(1), N(0), N(0), N(0), N(5), N(0), N(0)})));
}

TEST_F(ScriptureVolumesTest, AnUpgradeRebuildsTheListWhenItsResultEndsEvenIfRefused) {
  Learn(5, 1);
  Swipe(D::Right);
  Said();
  // The manager holds the new level by the time the list is rebuilt.
  SCorrespondingLevelChanged changed;
  changed.wuxuejuanid = 302;
  changed.level = 2;
  Deliver(changed);
  SUpgradeCorresponding ok;
  ok.result = SUpgradeCorresponding::Success;
  HoldVoice();
  Deliver(ok);
  FinishSpeech();
  // The refused line finished at once: the list is rebuilt, the selection kept.
  EXPECT_EQ(Panel()->Entries()[1].substr(0, 14), "t8631 2 v302 2");
  EXPECT_EQ(Panel()->Selection(), 1);
  struct Case {
    int result;
    std::string said;
  } cases[] = {{1, T(8637)}, {2, T(8638, {N(4), "frag", N(1)})}, {3, T(8639)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    Said();
    SUpgradeCorresponding m;
    m.result = c.result;
    m.propid = 700;
    m.neednum = 4;
    m.mynum = 1;
    Deliver(m);
    FinishSpeech();
    EXPECT_EQ(Said(), (Lines{S(c.said)}));
  }
}

TEST_F(ScripturePanelFrameTest, TheKnowledgeLevelIsToldWithTheExperienceStillNeeded) {
  std::vector<cfg::KnowledgeCfg> rows(3);
  for (int i = 0; i < 3; ++i) rows[i].level = i + 1, rows[i].needexp = 100 * (i + 1);
  cfg::KnowledgeCfg::Load(tools::TableWriter::Write(rows));
  Open(5);
  EXPECT_EQ(Panel()->Stage(), Stage::Knowledge);
  EXPECT_EQ(Said(), (Lines{S(T(8609) + ",")}));
  Swipe(D::Right);
  Said();
  DoubleTap();
  EXPECT_EQ(Requests(), (std::vector<std::int32_t>{CKnowledgeLevel::TYPE}));
  SKnowledgeLevel m;
  m.curlevel = 2;
  m.curexp = 150;
  Deliver(m);
  EXPECT_EQ(Said(), (Lines{S(T(8614, {N(2), N(50)}))}));
  m.curlevel = 3;
  Deliver(m);
  EXPECT_EQ(Said(), (Lines{S(T(8615, {N(3)}))}));
  // No book held.
  Swipe(D::Left);
  Said();
  DoubleTap();
  EXPECT_EQ(Panel()->Stage(), Stage::Knowledge);
  EXPECT_EQ(Said(), (Lines{S(T(8618))}));
}

// Twelve kinds of knowledge books 801 .. 812; 812 is held 120 times, the others twice.
class ScriptureBooksTest : public ScripturePanelFrameTest {
 protected:
  void SetUp() override {
    ScripturePanelFrameTest::SetUp();
    std::vector<cfg::ItemCfg> items;
    for (int i = 1; i <= 12; ++i) {
      const int id = 800 + i;
      items.push_back(Item(id, "b" + std::to_string(i), P::kKnowledgeBookType));
      panelHub->items[id] = i == 12 ? 120 : 2;
      panelHub->itemTypes[id] = P::kKnowledgeBookType;
    }
    cfg::ItemCfg::Load(tools::TableWriter::Write(items));
  }
  void OpenBooks() {
    Open(5);
    Said();
    DoubleTap();
    ASSERT_EQ(Panel()->Stage(), Stage::KnowledgeBook);
  }
  static std::string Book(int i, long long held) {
    const std::string n = "b" + std::to_string(i);
    return n + "," + n + "d," + T(8619, {N(held)}) + "," + T(8620) + ",";
  }
};

TEST_F(ScriptureBooksTest, PagingTheBookListRefillsItSoTheBookSpokenIsTheBookUsed) {
  OpenBooks();
  EXPECT_EQ(Said(), (Lines{S(Book(1, 2))}));
  Swipe(D::Left, 0.05f, 2);
  EXPECT_EQ(Panel()->Page(), 1);
  EXPECT_EQ(Said(), (Lines{S(Book(11, 2))}));
  Swipe(D::Right);
  EXPECT_EQ(Said(), (Lines{S(Book(12, 120))}));
  DoubleTap();
  EXPECT_EQ(Panel()->Stage(), Stage::Use);
  EXPECT_EQ(Said(), (Lines{S(T(8623) + T(8624, {N(1)}))}));
  // 120 held: a second finger steps by 50 up to what is held; the first finger by 1.
  struct Step {
    bool second;
    D dir;
    int count;
  } steps[] = {{true, D::Right, 51},  {true, D::Right, 101},  {true, D::Right, 120},
               {true, D::Right, 120}, {false, D::Right, 120}, {false, D::Left, 119},
               {true, D::Left, 69},   {true, D::Left, 19},    {true, D::Left, 1},
               {false, D::Left, 1},   {false, D::Right, 2}};
  for (const Step& s : steps) {
    if (s.second)
      SecondFinger(s.dir);
    else
      Swipe(s.dir);
    EXPECT_EQ(Panel()->UseNum(), s.count);
  }
  EXPECT_EQ(Said().back(), S(T(8624, {N(2)})));
  DoubleTap();
  auto use = server.Expect<CPromoteKnowledgeExp>();
  ASSERT_NE(use, nullptr);
  EXPECT_EQ(use->propid, 812);
  EXPECT_EQ(use->propcount, 2);
  EXPECT_EQ(Panel()->Stage(), Stage::KnowledgeBook);
}

TEST_F(ScriptureBooksTest, ABookUseAnswerReturnsToTheBooksOrToTheGridWhenNoneIsLeft) {
  OpenBooks();
  Swipe(D::Right);
  DoubleTap();
  DoubleTap();
  EXPECT_EQ(Panel()->Stage(), Stage::KnowledgeBook);
  // Book 802 used up, others left: the first book is selected again.
  panelHub->items[802] = 0;
  SPromoteKnowledgeExp ok;
  ok.result = 0;
  ok.addexp = 30;
  Said();
  Deliver(ok);
  EXPECT_EQ(Panel()->Selection(), 0);
  EXPECT_EQ(Said().back(), S(T(8626) + "," + T(8666, {N(30)})));
  // A refusal shows the list again; every book gone returns to the knowledge grid.
  SPromoteKnowledgeExp lacking;
  lacking.result = 1;
  Deliver(lacking);
  EXPECT_EQ(Said().back(), S(T(8628)));
  for (auto& [id, n] : panelHub->items) n = 0;
  ok.addlevel = 1;
  ok.curlevel = 4;
  Deliver(ok);
  EXPECT_EQ(Panel()->Stage(), Stage::Knowledge);
  EXPECT_EQ(Said().back(), S(T(8626) + "," + T(8629, {N(30), N(4)})));
}

TEST_F(ScriptureBooksTest, TheUseIsCheckedAgainstTheBooksHeldAtTheDoubleTap) {
  OpenBooks();
  DoubleTap();
  SecondFinger(D::Right);
  EXPECT_EQ(Panel()->UseNum(), 2);
  panelHub->items[801] = 1;
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S(T(8622))}));
  EXPECT_EQ(Panel()->Stage(), Stage::Use);
  Swipe(D::Up);
  EXPECT_EQ(Panel()->Stage(), Stage::KnowledgeBook);
  Swipe(D::Up);
  EXPECT_EQ(Panel()->Stage(), Stage::Knowledge);
  EXPECT_EQ(Panel()->Selection(), 0);
}

TEST_F(ScripturePanelFrameTest, TheSelectionRepeatsAfterSilence) {
  cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 3000;
  Show();
  Swipe(D::Right);
  Said();
  QuietAfterTip(*Panel(), 3.1);
  EXPECT_EQ(Said(), (Lines{S(T(8603) + ",")}));
  QuietAfterTip(*Panel(), 2.9);
  EXPECT_EQ(Said(), Lines{});
}

}  // namespace

}  // namespace scripture_panel_test
