// The bag's equipment actions: the automatic change to better pieces with its sound and its
// spoken result, the sale of one piece and of every worse piece, what each answer says and
// where the panel goes after it, and the requests refused here before anything is sent.
#include <algorithm>
#include <memory>

#include "app/LoadTask.h"
#include "audio/AudioController.h"
#include "audio/AudioDevices.h"
#include "config/KongfuTables.h"
#include "config/TaskEnums.h"
#include "config/TextEnums.h"
#include "config/TextTables.h"
#include "engine/AudioBackend.h"
#include "engine/AudioBackendFake.h"
#include "engine/AudioClip.h"
#include "features/bag/BagPanelTestEnv.h"
#include "net/DropMsg.h"
#include "support/OneSecondSounds.h"

namespace bag_panel_equip_test {

namespace {
using namespace bagpaneltest;

// Two pieces of different slots: the helmet gets type 1 and the boots type 2 in SetUp. Bag() wears
// a helmet, so the boots' slot stays empty.
constexpr int kHelmet = 11, kBoots = 12;
// Instance ids, not configuration ids. The tests give them their qualities against the worn
// helmet's 5: kWorse 3, kSame 5, kBetter 8. kBootsPiece has quality 2 and nothing worn to compare
// with.
constexpr int kWorn = 1, kWorse = 2, kBetter = 3, kBootsPiece = 4, kSame = 5;
constexpr int kChangeSound = 88;

// The fake sound device, noting every clip it starts.
class RecordingBackend : public engine::AudioBackendFake {
 public:
  // The base runs on the real-time clock, so a one-second clip ends when a test advances real time
  // past it. `calls` is a reference: the vector must outlive this backend.
  explicit RecordingBackend(std::vector<std::string>& c)
      : AudioBackendFake([] { return engine::Clock::RealTime(); }), calls(c) {}
  // The base starts the source first, then the clip is looked up by the same id. A source without
  // a clip is noted as "cue(none)", so a silent start still shows up in the list.
  void Play(engine::AudioBackend::SourceId id) override {
    AudioBackendFake::Play(id);
    const Source* s = Find(id);
    calls.push_back("cue(" + (s && s->clip ? s->clip->name : std::string("none")) + ")");
  }
  std::vector<std::string>& calls;
};

equipment::msg::EquipmentInfo Piece(int id, int cfgId, int quality) {
  equipment::msg::EquipmentInfo p;
  p.instanceId = id;
  p.equipmentCfgId = cfgId;
  p.quality = quality;
  return p;
}

// Builds a drop with one entry of type 4 for each soul id, then one entry of another type. Even
// Souls({}) is therefore not an empty message, and the text built from it must skip the foreign
// entry.
drop::msg::DropInfo Souls(std::vector<int> ids) {
  drop::msg::DropInfo d;
  for (int id : ids) d.setDropDetailInfo.push_back({4, id, 0, 1});
  d.setDropDetailInfo.push_back({1, 1, 0, 1});  // not a soul
  return d;
}

class BagEquipTest : public BagPanelTest {
 protected:
  void SetUp() override {
    BagPanelTest::SetUp();
    // The change sound is heard through the real audio controller on the recording backend;
    // every clip is one second long.
    engine::AudioBackend::Install(std::make_unique<RecordingBackend>(sounds));
    testsupport::LoadEveryClipAsOneSecond();
    cfg::AudioCfg::Load(
        tools::TableWriter::Write(std::vector{testsupport::UiSoundRow(kChangeSound)}));
    // The controllers are created after the backend, the clip loader and the sound's table row are
    // in place, so the change sound can be found and played on the recorder.
    audio::CreateControllers();
    cfg::Consts::AUDIO_CHANGE_EQUIPMENT = kChangeSound;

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
    std::vector<cfg::KongfuSoulCfg> souls(3);
    const std::tuple<int, const char*, int, int> rows[] = {
        {1, "tiger", 3, 2}, {2, "crane", 1, 1}, {3, "dragon", 2, 3}};
    // std::tie fills id, level and quality from the row and skips the name, which is set on its
    // own. Row {1, "tiger", 3, 2} becomes soul 1 of level 3 and quality 2.
    for (std::size_t i = 0; i < souls.size(); ++i) {
      std::tie(souls[i].id, std::ignore, souls[i].level, souls[i].quality) = rows[i];
      souls[i].name = std::get<1>(rows[i]);
    }
    cfg::KongfuSoulCfg::Load(tools::TableWriter::Write(souls));
    SetStrings(Texts({{Probe::kSellFailed, 0}, {Probe::kCannotDoNow, 0}}));
    Show();
    // Discards what the panel said on opening, so that a test reads the lines it caused itself.
    Said();
  }

