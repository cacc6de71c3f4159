/*
 * Runs the battle screen for a fighter or a spectator, who work it by gestures and hear it as
 * speech and sound cues. Battle events redraw the rows from the manager's data, while gestures are
 * answered according to mStage, which moves from trick choice to target choice and then, where
 * offered, to a measured shout before the cast. Speech for the current stage is built by tips()
 * and whereTips(), so a handler sets mStage before calling either. Heartbeat and panting sounds
 * follow health and are stopped or restarted as turns and targets change. Guided rounds raise
 * mGuiding, which holds back most input until the guidance has been spoken.
 */
#include "features/battle/BattlePanel.h"

#include <algorithm>
#include <set>
#include <string>

#include "app/Utils.h"
#include "audio/AudioController.h"
#include "audio/PlayList.h"
#include "audio/Recorder.h"
#include "audio/TTSController.h"
#include "config/BattleTables.h"
#include "config/Consts.h"
#include "config/RoleTables.h"
#include "engine/Gestures.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "features/battle/BattleMgr.h"
#include "features/battle/BattleMsg.h"
#include "features/battle/BattleResultPanel.h"
#include "hub/BattleEvent.h"
#include "hub/IRole.h"
#include "hub/ITeam.h"
#include "hub/ITournament.h"
#include "hub/RoleEvent.h"
#include "shell/ProjectUtils.h"
#include "ui/GFeatureBindings.h"
#include "ui/TouchList.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace battle {

namespace {

BattleMgr& Mgr() {
  return BattleMgr::Instance();
}

std::string Number(std::int64_t v) {
  return Utils::GetNumberTTSText(std::to_string(v));
}

// The battle types that come with a chat panel. onShow opens that panel and onHide closes it by
// this same test, so a type added here gets both halves.
bool IsChatBattle(int battleType) {
  return battleType == msg::BattleType::Bloody || battleType == msg::BattleType::Compete ||
         battleType == msg::BattleType::Spring;
}

// The figure label "current/initial" and its bar; an initial value of 0 or less is an empty bar.
void FillFigure(engine::SceneObject* label, engine::SceneObject* bar, int cur, int init) {
  // The label shows the raw figures even when the bar is empty. Figures of 30 and 120 give
  // "30/120" and a ratio of 0.25; the ratio is not clamped here, so 150 of 120 passes 1.25 to the
  // bar.
  ui::View::SetLabelText(label, std::to_string(cur) + "/" + std::to_string(init));
  const float ratio = init > 0 ? static_cast<float>(cur) / static_cast<float>(init) : 0.0f;
  ui::View::SetProgressBar(bar, ratio);
}

}  // namespace

// --- Binding and the view hooks
// -------------------------------------------------------------------

void BattlePanel::OnCreated() {
  View::OnCreated();
  engine::SceneObject& root = Owner();
  BindMenuAndList("BattlePanel");
  m_info = root.Find("m_info");
  m_fighters_selfObj = root.Find("m_info/m_fighters_self");
  m_fighters_enemyObj = root.Find("m_info/m_fighters_enemy");
  // Object names count from 1 and the arrays from 0, so the row for seat 3 is m_fighter_3 at index
  // 2. fillFighters, OnSummon and fillTarget all rely on seat minus 1 being the index.
  for (int i = 0; i < 4; ++i) {
    const std::string row = "m_fighter_" + std::to_string(i + 1);
    m_fighter_self[i] =
        AddComponentIfNotExist<ui::GFighter>(root.Find("m_info/m_fighters_self/" + row));
    m_fighter_enemy[i] =
        AddComponentIfNotExist<ui::GFighter>(root.Find("m_info/m_fighters_enemy/" + row));
    m_arrow[i] = root.Find("m_info/m_arrows/m_arrow" + std::to_string(i + 1));
  }
  m_arrowsObj = root.Find("m_info/m_arrows");
  m_round = root.Find("m_info/m_round");
  txt_round = root.Find("m_info/m_round/txt_round");
  m_state = root.Find("m_info/m_state");
  m_afk = root.Find("m_info/m_state/m_afk");
  m_auto = root.Find("m_info/m_state/m_auto");
  ViewManager::GetInstance().addView(this);
}

void BattlePanel::onInit() {
  InitMenuAndList();
}

void BattlePanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  BattleMgr& mgr = Mgr();
  // Settled before anything is joined or drawn: it picks the set of gestures below, and fillAuto
  // and the gesture handlers read it to tell a fighter from a spectator.
  mIsFighter = mgr.GetOwnFighterInfo() != nullptr;
  mgr.InGuardPanel = false;
  if (mIsFighter) {
    joinFighter();
  } else {
    joinCommon();
    mStage = Stage::None;
    canLongTap = true;
    mFirstGuardPanel = false;
  }
  // Ids of an earlier battle must not lead to rows of this one. fillFighters fills the map again,
  // and until then rowOf answers null.
  mDicGFighters.clear();
  setActive(m_arrowsObj, false);
  HideBoth();
  setActive(m_info, true);
  mAutoChanged = false;
  fillAuto();
  mTrickIdx = 0;
  mTargetSeatIdx = 0;
  mLastTargetSeat = -1;
  fillRound();
  fillFighters();
  // A panel shown when rounds are already being counted starts the player's own heartbeat here;
  // otherwise the OnBattleStart handler of joinFighter does it. For a spectator the call ends at
  // once, as there is no own fighter.
  if (mgr.Round > 0) startRoleHeartBeatAndPant();
  if (IsChatBattle(mgr.BattleType)) ViewManager::GetInstance().ShowView(kBloodyChatPanel);
  if (!RoleEvent::OnHideInfo.Empty()) RoleEvent::OnHideInfo.Raise();
}

// Stops and releases the sounds this panel holds, including those of a shout being measured, so
// that they do not play on after the panel is hidden.
void BattlePanel::onHide(ui::ViewType) {
  // The subscriptions end with the base's own leave after this hook.
  releaseCues();
  if (IsChatBattle(Mgr().BattleType)) {
    if (ui::ViewType chat = ui::FindViewType(kBloodyChatPanel))
      ViewManager::GetInstance().HideView(chat);
  }
}

// The set of a spectator: the gestures that open and work the spectator menu, the grid menu
// and the health of the rows.
void BattlePanel::joinCommon() {
  // Joined for fighters too, since joinFighter calls this first. The handlers shared by both
  // therefore ask mIsFighter themselves where the answers differ.
  JoinSwipe([this](const engine::Gesture& g) { OnSwipe(g); });
  JoinGesture(engine::GestureKind::DoubleTap, [this](const engine::Gesture& g) { OnDoubleTap(g); });
  JoinGesture(engine::GestureKind::LongTap, [this](const engine::Gesture& g) { OnLongTap(g); });
  JoinGesture(engine::GestureKind::TouchStart, [this](const engine::Gesture& g) {
    // The first finger alone sets the point from which OnTouchDown measures a drag. Each new touch
    // also clears mWalkAnswered, so one drag gets at most one answer.
    if (g.fingerIndex != 0) return;
    mTouchFromX = g.x;
    mTouchFromY = g.y;
    mWalkAnswered = false;
  });
  JoinGesture(engine::GestureKind::TouchDown, [this](const engine::Gesture& g) { OnTouchDown(g); });
  JoinMenu([this](int index) { OnTouchSelect(index); });
  Join(BattleEvent::OnHpChanged, [this](std::int64_t id, int, int, int) { fillHp(id); });
}

