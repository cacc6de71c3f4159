// The faction panel's flows that wait on something outside it: the walk to the faction station
// (where the banquet and the quiz are held), renaming the faction through the host's name dialog,
// the answer to a friend invitation sent from a member's actions, the voice notice's playback
// and the idle repeat of the spoken prompt.

#include "app/AndroidSDKInterface.h"
#include "app/Utils.h"
#include "audio/Pinyin.h"
#include "audio/VoiceKit.h"
#include "audio/VoiceMessageController.h"
#include "config/Consts.h"
#include "config/ItemTables.h"
#include "engine/Log.h"
#include "engine/NotAvailable.h"
#include "features/faction/FactionActivityManager.h"
#include "features/faction/FactionManager.h"
#include "features/faction/FactionPanel.h"
#include "hub/IBag.h"
#include "hub/INavigation.h"
#include "hub/ITeam.h"
#include "hub/IWorld.h"
#include "shell/ProjectUtils.h"
#include "ui/ViewManager.h"

namespace faction {

namespace {

using First = FactionPanel::FactionFirstAMenu;
using Level = FactionPanel::FactionMenu;

FactionManager& Mgr() {
  return FactionManager::Instance();
}

// The answers to a friend invitation (friend_::msg::FriendResult).
constexpr int kInviteSuccess = 0;
constexpr int kInviteFriendsFull = 1;
constexpr int kInviteOtherFriendsFull = 2;
constexpr int kInviteHasAdd = 3;
constexpr int kInviteOtherApplicationFull = 4;

// The player's team holds someone outside the faction. A leader alone in a team is not in a
// team.
bool TeamLeavesTheFaction() {
  hub::ITeam& team = hub::Team();
  const int state = team.GetTeamState();
  if (state == hub::ITeam::NoTeam) return false;
  if (state == hub::ITeam::TeamLeader && team.GetTeamMemberNum() == 1) return false;
  for (const hub::ITeam::Member& member : team.Members())
    if (Mgr().Member(member.roleId) == nullptr) return true;
  return false;
}

// The player stands on the station's map (a station without a table row is nowhere).
bool OnStationMap() {
  const int station = FactionActivityManager::StationMapCfgId();
  return station != 0 && hub::World().MapCfgId() == station;
}

}  // namespace

// --- The walk to the station ------------------------------------------------------------------

void FactionPanel::GoToStation() {
  if (TeamLeavesTheFaction()) {
    Notice(TTS_TIP_TEAM_MEMBER_FALSE);
    return;
  }
  // The navigation says itself why no way was found (TTS_CAN_NOT_NAVIGATE, or its team test).
  const hub::NavData toNpc =
      hub::Navigation().NavigateActivityNpc(cfg::Consts::FACTION_NPC_IN_STATION);
  if (!toNpc.canNav) return;
  Lock();
  mNavCanceled = false;
  mStationWalk = true;
  const hub::NavData toActivity = hub::Navigation().NavigateActivity(kStationActivity);
  if (toActivity.canNav) {
    ViewManager::GetInstance().ShowView(std::string(kNavigationPanel), -1, toActivity, false, true);
    return;
  }
  // The banquet's way was refused (and said): the walk it left running is stopped rather than
  // led without its panel, and the menu comes back.
  mNavCanceled = true;
  mStationWalk = false;
  hub::Navigation().Stop();
  Unlock();
}

void FactionPanel::OnNavigationFinishedStart() {
  if (mStationWalk) RestartTipCount();
}

void FactionPanel::OnNavigationFinishedEnd() {
  if (!mStationWalk || mNavCanceled) return;
  mStationWalk = false;
  ProjectUtils::CloseAllPanel(nullptr, false, false);
  if (!OnStationMap()) return;
  // A player in a team does not join a running quiz: the banquet panel would only hold him.
  if (FactionActivityManager::Instance().QuestionOpen() &&
      hub::Team().GetTeamState() != hub::ITeam::NoTeam)
    return;
  ViewManager::GetInstance().ShowView(std::string(kDrinkAnswerPanel), -1, {}, false, true);
}

void FactionPanel::OnNavigationCancelStart() {
  if (mStationWalk) mNavCanceled = true;
}

void FactionPanel::OnNavigationCancelEnd() {
  if (!mStationWalk) return;
  mStationWalk = false;
  if (OnStationMap()) {
    FactionActivityManager& activity = FactionActivityManager::Instance();
    activity.SetShowPanel(true);
    activity.ShowPendingPanel();
    return;
  }
  Unlock();
  tips();
}

// --- Renaming ---------------------------------------------------------------------------------

std::string FactionPanel::RenameTokenName() {
  const cfg::ItemCfg* token = cfg::ItemCfg::Get(cfg::Consts::FACTION_RENAME_ITEM_CFG_ID);
  if (token == nullptr) {
    engine::Log::Error("[FactionPanel.RenameTokenName] no item row for the rename token " +
                       std::to_string(cfg::Consts::FACTION_RENAME_ITEM_CFG_ID));
    return {};
  }
  return Utils::GetTTSText(token->name, token->namePinyin);
}

TTSInfoPtr FactionPanel::AskRename() {
  const std::string name = SpokenName(newName, Pinyin::Instance().GetPinyin(newName));
  return SpeakTip(Utils::GetTTSText(TTS_CHANGE_NAME_TWO_CONFIRM, {name}));
}

bool FactionPanel::RenameAsked() const {
  // Only a name the dialog gave is asked about again: not while the dialog is open, nor once the
  // name has gone to the server.
  return mTwoConfirm && mRenameStep == RenameStep::Confirm;
}

void FactionPanel::ChangeName() {
  // Only the leader renames the faction: a post lost since the entry was offered is refused.
  if (Mgr().Job() != FactionManager::kJobBangZhu) {
    mTwoConfirm = false;
    mRenameStep = RenameStep::None;
    Refuse(TTS_TIP_NO_JURISDICTION);
    return;
  }
  if (mTwoConfirm) {
    if (mRenameStep != RenameStep::Confirm) return;
    Lock();
    mRenameStep = RenameStep::Sent;
    if (!Mgr().ChangeFactionNameInputEnd2(newName)) {
      mTwoConfirm = false;
      mRenameStep = RenameStep::None;
      Sent(false);
    }
    return;
  }
  if (hub::Bag().GetItemNum(cfg::Consts::FACTION_RENAME_ITEM_CFG_ID) < 1) {
    SpeakTip(Utils::GetTTSText(TTS_NAME_OUT_ITEM, {RenameTokenName()}));
    return;
  }
  mTwoConfirm = true;
  mRenameStep = RenameStep::Dialog;
  Lock();
  AndroidSDKInterface::Instance().ChangeFactionName();
}

void FactionPanel::OnCancelChangeFactionName() {
  mRenameStep = RenameStep::None;
  ThenWhileShown(SpeakTip(Utils::GetTTSText(TTS_CANCEL_CHANGE_NAME)), [this] {
    Unlock();
    mTwoConfirm = false;
    tips();
  });
}

void FactionPanel::OnChangeFactionName(int result) {
  mRenameStep = RenameStep::None;
  int text = 0;
  switch (result) {
    case 0:
      text = TTS_CHANGE_NAME_SUCCEED;
      break;
    case 1:
      text = TTS_CHANGE_NAME_FAIL;
      break;
    case 2:
      text = TTS_NAME_NOT_HANZI;
      break;
    case 3:
      text = TTS_NAME_OUT_OF_LENGHT;
      break;
    case 4:
      text = TTS_NAME_OUT_ITEM;
      break;
    case 5:
      text = TTS_NAME_NOT_LEGAL;
      break;
    default:
      mTwoConfirm = false;
      UnknownAnswer();
      return;
  }
  const std::string spoken = text == TTS_NAME_OUT_ITEM
                                 ? Utils::GetTTSText(text, {RenameTokenName()})
                                 : Utils::GetTTSText(text);
  ThenWhileShown(SpeakTip(spoken), [this] {
    mTwoConfirm = false;
    Unlock();
    tips();
  });
}

void FactionPanel::OnChangeFactionName2(const std::string& name) {
  newName = name;
  mRenameStep = RenameStep::Confirm;
  // The grid stays hidden: the next double tap sends the name, a swipe up withdraws it.
  ThenWhileShown(AskRename(), [this] { mCanDouble = true; });
}

// --- The friend invitation's answer -----------------------------------------------------------

void FactionPanel::OnInviteResult(int result) {
  int text = 0;
  switch (result) {
    case kInviteSuccess:
      text = TTS_TIP_APPLY_SUCCEED;
      break;
    case kInviteFriendsFull:
      text = TTS_MY_FULL;
      break;
    case kInviteOtherFriendsFull:
      text = TTS_OTHER_FULL;
      break;
    case kInviteHasAdd:
      text = TTS_ALREADY_FRIEND;
      break;
    case kInviteOtherApplicationFull:
      text = TTS_OTHER_APPLY_FULL;
      break;
    default:
      // Said only while the panel waits (an invitation it sent); otherwise not the panel's.
      if (!mCanDouble)
        UnknownAnswer();
      else
        engine::Log::Info("[FactionPanel.OnInviteResult] an answer the panel did not wait for: " +
                          std::to_string(result));
      return;
  }
  NoticeThen(text, [this] { Unlock(); });
}

// --- The voice notice -------------------------------------------------------------------------

void FactionPanel::OnNoticeTTSFinish() {
  const FactionInfoTo* faction = Mgr().Faction();
  const std::string url = faction != nullptr ? faction->noticeUrl : std::string();
  if (url.empty()) {
    Say(Utils::GetTTSText(TTS_TIP_NOT_NOTICE));
    return;
  }
  VoiceMessageController* voice = ProjectUtils::GetVoiceMessageController();
  if (voice == nullptr) {
    engine::NotAvailable("FactionPanel.OnNoticeTTSFinish", "the voice notice's playback");
    return;
  }
  // A playback the controller refuses at once reports neither success nor failure: only one it
  // takes is waited for, so the prompt on Notice still comes back.
  mPlaying = voice->IsAvailable() && audio::VoiceKit::IsServiceFileId(url);
  voice->Play(url);
}

// --- The idle repeat --------------------------------------------------------------------------

void FactionPanel::RepeatTip() {
  if (mJoinFaction && menuStage == Level::SecondMenu && AtFirst(First::Manage)) {
    if (RenameAsked()) AskRename();
    return;
  }
  mFirstTime = true;
  mFirstTime2 = true;
  tips();
}

bool FactionPanel::TipRepeats() const {
  if (!mJoinFaction) return true;
  if (menuStage == Level::FirstMenu) {
    if (AtFirst(First::Station)) return mCanDouble;
    if (AtFirst(First::Notice)) return !mPlaying;
    return true;
  }
  if (menuStage == Level::SecondMenu && AtFirst(First::Manage)) return RenameAsked();
  return true;
}

}  // namespace faction