  // These constants, the loader and the tables are global. Left as they are, they would reach the
  // next test, so they are undone here, before the base fixture is taken down.
  void TearDown() override {
    cfg::Consts::AUDIO_CHANGE_EQUIPMENT = 0;
    cfg::Consts::DROP_AUDIO_EFFECT_COPPER.clear();
    AudioController::ClipLoader = nullptr;
    cfg::AudioCfg::Reset();
    cfg::EquipmentCfg::Reset();
    cfg::KongfuSoulCfg::Reset();
    BagPanelTest::TearDown();
  }

  // The worn helmet (quality 5) and, in the bag, the pieces named.
  static void Bag(const std::vector<equipment::msg::EquipmentInfo>& inBag) {
    // The worn helmet is part of every bag built here, so Bag({}) means "nothing left but what is
    // worn", not "no equipment".
    std::vector<equipment::msg::EquipmentInfo> all{Piece(kWorn, kHelmet, 5)};
    all.insert(all.end(), inBag.begin(), inBag.end());
    Equipments(all, {kWorn});
  }
  // Puts the panel straight into the equipment list without walking the menus. The ids are taken
  // as given and need not be in the bag; `index` is the bar within `page`.
  Probe InList(std::vector<int> ids, int page = 0, int index = 0) {
    Probe p = Probed();
    p.menu() = Menu::EquipList;
    p.menuType() = MenuType::Equip;
    p.list() = std::move(ids);
    p.page() = page;
    p.equipMenuIndex() = index;
    return p;
  }
  // Compares whole lines, not parts of them. Said() also empties the record, so a second call does
  // not find a line spoken before the first.
  bool Heard(const std::string& text) {
    const Lines said = Said();
    return std::find(said.begin(), said.end(), S(text)) != said.end();
  }
  static std::string T(int id) { return "t" + std::to_string(id); }

  std::vector<std::string> sounds;
};

// --- The automatic change ----------------------------------------------------------------------

TEST_F(BagEquipTest, TheChangeIsAskedAfterItsPromptThenItsSoundAndThePiecesAreHeard) {
  // Both pieces are worth a change: quality 8 beats the worn 5, and the boots go into an empty
  // slot.
  Bag({Piece(kBetter, kHelmet, 8), Piece(kBootsPiece, kBoots, 2)});
  Probe p = Probed();
  p.menu() = Menu::Equip;
  p.startAutoChange();
  EXPECT_EQ(p.menu(), Menu::ChangeEquiping);
  EXPECT_TRUE(p.changeEquip());
  EXPECT_TRUE(Heard(T(P::TTS_CHANGE_EQUIP)));
  // The request is held back while the prompt is spoken; it is the end of the speech that sends
  // it.
  EXPECT_EQ(Sent<equipment::msg::CAutoChangeEquipment>(), nullptr);
  FinishSpeech();
  EXPECT_NE(Sent<equipment::msg::CAutoChangeEquipment>(), nullptr);

  // The answer: the change sound first, the pieces only once it has played.
  p.onAutoChangeEquipment({kBetter, kBootsPiece});
  Pump(3);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "cue(88)"), 1);
  EXPECT_TRUE(Said().empty());
  // The clip lasts one second, so 1.5 seconds of real time carries the backend past its end and
  // releases the spoken result.
  Clock().AdvanceReal(1.5);
  Pump(3);
  // The pieces are named in the order of the answer, each with its own quality: kBetter gives
  // helmet and 8, kBootsPiece gives boots and 2. The success text and the rest follow in the same
  // line.
  EXPECT_TRUE(Heard("helmet," + T(P::TTS_EQUIP_ZIZHI) + ":" + N(8) + ",boots," +
                    T(P::TTS_EQUIP_ZIZHI) + ":" + N(2) + "," +
                    T(P::TTS_TIP_EQUIPMENT_CHANGE_SUCCEED) + ",combat up"));
  // The panel stays in the changing state while the result is spoken. The submenu, the cleared
  // flag and the single `continued` call come with the end of that speech.
  EXPECT_EQ(p.menu(), Menu::ChangeEquiping);
  EXPECT_EQ(others->continued, 0);
  FinishSpeech();
  EXPECT_EQ(p.menu(), Menu::Equip);
  EXPECT_FALSE(p.changeEquip());
  EXPECT_EQ(others->continued, 1);
}

// The fixture's sound is switched off and the voice is held, so neither a clip's end nor a
// finished speech can bring the panel back. It must still leave ChangeEquiping, or the player
// would be stuck there.
TEST_F(BagEquipTest, TheSubmenuComesBackWhenTheSoundIsMissingOrTheResultUnheard) {
  cfg::Consts::AUDIO_CHANGE_EQUIPMENT = 0;
  Bag({Piece(kBetter, kHelmet, 8)});
  Probe p = Probed();
  p.menu() = Menu::ChangeEquiping;
  p.changeEquip() = true;
  HoldVoice();
  p.onAutoChangeEquipment({kBetter});
  Pump(4);
  EXPECT_EQ(p.menu(), Menu::Equip);
  EXPECT_FALSE(p.changeEquip());
}