// Adds to the common set what a player in the battle needs: proof of presence for the away
// counter, the look-up list, the figures beyond health, and the events that open and end a turn. A
// spectator gets none of these, so his rows follow health changes alone after onShow has filled
// them.
void BattlePanel::joinFighter() {
  joinCommon();
  JoinGesture(engine::GestureKind::SimpleTap, [this](const engine::Gesture& g) {
    Mgr().ResetBattleAFK();
    if (g.touchCount == 1) answerWithoutMenu();
  });
  // With no menu shown no grid takes the two-finger swipes: the fighter is told the mode.
  JoinGesture(engine::GestureKind::TwoFingerSwipeEnd,
              [this](const engine::Gesture&) { answerWithoutMenu(); });
  // Lifting the finger ends a hold. OnLongTap sets mAutoChanged on its first answer, and without
  // this reset the next hold would be ignored.
  JoinGesture(engine::GestureKind::TouchUp,
              [this](const engine::Gesture&) { mAutoChanged = false; });
  // The list and the grid menu report to the same method. mStage tells there which index the
  // number belongs to.
  JoinList([this](int index) { OnTouchSelect(index); });
  // The bars (the health of the rows) are one page: a swipe past an end says so.
  JoinListPages(
      [] {
        ProjectUtils::AlreadyLastPage();
        return false;
      },
      [](bool) {
        ProjectUtils::AlreadyFirstPage();
        return false;
      });
  // The event is used for the fighter's id alone; the figures are read from the manager. This
  // handler and the three after it thus show the right numbers only if the manager's record is
  // updated before the event is raised.
  Join(BattleEvent::OnPhysicalAtkChanged, [this](std::int64_t id, int, int) {
    const msg::FighterInfo* f = Mgr().GetFighterInfo(id);
    if (ui::GFighter* row = rowOf(id); row && f)
      FillFigure(row->txt_patk, row->pgsb_patk, f->atkP, f->initAtkP);
  });
  Join(BattleEvent::OnMagicAtkChanged, [this](std::int64_t id, int, int) {
    const msg::FighterInfo* f = Mgr().GetFighterInfo(id);
    if (ui::GFighter* row = rowOf(id); row && f)
      FillFigure(row->txt_matk, row->pgsb_matk, f->atkM, f->initAtkM);
  });
  Join(BattleEvent::OnPhysicalDefChanged, [this](std::int64_t id, int, int) {
    const msg::FighterInfo* f = Mgr().GetFighterInfo(id);
    if (ui::GFighter* row = rowOf(id); row && f)
      FillFigure(row->txt_pdef, row->pgsb_pdef, f->defP, f->initDefP);
  });
  Join(BattleEvent::OnMagicDefChanged, [this](std::int64_t id, int, int) {
    const msg::FighterInfo* f = Mgr().GetFighterInfo(id);
    if (ui::GFighter* row = rowOf(id); row && f)
      FillFigure(row->txt_mdef, row->pgsb_mdef, f->defM, f->initDefM);
  });
  // The dead mark is set for whoever died, but only the player's own death ends the own heartbeat
  // and panting.
  Join(BattleEvent::OnDie, [this](std::int64_t id) {
    if (ui::GFighter* row = rowOf(id)) setActive(row->m_dead, true);
    if (id == hub::Role().RoleId()) stopRoleHeartBeatAndPant();
  });
  Join(BattleEvent::OnFighterLogin, [this](std::int64_t id) {
    if (ui::GFighter* row = rowOf(id)) setActive(row->m_offline, false);
  });
  Join(BattleEvent::OnFighterLogoff, [this](std::int64_t id) {
    if (ui::GFighter* row = rowOf(id)) setActive(row->m_offline, true);
  });
  Join(BattleEvent::OnFlee, [this](std::int64_t id) {
    if (ui::GFighter* row = rowOf(id)) setActive(row->m_flee, true);
  });
  Join(BattleEvent::OnSummon, [this](std::int64_t id) {
    const msg::FighterInfo* f = Mgr().GetFighterInfo(id);
    // Seats run from 1 to 4 and index the row arrays as seat minus 1. A seat of 0 would read index
    // -1, so a fighter without a proper place is logged and left out.
    if (f == nullptr || f->seat < 1 || f->seat > 4) {
      engine::Log::Info("[BattlePanel.OnSummon] no placed fighter " + std::to_string(id));
      return;
    }
    const bool own = Mgr().GetSelfFighterIds().count(id) > 0;
    ui::GFighter* row = own ? m_fighter_self[f->seat - 1] : m_fighter_enemy[f->seat - 1];
    if (row == nullptr) return;
    // From here on events for this id find the row. fillFighter then sets the dead, offline and
    // flee marks from the new fighter's record, so marks left by an earlier occupant of the seat
    // do not stay.
    mDicGFighters[id] = row;
    row->Owner().SetActive(true);
    fillFighter(row, *f);
  });
  Join(BattleEvent::OnRoundChanged, [this] { fillRound(); });
  Join(BattleEvent::OnSelectTrickStart, [this] { OnSelectTrickStart(); });
  Join(BattleEvent::OnSelectTrickFinished, [this] { OnSelectTrickFinished(); });
  Join(BattleEvent::OnAFKChanged, [this] { fillAFKState(); });
  // Both the marks and the spoken notice follow the manager's event rather than the gesture, so a
  // change that did not come from a long tap is shown and heard as well.
  Join(BattleEvent::OnAutoChanged, [this] {
    fillAuto();
    ProjectUtils::PlayAudio(Mgr().Auto ? cfg::Consts::AUDIO_CFG_ID_AUTO_BATTLE
                                       : cfg::Consts::AUDIO_CFG_ID_MANUAL_BATTLE,
                            1, 0);
  });
  Join(BattleEvent::OnBattleStart, [this] { startRoleHeartBeatAndPant(); });
  Join(BattleEvent::OnGain, [this](int rank) { OnGain(rank); });
}

// --- Rows
// ------------------------------------------------------------------------------------------

void BattlePanel::fillFighters() {
  // Matches fighters to rows by seat, one side at a time, and records each match in mDicGFighters
  // for the event handlers.
  BattleMgr& mgr = Mgr();
  auto fillSide = [&](const std::set<std::int64_t>& ids, ui::GFighter* const* rows) {
    // Notes which seats got a fighter, so that the loop below shows those rows and hides the rest.
    // With fighters on seats 1 and 3, rows 0 and 2 are shown and rows 1 and 3 hidden.
    bool bound[4] = {false, false, false, false};
    for (std::int64_t id : ids) {
      const msg::FighterInfo* f = mgr.GetFighterInfo(id);
      // The seat check must come before the array access below. A fighter skipped here has no
      // entry in the map, and later events for it change no row.
      if (f == nullptr || f->seat < 1 || f->seat > 4) continue;
      ui::GFighter* row = rows[f->seat - 1];
      if (row == nullptr) continue;
      mDicGFighters[id] = row;
      fillFighter(row, *f);
      bound[f->seat - 1] = true;
    }
    for (int i = 0; i < 4; ++i)
      if (rows[i]) rows[i]->Owner().SetActive(bound[i]);
  };
  fillSide(mgr.GetSelfFighterIds(), m_fighter_self);
  fillSide(mgr.GetEnemyFighterIds(), m_fighter_enemy);
}

// Writes every mark and figure of the row, both true and false, so it can be used on a row that
// showed another fighter before.
void BattlePanel::fillFighter(ui::GFighter* row, const msg::FighterInfo& f) {
  if (row == nullptr) return;
  setActive(row->m_dead, f.dead);
  setActive(row->m_offline, !f.online);
  setActive(row->m_flee, f.fled);
  SetLabelText(row->txt_name, f.name);
  FillFigure(row->txt_hp, row->pgsb_hp, f.hp, f.initHp);
  FillFigure(row->txt_patk, row->pgsb_patk, f.atkP, f.initAtkP);
  FillFigure(row->txt_matk, row->pgsb_matk, f.atkM, f.initAtkM);
  FillFigure(row->txt_pdef, row->pgsb_pdef, f.defP, f.initDefP);
  FillFigure(row->txt_mdef, row->pgsb_mdef, f.defM, f.initDefM);
}

void BattlePanel::fillHp(std::int64_t fighterId) {
  // Health events arrive for both sides. The row is drawn first; then the cue that could depend on
  // the change is adjusted: the own one for the player's id, otherwise that of the chosen target.
  const msg::FighterInfo* f = Mgr().GetFighterInfo(fighterId);
  ui::GFighter* row = rowOf(fighterId);
  if (f == nullptr || row == nullptr) return;
  FillFigure(row->txt_hp, row->pgsb_hp, f->hp, f->initHp);
  if (fighterId == hub::Role().RoleId()) {
    // At 0 health the own cues are left as they are and the OnDie handler stops them. Without this
    // test a fighter at 0 who is not yet marked dead could still start panting.
    if (f->hp > 0) updateRoleHpHeatBeatAndPant();
  } else {
    // A target that heals or is hurt while chosen beats and pants as its health is now.
    updateTargetHeartBeat();
  }
}

// Null means that the id was not placed on a row, so each caller tests the result before it uses
// it.
ui::GFighter* BattlePanel::rowOf(std::int64_t fighterId) const {
  auto it = mDicGFighters.find(fighterId);
  return it == mDicGFighters.end() ? nullptr : it->second;
}

void BattlePanel::fillRound() {
  const int round = Mgr().Round;
  // The round plate stays hidden until the count passes 0, that is, before the first round.
  setActive(m_round, round > 0);
  if (round > 0) SetLabelText(txt_round, Utils::GetString(TTS_ROUND, {round}));
}

void BattlePanel::fillAuto() {
  BattleMgr& mgr = Mgr();
  // A spectator has no mode of his own, so the marks are hidden and the start of watching is
  // announced instead. Calling this again for a spectator would speak that announcement again.
  if (!mIsFighter) {
    setActive(m_state, false);
    setActive(m_auto, false);
    setActive(m_afk, false);
    speak(Utils::GetTTSText(TTS_START_GUARD));
    return;
  }
  // Here the automatic mark wins when both flags are set, the reverse of fillAFKState. Swapping
  // the two tests would change which mark is seen when the panel opens.
  if (mgr.Auto) {
    setActive(m_state, true);
    setActive(m_auto, true);
    setActive(m_afk, false);
  } else if (mgr.AFK) {
    setActive(m_state, true);
    setActive(m_afk, true);
    setActive(m_auto, false);
  } else {
    setActive(m_state, false);
  }
}

