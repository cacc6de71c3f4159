// The equipment's announcements: what an automatic change to better pieces and a gem embedding
// show and say (pieces in list order with their quality, the combat change at the end, the
// three kinds of embedding), and what is left out and logged when a piece or a gem is unknown.
// The cue and the hand-back are heard through the bag panel's automatic change.
#include <string>
#include <vector>

#include "config/ItemTables.h"
#include "engine/Log.h"
#include "features/bag/BagPanelTestEnv.h"
#include "features/bag/EquipAnnouncements.h"

namespace equip_announcements_test {

namespace {
using namespace bagpaneltest;
using A = bag::EquipAnnouncer;

constexpr int kHelmet = 11, kBoots = 12;
constexpr int kRuby = 31, kJade = 32, kOdd = 33;

class EquipAnnouncementsTest : public BagPanelTest {
 protected:
  void SetUp() override {
    BagPanelTest::SetUp();
    SetStrings({{A::TTS_EQUIP_ZIZHI, "quality"},
                {A::TTS_BAOYU, "jade"},
                {A::TTS_TIP_XIANGQIAN, "set"},
                {A::TTS_TIP_EQUIPMENT_CHANGE_SUCCEED, "changed"},
                {A::TTS_TIP_GEM_UPGRADE_SUCCEED, "<{0}|{1}|{2}>"},
                {A::TTS_TIP_UPGRADE, "raised"}});
    cfg::EquipmentCfg helmet;
    helmet.id = kHelmet;
    helmet.name = "helmet";
    helmet.type = 1;
    cfg::EquipmentCfg boots = helmet;
    boots.id = kBoots;
    boots.name = "boots";
    boots.type = 2;
    cfg::EquipmentCfg::Load(
        tools::TableWriter::Write(std::vector<cfg::EquipmentCfg>{helmet, boots}));
    std::vector<cfg::GemCfg> gems;
    for (auto [id, type] : {std::pair{kRuby, 0}, std::pair{kJade, 1}, std::pair{kOdd, 2}}) {
      cfg::GemCfg g;
      g.id = id;
      g.name = "g" + std::to_string(id);
      g.type = type;
      gems.push_back(g);
    }
    cfg::GemCfg::Load(tools::TableWriter::Write(gems));
    equipment::msg::EquipmentInfo a{1, kHelmet, 8}, b{2, kBoots, 2};
    Equipments({a, b}, {});
    log.emplace();
  }
  void TearDown() override {
    log.reset();
    cfg::EquipmentCfg::Reset();
    cfg::GemCfg::Reset();
    BagPanelTest::TearDown();
  }
  std::optional<engine::LogRecorder> log;
};

const bag::AutoChangeTexts kTexts{A::TTS_EQUIP_ZIZHI, A::TTS_TIP_EQUIPMENT_CHANGE_SUCCEED,
                                  "EquipPanel.OnEquipAudioChanged"};

TEST_F(EquipAnnouncementsTest, AChangeNamesEveryPieceInOrderThenTheCombatChange) {
  const bag::EquipAnnouncement a = bag::AutoChangeAnnouncement({1, 2}, kTexts);
  EXPECT_EQ(a.shown, "helmet,quality8\nboots,quality2\nchanged");
  EXPECT_EQ(a.spoken, "helmet,quality:" + N(8) + ",boots,quality:" + N(2) + ",changed,combat up");

  // Unchanged combat power: the speech ends with the success text and ",".
  others->combatChange.clear();
  EXPECT_EQ(bag::AutoChangeAnnouncement({2}, kTexts).spoken, "boots,quality:" + N(2) + ",changed,");
  EXPECT_TRUE(log->OfKind(engine::LogKind::Error).empty());
}

TEST_F(EquipAnnouncementsTest, AnUnknownPieceIsLoggedAndLeftOut) {
  const bag::EquipAnnouncement a = bag::AutoChangeAnnouncement({77, 1}, kTexts);
  EXPECT_EQ(a.shown, "helmet,quality8\nchanged");
  const auto errors = log->OfKind(engine::LogKind::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].message, "[EquipPanel.OnEquipAudioChanged] unknown piece, instanceId=77");
}

TEST_F(EquipAnnouncementsTest, AnEmbeddingTellsItsKind) {
  struct Case {
    int gem;
    bool emptySlot;
    std::string shown, spoken;
  };
  const std::vector<Case> cases = {
      {kRuby, true, "<g31|set|>", "<g31|set|>"},
      {kJade, true, "<g32|set|>", "<g32|set|>"},
      {kRuby, false, "<g31|raised|>", "<g31|raised|>"},
      // An advanced gem raised shows its kind as a third argument; the speech does not say it
      // (and a text naming a third argument does not make the speech fail).
      {kJade, false, "<g32|raised|jade>", "<g32|raised|>"},
      {kOdd, true, "", ""},
      {kOdd, false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.gem) + (c.emptySlot ? " free slot" : " raised"));
    const bag::EquipAnnouncement a =
        bag::EmbedGemAnnouncement(c.gem, c.emptySlot, "EquipPanel.embedGem");
    EXPECT_EQ(a.shown, c.shown);
    EXPECT_EQ(a.spoken, c.spoken);
  }
  EXPECT_TRUE(log->OfKind(engine::LogKind::Error).empty());
  EXPECT_EQ(bag::EmbedGemAnnouncement(99, true, "EquipPanel.embedGem").spoken, "");
  ASSERT_EQ(log->OfKind(engine::LogKind::Error).size(), 1u);
  EXPECT_EQ(log->OfKind(engine::LogKind::Error)[0].message,
            "[EquipPanel.embedGem] no gem row, gemCfgId=99");
}

}  // namespace

}  // namespace equip_announcements_test
