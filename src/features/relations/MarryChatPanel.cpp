/*
 * Follows the wedding second by second and switches the guest's controls and sound to suit. onShow
 * asks the server for the time and starts the greeting, which settles whether this role may speak.
 * Tick derives the clock from local stay time plus MarryMgr's weddingTime and passes each new
 * second to clockSecond, which picks countdown, ceremony or end. The silentTime and
 * marryEventsOver flags live in MarryMgr, and both Greeting and Tick read them.
 */
#include "features/relations/MarryChatPanel.h"

#include <cmath>

#include "app/Utils.h"
#include "audio/AudioController.h"
#include "audio/VoiceMessageController.h"
#include "config/MapTables.h"
#include "config/SocialTables.h"
#include "config/TaskEnums.h"
#include "engine/Clock.h"
#include "engine/SceneObject.h"
#include "engine/ui/UIEventListener.h"
#include "features/relations/MarryMgr.h"
#include "features/relations/MarryMsg.h"
#include "features/relations/RelationsText.h"
#include "hub/IFaction.h"
#include "hub/ISocial.h"
#include "hub/IWorld.h"
#include "hub/Speaker.h"
#include "login/OnlineMgr.h"
#include "shell/Turn.h"
#include "ui/ViewManager.h"

namespace relations {

namespace {

constexpr const char* kRecordButton = "m_button/btn_record";

void HideIfShown(const char* name) {
  ViewManager& views = ViewManager::GetInstance();
  // A name without a registered type gives null, which must not reach IsShow.
  const ui::ViewType type = ViewManager::Name2Type(name);
  if (type != nullptr && views.IsShow(type)) views.HideView(type);
}

}  // namespace

void MarryChatPanel::OnCreated() {
  View::OnCreated();
  engine::SceneObject& root = Owner();
  m_button = root.Find("m_button");
  btn_silent = root.Find("m_button/btn_silent");
  txt_startTime = root.Find("txt_startTime");
  txt_enterTime = root.Find("txt_enterTime");
  txt_weddingTime = root.Find("txt_weddingTime");
  txt_audioID = root.Find("txt_audioID");
  mRecord.Bind(root, kName, kRecordButton);
  if (btn_silent != nullptr)
    engine::ui::UIEventListener::Get(*btn_silent).onPress = WhileAlive<engine::SceneObject&, bool>(
        [this](engine::SceneObject&, bool pressed) { PressSilent(pressed); });
  ViewManager::GetInstance().addView(this);
}

void MarryChatPanel::onInit() {
  // Starts with the silent button; the record button appears once Greeting has found that the role
  // may speak.
  showButtons(false, true);
}

void MarryChatPanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  enterWeddingTime = engine::Clock::RealTime();
  // Asked on every showing, so a guest who comes back hears the clock as it stands now.
  OnlineMgr::Ins().Send<marry::msg::STime>(marry::msg::CTime{});
  // The clock of this showing starts afresh: its first second is acted on.
  preTotalTime = -1;
  // A clip recorded here goes to the wedding only.
  mRecord.JoinUploads(WhileAlive<const std::string&>([](const std::string& fileId) {
    marry::msg::CWeddingChat m;
    m.fileid = fileId;
    OnlineMgr::Ins().Send(m);
  }));
  Join(marry::msg::SWeddingChat::handler, [](marry::msg::SWeddingChat& msg) {
    // The controller checks that the id is the voice service's before fetching it.
    if (VoiceMessageController* voice = VoiceMessageController::Instance()) voice->Play(msg.fileid);
  });
  Join(marry::msg::SGainCandy::handler, [this](marry::msg::SGainCandy&) {
    Say(Utils::GetTTSText(TTS_GET_CANDY), engine::SpeechPriority::More);
  });
  StartRoutine("greeting", Greeting());
}

void MarryChatPanel::onHide(ui::ViewType) {
  // The upload handler sends clips to the wedding, so it is removed when the panel hides;
  // OnDestroyed does the same for a panel that is destroyed.
  mRecord.LeaveUploads();
  if (VoiceMessageController* voice = VoiceMessageController::Instance()) voice->StopPlay();
}

void MarryChatPanel::OnDestroyed() {
  mRecord.LeaveUploads();
  SpokenPanel::OnDestroyed();
}

engine::Routine MarryChatPanel::Greeting() {
  co_await engine::Seconds(2);
  if (MarryMgr::Instance().isSelf) {
    canSpeak = true;
    Say(Utils::GetTTSText(TTS_MASTER_TIPS));
  } else {
    Say(Utils::GetTTSText(TTS_GUEST_TIPS));
    speakingCheck();
  }
  // During the ceremony the silent button stays, even for a role that may speak; clockSecond
  // brings the record button when the ceremony ends.
  if (canSpeak && !MarryMgr::Instance().silentTime) showButtons(true, false);
}

// A tie to either husband or wife is enough. Friends are searched first, then faction members, and
// canSpeak is left as it was when neither list has a match.
void MarryChatPanel::speakingCheck() {
  const MarryMgr& mgr = MarryMgr::Instance();
  auto ofCouple = [&mgr](std::int64_t id) { return id == mgr.husbandID || id == mgr.wifeID; };
  for (const hub::ISocial::Friend& f : hub::Social().ListFriend()) {
    if (ofCouple(f.roleId)) {
      canSpeak = true;
      return;
    }
  }
  for (std::int64_t id : hub::Faction().FactionMembers()) {
    if (ofCouple(id)) {
      canSpeak = true;
      return;
    }
  }
}

void MarryChatPanel::PressSilent(bool pressed) {
  if (canSpeak) {
    if (pressed) Say(Utils::GetTTSText(TTS_KEEP_QUIET));
    return;
  }
  Say(Utils::GetTTSText(TTS_CANNOT_SPEAK));
}