// The away mark wins over the automatic one when the away state changes.
void BattlePanel::fillAFKState() {
  BattleMgr& mgr = Mgr();
  if (mgr.AFK) {
    setActive(m_state, true);
    setActive(m_afk, true);
    setActive(m_auto, false);
  } else if (mgr.Auto) {
    setActive(m_state, true);
    setActive(m_auto, true);
    setActive(m_afk, false);
  } else {
    setActive(m_state, false);
  }
}

// --- Battle facts
// ------------------------------------------------------------------------------------

bool BattlePanel::guideRound(int round) const {
  return Mgr().IsGuideBattle() && Mgr().Round == round;
}
bool BattlePanel::gainRound(int round) const {
  return Mgr().IsGainBattle() && Mgr().Round == round;
}
// Whether a cast may be strengthened by a shout. castWithGainOrNot uses it to choose between
// casting at once and starting the measurement.
bool BattlePanel::gainOffered() const {
  return Mgr().GainOpened && Mgr().BattleType != msg::BattleType::DataPK;
}
bool BattlePanel::isBuddyTower() const {
  return Mgr().BattleType == msg::BattleType::BuddyTower;
}
// Gives 0 when there is no own fighter. Callers use this to guard their access to the trick list:
// with a count of 0 no index passes the test below n, so the null record is not touched.
int BattlePanel::trickCount() const {
  const msg::FighterInfo* own = Mgr().GetOwnFighterInfo();
  return own ? static_cast<int>(own->listTrickCfgId.size()) : 0;
}
// Guide and gain battles offer tricks alone. Elsewhere the look-up entry, and surrender where
// allowed, follow the tricks in the menu.
bool BattlePanel::hasExtraEntries() const {
  return !Mgr().IsGuideBattle() && !Mgr().IsGainBattle();
}
bool BattlePanel::canSurrender() const {
  const cfg::BattleCfg* row = cfg::BattleCfg::Get(Mgr().BattleCfgId);
  // A battle without a table row cannot be surrendered, and neither can a battle by a plain team
  // member.
  return row != nullptr && row->canSurrender &&
         hub::Team().GetTeamState() != hub::ITeam::TeamMember;
}

int BattlePanel::selectedEnemySeat() {
  const std::vector<int> seats = Mgr().GetEnemyAvailableSeats();
  // Enemies leave the list as they fall, so the stored index is checked on each use and put back
  // to 0 when it points past the end. With seats {2, 4} and index 1 the answer is seat 4; once
  // only {2} is left, index 1 becomes 0 and the answer is seat 2. An empty list gives 0, which
  // callers treat as no target.
  if (mTargetSeatIdx < 0 || mTargetSeatIdx >= static_cast<int>(seats.size())) mTargetSeatIdx = 0;
  return seats.empty() ? 0 : seats[mTargetSeatIdx];
}

bool BattlePanel::hpUnknown(const msg::FighterInfo& f) const {
  // Only monsters can hide their health. One without a table row counts as hidden, so its number
  // is not given away by mistake.
  if (f.type != msg::FighterInfo::Monster) return false;
  const cfg::MonsterCfg* row = cfg::MonsterCfg::Get(f.cfgId);
  return row == nullptr || !row->tellHP;
}

// Names other players chose are spoken as text: their sound markers are neutralised.
std::string BattlePanel::spokenName(const msg::FighterInfo& f) {
  return engine::text::NeutraliseSoundMarkers(Utils::GetTTSText(f.name, f.pinyin));
}

// Role types other than 0 and 1 have no wording and give an empty string, in the spoken and in the
// written form.
std::string BattlePanel::getRoleTypeTxt(bool isTts, int roleType) {
  int id = 0;
  if (roleType == 0) id = TTS_ROLETYPE_AWAKENING;
  if (roleType == 1) id = TTS_ROLETYPE_DISCREN;
  if (id == 0) return {};
  return isTts ? Utils::GetTTSText(id) : Utils::GetString(id);
}

TTSInfoPtr BattlePanel::speak(const std::string& text) {
  // Empty text is not sent to the speech queue and yields null, so a caller that needs the
  // duration has to test the result first.
  if (text.empty()) return nullptr;
  return Say(text, engine::SpeechPriority::Normal);
}

void BattlePanel::setActive(engine::SceneObject* obj, bool active) {
  if (obj) obj->SetActive(active);
}

// --- Choosing turn
// ---------------------------------------------------------------------------------

void BattlePanel::OnSelectTrickStart() {
  // The own cues fall silent for the choice and come back in OnSelectTrickFinished. While a target
  // is being chosen, the heartbeat heard is the enemy's.
  stopRoleHeartBeatAndPant();
  mStage = Stage::SelectTrick;
  setActive(m_info, false);
  ShowGrid();
  // Marks the prompt as still owed. It must be set before firstTips starts, because that routine
  // speaks only while the flag stands.
  mFirstTime = true;
  fillTricks();
  // The server opens the turn together with the round it begins: the prompt waits until the
  // playback has told what came before (the round's number, the last blows), so that neither
  // cuts the other off. The menu takes gestures at once.
  StartRoutine(firstTips());
}

engine::Routine BattlePanel::firstTips() {
  // Waits for the playback to run dry, but no longer than kPromptWaitSeconds, so a playback that
  // stays busy cannot keep the prompt back for good.
  co_await engine::UntilOr([] { return !BattleMgr::Instance().PlaybackBusy(); },
                           kPromptWaitSeconds);
  // Things may have moved on during the wait. If the player has already stepped through the menu,
  // OnTouchSelect has cleared mFirstTime and spoken the entry; if the turn is over, mStage has
  // changed. In both cases the late prompt is dropped.
  if (mStage == Stage::SelectTrick && mFirstTime) tips();
}

// Ends the turn however it came to its end. The stage goes back to None, so gestures no longer
// reach the menus, and the sound returns from the target's heartbeat to the player's own.
void BattlePanel::OnSelectTrickFinished() {
  mStage = Stage::None;
  setActive(m_arrowsObj, false);
  HideBoth();
  setActive(m_info, true);
  // The gain feedback of the cast that ended the turn is not cut off.
  if (!Mgr().HasGain) {
    if (TTSController* tts = Speech()) tts->StopSynthesis();
  }
  stopEnemyHeartBeatAndPant();
  startRoleHeartBeatAndPant();
}

// Builds the trick menu and settles its size, which trickTips and doubleTapTrick use to tell what
// an index means. Tricks come first, then the health look-up, then surrender. With 4 tricks and
// both extras, indices 0 to 3 are tricks, 4 is the look-up, 5 is surrender, and the count is 6.
void BattlePanel::fillTricks() {
  mBuddyTowerBattleList.clear();
  if (isBuddyTower()) {
    // This battle type has a fixed menu of two entries and an index of its own, so mTrickIdx is
    // left alone. The spoken texts are kept in a list because trickTips reads them from there.
    mTrickMenuCount = 2;
    if (mBuddyTowerBattleIndex < 0 || mBuddyTowerBattleIndex > 1) mBuddyTowerBattleIndex = 0;
    mBuddyTowerBattleList.push_back(Utils::GetTTSText(TTS_JIHUO));
    mBuddyTowerBattleList.push_back(Utils::GetTTSText(TTS_LOOKUP_HP));
    if (!mTouchMenu) return;
    mTouchMenu->Init(2, mBuddyTowerBattleIndex, TRICK_MENU_LEVEL);
    mTouchMenu->SetLabel(0, Utils::GetString(TTS_JIHUO));
    mTouchMenu->SetLabel(1, Utils::GetString(TTS_LOOKUP_HP));
    return;
  }
  const msg::FighterInfo* own = Mgr().GetOwnFighterInfo();
  const int n = trickCount();
  const bool extras = hasExtraEntries();
  const bool surrender = extras && canSurrender();
  mTrickMenuCount = n + (extras ? 1 : 0) + (surrender ? 1 : 0);
  // An index that still fits is kept, so a new turn opens on the trick chosen last. It returns to
  // 0 only when the menu has become too short for it.
  if (mTrickIdx < 0 || mTrickIdx >= mTrickMenuCount) mTrickIdx = 0;
  if (!mTouchMenu) return;
  mTouchMenu->Init(mTrickMenuCount, mTrickIdx, TRICK_MENU_LEVEL);
  for (int i = 0; i < n; ++i) {
    const cfg::TrickCfg* trick = cfg::TrickCfg::Get(own->listTrickCfgId[i]);
    // The entry keeps its place without a label. Leaving it out would shift the later entries, and
    // an index would no longer match the fighter's trick list.
    if (trick == nullptr) {
      engine::Log::Error("[BattlePanel.fillTricks] no trick row " +
                         std::to_string(own->listTrickCfgId[i]));
      continue;
    }
    mTouchMenu->SetLabel(i, trick->name);
  }
  if (extras) mTouchMenu->SetLabel(n, Utils::GetString(TTS_LOOKUP_HP));
  if (surrender) mTouchMenu->SetLabel(n + 1, Utils::GetString(TTS_SURRENDER));
}

