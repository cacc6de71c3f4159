// BattleMgr: the life cycle of a battle and the handlers of the server's battle messages. Each
// message becomes actions appended to serial A of the playback tree, or is collected by the
// workflow (hit back, trick, balance) that is open, so that it is played in its place; the
// recorded messages are appended to the open record first.
#include <exception>
#include <string>
#include <type_traits>
#include <utility>

#include "app/TimeUtil.h"
#include "app/Utils.h"
#include "audio/AudioController.h"
#include "audio/AudioZone.h"
#include "audio/TTSController.h"
#include "config/BattleTables.h"
#include "config/Consts.h"
#include "engine/Figures.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "features/battle/ActionAIAction.h"
#include "features/battle/ActionChanges.h"
#include "features/battle/ActionController.h"
#include "features/battle/ActionEnd.h"
#include "features/battle/ActionIntro.h"
#include "features/battle/ActionSpeech.h"
#include "features/battle/ActionTrick.h"
#include "features/battle/BalanceWorkflow.h"
#include "features/battle/BattleField.h"
#include "features/battle/BattleMgr.h"
#include "features/battle/BattlePanel.h"
#include "features/battle/BattleRecord.h"
#include "features/battle/FighterRoster.h"
#include "features/battle/TrickWorkflow.h"
#include "hub/BattleEvent.h"
#include "hub/INavigation.h"
#include "hub/IRole.h"
#include "hub/IStartup.h"
#include "hub/IWorld.h"
#include "login/OnlineEvent.h"
#include "login/OnlineMgr.h"
#include "net/BloodyMsg.h"
#include "shell/ProjectUtils.h"
#include "shell/SpokenPanel.h"
#include "ui/ViewManager.h"

