/*
 * Plays one AI moment of a battle, either as a fighter's voice line or as a dialogue tree, and may
 * switch the music zone along the way. Init reads the row and joins the two tree events, Play
 * starts the wait routine, and the routine speaks or hands the tree to the hub. A voice line
 * finishes the action at the end of that routine; a tree finishes it through OnLogicTreeFinish.
 * mLogicTreeCfgId decides between the two, with 0 meaning that no tree is awaited.
 */
#include "features/battle/ActionAIAction.h"

#include <memory>
#include <string>

#include "audio/AudioZone.h"
#include "config/BattleTables.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "features/battle/BattleField.h"
#include "features/battle/BattleMgr.h"
#include "features/battle/FighterController.h"
#include "hub/IDialogues.h"
#include "hub/LogicTreeEvent.h"

namespace battle {

namespace {

// Gives the zone object's music and ambience; an object without a zone keeps what it has.
void SetZoneSounds(engine::SceneObject* zoneGo, int musicId, int ambienceId) {
  if (zoneGo == nullptr) return;
  if (AudioZone* zone = zoneGo->GetComponent<AudioZone>()) {
    zone->musicId = musicId;
    zone->ambienceId = ambienceId;
  }
}

}  // namespace

ActionAIAction::~ActionAIAction() {
  leaveFinishEvent();
  leaveReadFinishEvent();
}

void ActionAIAction::Init(int aiActionCfgId, std::int64_t fighterId) {
  mAIActionCfgId = aiActionCfgId;
  mFighterId = fighterId;
  const cfg::AIActionCfg* row = cfg::AIActionCfg::Get(aiActionCfgId);
  // A missing row and an id below 1 both become 0, the value the other methods test for no tree.
  mLogicTreeCfgId = row != nullptr && row->logicTreeCfgId >= 1 ? row->logicTreeCfgId : 0;
  if (mLogicTreeCfgId == 0) return;
  // Weak: a handler that fires after the action has gone does nothing.
  std::weak_ptr<Oskaro::Action> self = weak_from_this();
  // Init needs the action to be held by a shared_ptr already; otherwise the weak pointer is empty
  // and neither handler ever reaches the action.
  mFinishToken = LogicTreeEvent::OnLogicTreeFinish.Add([self](int id) {
    if (auto action = std::static_pointer_cast<ActionAIAction>(self.lock()))
      action->OnLogicTreeFinish(id);
  });
  mReadFinishToken = LogicTreeEvent::OnReadFinishContent.Add([self](int root, int cur) {
    if (auto action = std::static_pointer_cast<ActionAIAction>(self.lock()))
      action->OnReadFinishContent(root, cur);
  });
}

void ActionAIAction::Play() {
  m_bPlaying = true;
  const cfg::AIActionCfg* row = cfg::AIActionCfg::Get(mAIActionCfgId);
  if (row == nullptr) {
    engine::Log::Error("[ActionAIAction.Play]no AI action " + std::to_string(mAIActionCfgId) +
                       " in cfg.AIActionCfg, fighterId = " + std::to_string(mFighterId));
    Finish();
    return;
  }
  // A copy: the table may be reloaded while the line plays.
  StartRoutine(wait(*row));
}

engine::Routine ActionAIAction::wait(cfg::AIActionCfg row) {
  BattleMgr& mgr = BattleMgr::Instance();
  FighterController* fc = mgr.GetFighterController(mFighterId);

  if (mLogicTreeCfgId == 0) {
    if (fc != nullptr)
      fc->Speak(row.voiceAudioCfgId, {}, FighterController::PostfixType::None);
    else if (row.voiceAudioCfgId > 0)
      engine::Log::Error("[ActionAIAction.wait]no fighter " + std::to_string(mFighterId));
  } else {
    // Set before the call, so that a tree ending inside PlayShown can clear it through
    // OnLogicTreeFinish without being overwritten afterwards.
    mTreePlaying = true;
    if (!hub::Dialogues().PlayShown(mLogicTreeCfgId)) {
      // Nothing plays, so no end will be reported: the action does not wait for one.
      mTreePlaying = false;
      leaveFinishEvent();
      leaveReadFinishEvent();
      mLogicTreeCfgId = 0;
    }
  }

  if (row.musicAudioCfgId > 0 || row.ambientAudioCfgId > 0) {
    if (BattleField* field = mgr.GetBattleField()) {
      engine::SceneObject* first = field->AudioZoneBattle1.Get();
      // The two zones take turns: the new sounds go to the one not in use, and then the field
      // changes over to it. With zone 1 active, zone 2 gets the ids; otherwise zone 1 does.
      if (first != nullptr && first->ActiveSelf()) {
        SetZoneSounds(field->AudioZoneBattle2.Get(), row.musicAudioCfgId, row.ambientAudioCfgId);
        field->ChangeToBattle2();
      } else {
        SetZoneSounds(first, row.musicAudioCfgId, row.ambientAudioCfgId);
        field->ChangeToBattle1();
      }
    }
  }

  if (row.voiceAudioCfgId > 0) {
    if (fc != nullptr)
      co_await fc->WaitPlayOnce();
    else
      co_await engine::NextFrame();
  }

  // Also reached with 0 when PlayShown refused the tree, since the id was reset above. With a tree
  // accepted, the end event finishes the action instead.
  if (mLogicTreeCfgId == 0) Finish();
}

void ActionAIAction::OnLogicTreeFinish(int logicTreeCfgId) {
  // The event carries the ends of other trees too, so only the id kept from Init counts.
  if (mLogicTreeCfgId == 0 || logicTreeCfgId != mLogicTreeCfgId) return;
  mTreePlaying = false;
  leaveFinishEvent();
  Finish();
}

void ActionAIAction::OnReadFinishContent(int rootLogicTreeCfgId, int /*curLogicTreeCfgId*/) {
  if (mLogicTreeCfgId == 0 || rootLogicTreeCfgId != mLogicTreeCfgId) return;
  // Leaves before answering, so that the closing text is answered once even if the answer raises
  // the event again.
  leaveReadFinishEvent();
  hub::Dialogues().ReadFinishContentFinished(rootLogicTreeCfgId);
}

void ActionAIAction::Clear() {
  // The handlers leave before Stop, so an end raised by stopping the tree cannot come back here
  // and finish the action.
  leaveFinishEvent();
  leaveReadFinishEvent();
  if (mTreePlaying) {
    mTreePlaying = false;
    hub::Dialogues().Stop(mLogicTreeCfgId);
  }
}

void ActionAIAction::leaveFinishEvent() {
  // Token 0 means not joined, which lets the end handler, Clear and the destructor all call this
  // in any order.
  if (mFinishToken == 0) return;
  LogicTreeEvent::OnLogicTreeFinish.Remove(mFinishToken);
  mFinishToken = 0;
}

void ActionAIAction::leaveReadFinishEvent() {
  if (mReadFinishToken == 0) return;
  LogicTreeEvent::OnReadFinishContent.Remove(mReadFinishToken);
  mReadFinishToken = 0;
}

}  // namespace battle