void BattlePanel::startGuide() {
  // Hiding the menu and raising mGuiding go together: the handlers that choose or confirm return
  // early until finishGuide lowers the flag. tips() arranges that call for when the guidance has
  // been spoken.
  setActive(m_menus, false);
  mGuiding = true;
}

void BattlePanel::finishGuide() {
  // The grid comes back only where the stage has one to show. A trick that hits all targets shows
  // arrows instead, so mIfSelectTarget is asked as well.
  if (mStage == Stage::SelectTrick || (mStage == Stage::SelectTarget && mIfSelectTarget)) {
    ShowGrid();
  }
  mGuiding = false;
}

// Puts together what is spoken for the trick menu: on first entry the prompt and any guidance,
// then the selected entry. Guidance hides the menu through startGuide, so in those rounds the
// first reading must go through tips(), which also arranges the end of the guidance.
std::string BattlePanel::trickTips() {
  BattleMgr& mgr = Mgr();
  if (isBuddyTower()) {
    if (mBuddyTowerBattleIndex < 0 ||
        mBuddyTowerBattleIndex >= static_cast<int>(mBuddyTowerBattleList.size()))
      return {};
    return mBuddyTowerBattleList[mBuddyTowerBattleIndex];
  }
  std::string text;
  if (mFirstTime) {
    // In the first round of a gain battle the introduction comes before the prompt to choose, so
    // the prompt is skipped here and added after the introduction below.
    if (!gainRound(1)) {
      text += Utils::GetTTSText(TTS_SELECT_TRICK);
      if (mgr.IsGoWild) text += Utils::GetTTSText(TTS_GO_WILD_TIPS);
    }
    if (guideRound(1)) {
      if (!mTrick1Guided) {
        startGuide();
        text += Utils::GetTTSText(TTS_GUIDE_SELECT_TRICK_1);
      }
    } else if (guideRound(2)) {
      if (!mTrick2Guided) {
        startGuide();
        text += Utils::GetTTSText(TTS_GUIDE_SELECT_TRICK_2);
      }
    } else if (gainRound(1)) {
      if (!mGainBeginGuided) {
        startGuide();
        text += Utils::GetTTSText(TTS_GUIDE_GAIN_BEGIN);
      }
      text += Utils::GetTTSText(TTS_SELECT_TRICK);
    }
  }
  const int n = trickCount();
  const bool extras = hasExtraEntries();
  // Reads the index by the layout fillTricks built. Since the look-up sits at n, surrender can
  // only be at n + 1, and the menu count tells whether that entry exists.
  if (extras && mTrickIdx == n) {
    text += Utils::GetTTSText(TTS_LOOKUP_HP);
  } else if (extras && mTrickIdx == n + 1 && mTrickMenuCount > n + 1) {
    text += Utils::GetTTSText(TTS_SURRENDER);
  } else if (mTrickIdx >= 0 && mTrickIdx < n) {
    const int id = mgr.GetOwnFighterInfo()->listTrickCfgId[mTrickIdx];
    if (const cfg::TrickCfg* trick = cfg::TrickCfg::Get(id)) {
      text += Utils::GetTTSText(trick->name, trick->pinyin);
      // Only tricks with a limit above 0 have their remaining uses spoken. At none left the
      // wording changes instead of reading out a zero.
      if (trick->canUseTimes > 0) {
        const int left = mgr.GetLeftTrickTimes(id);
        text += ",";
        text += left > 0 ? Utils::GetTTSText(TTS_LEFT_TRICK_TIMES, {Number(left)})
                         : Utils::GetTTSText(TTS_NO_LEFT_TRICK_TIMES);
      }
    }
  }
  return text;
}

std::string BattlePanel::targetTips() {
  BattleMgr& mgr = Mgr();
  // A trick that hits everyone has no target to name, so one fixed sentence is enough and the
  // seats are not looked at.
  if (!mIfSelectTarget)
    return Utils::GetTTSText(guideRound(1) ? TTS_GUIDE_ALL_TARGETS : TTS_ALL_TARGETS);
  std::string text;
  if (mFirstTime) {
    text += Utils::GetTTSText(TTS_SELECT_TARGET);
    if (guideRound(2)) {
      if (!mTargetGuided) startGuide();
      text += Utils::GetTTSText(TTS_GUIDE_SELECT_TARGET);
    }
  }
  const std::vector<int> seats = mgr.GetEnemyAvailableSeats();
  const int seat = selectedEnemySeat();
  const msg::FighterInfo* f = seat > 0 ? mgr.GetEnemyFighterInfo(seat) : nullptr;
  // With no enemy to choose, only the opening prompt is spoken, or nothing when this is not the
  // first reading.
  if (f == nullptr) return text;
  // The position is spoken only when there is a choice. Against a single enemy the name and health
  // are enough.
  if (seats.size() > 1) text += Number(seat) + Utils::GetTTSText(TTS_BATTLE_POS);
  if (f->menpai > 0) text += hub::Role().GetMenPai(f->menpai, true);
  text += spokenName(*f) + ",";
  text += hpUnknown(*f) ? Utils::GetTTSText(TTS_UNKNOWN_HP)
                        : Utils::GetTTSText(TTS_FIGHTER_HP, {Number(f->hp)});
  return text;
}

// Health is read at the moment of speaking, while the labels of the list keep the values from when
// it was filled. After a blow the spoken number can therefore be newer than the written one.
std::string BattlePanel::lookUpTips() {
  auto it = mDicLookUpHpIdx2FighterId.find(mLookUpHpIdx);
  if (it == mDicLookUpHpIdx2FighterId.end()) return {};
  const msg::FighterInfo* f = Mgr().GetFighterInfo(it->second);
  if (f == nullptr) return {};
  const bool own = Mgr().GetSelfFighterIds().count(f->fighterId) > 0;
  const std::string hp = hpUnknown(*f) ? Utils::GetTTSText(TTS_UNKNOWN) : Number(f->hp);
  return Utils::GetTTSText(
      own ? TTS_LOOKUP_SELF_HP_TIPS : TTS_LOOKUP_ENEMY_HP_TIPS,
      {Number(f->seat), getRoleTypeTxt(true, f->roleType) + "," + spokenName(*f), hp});
}

void BattlePanel::tips() {
  switch (mStage) {
    case Stage::SelectTrick: {
      // Taken before the text is built and used after it is spoken: the callback runs later, when
      // the round may have moved on, so the round is captured in r1 and r2 instead of being asked
      // again.
      const bool guided = mFirstTime && (guideRound(1) || guideRound(2) || gainRound(1));
      const bool r1 = guideRound(1), r2 = guideRound(2);
      TTSInfoPtr info = speak(trickTips());
      if (guided) {
        // The guided flag is set only when the speech is done, and finishGuide brings back the
        // menu at the same moment. From then on trickTips leaves this guidance out.
        WhenSpoken(info, [this, r1, r2] {
          finishGuide();
          if (r1)
            mTrick1Guided = true;
          else if (r2)
            mTrick2Guided = true;
          else
            mGainBeginGuided = true;
        });
      }
      break;
    }
    case Stage::SelectTarget: {
      const bool guided = mFirstTime && guideRound(2);
      TTSInfoPtr info = speak(targetTips());
      if (guided) {
        WhenSpoken(info, [this] {
          finishGuide();
          mTargetGuided = true;
        });
      }
      break;
    }
    case Stage::LookUpHp:
      speak(lookUpTips());
      break;
    case Stage::Surrenderring:
      speak(Utils::GetTTSText(TTS_SURRENDER_TIPS));
      break;
    case Stage::Guard:
    case Stage::GuardReurn: {
      std::string text;
      // The introduction to the spectator menu is spoken once per opening. OnLongTap raises the
      // flag, and further steps through the menu read the entry alone.
      if (mFirstGuardPanel) {
        mFirstGuardPanel = false;
        text += Utils::GetTTSText(TTS_GUARD_PANEL);
      }
      if (mMenuTypeIndex >= 0 && mMenuTypeIndex < static_cast<int>(mMenuTypeListTts.size()))
        text += mMenuTypeListTts[mMenuTypeIndex];
      speak(text);
      break;
    }
    default:
      break;
  }
}

// --- Target choice and the look-up list ----------------------------------------------------------