namespace battle {

namespace {

using Type = Oskaro::Action::Type;

// Joins `handler` to message class M's list; the returned call leaves it again. The messages
// of a battle that could not be shown are dropped until the next battle info.
template <class M, class F>
std::function<void()> Join(F handler) {
  const auto token = M::handler.Add([handler](M& m) {
    BattleMgr& mgr = BattleMgr::Instance();
    if constexpr (!std::is_same_v<M, msg::SBattleInfo>)
      if (mgr.BattleNotShown()) return;
    handler(mgr, m);
  });
  return [token] { M::handler.Remove(token); };
}

template <class E, class F>
std::function<void()> JoinEvent(E& event, F listener) {
  const auto token = event.Add(listener);
  return [&event, token] { event.Remove(token); };
}

// The action of a kind in the given parent, as its class (null when the kind makes another).
template <class T>
std::shared_ptr<T> Create(ActionController* controller, Type type, int parent) {
  if (controller == nullptr) {
    engine::Log::Error("[BattleMgr.CreateAction]no action controller");
    return nullptr;
  }
  return std::dynamic_pointer_cast<T>(controller->CreateAction(type, parent));
}

template <class M>
std::shared_ptr<M> As(const std::shared_ptr<Net::Message>& m) {
  return m && m->getType() == M::TYPE ? std::static_pointer_cast<M>(m) : nullptr;
}

// The standalone action of a one-message change kind, carrying the message.
template <class A, class M>
void CreateCarrying(ActionController* controller, Type type, int parent,
                    const std::shared_ptr<Net::Message>& m) {
  if (auto action = Create<A>(controller, type, parent)) action->Init(*As<M>(m));
}

}  // namespace

// --- Set-up and life cycle ---------------------------------------------------------------------

void BattleMgr::Init() {
  Shutdown();
  mActionController = ActionController::Instance();
  using namespace msg;
  mLeave = {
      Join<SBattleInfo>([](BattleMgr& b, SBattleInfo& m) { b.OnSBattleInfo(m); }),
      Join<SStartBattle>([](BattleMgr& b, SStartBattle&) { b.OnSStartBattle(); }),
      Join<SStartOpening>([](BattleMgr& b, SStartOpening&) { b.OnSStartOpening(); }),
      Join<SRound>([](BattleMgr& b, SRound& m) { b.OnSRound(m); }),
      Join<SStartSelectTrick>([](BattleMgr& b, SStartSelectTrick& m) { b.OnSStartSelectTrick(m); }),
      Join<SCastTrick>([](BattleMgr& b, SCastTrick& m) { b.OnSCastTrick(m); }),
      Join<SCastTrickStart>([](BattleMgr& b, SCastTrickStart& m) { b.OnSCastTrickStart(m); }),
      Join<SCastTrickEnd>([](BattleMgr& b, SCastTrickEnd& m) { b.OnSCastTrickEnd(m); }),
      Join<SHitBackStart>([](BattleMgr& b, SHitBackStart& m) { b.OnSHitBackStart(m); }),
      Join<SHitBackEnd>([](BattleMgr& b, SHitBackEnd& m) { b.OnSHitBackEnd(m); }),
      Join<SHpChanged>([](BattleMgr& b, SHpChanged& m) { b.Route(m); }),
      Join<SPhysicalAtkChanged>([](BattleMgr& b, SPhysicalAtkChanged& m) { b.Route(m); }),
      Join<SMagicAtkChanged>([](BattleMgr& b, SMagicAtkChanged& m) { b.Route(m); }),
      Join<SPhysicalDefChanged>([](BattleMgr& b, SPhysicalDefChanged& m) { b.Route(m); }),
      Join<SMagicDefChanged>([](BattleMgr& b, SMagicDefChanged& m) { b.Route(m); }),
      Join<SAddBuff>([](BattleMgr& b, SAddBuff& m) { b.Route(m); }),
      Join<SRemoveBuff>([](BattleMgr& b, SRemoveBuff& m) { b.Route(m); }),
      Join<SDie>([](BattleMgr& b, SDie& m) { b.Route(m); }),
      Join<SRoundBalanceStart>([](BattleMgr& b, SRoundBalanceStart& m) {
        b.Record(m);
        b.OnSRoundBalanceStart();
      }),
      Join<SRoundBalanceEnd>([](BattleMgr& b, SRoundBalanceEnd& m) {
        if (b.mBalanceWorkflow) b.Record(m);
        b.OnSRoundBalanceEnd();
      }),
      Join<SBattleResult>([](BattleMgr& b, SBattleResult& m) { b.OnSBattleResult(m); }),
      Join<SFighterLogin>(
          [](BattleMgr&, SFighterLogin& m) { BattleEvent::OnFighterLogin.Raise(m.fighterId); }),
      Join<SFighterLogoff>(
          [](BattleMgr&, SFighterLogoff& m) { BattleEvent::OnFighterLogoff.Raise(m.fighterId); }),
      Join<SAIAction>([](BattleMgr& b, SAIAction& m) { b.OnSAIAction(m); }),
      Join<SSummon>([](BattleMgr& b, SSummon& m) { b.OnSSummon(m); }),
      Join<SFlee>([](BattleMgr& b, SFlee& m) { b.OnSFlee(m); }),
      Join<SBattleAFK>([](BattleMgr& b, SBattleAFK&) {
        b.AFK = true;
        BattleEvent::OnAFKChanged.Raise();
      }),
      Join<SResetBattleAFK>([](BattleMgr& b, SResetBattleAFK&) {
        b.AFK = false;
        BattleEvent::OnAFKChanged.Raise();
      }),
      Join<SSetBattleAuto>([](BattleMgr& b, SSetBattleAuto& m) { b.OnSSetBattleAuto(m); }),
      // The reply that ends the wait of CSurrender; the outcome comes as SBattleResult.
      Join<SSurrender>([](BattleMgr&, SSurrender&) {}),
      Join<SGoWild>([](BattleMgr& b, SGoWild& m) { b.OnSGoWild(m); }),
      // Kept for the record only.
      Join<SPropChanged>([](BattleMgr& b, SPropChanged& m) { b.Record(m); }),
      Join<SMayHitBack>([](BattleMgr& b, SMayHitBack& m) { b.Record(m); }),
      Join<SHarmReflect>([](BattleMgr& b, SHarmReflect& m) { b.Record(m); }),
      Join<bloody::msg::SBloodyDropInfo>([](BattleMgr& b, bloody::msg::SBloodyDropInfo& m) {
        if (auto a = Create<ActionBloodyReward>(b.mActionController, Type::BloodyReward,
                                                b.mActionSerialId))
          a->Init(m);
      }),
      JoinEvent(OnlineEvent::OnCloseSession, [] { BattleMgr::Instance().OnCloseSession(); }),
      JoinEvent(OnlineEvent::OnConnectionLost, [] { BattleMgr::Instance().OnCloseSession(); }),
  };
}

void BattleMgr::Shutdown() {
  for (auto& leave : mLeave) leave();
  mLeave.clear();
}

void BattleMgr::dropBattle() {
  release();
  if (mSelectTrickTimerId > 0) TimeUtil::CancelCall(mSelectTrickTimerId);
  mSelectTrickTimerId = 0;
  mSelectingTrick = false;
  mTrickWorkflow.reset();
  mHitBackWorkflow.reset();
  mBalanceWorkflow.reset();
  mAfterResultWorkflowNum = 0;
  mBattleResult.reset();
  mCurrentRecord.reset();
  mListGoWildFighterId.clear();
}

void BattleMgr::Reset() {
  Shutdown();
  dropBattle();
  mSkipSkill = false;
  mGoWildRound = 0;
  mBattleNotShown = false;
  mActionController = nullptr;
  mActionRootSerialId = mActionSerialId = mActionSerialId2 = 0;
  SetBattleForTest(-1, 0, 0, 0);
  InBattle = IsBattleFinished = Auto = AFK = JustAfterBattle = false;
  GainOpened = AutoOpened = HasGain = IsGoWild = InGuardPanel = false;
}

void BattleMgr::OnSBattleInfo(const msg::SBattleInfo& msg) {
  // What an earlier battle left open (it ended without its result or a lost connection) must
  // not reach this battle: its record would collect this battle's messages.
  dropBattle();
  if (hub::INavigation& navigation = hub::Navigation(); navigation.IsNavigating())
    navigation.Stop();

  InBattle = true;
  IsBattleFinished = false;
  mBattleId = msg.battleId;
  BattleCfgId = msg.battleCfgId;
  BattleType = msg.battleType;
  Round = msg.round;
  Auto = msg.autoFight;
  AFK = msg.afk;
  GainOpened = msg.gainOpened;
  AutoOpened = msg.autoOpened;
  mSkipSkill = msg.skipSkill;
  if (IsGuideBattle()) AutoOpened = true;

  mBattleNotShown = false;

  for (const auto& [trick, left] : msg.mapLeftTrickTimes) mDicLeftTrickTimes[trick] = left;
  // The roster names monsters, NPCs and buddies from their tables and sorts the sides.
  Roster().Store(msg.setFighterInfo, hub::Role().RoleId());

  initActions();
  if (getBattleTypeIsRecord(BattleType)) {
    mCurrentRecord = std::make_unique<BattleRecord>();
    mCurrentRecord->Add(msg);
  }
  // A battle the tables do not hold cannot be built: the player is told and stays on the map.
  // The scene is entered last, so that a load that fails at once finds the battle laid out.
  const cfg::BattleCfg* row = cfg::BattleCfg::Get(BattleCfgId);
  if (row == nullptr) {
    CannotShow("no battle row");
    return;
  }
  // Entering the battle closes what the player had open: the player hears it, so that the keys
  // meant for that panel are not taken for lost.
  if (shell::SpokenPanel::AnyHoldsRoleControl())
    SpeakNormal(Utils::GetTTSText(ProjectUtils::TTS_CLOSE_PANEL));
  Utils::StartConroutine(ProjectUtils::EnterBattle(BattleCfgId));
}

void BattleMgr::EnterFailed(int battleCfgId) {
  // Only the battle being entered; a later battle info has replaced an earlier one.
  if (!InBattle || mBattleNotShown || battleCfgId != BattleCfgId) return;
  CannotShow("its scene could not be entered");
}

void BattleMgr::CannotShow(const std::string& why) {
  engine::Log::Error("[BattleMgr.CannotShow]battle " + std::to_string(mBattleId) +
                     " (battleCfgId=" + std::to_string(BattleCfgId) + ") cannot be shown: " + why);
  dropBattle();
  InBattle = false;
  mBattleNotShown = true;
  // What lets the server close the battle: the client has left it.
  BroadBattleFinished();
  mBattleId = -1;
  ViewManager& views = ViewManager::GetInstance();
  if (views.IsShow<BattlePanel>()) views.HideView<BattlePanel>();
  Utils::StartConroutine(BackToMap(SpeakNormal(Utils::GetTTSText(TTS_BATTLE_CANNOT_SHOW))));
}

engine::Routine BattleMgr::BackToMap(TTSInfoPtr said) {
  // The line is heard whole before a map's entry speaks over it.
  co_await UntilSpokenOrRefused(std::move(said));
  hub::IWorld& world = hub::World();
  const int map = hub::Role().MapCfgId();
  // The role's map is still there when the battle's scene was never loaded.
  if (map > 0 && (world.MapCfgId() != map || !world.IsReady()))
    co_await ProjectUtils::EnterMap(map);
}

void BattleMgr::Init(engine::SceneObject* fighterGo) {
  JustAfterBattle = false;
  // Without a field the fighters stay unplaced; the battle is still acknowledged and shown, so
  // that the server and the panel go on.
  Roster().Build(fighterGo);
  BattleField* field = GetBattleField();
  if (field != nullptr) {
    const cfg::BattleCfg* row = cfg::BattleCfg::Get(BattleCfgId);
    if (engine::SceneObject* zoneGo = field->AudioZoneBattle1.Get()) {
      if (AudioZone* zone = zoneGo->GetComponent<AudioZone>(); zone != nullptr && row != nullptr) {
        zone->musicId = row->musicAudioCfgId;
        zone->ambienceId = row->ambientAudioCfgId;
      }
    }
    // A battle joined after its opening plays its music at once; otherwise the opening
    // switches the first zone on.
    if (Round > 0)
      field->ChangeToBattle1();
    else
      field->disableAllAudioZones();
    if (engine::SceneObject* camera = field->CameraGo.Get()) {
      // The mist decides where a root keeps it (the game's, or the audio test scene's).
      hub::IStartup& startup = hub::Startup();
      const bool hasMist = startup.HasMainRoot() || !startup.IsGameProper();
      camera->SetActive(!hasMist || startup.MistAlpha() < 1);
    }
  }
  if (AudioController* audio = AudioController::Instance()) audio->InitScene();
  OnlineMgr::Ins().Send(msg::CEnterBattle{});
  ViewManager::GetInstance().ShowView(std::string(BattlePanel::kName), -1, {}, false, true);
}

void BattleMgr::OnCloseSession() {
  release();
  InBattle = false;
  if (mCurrentRecord) {
    // The mark of a battle cut off.
    msg::SFlee cut;
    cut.fighterId = 0;
    CloseRecord(&cut);
  }
}

void BattleMgr::Record(const Net::Message& m) {
  if (mCurrentRecord) mCurrentRecord->Add(m);
}

void BattleMgr::CloseRecord(const Net::Message* last) {
  if (!mCurrentRecord) return;
  std::unique_ptr<BattleRecord> record = std::move(mCurrentRecord);
  try {
    if (last != nullptr) record->Add(*last);
    BattleRecord::OnClosing.Raise(*record);
    record->creatBattleRecordFile(hub::Role().RoleId());
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("[BattleMgr.CloseRecord]") + e.what());
  }
}