TEST_F(BagEquipTest, AChangeRefusedHereGivesTheSubmenuBack) {
  // Nothing better is left by the time the prompt ends: no request, no answer to wait for.
  Bag({Piece(kWorse, kHelmet, 3)});
  Probe p = Probed();
  p.menu() = Menu::Equip;
  p.startAutoChange();
  Said();
  // The prompt is spoken even though nothing can be changed; the check falls at its end. Quality 3
  // is below the worn 5, so the request is refused at this point.
  FinishSpeech();
  EXPECT_EQ(Sent<equipment::msg::CAutoChangeEquipment>(), nullptr);
  EXPECT_EQ(p.menu(), Menu::Equip);
  EXPECT_FALSE(p.changeEquip());
  EXPECT_TRUE(Heard(T(Probe::kCannotDoNow)));
}

TEST_F(BagEquipTest, AChangeWhoseAnswerNeverComesGivesTheSubmenuBack) {
  Bag({Piece(kBootsPiece, kBoots, 2)});
  Probe p = Probed();
  p.menu() = Menu::Equip;
  p.startAutoChange();
  FinishSpeech();
  ASSERT_NE(Sent<equipment::msg::CAutoChangeEquipment>(), nullptr);
  Said();
  // The wait for the answer is counted in frame time, hence AdvanceFrame and not AdvanceReal. Half
  // a second more than the limit makes the wait run out.
  Clock().AdvanceFrame(Probe::kAnswerWaitSeconds + 0.5);
  Pump(2);
  EXPECT_EQ(p.menu(), Menu::Equip);
  EXPECT_FALSE(p.changeEquip());
  EXPECT_TRUE(Heard(T(Probe::kCannotDoNow)));
}

// --- Selling one piece
// ----------------------------------------------------------------------------