void BattlePanel::targetChoice() {
  // Starts from the first enemy, then moves to the seat attacked last if it can still be attacked.
  // With seats {1, 3, 4} and last seat 3 the index becomes 1. The stage must already be
  // SelectTarget, or targetHeartBeat returns without a sound.
  mTargetSeatIdx = 0;
  mIfSelectTarget = true;
  const std::vector<int> seats = Mgr().GetEnemyAvailableSeats();
  if (mLastTargetSeat >= 1) {
    auto it = std::find(seats.begin(), seats.end(), mLastTargetSeat);
    if (it != seats.end()) mTargetSeatIdx = static_cast<int>(it - seats.begin());
  }
  setActive(m_arrowsObj, false);
  ShowGrid();
  targetHeartBeat();
}

void BattlePanel::fillTarget() {
  BattleMgr& mgr = Mgr();
  const std::vector<int> seats = mgr.GetEnemyAvailableSeats();
  // With a target to choose, the grid has one entry per available seat, in the same order as
  // selectedEnemySeat reads them. Without one, arrows mark everybody who will be hit.
  if (mIfSelectTarget) {
    if (!mTouchMenu) return;
    if (mTargetSeatIdx < 0 || mTargetSeatIdx >= static_cast<int>(seats.size())) mTargetSeatIdx = 0;
    mTouchMenu->Init(static_cast<int>(seats.size()), mTargetSeatIdx, TARGET_MENU_LEVEL);
    for (size_t i = 0; i < seats.size(); ++i) {
      const msg::FighterInfo* f = mgr.GetEnemyFighterInfo(seats[i]);
      mTouchMenu->SetLabel(static_cast<int>(i), f ? f->name : std::string());
    }
    return;
  }
  setActive(m_arrowsObj, true);
  // Arrow i stands for seat i + 1. Seats {1, 3} light the arrows at 0 and 2 and put out the
  // others.
  for (int i = 0; i < 4; ++i)
    setActive(m_arrow[i], std::find(seats.begin(), seats.end(), i + 1) != seats.end());
}

void BattlePanel::targetHeartBeat() {
  if (mStage != Stage::SelectTarget || !mIfSelectTarget) return;
  // The old sounds stop before the new target's begin, because the panting of one fighter would
  // otherwise be kept for the next.
  stopEnemyHeartBeatAndPant();
  const int seat = selectedEnemySeat();
  if (const msg::FighterInfo* f = seat > 0 ? Mgr().GetEnemyFighterInfo(seat) : nullptr)
    startEnemyHeartBeatAndPant(f->fighterId);
}

// Adjusts the running cue to the target's present health without stopping it. targetHeartBeat is
// for a change of target and starts the sounds afresh.
void BattlePanel::updateTargetHeartBeat() {
  if (mStage != Stage::SelectTarget || !mIfSelectTarget) return;
  const int seat = selectedEnemySeat();
  if (const msg::FighterInfo* f = seat > 0 ? Mgr().GetEnemyFighterInfo(seat) : nullptr)
    updateEnemyHpHeatBeatAndPant(f->fighterId);
}

void BattlePanel::fillLookUpHps() {
  BattleMgr& mgr = Mgr();
  mLookUpHpIdx = 0;
  mDicLookUpHpIdx2FighterId.clear();
  std::vector<const msg::FighterInfo*> bars;
  // Own fighters come first, then the enemies, each in the order of their seats. With two own
  // fighters and two enemies, indices 0 and 1 are own and 2 and 3 are enemies.
  for (int seat : mgr.GetSelfAvailableSeats())
    if (const msg::FighterInfo* f = mgr.GetSelfFighterInfo(seat)) bars.push_back(f);
  for (int seat : mgr.GetEnemyAvailableSeats())
    if (const msg::FighterInfo* f = mgr.GetEnemyFighterInfo(seat)) bars.push_back(f);
  // Filled before the test for the list, so that lookUpTips can speak the first entry even when
  // there is no list to draw on.
  for (size_t i = 0; i < bars.size(); ++i)
    mDicLookUpHpIdx2FighterId[static_cast<int>(i)] = bars[i]->fighterId;
  if (!mTouchList) return;
  mTouchList->Init(static_cast<int>(bars.size()), 0, true, true);
  for (size_t i = 0; i < bars.size(); ++i) {
    const msg::FighterInfo& f = *bars[i];
    mTouchList->SetLabel(static_cast<int>(i), getRoleTypeTxt(false, f.roleType) + "," + f.name +
                                                  "︵" + std::to_string(f.hp) + "︶");
  }
}

void BattlePanel::openLookUp() {
  ShowBar();
  mStage = Stage::LookUpHp;
  fillLookUpHps();
  tips();
}

// --- Selection
// ---------------------------------------------------------------------------------------

void BattlePanel::OnTouchSelect(int index) {
  // While guidance is being spoken a selection changes nothing, so the stored indices stay as the
  // guide found them.
  if (mGuiding) return;
  switch (mStage) {
    case Stage::SelectTrick:
      if (isBuddyTower())
        mBuddyTowerBattleIndex = index;
      else
        mTrickIdx = index;
      break;
    case Stage::SelectTarget:
      mTargetSeatIdx = index;
      targetHeartBeat();
      break;
    case Stage::LookUpHp:
      mLookUpHpIdx = index;
      break;
    case Stage::Guard:
      mMenuTypeIndex = index;
      // The return entry has a stage of its own, so OnDoubleTap can tell from mStage alone whether
      // to leave. Both cases move the stage as the selection enters or leaves mReturnIndex.
      if (index == mReturnIndex) mStage = Stage::GuardReurn;
      break;
    case Stage::GuardReurn:
      mMenuTypeIndex = index;
      if (index != mReturnIndex) mStage = Stage::Guard;
      break;
    default:
      break;
  }
  // Once the player moves, the opening prompt is no longer wanted: tips() then speaks only the
  // entry, and a waiting firstTips drops out.
  mFirstTime = false;
  tips();
}

// --- Double tap
// --------------------------------------------------------------------------------------

void BattlePanel::OnDoubleTap(const engine::Gesture& g) {
  if (mIsFighter) Mgr().ResetBattleAFK();
  if (mGuiding) return;
  if (g.touchCount >= 2) {
    sayNotHere(TTS_NO_SHORTCUTS);
    return;
  }
  switch (mStage) {
    case Stage::SelectTrick:
      doubleTapTrick();
      break;
    case Stage::SelectTarget:
      doubleTapTarget();
      break;
    // Surrender takes two double taps: the first, on the menu entry, leads to this stage and its
    // question, and this one confirms it. The stage moves on before the request is sent, so a
    // further double tap does not send it twice.
    case Stage::Surrenderring:
      setActive(m_menus, false);
      mStage = Stage::Surrender;
      Mgr().Surrender();
      break;
    case Stage::GuardReurn:
      guardReturn();
      break;
    case Stage::None:
      // No menu to confirm yet: the fighter hears how the battle is fought meanwhile.
      if (mIsFighter) speak(whereTips());
      break;
    default:
      break;
  }
}

std::string BattlePanel::whereTips() {
  // Cleared before the text is built, so that trickTips and targetTips leave out the prompt and
  // start no guidance. Guidance started from here would have no callback to finish it, since only
  // tips() sets one.
  mFirstTime = false;
  switch (mStage) {
    case Stage::SelectTrick:
      return trickTips();
    case Stage::SelectTarget:
      return targetTips();
    case Stage::LookUpHp:
      return lookUpTips();
    case Stage::Surrenderring:
      return Utils::GetTTSText(TTS_SURRENDER_TIPS);
    case Stage::Guard:
    case Stage::GuardReurn:
      return mMenuTypeIndex >= 0 && mMenuTypeIndex < static_cast<int>(mMenuTypeListTts.size())
                 ? mMenuTypeListTts[mMenuTypeIndex]
                 : std::string();
    default:
      if (!mIsFighter) return {};
      return Utils::GetTTSText(Mgr().Auto ? TTS_AUTO_ON : TTS_AUTO_OFF);
  }
}

void BattlePanel::sayNotHere(int textId) {
  sayNotHere(Utils::GetTTSText(textId));
}

// Answers a gesture that has no use here, then repeats where the player stands. The comma is put
// in only when both parts have words, so no pause is spoken on its own.
void BattlePanel::sayNotHere(std::string text) {
  const std::string where = whereTips();
  if (!text.empty() && !where.empty()) text += "，";
  speak(text + where);
}