// --- Standalone actions
// ---------------------------------------------------------------------------

void BattleMgr::OnSStartBattle() {
  Create<ActionStartBattle>(mActionController, Type::StartBattle, mActionSerialId);
}

void BattleMgr::OnSStartOpening() {
  Create<ActionStartOpening>(mActionController, Type::StartOpening, mActionSerialId);
}

void BattleMgr::OnSRound(const msg::SRound& m) {
  Record(m);
  IsGoWild = false;
  Round = m.round;
  BattleEvent::OnRoundChanged.Raise();
  Create<ActionRound>(mActionController, Type::Round, mActionSerialId);
}

void BattleMgr::OnSAIAction(const msg::SAIAction& m) {
  if (auto a = Create<ActionAIAction>(mActionController, Type::AIAction, mActionSerialId))
    a->Init(m.aiActionCfgId, m.fighterId);
}

void BattleMgr::OnSFlee(const msg::SFlee& m) {
  if (auto a = Create<ActionFlee>(mActionController, Type::Flee, mActionSerialId)) a->Init(m);
}

void BattleMgr::OnSSummon(const msg::SSummon& m) {
  Record(m);
  msg::FighterInfo info = m.fighterInfo;
  if (const cfg::MonsterCfg* row = cfg::MonsterCfg::Get(info.cfgId)) {
    info.name = row->name;
    info.pinyin = row->pinyin;
  }
  Roster().Register(info);
  if (auto a = Create<ActionSummon>(mActionController, Type::Summon, mActionSerialId))
    a->Init(m.summonerId, info);
}