TEST_F(BagEquipTest, OnlyAPieceNoBetterThanTheWornOneIsSold) {
  // The piece is compared with the worn one of its own slot: 3 and 5 are not above 5 and go, 8
  // stays. The boots are refused in spite of their low quality because their slot is empty. `said`
  // is checked for the refused rows.
  struct Case {
    const char* name;
    int piece;
    bool sold;
    std::string said;
  } cases[] = {
      {"worse", kWorse, true, ""},
      {"as good", kSame, true, ""},
      {"better", kBetter, false, T(P::TTS_CONNOT_SELL) + "[helmet]"},
      {"nothing worn in its slot", kBootsPiece, false, T(P::TTS_CONNOT_SELL) + "[boots]"},
  };
  Bag({Piece(kWorse, kHelmet, 3), Piece(kBetter, kHelmet, 8), Piece(kBootsPiece, kBoots, 2),
       Piece(kSame, kHelmet, 5)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Forgets the message of the previous case; otherwise Sent() could find that one and a refusal
    // would look like a sale.
    OnlineMgr::Reset();
    Probe p = InList({c.piece});
    p.sellSelectedEquipment();
    auto sent = Sent<equipment::msg::CSellEquipment>();
    if (c.sold) {
      ASSERT_NE(sent, nullptr);
      EXPECT_EQ(sent->instanceId, c.piece);
      EXPECT_EQ(p.menu(), Menu::Selling);
    } else {
      EXPECT_EQ(sent, nullptr);
      EXPECT_EQ(p.menu(), Menu::EquipList);
      EXPECT_TRUE(Heard(c.said));
    }
  }
  // Refused here (the equipment function is shut): the list comes back, with the reason.
  OnlineMgr::Reset();
  others->closed.insert(cfg::Function::FirstEquip);
  Probe p = InList({kWorse});
  p.sellSelectedEquipment();
  EXPECT_EQ(Sent<equipment::msg::CSellEquipment>(), nullptr);
  EXPECT_EQ(p.menu(), Menu::EquipList);
  EXPECT_TRUE(Heard(T(P::TTS_FUNCTION_ON_OPEN)));
}

TEST_F(BagEquipTest, AfterASaleTheListOrTheSubmenuComesBackAlsoWhenTheDropIsUnheard) {
  drop::msg::DropInfo drop;
  drop.copper = 10;
  // The expected text comes from the same helper with the same drop, so the test holds whatever
  // the wording is. An empty text is not looked for.
  const std::string dropText = Utils::GetDropInfo(drop, true, true, false);
  // Two left of three, the last bar sold: the bar moves back.
  Bag({Piece(kWorse, kHelmet, 3), Piece(kSame, kHelmet, 5)});
  // The 9 stands for the piece just sold: the bag no longer holds it. The list is rebuilt from the
  // bag with two entries, so index 2 would lie past the end and becomes 1.
  Probe p = InList({kWorse, kSame, 9}, 0, 2);
  p.menu() = Menu::Selling;
  p.onSellEquipEvent(drop);
  if (!dropText.empty()) {
    EXPECT_TRUE(Heard(dropText));
  }
  FinishSpeech();
  EXPECT_EQ(p.menu(), Menu::EquipList);
  EXPECT_EQ(p.list(), (std::vector<int>{kWorse, kSame}));
  EXPECT_EQ(p.equipMenuIndex(), 1);
  EXPECT_TRUE(p.fristTimeInBag());
  // The last piece sold, its answer not heard: the submenu.
  Bag({});
  // The returned probe is dropped: `p` looks at the same panel and sees the new list.
  InList({kWorse});
  p.menu() = Menu::Selling;
  HoldVoice();
  p.onSellEquipEvent(drop);
  Pump(3);
  EXPECT_EQ(p.menu(), Menu::Equip);
  EXPECT_TRUE(p.list().empty());
}

// --- Selling every worse piece
// --------------------------------------------------------------------

TEST_F(BagEquipTest, SellingAllIsAskedOnlyWhenSomethingCanGo) {
  // Quality 8 against the worn 5 leaves nothing to sell, so the panel says so and neither changes
  // its menu nor sends a request.
  Bag({Piece(kBetter, kHelmet, 8)});
  Probe p = Probed();
  p.menu() = Menu::Equip;
  p.sellAllWorseEquipment();
  EXPECT_TRUE(Heard(T(P::TTS_NOT_HAVE_SELL_EQUIPMENT)));
  EXPECT_EQ(p.menu(), Menu::Equip);
  EXPECT_EQ(Sent<equipment::msg::CSellAllEquipmentInBag>(), nullptr);
  Bag({Piece(kWorse, kHelmet, 3)});
  // Ignored while a change is pending.
  p.changeEquip() = true;
  p.sellAllWorseEquipment();
  EXPECT_EQ(Sent<equipment::msg::CSellAllEquipmentInBag>(), nullptr);
  EXPECT_TRUE(Said().empty());
  p.changeEquip() = false;
  p.sellAllWorseEquipment();
  EXPECT_NE(Sent<equipment::msg::CSellAllEquipmentInBag>(), nullptr);
  EXPECT_EQ(p.menu(), Menu::Selling);
  // An answer with nothing in it says nothing and gives the submenu back at its first cell.
  p.equipIndex() = 1;
  // equipIndex was moved to 1 just before, so the 0 expected below proves a reset and not a value
  // that was never touched.
  p.onSellRquipmentCopper(0, {});
  Pump(2);
  EXPECT_EQ(p.menu(), Menu::Equip);
  EXPECT_EQ(p.equipIndex(), 0);
}

TEST_F(BagEquipTest, TheSaleOfAllNamesTheCopperAndTheSoulsOrSumsThemByQuality) {
  cfg::Consts::DROP_AUDIO_EFFECT_COPPER = "62";
  const std::string lv = T(P::TTS_LEVEL), soul = T(P::TTS_KONGFUSOUL), ge = T(P::TTS_GE);
  // The copper amount is above the signed 32-bit maximum of 2147483647, so a narrowing on the way
  // to the text would show. In the last row the souls are 3, 1, 2, 1, 2, of qualities 3, 2, 1, 2,
  // 1: two of q1, two of q2 and one of q3. Souls({}) adds nothing to either text.
  struct Case {
    const char* name;
    std::int64_t copper;
    std::vector<drop::msg::DropInfo> drops;
    std::string text;
  } cases[] = {
      {"nothing", 0, {}, ""},
      {"copper with its sound",
       3000000000LL,
       {},
       T(P::TTS_AKEYFORSELL) + "[" + N(3000000000LL) + "]#62#,"},
      {"four drops: every soul named",
       0,
       {Souls({1}), Souls({2, 3}), Souls({}), Souls({1})},
       N(3) + lv + "q2" + lv + soul + "tiger" + N(1) + lv + "q1" + lv + soul + "crane" + N(2) + lv +
           "q3" + lv + soul + "dragon" + N(3) + lv + "q2" + lv + soul + "tiger"},
      {"five drops: a count per quality, lowest first",
       0,
       {Souls({3}), Souls({1}), Souls({2, 1}), Souls({2}), Souls({})},
       "q1" + lv + soul + N(2) + ge + "q2" + lv + soul + N(2) + ge + "q3" + lv + soul + N(1) + ge},
  };
  Probe p = Probed();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(p.sellAllText(c.copper, c.drops), c.text);
  }
}

}  // namespace

}  // namespace bag_panel_equip_test