// Confirms the selected entry, which opens the look-up, asks about surrender, or takes a trick on
// to its targets. The extra entries are settled first, because their indices lie beyond the
// fighter's trick list.
void BattlePanel::doubleTapTrick() {
  BattleMgr& mgr = Mgr();
  if (isBuddyTower()) {
    if (mBuddyTowerBattleIndex == 0) {
      mStage = Stage::SelectTarget;
      targetChoice();
      fillTarget();
      mFirstTime = true;
      tips();
    } else if (mBuddyTowerBattleIndex == 1) {
      openLookUp();
    }
    return;
  }
  const int n = trickCount();
  const bool extras = hasExtraEntries();
  if (extras && mTrickIdx == n) {
    openLookUp();
    return;
  }
  if (extras && mTrickIdx == n + 1 && mTrickMenuCount > n + 1) {
    setActive(m_menus, false);
    mStage = Stage::Surrenderring;
    tips();
    return;
  }
  if (mTrickIdx < 0 || mTrickIdx >= n) return;
  const int trickId = mgr.GetOwnFighterInfo()->listTrickCfgId[mTrickIdx];
  // The first two rounds of a guide battle accept one given trick each. Any other choice is
  // answered with a hint and the menu stays as it was.
  if (guideRound(1) && trickId != cfg::Consts::TRICK_CFG_ID_GUIDE_1) {
    speak(Utils::GetTTSText(TTS_GUIDE_TRICK_TIPS_1));
    return;
  }
  if (guideRound(2) && trickId != cfg::Consts::TRICK_CFG_ID_GUIDE_2) {
    speak(Utils::GetTTSText(TTS_GUIDE_TRICK_TIPS_2));
    return;
  }
  ProjectUtils::PlayAudioDoubleTap();
  const cfg::TrickCfg* trick = cfg::TrickCfg::Get(trickId);
  if (trick == nullptr)
    engine::Log::Error("[BattlePanel.doubleTapTrick] no trick row " + std::to_string(trickId) +
                       ": a target is chosen");
  // A trick without a table row is treated as one that needs a target, so the player is still
  // asked rather than the trick being taken to hit everyone.
  const bool selectTarget = trick == nullptr || trick->ifSelectTarget;
  // In this mode there is no target step: the first available enemy is taken, and 0 is passed when
  // there is none or the trick needs no target.
  if (mgr.IsGoWild) {
    int seat = 0;
    if (selectTarget) {
      const std::vector<int> seats = mgr.GetEnemyAvailableSeats();
      seat = seats.empty() ? 0 : seats.front();
    }
    castWithGainOrNot(trickId, seat, Stage::Gain);
    return;
  }
  // Set before targetChoice, whose heartbeat starts only in this stage.
  mStage = Stage::SelectTarget;
  if (selectTarget) {
    targetChoice();
  } else {
    mIfSelectTarget = false;
    HideBoth();
    setActive(m_arrowsObj, true);
  }
  fillTarget();
  // A new menu level means a new opening prompt, so the flag is raised again just before tips()
  // reads it.
  mFirstTime = true;
  tips();
}

void BattlePanel::doubleTapTarget() {
  BattleMgr& mgr = Mgr();
  ProjectUtils::PlayAudioDoubleTap();
  const msg::FighterInfo* own = mgr.GetOwnFighterInfo();
  // In the tower battle the menu does not change mTrickIdx, so it is still the 0 that onShow gave
  // it and the cast uses the fighter's first trick.
  if (own == nullptr || mTrickIdx < 0 || mTrickIdx >= static_cast<int>(own->listTrickCfgId.size()))
    return;
  const int trickId = own->listTrickCfgId[mTrickIdx];
  int seat = 0;
  if (mIfSelectTarget) {
    seat = selectedEnemySeat();
    // Remembered for targetChoice, which offers this seat first on the next turn. A seat of 0
    // means no target and does not replace the remembered one.
    if (seat != 0) mLastTargetSeat = seat;
  }
  if (guideRound(1)) {
    startGuide();
    TTSInfoPtr info = speak(Utils::GetTTSText(TTS_GUIDE_PLAY));
    // Trick and seat are captured by value, because the cast happens only when the guidance has
    // been spoken and must be the one confirmed now. finishGuide comes first, so that input is
    // free again when the cast goes out.
    WhenSpoken(info, [this, trickId, seat] {
      finishGuide();
      Mgr().CastTrick(trickId, seat, false, 0, 0);
    });
    return;
  }
  if (gainRound(1)) {
    // The shout takes time, so trick and target are kept in members until castWaiting uses them at
    // the end of the routine.
    mCurTrickCfgId = trickId;
    mCurTargetSeat = seat;
    mStage = Stage::GuideGain;
    setActive(m_menus, false);
    StartRoutine("guideGain", guideGain());
    return;
  }
  castWithGainOrNot(trickId, seat, Stage::Gain);
}

// Casts at once when no shout is offered. Otherwise it stores the cast, changes the stage and
// starts the routine by the name "gain", which OnSwipe needs to stop it.
void BattlePanel::castWithGainOrNot(int trickCfgId, int targetSeat, Stage gainStage) {
  if (!gainOffered()) {
    Mgr().CastTrick(trickCfgId, targetSeat, false, 0, 0);
    return;
  }
  mCurTrickCfgId = trickCfgId;
  mCurTargetSeat = targetSeat;
  mStage = gainStage;
  setActive(m_menus, false);
  StartRoutine("gain", gain());
}

void BattlePanel::guardReturn() {
  // Turned off before the close begins: a long tap can no longer open the spectator menu, nor a
  // swipe down dismiss it, while the panels are going away.
  canLongTap = false;
  hub::Tournament().QuitGuard();
  Mgr().InBattle = false;
  ProjectUtils::CloseAllPanel(this, true, false);
  // The close completes when its notice has been spoken; the result panel is shown after it,
  // or the close would hide it again.
  Utils::StartConroutine([]() -> engine::Routine {
    // The lambda captures nothing, so the waiting routine does not reach into this panel, which is
    // itself being closed. The wait ends after kPanelWaitSeconds even if the close has not
    // reported its end.
    co_await engine::UntilOr([] { return !ProjectUtils::IsClosingAllPanel(); },
                             ViewManager::kPanelWaitSeconds);
    ViewManager::GetInstance().ShowView<BattleResultPanel>();
  }());
}

// --- Swipes and long tap
// -----------------------------------------------------------------------------

void BattlePanel::OnSwipe(const engine::Gesture& g) {
  if (mIsFighter) Mgr().ResetBattleAFK();
  const bool sideways =
      g.swipe == engine::SwipeDirection::Left || g.swipe == engine::SwipeDirection::Right;
  if (sideways) {
    // The menus step by their own swipes; with none shown the fighter hears the fighting mode.
    if (mStage == Stage::None && mIsFighter && !mGuiding) speak(whereTips());
    return;
  }
  // Up goes back one level, to the trick menu. From target choice the target's sounds and the
  // arrows are cleared first; from the look-up and the surrender question there is nothing to
  // clear.
  if (g.swipe == engine::SwipeDirection::Up) {
    // In the first guide round the way back is closed, so the guided steps follow in order.
    if (guideRound(1)) return;
    if (mStage == Stage::SelectTarget) {
      stopEnemyHeartBeatAndPant();
      setActive(m_arrowsObj, false);
    } else if (mStage != Stage::LookUpHp && mStage != Stage::Surrenderring) {
      // The trick menu is the battle's top: there is no level to go back to.
      if (mIsFighter && !mGuiding && (mStage == Stage::SelectTrick || mStage == Stage::None))
        sayNotHere(TTS_NO_LEAVING);
      return;
    }
    mStage = Stage::SelectTrick;
    ShowGrid();
    mFirstTime = true;
    fillTricks();
    tips();
    return;
  }
  if (g.swipe != engine::SwipeDirection::Down) return;
  if (mStage == Stage::SelectTrick || mStage == Stage::SelectTarget || mStage == Stage::LookUpHp ||
      mStage == Stage::Surrenderring || (mStage == Stage::None && mIsFighter)) {
    // A battle's panels do not close: the swipe down says so, and where the player stands.
    if (mGuiding) return;
    sayNotHere(TTS_NO_LEAVING);
    return;
  }
  // Swiping down during the shout gives up the strengthening but not the trick. The routine is
  // stopped before the plain cast, since it would otherwise reach castWaiting and cast a second
  // time.
  if (mStage == Stage::Gain && !gainRound(1)) {
    StopRoutine("gain");
    releaseGainSounds();
    Mgr().CastTrick(mCurTrickCfgId, mCurTargetSeat, false, 0, 0);
    mStage = Stage::None;
  } else if ((mStage == Stage::Guard || mStage == Stage::GuardReurn) && canLongTap) {
    ProjectUtils::PlayAudioUIClose();
    Mgr().InGuardPanel = false;
    setActive(m_menus, false);
    setActive(m_info, true);
    mStage = Stage::None;
  }
}

void BattlePanel::AnswerUnusedKey(const engine::Gesture& g, const std::string& text) {
  // A long tap has its own answers here.
  if (mGuiding || g.kind == engine::GestureKind::LongTap) return;
  sayNotHere(text);
}