void BattleMgr::OnSGoWild(const msg::SGoWild& m) {
  Record(m);
  mListGoWildFighterId.push_back(m.fighterId);
  mGoWildRound = m.goWildRound;
}

// --- Choosing turn
// --------------------------------------------------------------------------------

void BattleMgr::OnSStartSelectTrick(const msg::SStartSelectTrick& m) {
  // A turn the server opens again replaces the running one with its own time.
  if (mSelectTrickTimerId > 0) TimeUtil::CancelCall(mSelectTrickTimerId);
  mSelectTrickTimerId = 0;
  IsGoWild = m.isGoWild;
  BattleEvent::OnSelectTrickStart.Raise();
  const cfg::BattleCfg* row = cfg::BattleCfg::Get(BattleCfgId);
  const float seconds = static_cast<float>(row != nullptr ? row->selectTime : 0) * 0.001f;
  mSelectTrickTimerId = TimeUtil::DelayCall(
      seconds, [](const std::vector<std::any>&) { BattleMgr::Instance().selectTrickFinished(); });
  mSelectingTrick = true;
}

void BattleMgr::selectTrickFinished() {
  mSelectTrickTimerId = 0;  // it has fired
  selectTrickEnd();
}

void BattleMgr::selectTrickEnd() {
  if (!mSelectingTrick) return;
  mSelectingTrick = false;
  if (mSelectTrickTimerId > 0) TimeUtil::CancelCall(mSelectTrickTimerId);
  mSelectTrickTimerId = 0;
  BattleEvent::OnSelectTrickFinished.Raise();
}

