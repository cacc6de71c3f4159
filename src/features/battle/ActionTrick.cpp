/*
 * Turns a trick's workflow into a tree of timed, audible steps. The trick first runs its own
 * routine (announcement, pauses), then builds a serial of phases whose finish callback applies
 * results still pending and finishes the trick. Each phase runs two routines side by side: one
 * does the work and lowers mPhasePlaying at its end, the other waits for the minimum length and
 * for that flag, then finishes the phase and passes its sounds to a routine of the controller.
 * mListAudio and mAudioRows run in parallel, index by index, so they must be filled and emptied
 * together.
 */
#include "features/battle/ActionTrick.h"

#include <string>
#include <utility>

#include "app/Utils.h"
#include "audio/AudioController.h"
#include "audio/TTSController.h"
#include "audio/TTSInfo.h"
#include "config/BattleEnums.h"
#include "config/Consts.h"
#include "config/TextTables.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "features/battle/ActionController.h"
#include "features/battle/BattleField.h"
#include "features/battle/BattleMgr.h"
#include "features/battle/FighterController.h"
#include "features/battle/TrickWorkflow.h"
#include "hub/IRole.h"

namespace battle {

namespace {

using engine::Vector3;

// Speaks a text at Normal and waits for its end; a refused or empty request goes on at once.
engine::Routine SpeakAndWait(std::string text) {
  // The text is taken by value because a coroutine keeps its parameters in its frame; a reference
  // to a caller's temporary could dangle after the first suspension.
  TTSController* tts = TTSController::Instance();
  if (tts == nullptr || text.empty()) co_return;
  TTSInfoPtr info = tts->Synthesis(text, TTSController::Normal);
  if (info) co_await UntilSpoken(info);
}

// A fighter's name as spoken: the name that player chose, with no sound markers in it.
std::string SpokenName(std::int64_t fighterId) {
  msg::FighterInfo* info = BattleMgr::Instance().GetFighterInfo(fighterId);
  if (info == nullptr) return {};
  // The filter runs on the result of GetTTSText, not on the raw name, so whatever that call takes
  // over from name or pinyin passes through it.
  return engine::text::NeutraliseSoundMarkers(Utils::GetTTSText(info->name, info->pinyin));
}

Vector3 PositionOf(engine::SceneObject* go) {
  return go != nullptr ? go->Position() : Vector3{};
}

// A sound still the phase's: not released since, and not handed out again for another row.
struct PhaseSound {
  AudioPtr audio;
  const cfg::AudioCfg* row = nullptr;
  bool Ours() const { return audio && !audio->Released && audio->audioCfg == row; }
};

// The sounds a finished phase lets ring out. Whatever is left when the routine is stopped (the
// controller's Clear) is released here, so no phase sound outlives the playback.
struct RingingSounds {
  std::vector<PhaseSound> sounds;
  RingingSounds() = default;
  // Not copyable: the destructor releases what the list holds, and a copy would try to release the
  // same sounds again.
  RingingSounds(const RingingSounds&) = delete;
  RingingSounds& operator=(const RingingSounds&) = delete;
  ~RingingSounds() {
    AudioController* ac = AudioController::Instance();
    if (ac == nullptr) return;
    // Entries that RingOut has reset hold a null pointer, so Ours() passes over them.
    for (PhaseSound& s : sounds)
      if (s.Ours()) ac->Release(s.audio);
  }
};

// A sound without a source counts as not playing, which lets a waiting loop end.
bool IsPlaying(const Audio& audio) {
  return audio.audioSource != nullptr && audio.audioSource->IsPlaying();
}

// Waits for each sound in order to stop playing and releases it unless the watcher menu is
// open then.
engine::Routine RingOut(std::vector<PhaseSound> list) {
  // The list moves into the guard before the first suspension. The parameter alone would merely
  // drop its pointers if the routine were destroyed during a wait; the guard releases the sounds.
  RingingSounds left;
  left.sounds = std::move(list);
  // The waits run one after another, so a short sound listed behind a long one is held until the
  // long one ends: with lengths of 3 s and 1 s, both are released at about 3 s.
  for (PhaseSound& s : left.sounds) {
    while (s.Ours() && IsPlaying(*s.audio)) co_await engine::EndOfFrame();
    // The loop ends either because the sound has stopped or because it is no longer the phase's,
    // so ownership is tested again before the release.
    if (s.Ours() && s.audio->audioSource != nullptr && !BattleMgr::Instance().InGuardPanel)
      if (AudioController* ac = AudioController::Instance()) ac->Release(s.audio);
    // Clearing the pointer takes the entry out of the guard's hands: a sound kept because
    // InGuardPanel is set is not released by the destructor either.
    s.audio.reset();
  }
}

// The phase's sounds with the rows they were created for.
std::vector<PhaseSound> Paired(std::vector<AudioPtr>& list,
                               std::vector<const cfg::AudioCfg*>& rows) {
  std::vector<PhaseSound> out;
  for (std::size_t i = 0; i < list.size() && i < rows.size(); ++i)
    if (list[i]) out.push_back({list[i], rows[i]});
  // With both lists empty the phase holds nothing any more, so a later Clear() or destructor
  // leaves the handed-over sounds alone.
  list.clear();
  rows.clear();
  return out;
}

void ReleaseAll(std::vector<AudioPtr>& list, std::vector<const cfg::AudioCfg*>& rows) {
  // The release happens in this guard's destructor at the closing brace, with the same ownership
  // test as for an interrupted RingOut.
  RingingSounds sounds;
  sounds.sounds = Paired(list, rows);
}

}  // namespace

// --- ActionTrick ---------------------------------------------------------------------------------

void ActionTrick::Play() {
  m_bPlaying = true;
  if (mTrickWorkflow == nullptr) {
    engine::Log::Error("[ActionTrick.Play]no trick workflow, id=" + std::to_string(mID));
    // There is nothing to stage, but the action must still finish, or the serial that holds it
    // would not move on.
    Finish();
    return;
  }
  StartRoutine(play());
}

// The number of targets picks the sentence: one target gives TTS_TARGET_ONE with both names, two
// or more give TTS_TARGET_ALL with the caster's name alone. Targets {7} name caster and fighter 7;
// targets {7, 8} name just the caster.
std::string ActionTrick::TargetText(const TrickWorkflow& workflow) {
  const std::vector<std::int64_t>& targets = workflow.GetTargetIdList();
  if (targets.empty()) return {};
  const std::string caster = SpokenName(workflow.fighterId);
  if (targets.size() >= 2) return Utils::GetTTSText(TTS_TARGET_ALL, {caster});
  return Utils::GetTTSText(TTS_TARGET_ONE, {caster, SpokenName(targets.front())});
}

engine::Routine ActionTrick::play() {
  BattleMgr& mgr = BattleMgr::Instance();
  // Keeps the workflow alive for the routine, whatever happens to the field meanwhile.
  const std::shared_ptr<TrickWorkflow> workflow = mTrickWorkflow;

  // A user without a fighter record in this battle is a watcher. With the guard panel open the
  // announcement is left out, but the phases are still built.
  if (mgr.GetOwnFighterInfo() == nullptr && !mgr.InGuardPanel) {
    std::string text = TargetText(*workflow);
    if (!text.empty()) co_await SpeakAndWait(std::move(text));
  }

  const std::int64_t roleId = hub::Role().RoleId();
  // The test for a positive id keeps an unset role id of 0 from matching a workflow whose
  // fighterId is 0.
  if (roleId > 0 && workflow->fighterId == roleId) {
    // The constants count milliseconds and Seconds() takes seconds, so a value of 1500 would pause
    // for 1.5 s. In round 1 of the gain battle the second pause is added to this one.
    co_await engine::Seconds(cfg::Consts::GAIN_EXTRA_TIME * 0.001);
    if (mgr.IsGainBattle() && mgr.Round == 1)
      co_await engine::Seconds(cfg::Consts::GAIN_GUIDE_EXTRA_TIME * 0.001);
  }

  // Built only after the announcement and the pauses: the controller starts the new serial by
  // itself, so an earlier call would let the phases sound over them.
  BuildPhases();
}

void ActionTrick::BuildPhases() {
  ActionController* controller = Controller();
  // Without a controller there is no serial and so no onFinish to end the trick; it has to finish
  // here.
  if (controller == nullptr) {
    Finish();
    return;
  }
  // The trick is a leaf: the serial stays a root, which the controller starts by itself.
  std::shared_ptr<ActionSerial> serial = controller->CreateSerialAction(mID);
  const cfg::TrickCfg* trick = cfg::TrickCfg::Get(mTrickWorkflow->trickCfgId);
  if (trick == nullptr)
    engine::Log::Error("[ActionTrick.play]no trick " + std::to_string(mTrickWorkflow->trickCfgId));
  // Static because ids is a reference and needs a lasting object to bind to. With this empty list
  // the loop below adds nothing, and the trick ends through the serial's onFinish.
  static const std::vector<int32_t> kNone;
  const std::vector<int32_t>& ids =
      trick == nullptr ? kNone : (mSkip ? trick->listSimplePhaseCfgId : trick->listPhaseCfgId);

  auto addPhase = [&](int parentId, const cfg::TrickPhaseCfg* row) {
    auto phase = std::dynamic_pointer_cast<ActionTrickPhase>(
        controller->CreateAction(Oskaro::Action::Type::TrickPhase, parentId));
    // The result of Init is not needed here: a phase whose row is missing finishes by itself in
    // Play().
    if (phase != nullptr) phase->Init(mTrickWorkflow, row->id, mIsEnemy);
  };
  // Groups skips (and logs) a phase id the table lacks.
  for (const std::vector<const cfg::TrickPhaseCfg*>& group : cfg::TrickPhaseCfg::Groups(ids)) {
    // A phase alone in its group hangs directly under the serial; phases that share an order get a
    // parallel in between. Groups {A} and {B, C} give the serial two children: A, then a parallel
    // holding B and C.
    if (group.size() == 1) {
      addPhase(serial->ID(), group.front());
      continue;
    }
    std::shared_ptr<ActionParallel> together = controller->CreateParallelAction(true, serial->ID());
    for (const cfg::TrickPhaseCfg* row : group) addPhase(together->ID(), row);
    // Declares the list of children complete. It comes after the last child is added, so that the
    // parallel cannot count as done while it is still being filled.
    together->SetIsFinishFillData(true);
  }
  serial->SetIsFinishFillData(true);
  // The callback belongs to the serial and may run when the trick is gone, so it holds the trick
  // weakly. The workflow is captured by shared pointer, so the results can be applied even then.
  std::weak_ptr<Oskaro::Action> self = weak_from_this();
  // The trick counts itself off the battle when its phases end, whether or not a result phase
  // ran (an unknown trick, a short list that is empty, a row without a result phase): its
  // gathered effects are applied then, once, and the battle's result can come.
  serial->onFinish = [self, workflow = mTrickWorkflow] {
    // Applied before Finish(), so the trick's effects are in place before the event serial moves
    // on.
    if (!workflow->ResultsApplied()) workflow->ApplyResults();
    if (auto trick = std::static_pointer_cast<ActionTrick>(self.lock())) trick->Finish();
  };
}

// --- ActionTrickPhase ----------------------------------------------------------------------------

ActionTrickPhase::~ActionTrickPhase() {
  // Covers a phase destroyed without Clear(). After Clear() or the hand-over in wait() the lists
  // are empty and this does nothing.
  ReleaseAll(mListAudio, mAudioRows);
}

bool ActionTrickPhase::Init(std::shared_ptr<TrickWorkflow> trickWorkflow, int trickPhaseCfgId,
                            bool isEnemy) {
  mTrickWorkflow = std::move(trickWorkflow);
  mIsEnemy = isEnemy;
  const cfg::TrickPhaseCfg* row = cfg::TrickPhaseCfg::Get(trickPhaseCfgId);
  if (row == nullptr) {
    engine::Log::Error("[ActionTrickPhase.Init]no trick phase " + std::to_string(trickPhaseCfgId));
    // Drops the row of an earlier Init, so that a failed lookup cannot leave the phase playing the
    // old one.
    mTrickPhaseCfg.reset();
    return false;
  }
  // The phase keeps its own copy of the row; the references its routines hold across suspensions
  // point into this copy.
  mTrickPhaseCfg = *row;
  return true;
}

void ActionTrickPhase::Clear() {
  ReleaseAll(mListAudio, mAudioRows);
}

bool ActionTrickPhase::CasterIsPlayer() const {
  const std::int64_t roleId = hub::Role().RoleId();
  return roleId > 0 && mTrickWorkflow != nullptr && mTrickWorkflow->fighterId == roleId;
}

const cfg::MaskAudio* ActionTrickPhase::MaskEntry() const {
  if (!mTrickPhaseCfg || mTrickWorkflow == nullptr) return nullptr;
  const int mask = mTrickWorkflow->equipMaskId;
  const std::vector<cfg::MaskAudio>& list = mTrickPhaseCfg->listMaskAudio;
  // Mask ids count from 1 and the list from 0: mask 3 reads list[2]. An id of 0 or less, or one
  // past the end, selects nothing.
  if (mask <= 0 || static_cast<std::size_t>(mask) > list.size()) return nullptr;
  const cfg::MaskAudio& entry = list[static_cast<std::size_t>(mask - 1)];
  // An entry without a positive maskId counts as an empty slot. The returned pointer refers into
  // mTrickPhaseCfg and lasts only until that is replaced.
  return entry.maskId > 0 ? &entry : nullptr;
}

// Later choices override earlier ones: the row's sound, the row's enemy sound, the mask's sound,
// the mask's enemy sound. With 10, 20, 30 and 0 in that order, an enemy caster gets 30, because
// the mask's general sound replaces the row's enemy sound; without a mask entry he gets 20.
int ActionTrickPhase::AudioId() const {
  if (!mTrickPhaseCfg) return 0;
  int id = mTrickPhaseCfg->audioCfgId1;
  if (mIsEnemy && mTrickPhaseCfg->audioCfgId2 >= 1) id = mTrickPhaseCfg->audioCfgId2;
  if (const cfg::MaskAudio* entry = MaskEntry()) {
    if (entry->audioCfgId1 > 0) id = entry->audioCfgId1;
    if (mIsEnemy && entry->audioCfgId2 > 0) id = entry->audioCfgId2;
  }
  return id;
}

bool ActionTrickPhase::HitGuide() const {
  const BattleMgr& mgr = BattleMgr::Instance();
  return mTrickPhaseCfg && mgr.IsGuideBattle() &&
         mTrickPhaseCfg->type == cfg::TrickPhaseType::Result && mgr.Round == 2 && CasterIsPlayer();
}

std::int64_t ActionTrickPhase::MinLength() const {
  if (!mTrickPhaseCfg) return 0;
  // In 64 bits: the server decides how many hits a trick has.
  std::int64_t length = HitGuide() ? 4 : 0;
  // The hit count is widened before the multiplication, so the product is already formed in 64
  // bits. If HIT_DURATION were 500, three hits and a duration of 1000 would add up to 2500 ms.
  if (mTrickPhaseCfg->type == cfg::TrickPhaseType::Result && mTrickWorkflow != nullptr)
    length += static_cast<std::int64_t>(mTrickWorkflow->GetHitNum()) * cfg::Consts::HIT_DURATION;
  // A mask entry replaces the row's duration even when its own is 0, unlike the ids in AudioId(),
  // where 0 falls back to the row.
  const cfg::MaskAudio* entry = MaskEntry();
  length += entry != nullptr ? entry->duration : mTrickPhaseCfg->duration;
  return length;
}

void ActionTrickPhase::Play() {
  m_bPlaying = true;
  if (!mTrickPhaseCfg || mTrickWorkflow == nullptr) {
    engine::Log::Error("[ActionTrickPhase.Play]no phase row or workflow, id=" +
                       std::to_string(mID));
    Finish();
    return;
  }
  // With a minimum of 1 s, a play() that takes 1.5 s ends the phase at about 1.5 s, and one that
  // takes 0.4 s ends it at about 1 s.
  StartRoutine(wait(static_cast<double>(MinLength()) * 0.001));
  StartRoutine(play());
}

engine::Routine ActionTrickPhase::wait(double time) {
  co_await engine::Seconds(time);
  while (mPhasePlaying) co_await engine::EndOfFrame();
  Finish();
  // A looping sound would keep RingOut waiting without end, so it is told to stop after its
  // current pass.
  for (const AudioPtr& a : mListAudio)
    if (a && a->audioCfg != nullptr && a->audioCfg->loop) a->StopAfterCurPlay();
  // The phase is removed from the tree now; its sounds ring out in a routine of the controller.
  std::vector<PhaseSound> sounds = Paired(mListAudio, mAudioRows);
  // Without a controller the temporary guard in the else branch takes the sounds and releases them
  // at the end of that statement.
  if (ActionController* controller = Controller())
    controller->StartRoutine(RingOut(std::move(sounds)));
  else
    RingingSounds{}.sounds = std::move(sounds);
}

engine::Routine ActionTrickPhase::play() {
  mPhasePlaying = true;
  const cfg::TrickPhaseCfg& row = *mTrickPhaseCfg;
  if (row.delay > 0) co_await engine::Seconds(row.delay * 0.001);
  // The guard panel silences the sounds alone; the move, the results and the guide below still
  // run.
  if (!BattleMgr::Instance().InGuardPanel) PlaySounds();
  if (row.moveType != cfg::TrickMoveType::None) co_await move();
  // The effects come after the move has ended, so health changes are not heard while the caster or
  // its trail is still under way.
  if (row.type == cfg::TrickPhaseType::Result) mTrickWorkflow->ApplyResults();
  if (HitGuide()) {
    co_await engine::Seconds(2.5);
    co_await SpeakAndWait(Utils::GetTTSText(TTS_HIT_GUIDE));
  }
  // Must stay the last step: once the minimum length has passed, wait() finishes the phase as soon
  // as it sees the flag down.
  mPhasePlaying = false;
}

void ActionTrickPhase::PlaySounds() {
  const int id = AudioId();
  if (id < 1) return;
  AudioController* ac = AudioController::Instance();
  if (ac == nullptr) return;
  BattleMgr& mgr = BattleMgr::Instance();
  const cfg::TrickPhaseCfg& row = *mTrickPhaseCfg;
  FighterController* caster = mgr.GetFighterController(mTrickWorkflow->fighterId);
  BattleField* field = mgr.GetBattleField();
  auto create = [&](engine::SceneObject* follow, const std::string& postfix) {
    if (follow == nullptr) return;
    if (AudioPtr audio = ac->Create(id, follow, Vector3{}, postfix)) {
      // Both lists grow only when Create succeeds, which keeps their indices matched. The row is
      // read before the pointer is moved away.
      mAudioRows.push_back(audio->audioCfg);
      mListAudio.push_back(std::move(audio));
    }
  };
  switch (row.audioPos) {
    case cfg::TrickAudioPos::Self:
      // A Speak phase passes the caster's Skill postfix to Create; the other cases pass an empty
      // one.
      if (caster != nullptr)
        create(caster->fighterGo.Get(),
               row.type == cfg::TrickPhaseType::Speak
                   ? caster->GetPostfix(FighterController::PostfixType::Skill)
                   : std::string());
      break;
    case cfg::TrickAudioPos::Trail:
      if (caster != nullptr) create(caster->waveGo.Get(), {});
      break;
    case cfg::TrickAudioPos::Target:
      // One sound for each target found: three targets on the field give three sounds, and a
      // target without a controller is skipped.
      for (std::int64_t target : mTrickWorkflow->GetTargetIdList())
        if (FighterController* fc = mgr.GetFighterController(target))
          create(fc->fighterGo.Get(), {});
      break;
    case cfg::TrickAudioPos::OwnSide:
      if (field != nullptr) create(field->SelfCenter.Get(), {});
      break;
    case cfg::TrickAudioPos::OtherSide:
      if (field != nullptr) create(field->EnemyCenter.Get(), {});
      break;
    case cfg::TrickAudioPos::Center:
      if (field != nullptr) create(field->FieldCenter.Get(), {});
      break;
    default:
      break;
  }
  // Started only after all have been created, so the sounds of several targets begin together.
  for (const AudioPtr& audio : mListAudio) audio->Play();
}

engine::Routine ActionTrickPhase::move() {
  BattleMgr& mgr = BattleMgr::Instance();
  const cfg::TrickPhaseCfg& row = *mTrickPhaseCfg;
  const std::int64_t casterId = mTrickWorkflow->fighterId;
  FighterController* caster = mgr.GetFighterController(casterId);
  BattleField* field = mgr.GetBattleField();
  if (caster == nullptr || field == nullptr || caster->seatGo.Get() == nullptr) {
    engine::Log::Error("[ActionTrickPhase.move]no caster " + std::to_string(casterId) +
                       " on the field, phase=" + std::to_string(row.id));
    // Gives up the move alone: play() goes on and still applies the results.
    co_return;
  }
  Vector3 farPoint;
  const cfg::TrickCfg* trick = cfg::TrickCfg::Get(mTrickWorkflow->trickCfgId);
  if (trick != nullptr && trick->ifSelectTarget) {
    const std::int64_t targetId = mTrickWorkflow->GetTargetIdInTargetSeat();
    FighterController* target = mgr.GetFighterController(targetId);
    if (target == nullptr || target->seatGo.Get() == nullptr) {
      engine::Log::Error("[ActionTrickPhase.move]no fighter in the target seat, target=" +
                         std::to_string(targetId) + ", phase=" + std::to_string(row.id));
      co_return;
    }
    farPoint = target->seatGo->Position();
  } else {
    // Without a selected target the far point is the centre of the side opposite the caster: for
    // an enemy that is SelfCenter.
    farPoint = PositionOf(mIsEnemy ? field->SelfCenter.Get() : field->EnemyCenter.Get());
  }
  // Taken from the seat, not from the fighter, so the path does not depend on where an earlier
  // move left the caster.
  const Vector3 seat = caster->seatGo->Position();
  const bool back = row.moveType == cfg::TrickMoveType::Back;
  const bool trail = row.moveType == cfg::TrickMoveType::FlyTrail ||
                     row.moveType == cfg::TrickMoveType::BlinkTrail;
  // Back travels the same line in reverse, from the far point to the seat.
  const GroundMove path(back ? farPoint : seat, back ? seat : farPoint, row.moveTime);
  // The caster is looked up at each step: the scene may end under a long move.
  auto place = [&](Vector3 pos) {
    FighterController* fc = mgr.GetFighterController(casterId);
    if (fc == nullptr) return;
    if (trail)
      fc->SetWavePos(pos);
    else
      fc->SetPos(pos);
  };
  // Progress follows elapsed real time, not frames: a slow frame makes a longer step, not a longer
  // move.
  const double start = engine::Clock::RealTime();
  for (;;) {
    const double seconds = engine::Clock::RealTime() - start;
    if (path.Done(seconds)) break;
    place(path.At(seconds));
    co_await engine::EndOfFrame();
  }
  // The loop breaks without placing the last position, so the end point is set here exactly.
  place(path.to);
  // The trail stays at the far point for one frame and then returns to path.from, which is the
  // caster's seat, since neither trail type is Back.
  if (trail) {
    co_await engine::EndOfFrame();
    place(path.from);
  }
}

}  // namespace battle