bool MarryChatPanel::RecordShown() const {
  return mRecord.Button() != nullptr && mRecord.Button()->ActiveSelf();
}

bool MarryChatPanel::SilentShown() const {
  return btn_silent != nullptr && btn_silent->ActiveSelf();
}

void MarryChatPanel::showButtons(bool record, bool silent) {
  if (mRecord.Button() != nullptr) mRecord.Button()->SetActive(record);
  if (btn_silent != nullptr) btn_silent->SetActive(silent);
}

hub::Speaker* MarryChatPanel::ceremonyNpc() {
  // The first NPC of the wedding map (in the NPC table's order) that stands in the scene.
  const cfg::MarryCfg* settings = cfg::MarryCfg::Settings();
  const cfg::NpcCfg::List* npcs = cfg::NpcCfg::GetAllList();
  if (settings == nullptr || npcs == nullptr) return nullptr;
  // An NPC of the right map that is not in the scene is passed over, and the search goes on to the
  // next row.
  for (const auto& npc : *npcs) {
    if (npc->mapCfgId != settings->mapId) continue;
    if (hub::Speaker* s = hub::World().FindSpeaker(cfg::LogicTreeSpeakerType::Npc, npc->id))
      return s;
  }
  return nullptr;
}

void MarryChatPanel::setCeremonyVolume(float volume) {
  if (AudioController* audio = AudioController::Instance())
    audio->Set3DAudioVolumeByID(kCeremonySound, volume);
}

void MarryChatPanel::Tick() {
  SpokenPanel::Tick();
  const MarryMgr& mgr = MarryMgr::Instance();
  // The clock stands still until a wedding time is known, and again once the ceremony is over.
  if (mgr.marryTime == 0 || mgr.marryEventsOver) return;
  SetLabelText(txt_startTime, std::to_string(mgr.marryTime));
  SetLabelText(txt_enterTime, std::to_string(mgr.currTime));
  // Whole seconds only: shown at 10.0 and now at 75.7 gives 65, and with 100 seconds already run
  // the clock reads 165.
  stayWeddingTime = static_cast<int>(std::trunc(engine::Clock::RealTime() - enterWeddingTime));
  totalTime = stayWeddingTime + mgr.weddingTime;
  SetLabelText(txt_weddingTime, std::to_string(totalTime));
  // Many frames fall within one second; all but the first stop here.
  if (totalTime == preTotalTime) return;
  // Every second the clock passed is acted on once, also those a long frame stepped over; the
  // first second of a showing (or a clock set back by the server) is acted on alone.
  const int from = preTotalTime < 0 || totalTime < preTotalTime ? totalTime : preTotalTime + 1;
  preTotalTime = totalTime;
  // If the last second handled was 118 and the clock now reads 121, then 119, 120 and 121 run in
  // turn, so the countdown at 120 is not lost. The flag is tested again on each pass because
  // clockSecond may set it.
  for (int second = from; second <= totalTime && !mgr.marryEventsOver; ++second)
    clockSecond(second);
}

void MarryChatPanel::clockSecond(int second) {
  MarryMgr& mgr = MarryMgr::Instance();
  const cfg::MarryCfg* settings = cfg::MarryCfg::Settings();
  if (settings == nullptr) return;
  const int wait = settings->weedingWaitTime;
  const int end = wait + settings->weedingBannedTime;
  if (second < wait) {
    for (int k = 0; k < 4; ++k) {
      if (tipsTimeArr[k] != second) continue;
      // The whole minutes still to wait, a started one counted.
      leftMinute = (wait - second + 59) / 60;
      // The countdown answers no key: it waits for the line being said (a gift's entry).
      shell::Say(Utils::GetTTSText(TTS_START_TIME, {Spelled(leftMinute)}), shell::LineKind::Unasked);
    }
    return;
  }
  // Playback is stopped at the first ceremony second only, unlike the steps below, which repeat
  // throughout.
  if (second == wait) {
    if (VoiceMessageController* voice = VoiceMessageController::Instance()) voice->StopPlay();
  }
  // Repeated each second, so a role that arrives midway gets the same silence, and a gift panel
  // opened meanwhile is closed again. With a wait of 600 and a banned time of 300, this covers
  // seconds 600 to 899.
  if (second < end) {
    HideIfShown("SendCashGiftPanel");
    HideIfShown("GiveCandyPanel");
    setCeremonyVolume(kSilentVolume);
    mgr.silentTime = true;
    showButtons(false, true);
    const cfg::MarryTimeCfg::List* steps = cfg::MarryTimeCfg::GetAllList();
    const int count = steps == nullptr ? 0 : static_cast<int>(steps->size());
    // Rows are looked up by ids from 1 to the row count, so the table's ids must run without gaps
    // for all steps to be found. The first step with this play time wins.
    for (int id = 1; id <= count; ++id) {
      const cfg::MarryTimeCfg* step = cfg::MarryTimeCfg::Get(id);
      if (step == nullptr || step->playTime != second) continue;
      lastAudioId = step->audioId;
      SetLabelText(txt_audioID, std::to_string(step->audioId));
      if (hub::Speaker* npc = ceremonyNpc()) npc->Speak(step->audioId, {});
      break;
    }
    return;
  }
  // Reached at the first second past the ceremony, or at once by a role that arrives later.
  // Setting marryEventsOver ends both the loop in Tick and later ticks, so the volume and buttons
  // must be restored in this same pass.
  setCeremonyVolume(1);
  mgr.silentTime = false;
  mgr.marryEventsOver = true;
  if (canSpeak) showButtons(true, false);
}

}  // namespace relations