void BattlePanel::answerWithoutMenu() {
  if (mStage == Stage::None && mIsFighter && !mGuiding) speak(whereTips());
}

void BattlePanel::OnTouchDown(const engine::Gesture& g) {
  if (g.fingerIndex != 0 || g.touchCount > 1 || mWalkAnswered) return;
  const float dx = g.x - mTouchFromX;
  const float dy = g.y - mTouchFromY;
  // Squares are compared, which spares the root. A move of 12 by 16 gives exactly 400 and is
  // answered; 12 by 15 gives 369 and is not yet a drag.
  if (dx * dx + dy * dy < 400) return;  // shorter than 20 pixels: not a walk
  // Set before the next test, so a drag that began during guidance stays unanswered until a new
  // touch starts, even if the guidance ends meanwhile.
  mWalkAnswered = true;
  if (mGuiding || !mIsFighter) return;
  sayNotHere(TTS_NO_WALKING);
}

// Opens the spectator menu for a spectator, and switches automatic fighting for a fighter. The
// checks run from the narrowest case down, and the switch is reached only when none of them
// applies.
void BattlePanel::OnLongTap(const engine::Gesture& g) {
  BattleMgr& mgr = Mgr();
  if (g.touchCount >= 2) {
    // Held over several events, a fighter's touch is answered once.
    if (mGuiding || (mIsFighter && mAutoChanged)) return;
    // Set for fighters only, because only they join the TouchUp handler that clears it.
    mAutoChanged = mIsFighter;
    sayNotHere(TTS_IN_BATTLE);
    return;
  }
  if (!mIsFighter && canLongTap) {
    mFirstGuardPanel = true;
    mgr.InGuardPanel = true;
    mMenuTypeIndex = 0;
    mStage = Stage::Guard;
    setActive(m_menus, true);
    setActive(m_info, false);
    // The entries must be built before the menu is filled, and the texts must exist before tips()
    // reads the first one.
    initmenu();
    fillMenu();
    tips();
    return;
  }
  if (mgr.BattleType == msg::BattleType::HomeDefend) return;
  if (mAutoChanged) return;
  if (mStage == Stage::SelectTrick || mStage == Stage::SelectTarget || mStage == Stage::Gain ||
      mStage == Stage::GuideGain) {
    // Not while choosing: the touch is answered once, that it does not switch now.
    mAutoChanged = true;
    if (!mGuiding && mIsFighter && (mStage == Stage::SelectTrick || mStage == Stage::SelectTarget))
      sayNotHere(TTS_NO_AUTO_WHILE_CHOOSING);
    return;
  }
  // Set before the last refusals too, so a long hold in a round without switching is not tested
  // again until the finger is lifted.
  mAutoChanged = true;
  // Automatic fighting stays shut off through round 2 of a guide battle and can be switched from
  // round 3.
  if (mgr.IsGuideBattle() && mgr.Round < 3) return;
  if (gainRound(1)) return;
  // Neither marks nor sound are touched here; the OnAutoChanged handler sees to both.
  mgr.SetBattleAuto(!mgr.Auto);
}

// --- Spectator menu
// ----------------------------------------------------------------------------------

void BattlePanel::initmenu() {
  BattleMgr& mgr = Mgr();
  mMenuTypeListTxt.clear();
  mMenuTypeListTts.clear();
  hub::IRole& role = hub::Role();
  // Adds one entry to each list, so that an index means the same fighter in writing and in speech.
  // The spoken form uses spokenName, which neutralises sound markers; the written one takes the
  // name as it is.
  auto add = [&](int text, const msg::FighterInfo& f) {
    mMenuTypeListTxt.push_back(
        Utils::GetString(text, {f.name, role.GetMenPai(f.menpai, false), f.hp, f.zhenfaname}));
    mMenuTypeListTts.push_back(
        Utils::GetTTSText(text, {spokenName(f), role.GetMenPai(f.menpai, true), Number(f.hp),
                                 Utils::GetTTSText(f.zhenfaname, f.zhenfapinyin)}));
  };
  for (int seat : mgr.GetAvailableWhiteSeats())
    if (const msg::FighterInfo* f = mgr.GetWhiteFighterInfo(seat)) add(TTS_RED_ROLE, *f);
  for (int seat : mgr.GetAvailableBlackSeats())
    if (const msg::FighterInfo* f = mgr.GetBlackFighterInfo(seat)) add(TTS_BLUE_ROLE, *f);
  // Taken just before the return entry is added, so it is that entry's index. With 3 white and 2
  // black fighters the entries are 0 to 4 and the return is 5.
  mReturnIndex = static_cast<int>(mMenuTypeListTts.size());
  mMenuTypeListTxt.push_back(Utils::GetString(TTS_RETURN_GUARD));
  mMenuTypeListTts.push_back(Utils::GetTTSText(TTS_RETURN_GUARD));
}

void BattlePanel::fillMenu() {
  if (!mTouchMenu) return;
  mTouchMenu->Init(static_cast<int>(mMenuTypeListTxt.size()), mMenuTypeIndex, TARGET_MENU_LEVEL);
  for (size_t i = 0; i < mMenuTypeListTxt.size(); ++i)
    mTouchMenu->SetLabel(static_cast<int>(i), mMenuTypeListTxt[i]);
}

// --- Heartbeat cues
// ----------------------------------------------------------------------------------

float BattlePanel::HeartBeatScale(float h) {
  const float r = cfg::Consts::PANT_HP_RATIO;
  const float m = cfg::Consts::HEAT_BEAT_MAX_SPEED_RATIO;
  // A threshold of 1 or more would make the divisor below zero or negative, so the scale is then m
  // for any health.
  if (r >= 1) return m;
  return m + (1 - m) * ((std::max(h, r) - r) / (1 - r));
}

// Without an initial value the ratio is 0, which the cues treat as the lowest health. It avoids a
// division by zero.
float BattlePanel::hpRatio(const msg::FighterInfo& f) {
  return f.initHp > 0 ? static_cast<float>(f.hp) / static_cast<float>(f.initHp) : 0.0f;
}

std::string BattlePanel::ownPantPostfix(const msg::FighterInfo& f) const {
  // A worn mask decides the voice of the panting. If the mask has no table row the postfix is
  // empty; it does not fall back to the role's own.
  if (f.equipMaskId >= 1) {
    const cfg::MaskTypeCfg* mask = cfg::MaskTypeCfg::Get(f.equipMaskId);
    return mask != nullptr ? mask->postfix : std::string();
  }
  const cfg::RoleCfg* role = cfg::RoleCfg::Get(hub::Role().RoleCfgId());
  return role != nullptr ? role->postfix : std::string();
}

void BattlePanel::startRoleHeartBeatAndPant() {
  const msg::FighterInfo* own = Mgr().GetOwnFighterInfo();
  if (own == nullptr || own->dead || own->fled) return;
  AudioController* ac = AudioController::Instance();
  // A list that was only stopped is used again, and a new one is made when the old one has gone.
  // The interval is set before Play, so the first beat already fits the present health.
  if (liveList(mPlayListLeftHeartBeat) == nullptr && ac != nullptr)
    mPlayListLeftHeartBeat =
        ac->CreatePlayList(cfg::Consts::PLAY_LIST_CFG_ID_LEFT_HEART_BEAT, nullptr, {}, "");
  updateRoleHpHeatBeatAndPant();
  if (PlayList* list = liveList(mPlayListLeftHeartBeat)) list->Play();
}

// The list is stopped but kept for the next start, while the panting sound is given back and its
// pointer cleared. The update makes a new one only when that pointer is null.
void BattlePanel::stopRoleHeartBeatAndPant() {
  if (PlayList* list = liveList(mPlayListLeftHeartBeat)) list->Stop();
  if (mAudioLeftPant) {
    if (AudioController* ac = AudioController::Instance()) ac->Release(mAudioLeftPant);
    mAudioLeftPant.reset();
  }
}

void BattlePanel::updateRoleHpHeatBeatAndPant() {
  PlayList* list = liveList(mPlayListLeftHeartBeat);
  // No list means the own cues have not been started, so a health event alone cannot set off the
  // panting.
  if (list == nullptr) return;
  const msg::FighterInfo* own = Mgr().GetOwnFighterInfo();
  if (own == nullptr || own->dead || own->fled) return;
  const float h = hpRatio(*own);
  list->SetIntervalScale(HeartBeatScale(h));
  // Healing above the threshold leaves the own panting: it ends with the own cues.
  if (h < cfg::Consts::PANT_HP_RATIO && !mAudioLeftPant) {
    if (AudioController* ac = AudioController::Instance()) {
      mAudioLeftPant =
          ac->Create(cfg::Consts::AUDIO_CFG_ID_LEFT_PANT, nullptr, {}, ownPantPostfix(*own));
      if (mAudioLeftPant) mAudioLeftPant->Play();
    }
  }
}