void BattleMgr::OnSCastTrick(const msg::SCastTrick& m) {
  Record(m);
  HasGain = m.hasGain;
  if (GainOpened && BattleType != msg::BattleType::DataPK && m.hasGain)
    BattleEvent::OnGain.Raise(m.gainRank);
  selectTrickEnd();
}

void BattleMgr::OnSSetBattleAuto(const msg::SSetBattleAuto& m) {
  Auto = m.autoFight;
  if (Auto) selectTrickEnd();
  BattleEvent::OnAutoChanged.Raise();
}

// --- Tricks and hit backs
// -------------------------------------------------------------------------

void BattleMgr::OnSCastTrickStart(const msg::SCastTrickStart& m) {
  mListGoWildFighterId.clear();
  selectTrickEnd();
  auto workflow = std::make_shared<TrickWorkflow>();
  workflow->Init(mActionSerialId2);
  workflow->fighterId = m.fighterId;
  workflow->trickCfgId = m.trickCfgId;
  workflow->targetSide = m.targetSide;
  workflow->initTargetSeat = m.targetSeat;
  workflow->equipMaskId = m.equipMaskId;
  mTrickWorkflow = workflow;
  if (m.fighterId == hub::Role().RoleId()) {
    auto it = mDicLeftTrickTimes.find(m.trickCfgId);
    if (it == mDicLeftTrickTimes.end()) {
      engine::Log::Error("[BattleMgr.OnSCastTrickStart]wrong trick cfg Id " +
                         std::to_string(m.trickCfgId));
      return;
    }
    // The server's count may be any value; the lowest one is not stepped below.
    it->second = engine::StepDown(it->second);
  }
  Record(m);
}

void BattleMgr::playTrick(std::shared_ptr<TrickWorkflow> workflow, int finalTargetSeat) {
  workflow->finalTargetSeat = finalTargetSeat;
  workflow->AcquireTargetIds();
  const msg::FighterInfo* caster = GetFighterInfo(workflow->fighterId);
  const bool isEnemy = caster != nullptr && caster->side != GetSelfSide();
  if (auto a = Create<ActionTrick>(mActionController, Type::Trick, mActionSerialId))
    a->Init(std::move(workflow), isEnemy, mSkipSkill);
  ++mAfterResultWorkflowNum;
}

void BattleMgr::OnSCastTrickEnd(const msg::SCastTrickEnd& m) {
  if (!mTrickWorkflow) return;
  std::shared_ptr<TrickWorkflow> workflow = std::move(mTrickWorkflow);
  mTrickWorkflow.reset();
  playTrick(std::move(workflow), m.targetSeat);
  Record(m);
  // The fighters that went wild during the trick are announced after it.
  if (auto a = Create<ActionGoWild>(mActionController, Type::GoWild, mActionSerialId))
    a->Init(mListGoWildFighterId, mGoWildRound);
}