// The counterpart of the own cues, on the right-hand sounds and for the fighter passed in. A dead
// or fled target starts nothing.
void BattlePanel::startEnemyHeartBeatAndPant(std::int64_t fighterId) {
  const msg::FighterInfo* f = Mgr().GetFighterInfo(fighterId);
  if (f == nullptr || f->dead || f->fled) return;
  AudioController* ac = AudioController::Instance();
  if (liveList(mPlayListRightHeartBeat) == nullptr && ac != nullptr)
    mPlayListRightHeartBeat =
        ac->CreatePlayList(cfg::Consts::PLAY_LIST_CFG_ID_RIGHT_HEART_BEAT, nullptr, {}, "");
  updateEnemyHpHeatBeatAndPant(fighterId);
  if (PlayList* list = liveList(mPlayListRightHeartBeat)) list->Play();
}

void BattlePanel::stopEnemyHeartBeatAndPant() {
  if (PlayList* list = liveList(mPlayListRightHeartBeat)) list->Stop();
  if (mAudioRightPant) {
    if (AudioController* ac = AudioController::Instance()) ac->Release(mAudioRightPant);
    mAudioRightPant.reset();
  }
}

void BattlePanel::updateEnemyHpHeatBeatAndPant(std::int64_t fighterId) {
  const msg::FighterInfo* f = Mgr().GetFighterInfo(fighterId);
  if (f == nullptr || f->dead || f->fled) return;
  const float h = hpRatio(*f);
  if (PlayList* list = liveList(mPlayListRightHeartBeat)) list->SetIntervalScale(HeartBeatScale(h));
  AudioController* ac = AudioController::Instance();
  // Unlike the own panting, the target's ends as soon as its health is back at or above the
  // threshold. A sound already playing is kept whoever it was made for, which is why
  // targetHeartBeat stops it before a new target.
  if (h < cfg::Consts::PANT_HP_RATIO) {
    if (!mAudioRightPant && ac != nullptr) {
      FighterController* fc = Mgr().GetFighterController(fighterId);
      const std::string postfix =
          fc ? fc->GetPostfix(FighterController::PostfixType::Pant) : std::string();
      mAudioRightPant = ac->Create(cfg::Consts::AUDIO_CFG_ID_RIGHT_PANT, nullptr, {}, postfix);
      if (mAudioRightPant) mAudioRightPant->Play();
    }
  } else if (mAudioRightPant) {
    if (ac) ac->Release(mAudioRightPant);
    mAudioRightPant.reset();
  }
}

PlayList* BattlePanel::liveList(engine::Handle<PlayList>& list) {
  // The handle may still lead to a list that has been recycled. Such a list counts as gone and the
  // handle is cleared, so callers neither stop nor play a list that is no longer theirs, and a
  // start makes a new one.
  PlayList* p = list.Get();
  if (p != nullptr && p->IsRecycled) p = nullptr;
  if (p == nullptr) list = nullptr;
  return p;
}

void BattlePanel::releaseCues() {
  stopRoleHeartBeatAndPant();
  stopEnemyHeartBeatAndPant();
  releaseGainSounds();
  AudioController* ac = AudioController::Instance();
  // The lists go back only here. Between turns they are merely stopped, so both handles are
  // released and cleared after the sounds above have ended.
  for (engine::Handle<PlayList>* list : {&mPlayListLeftHeartBeat, &mPlayListRightHeartBeat}) {
    if (PlayList* p = liveList(*list); p && ac) ac->ReleasePlayList(p);
    *list = nullptr;
  }
}

// --- Shout measurement
// --------------------------------------------------------------------------------

void BattlePanel::releaseGainSounds() {
  AudioController* ac = AudioController::Instance();
  for (AudioPtr* sound : {&mAudioGainEnd, &mAudioGainStart}) {
    if (*sound && ac) ac->Release(*sound);
    sound->reset();
  }
}

// Measures one shout: start sound, lead time, recording, result, end sound. The result goes
// through out, which must outlive the waits; gain and guideGain keep it in their own frames and
// await this routine to its end.
engine::Routine BattlePanel::shout(std::optional<GainParam>* out) {
  AudioController* ac = AudioController::Instance();
  if (mAudioGainStart && ac) ac->Release(mAudioGainStart);
  mAudioGainStart =
      ac ? ac->Create(cfg::Consts::AUDIO_CFG_ID_GAIN_START, nullptr, {}, "") : nullptr;
  if (mAudioGainStart) mAudioGainStart->Play();
  co_await engine::Seconds(GAIN_LEAD_SECONDS);

  const int seconds = cfg::Consts::BATTLE_GAIN_TIME_SHOUT;
  Recorder* recorder = ProjectUtils::GetRecorder();
  if (recorder)
    recorder->StartRecord(seconds, GAIN_FREQUENCY);
  else
    engine::Log::Error("[BattlePanel.gain] no recorder: the shout is not measured");
  // The wait covers the whole recording plus a tail, so StopRecord is called only after the time
  // asked for has passed.
  co_await engine::Seconds(seconds + GAIN_TAIL_SECONDS);
  // Clears the result of an earlier try, so that without a recorder the caller gets no value
  // instead of an old one.
  out->reset();
  if (recorder) *out = recorder->GetGainParam(recorder->StopRecord());

  // Asked for again after the waits, because the pointer taken at the start may no longer hold by
  // now.
  ac = AudioController::Instance();
  if (mAudioGainEnd && ac) ac->Release(mAudioGainEnd);
  mAudioGainEnd = ac ? ac->Create(cfg::Consts::AUDIO_CFG_ID_GAIN_END, nullptr, {}, "") : nullptr;
  if (mAudioGainEnd) {
    mAudioGainEnd->Play();
    // Holding the routine here lets the end sound play out before the caller casts or asks for
    // another try.
    co_await mAudioGainEnd->WaitPlayOnce();
  }
  releaseGainSounds();
}

void BattlePanel::castWaiting(const std::optional<GainParam>& measured) {
  // A shout without a measurement still counts as a strengthened cast, with both levels at 0. The
  // trick and the seat are the ones stored when the stage was entered.
  const float maxDb = measured ? measured->maxDb : 0.0f;
  const float avgDb = measured ? measured->avgDb : 0.0f;
  Mgr().CastTrick(mCurTrickCfgId, mCurTargetSeat, true, maxDb, avgDb);
  mStage = Stage::None;
}

engine::Routine BattlePanel::gain() {
  // Speech still running is cut off, so that it does not talk over the start sound and the shout.
  if (TTSController* tts = Speech()) tts->StopSynthesis();
  std::optional<GainParam> measured;
  co_await shout(&measured);
  castWaiting(measured);
}

engine::Routine BattlePanel::guideGain() {
  TTSInfoPtr tips = speak(Utils::GetTTSText(TTS_GUIDE_GAIN_TIPS));
  // Durations are in milliseconds and the wait in seconds: 2500 becomes 2.5. When nothing was
  // spoken the wait is 0 and the practice begins at once.
  co_await engine::Seconds(tips ? tips->duration * 0.001 : 0.0);
  std::optional<GainParam> measured = GainParam{};
  for (int i = 0; i < cfg::Consts::GAIN_GUIDE_MAX_TIMES; ++i) {
    co_await shout(&measured);
    // A try that is loud enough on average ends the practice. After the last allowed try the cast
    // goes ahead with whatever was measured, so a quiet player is not held here.
    if (measured && measured->avgDb >= cfg::Consts::MIN_DB_THRESHHOLD) break;
    TTSInfoPtr louder = speak(Utils::GetTTSText(TTS_LOUDER));
    co_await engine::Seconds(louder ? louder->duration * 0.001 : 0.0);
  }
  castWaiting(measured);
}

void BattlePanel::OnGain(int gainRank) {
  // In 64 bits: the server's rank may be any 32-bit value.
  const std::int64_t d = cfg::Consts::DEFAULT_GAIN_RANK;
  const std::int64_t rank = gainRank;
  const bool softer = rank < d;
  // The default rank itself counts as one step up, so zero steps are not announced. If the default
  // were 3, rank 3 would give 1 up, rank 5 would give 3 up, and rank 2 would give 1 down.
  const std::string steps = Number(softer ? d - rank : rank - d + 1);
  std::string text;
  if (gainRound(1)) {
    text = Utils::GetTTSText(softer ? TTS_GUIDE_GAIN_SUB : TTS_GUIDE_GAIN_ADD, {steps}) +
           Utils::GetTTSText(TTS_GUIDE_GAIN_CANCEL_AUTO);
  } else {
    text = Utils::GetTTSText(softer ? TTS_GAIN_SUB : TTS_GAIN_ADD, {steps});
  }
  speak(text);
}

}  // namespace battle