void BattleMgr::OnSHitBackStart(const msg::SHitBackStart& m) {
  auto workflow = std::make_shared<TrickWorkflow>();
  workflow->Init(mActionSerialId2);
  workflow->fighterId = m.fighterId;
  workflow->trickCfgId = m.trickCfgId;
  workflow->initTargetSeat = m.targetSeat;
  workflow->equipMaskId = m.equipMaskId;
  // The message names no side: a hit back strikes the side opposite its caster, so that the
  // fighter in its target seat is found there.
  if (const msg::FighterInfo* caster = GetFighterInfo(m.fighterId))
    workflow->targetSide =
        caster->side == msg::FighterInfo::White ? msg::FighterInfo::Black : msg::FighterInfo::White;
  mHitBackWorkflow = workflow;
  Record(m);
}

void BattleMgr::OnSHitBackEnd(const msg::SHitBackEnd& m) {
  if (!mHitBackWorkflow) return;
  std::shared_ptr<TrickWorkflow> workflow = std::move(mHitBackWorkflow);
  mHitBackWorkflow.reset();
  playTrick(std::move(workflow), m.targetSeat);
  Record(m);
}

// --- Changes
// ----------------------------------------------------------------------------------------

void BattleMgr::Route(const Net::Message& m) {
  Record(m);
  std::shared_ptr<Net::Message> copy = m.clone();
  if (mHitBackWorkflow) {
    mHitBackWorkflow->listMessage.push_back(std::move(copy));
  } else if (mTrickWorkflow) {
    mTrickWorkflow->listMessage.push_back(std::move(copy));
  } else if (mBalanceWorkflow) {
    mBalanceWorkflow->Add(std::move(copy));
  } else {
    standaloneAction(copy);
  }
}

void BattleMgr::standaloneAction(const std::shared_ptr<Net::Message>& m) {
  ActionController* c = mActionController;
  const int a = mActionSerialId;
  switch (m->getType()) {
    case msg::SHpChanged::TYPE:
      if (auto action = Create<ActionHpChanged>(c, Type::HpChanged, a))
        action->Add(As<msg::SHpChanged>(m));
      break;
    case msg::SDie::TYPE:
      if (auto action = Create<ActionDie>(c, Type::Die, a)) action->Add(As<msg::SDie>(m));
      break;
    case msg::SPhysicalAtkChanged::TYPE:
      CreateCarrying<ActionPhysicalAtkChanged, msg::SPhysicalAtkChanged>(
          c, Type::PhysicalAtkChanged, a, m);
      break;
    case msg::SMagicAtkChanged::TYPE:
      CreateCarrying<ActionMagicAtkChanged, msg::SMagicAtkChanged>(c, Type::MagicAtkChanged, a, m);
      break;
    case msg::SPhysicalDefChanged::TYPE:
      CreateCarrying<ActionPhysicalDefChanged, msg::SPhysicalDefChanged>(
          c, Type::PhysicalDefChanged, a, m);
      break;
    case msg::SMagicDefChanged::TYPE:
      CreateCarrying<ActionMagicDefChanged, msg::SMagicDefChanged>(c, Type::MagicDefChanged, a, m);
      break;
    case msg::SAddBuff::TYPE:
      CreateCarrying<ActionAddBuff, msg::SAddBuff>(c, Type::AddBuff, a, m);
      break;
    case msg::SRemoveBuff::TYPE:
      CreateCarrying<ActionRemoveBuff, msg::SRemoveBuff>(c, Type::RemoveBuff, a, m);
      break;
    default:
      engine::Log::Error("[BattleMgr.Route]not a change: " + m->className());
      break;
  }
}

// --- Balance and result
// ---------------------------------------------------------------------------

void BattleMgr::OnSRoundBalanceStart() {
  mBalanceWorkflow = std::make_shared<BalanceWorkflow>();
  mBalanceWorkflow->Init(mActionSerialId2);
}

void BattleMgr::OnSRoundBalanceEnd() {
  if (!mBalanceWorkflow) return;
  std::shared_ptr<BalanceWorkflow> workflow = std::move(mBalanceWorkflow);
  mBalanceWorkflow.reset();
  if (auto a = Create<ActionBalance>(mActionController, Type::Balance, mActionSerialId))
    a->Init(std::move(workflow));
  ++mAfterResultWorkflowNum;
}

void BattleMgr::OnSBattleResult(const msg::SBattleResult& m) {
  JustAfterBattle = true;
  IsBattleFinished = true;
  mBattleResult = std::make_shared<msg::SBattleResult>(m);
  if (mAfterResultWorkflowNum < 1) FinishAction();
  CloseRecord(&m);
}

}  // namespace battle
