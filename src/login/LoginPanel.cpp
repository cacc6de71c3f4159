/*
 * Runs the login screen as a state machine: login events, swipes, double taps and finished
 * speeches move mStage, and mStage decides what is spoken and which gestures count. onShow clears
 * the flags, joins the events and starts the version check; the handlers raise flags and call
 * TryPrepare, which goes on to the notice once the three conditions hold. prepareFinish then opens
 * the server choice, and a double tap there starts LoginRoutine. Speech callbacks and the notice
 * wait carry the mShowSerial they began with and give up once it has changed.
 */
#include "login/LoginPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/Utils.h"
#include "audio/TTSController.h"
#include "config/Consts.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Handle.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Marshal.h"
#include "engine/NotAvailable.h"
#include "engine/Octets.h"
#include "engine/Resets.h"
#include "engine/ui/UIControls.h"
#include "hub/IGuide.h"
#include "hub/IStartup.h"
#include "login/AuthMgr.h"
#include "login/LoginEvent.h"
#include "login/LoginMgr.h"
#include "login/OnlineEvent.h"
#include "login/OnlineMgr.h"
#include "login/PlatformMgr.h"
#include "login/ServerMgr.h"
#include "shell/MessageBox.h"
#include "shell/ProjectUtils.h"
#include "shell/Turn.h"
#include "ui/ViewManager.h"

namespace {

// Nodes the layout lacks stay null after OnCreated, so the null test lets the rest of the panel
// work without them.
void SetActive(engine::SceneObject* obj, bool active) {
  if (obj) obj->SetActive(active);
}

std::string Trim(const std::string& s) {
  const char* blanks = " \t\r\n";
  auto b = s.find_first_not_of(blanks);
  // A string of blanks ends here; going on with npos as the start would make substr throw. For "
  // ab " the bounds are 2 and 3, which gives "ab".
  if (b == std::string::npos) return "";
  auto e = s.find_last_not_of(blanks);
  return s.substr(b, e - b + 1);
}

// Relies on the four TTS_SERVER_STATUS constants being consecutive: status 2 gives 13 + 2 = 15,
// TTS_SERVER_STATUS_2. Any other status gives 0, which the callers take as no text.
int StatusText(std::int32_t status) {
  return status >= 0 && status <= 3 ? LoginPanel::TTS_SERVER_STATUS_0 + status : 0;
}

// The pairing is crossed on purpose of the ids: Xinfu takes text 2 and Tuijian text 1. Any other
// value gives 0, no text.
int TipsText(std::int32_t tips) {
  if (tips == ServerMgr::Xinfu) return LoginPanel::TTS_SERVER_TIPS_2;
  if (tips == ServerMgr::Tuijian) return LoginPanel::TTS_SERVER_TIPS_1;
  return 0;
}

}  // namespace

std::string LoginPanel::SizeText(std::int64_t bytes) {
  if (bytes < 1024) return Utils::GetNumberTTSText(bytes) + Utils::GetTTSText(TTS_ZIJIE);
  const float kb = static_cast<float>(bytes) / 1024.0f;
  // The step to the next unit is at 1000, not 1024, so kilobytes stay short to say. 1536 bytes are
  // 1.5 and round to 2 kilobytes; 1024000 bytes are exactly 1000 and go on as 0.977 megabytes,
  // spoken as 1.0.
  if (kb < 1000.0f) {
    const std::int64_t rounded = std::llround(kb);
    return Utils::GetNumberTTSText(rounded) + Utils::GetTTSText(TTS_QIANZIJIE);
  }
  char text[64];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(kb / 1024.0f));
  return Utils::GetNumberTTSText(std::string(text)) + Utils::GetTTSText(TTS_ZHAOZIJIE);
}

// Rounding to thousandths leaves one decimal in the percentage: 0.4567 becomes 0.457. The tie
// 0.0625 gives 62.5 and goes to the even 62, so 0.062.
std::string LoginPanel::SpokenPercent(float progress) {
  // nearbyint rounds half to even in the default rounding mode.
  const double rounded = std::nearbyint(static_cast<double>(progress) * 1000.0) / 1000.0;
  return Utils::GetPercent(rounded, true);
}

void LoginPanel::OnCreated() {
  View::OnCreated();
  engine::SceneObject& root = Owner();
  auto find = [&root](const char* path) {
    engine::SceneObject* obj = root.Find(path);
    // A missing node is logged and left null instead of stopping the creation; the code that uses
    // these pointers directly tests them first or goes through SetActive.
    if (obj == nullptr)
      engine::Log::Warning(std::string("[LoginPanel.OnCreated] the layout has no ") + path);
    return obj;
  };
  txt_name = find("cur_server/txt_name");
  txt_tips = find("cur_server/txt_tips");
  txt_have_role = find("cur_server/txt_have_role");
  txt_status = find("cur_server/txt_status");
  m_all_servers = find("title/m_all_servers");
  m_have_role_servers = find("title/m_have_role_servers");
  m_custom_login = find("m_custom_login");
  m_login = find("m_custom_login/m_login");
  btn_custom_login = find("m_custom_login/m_login/btn_custom_login");
  m_input_username = find("m_custom_login/m_login/username/m_input_username");
  m_input_password = find("m_custom_login/m_login/password/m_input_password");
  btn_show_custom_login = find("m_custom_login/btn_show_custom_login");
  m_current_user_id = find("m_current_user_id");
  txt_user_id = find("m_current_user_id/txt_user_id");
  m_notice = find("m_notice");
  txt_headline = find("m_notice/txt_headline");
  txt_notice = find("m_notice/txt_notice");
  ViewManager::GetInstance().addView(this);
}

void LoginPanel::onInit() {
  if (btn_custom_login)
    Bind(btn_custom_login, [this](engine::SceneObject&) { OnClickCustomLogin(); });
  if (btn_show_custom_login)
    Bind(btn_show_custom_login, [this](engine::SceneObject&) { OnClickShowCustomLogin(); });
}

void LoginPanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  // Retires the callbacks of the previous showing. mConfirmedServerId is not among the values
  // cleared below, so the player's last choice survives a hide and a new show.
  ++mShowSerial;
  // A panel shown again waits for every condition again: each check runs anew.
  mUpdateFinished = false;
  mUpdateServerListFinished = false;
  mLoginAuthSucc = false;
  mNoticeFailed = false;
  mUpdateFailed = false;
  mAuthFailed = false;
  mIsNotice = false;
  SetUIInput(m_input_username, "");
  SetUIInput(m_input_password, "");
  SetActive(m_custom_login, PlatformMgr::Instance().IsTest());
  SetActive(m_login, false);
  SetActive(btn_show_custom_login, true);
  SetActive(m_notice, false);
  // Joined before the version check and the account login are started, so that an event raised
  // from inside those calls already finds its handler.
  JoinEvents();
  LoginMgr::Instance().PlayLoginMusic();
  // Set before the requests below: a handler they trigger may choose a stage, and clearing it
  // afterwards would lose that stage.
  SetStage(Stage::None);
  LoginMgr::Instance().VerifyVersion();
  AuthMgr& auth = AuthMgr::Ins();
  // With an account already accepted no login is started here, so this branch does by hand what
  // the OnAuthSuccess handler does: it shows the id and sets the flag.
  if (auth.IsAuth()) {
    SetActive(m_current_user_id, true);
    SetLabelText(txt_user_id, auth.UserId().value_or(""));
    mLoginAuthSucc = true;
  } else {
    SetActive(m_current_user_id, false);
    PlatformMgr::Instance().ShowLoginPanel();
  }
}

void LoginPanel::onHide(ui::ViewType) {
  // In this stage tipText is empty and the gesture handlers fall through to their default, so
  // nothing is left to speak or to answer.
  SetStage(Stage::None);
  // The speech stopped below ends this showing's waits: none of them may act on a hidden panel.
  ++mShowSerial;
  LeaveAll();
  if (TTSController* tts = Speech()) tts->StopSynthesis();
}

void LoginPanel::JoinEvents() {
  // Leaving first keeps a panel that is shown twice without a hide from handling one event twice.
  LeaveAll();
  Join(LoginEvent::OnUpdateReady, [this] { OnUpdateReady(); });
  // The three conditions may arrive in any order. Each handler sets its own flag before calling
  // TryPrepare, so whichever comes last passes the test there.
  Join(LoginEvent::OnUpdateFinished, [this] {
    mUpdateFinished = true;
    TryPrepare();
  });
  Join(LoginEvent::OnServerListUpdateFinished, [this] {
    mUpdateServerListFinished = true;
    TryPrepare();
  });
  Join(LoginEvent::OnUpdateFailed, [this] { OnUpdateFailed(); });
  Join(LoginEvent::OnNeedInstallNewClient, [this] { OnNeedInstallNewClient(); });
  Join(LoginEvent::OnAuthSuccess, [this] {
    mLoginAuthSucc = true;
    SetActive(m_current_user_id, true);
    SetLabelText(txt_user_id, AuthMgr::Ins().UserId().value_or(""));
    // Folds the test form back to its button, undoing OnClickShowCustomLogin.
    SetActive(btn_show_custom_login, true);
    SetActive(m_login, false);
    TryPrepare();
  });
  Join(LoginEvent::OnAuthFailed, [this] { OnAuthFailed(); });
  Join(LoginEvent::OnNoticeTXT, [this](const std::string& text) { OnNoticeTXT(text); });
  Join(LoginEvent::OnNoticeFailed, [this] { OnNoticeFailed(); });
  Join(OnlineEvent::OnConnectionLost, [this] { OnConnectionLost(); });
  JoinSwipe([this](const engine::Gesture& g) { OnSwipe(g); });
  JoinDoubleTap([this] { OnDoubleTap(); });
}

void LoginPanel::TryPrepare() {
  if (!mUpdateFinished || !mUpdateServerListFinished || !mLoginAuthSucc) return;
  // The notice was already taken in this showing. A later account acceptance, for example after a
  // retry, therefore goes straight to the server choice.
  if (mIsNotice) {
    prepareFinish();
    return;
  }
  // The stage has to be set before the request, because OnNoticeTXT and OnNoticeFailed drop an
  // answer that finds another stage.
  SetStage(Stage::Notice);
  LoginMgr::Instance().GetNoticeTTS();
}

void LoginPanel::OnNoticeTXT(const std::string& text) {
  if (mStage != Stage::Notice) return;  // an answer for an earlier showing or a stage left
  // An empty notice is skipped, and mIsNotice stays false, so a later pass through TryPrepare asks
  // for the notice again.
  if (text.empty()) {
    prepareFinish();
    return;
  }
  mIsNotice = true;
  SetStage(Stage::NoticeIng);
  SetActive(m_notice, true);
  SetLabelText(txt_notice, text);
  // Another game line the notice would cut (the login's result, said as this panel opens) is
  // heard whole: the notice waits for it. A more urgent one refuses it, which waits likewise.
  const TTSController* tts = TTSController::Instance();
  // The wait is chosen when the voice may not begin an unasked line, the current line is not this
  // panel's own and its priority is at most Normal. In the other cases SpeakNotice tries at once
  // and learns from the result whether it was refused.
  const TTSInfoPtr current = tts != nullptr ? tts->GetCurTTSInfo() : nullptr;
  if (!shell::MayBegin(shell::LineKind::Unasked) && !SpeaksOwn() && current != nullptr &&
      current->priority <= TTSController::Normal) {
    StopTips();
    StartRoutine("NoticeWhenFree", NoticeWhenFree(mShowSerial, text));
    return;
  }
  SpeakNotice(mShowSerial, text, true);
}

void LoginPanel::SpeakNotice(std::uint64_t serial, const std::string& text, bool wait) {
  auto done = [this, serial] {
    // A double tap during the notice calls prepareFinish itself and leaves NoticeIng, so the end
    // of the speech must not call it a second time. The serial keeps out the end of a speech from
    // an earlier showing.
    if (serial == mShowSerial && mStage == Stage::NoticeIng) prepareFinish();
  };
  // Said once: a refused notice waits for the voice here (NoticeWhenFree), which then goes on.
  const double now = engine::Clock::RealTime();
  TTSInfoPtr info = SayOnce(text);
  // Durations are in milliseconds and the clock in seconds: 5000 puts the tip's end 5 s after now.
  // A null info counts as a speech of no length.
  SetTipEnd(now + (info ? info->duration : 0) * 0.001);
  // With wait false a second refusal is not queued again; it goes on to WhenSpoken, so the notice
  // is put off once at most.
  if (info && !info->succeed && wait) {
    StartRoutine("NoticeWhenFree", NoticeWhenFree(serial, text));
    return;
  }
  WhenSpoken(info, done);
}

// The text is taken by value because the routine outlives the call that starts it; a reference to
// the event's string could dangle after the first suspension.
engine::Routine LoginPanel::NoticeWhenFree(std::uint64_t serial, std::string text) {
  auto free = [] {
    TTSController* tts = TTSController::Instance();
    return tts == nullptr || !tts->IsSpeaking();
  };
  // Ends as soon as nothing is being spoken, or after kNoticeWaitSeconds even if the voice is
  // still busy. Without a controller the condition holds at once.
  co_await engine::UntilOr(free, kNoticeWaitSeconds);
  // A double tap may have skipped the notice meanwhile, or the panel was shown again.
  if (serial != mShowSerial || mStage != Stage::NoticeIng) co_return;
  SpeakNotice(serial, text, false);
}

void LoginPanel::OnNoticeFailed() {
  if (mStage != Stage::Notice) return;
  // A failed notice shares the UpdateFailed stage and its spoken text. The flag is what tells
  // Retry to fetch the notice rather than repeat the version check.
  mNoticeFailed = true;
  SetStage(Stage::UpdateFailed);
  tips();
}

// Reached from the end of the notice, from a double tap that skips it, and from TryPrepare or
// OnNoticeTXT when there is none to speak. The current server must be set before tips and fill,
// since both read it.
void LoginPanel::prepareFinish() {
  SetActive(m_notice, false);
  SetStage(Stage::SelectServer);
  ServerMgr& servers = ServerMgr::Instance();
  const std::vector<std::int32_t>& all = servers.GetServerIdList();
  const std::int32_t confirmed = mConfirmedServerId;
  // The confirmed server counts while it is still listed; one that has gone from the list is
  // passed over and the default choice is made instead.
  if (confirmed > 0 && std::find(all.begin(), all.end(), confirmed) != all.end()) {
    // The player's choice stands: the list it is in, and it as the current server.
    mServerListMode = InHaveRoleList(confirmed) ? ServerListMode::HaveRole : ServerListMode::All;
    servers.SetCurrentServerId(confirmed);
  } else {
    mServerListMode = servers.HasHaveRoleServer() ? ServerListMode::HaveRole : ServerListMode::All;
    firstGetCurrentServerId();
  }
  tips();
  fill();
}

bool LoginPanel::InHaveRoleList(std::int32_t id) const {
  for (std::int32_t have : ServerMgr::Instance().GetHaveRoleServerIdList())
    if (have == id) return true;
  return false;
}

// Picks the default server: the account's last one if the have-role list holds it, else the first
// of that list, else the first of the full list. With LastGsId 7 and a have-role list of 3 and 9
// the result is 3.
void LoginPanel::firstGetCurrentServerId() {
  ServerMgr& servers = ServerMgr::Instance();
  const int last = AuthMgr::Ins().LastGsId;
  if (last > 0 && InHaveRoleList(last)) {
    servers.SetCurrentServerId(last);
  } else if (!servers.GetHaveRoleServerIdList().empty()) {
    servers.SetCurrentServerId(servers.GetHaveRoleServerIdList().front());
  } else if (!servers.GetServerIdList().empty()) {
    servers.SetCurrentServerId(servers.GetServerIdList().front());
  } else {
    // Both lists are empty: no server to offer; a double tap does nothing (id below 1).
    engine::Log::Warning("[LoginPanel.firstGetCurrentServerId] no server listed");
    servers.SetCurrentServerId(0);
  }
}

std::string LoginPanel::tipText() const {
  switch (mStage) {
    case Stage::UpdateFailed:
      return Utils::GetTTSText(TTS_UPDATE_FAILED);
    case Stage::AuthFailed:
      return Utils::GetTTSText(TTS_AUTH_FAILED);
    case Stage::NeedInstallNewClient:
      return mInstallTips;
    case Stage::NeedUpdate:
      return mUpdateTips;
    case Stage::SelectServer: {
      std::string text;
      const bool haveRole = ServerMgr::Instance().HasHaveRoleServer();
      if (mServerListMode == ServerListMode::All) {
        text = Utils::GetTTSText(TTS_ALL_SERVER_LIST);
        // The hint to the other list is added under the same condition OnSwipe uses, so it is not
        // spoken when that list has nothing to show.
        if (haveRole) text += Utils::GetTTSText(TTS_RIGHT_SWIPE_TO_HAVE_ROLE_SERVER_LIST);
      } else {
        text = Utils::GetTTSText(TTS_HAVE_ROLE_SERVER_LIST) +
               Utils::GetTTSText(TTS_LEFT_SWIPE_TO_ALL_SERVER_LIST);
      }
      return text + Utils::GetTTSText(TTS_SWIPE_SELECT_SERVER) +
             Utils::GetTTSText(TTS_CUR_SERVER_TIPS) + getCurrentServerTTS();
    }
    // Progress is read when the tip is built, so each repeat speaks the current figure.
    case Stage::Updating:
      return Utils::GetTTSText(TTS_UPDATE_PERCENT,
                               {SpokenPercent(LoginMgr::Instance().UpdatingProgress)});
    case Stage::NewClientLoading:
      return Utils::GetTTSText(TTS_DOWN_NEW_CLIENT_PERCENT,
                               {SpokenPercent(LoginMgr::Instance().DownLoadNewClientProgress)});
    // None, Logining, Notice and NoticeIng have no tip; tips takes the empty string as silence.
    default:
      return "";
  }
}

void LoginPanel::tips() {
  const std::string text = tipText();
  if (text.empty()) return;
  SpeakTip(text);
}

TTSInfoPtr LoginPanel::Speak(const std::string& text, std::function<void()> onFinish) {
  // Taken before Say, so that the time spent in that call is not added to the speech's length.
  const double now = engine::Clock::RealTime();
  TTSInfoPtr info = Say(text);
  SetTipEnd(now + (info ? info->duration : 0) * 0.001);
  if (onFinish) WhenSpoken(info, std::move(onFinish));
  return info;
}

void LoginPanel::fill() {
  const bool all = mServerListMode == ServerListMode::All;
  SetActive(m_all_servers, all);
  SetActive(m_have_role_servers, !all);
  const ServerCfg* cfg = ServerMgr::Instance().GetCurrentServerCfg();
  // Without a current entry the list headings above have already changed, while the name, status
  // and tip labels keep their former text.
  if (cfg == nullptr) {
    engine::Log::Warning("[LoginPanel.fill] serverCfg is null");
    return;
  }
  SetLabelText(txt_name, cfg->name);
  const int status = StatusText(cfg->status);
  SetLabelText(txt_status, status ? Utils::GetString(status) : std::string());
  const int tips = TipsText(cfg->tips);
  SetLabelText(txt_tips, tips ? Utils::GetString(tips) : std::string());
  // The role is told by voice instead: getCurrentServerTTS adds its name and level.
  SetActive(txt_have_role, false);
}

std::string LoginPanel::getCurrentServerTTS() const {
  ServerMgr& servers = ServerMgr::Instance();
  const ServerCfg* cfg = servers.GetCurrentServerCfg();
  if (cfg == nullptr) return "";
  // The spoken form of the server is built up in parts. Status and tip are left out when their
  // text id is 0, and the role when the server is not in the have-role list or has no role record.
  std::string text = Utils::GetTTSText(cfg->name, cfg->pinyin) + ",";
  if (int status = StatusText(cfg->status)) text += Utils::GetTTSText(status);
  if (int tips = TipsText(cfg->tips)) text += Utils::GetTTSText(tips);
  if (InHaveRoleList(cfg->serverId)) {
    if (const auto* info = servers.GetHaveRoleGsInfo(cfg->serverId))
      text += Utils::GetTTSText(TXT_ROLE_INFO, {info->name, Utils::GetNumberTTSText(info->level)});
  }
  return text;
}

void LoginPanel::OnUpdateFailed() {
  // A failure of the version check, a patch, the package or the list belongs to the update
  // stages; once the player chooses a server (or logs in) an old check's failure is stale.
  if (mStage == Stage::SelectServer || mStage == Stage::Logining || mStage == Stage::NoticeIng) {
    engine::Log::Warning("[LoginPanel.OnUpdateFailed] a stale failure after the update stages");
    return;
  }
  // The failure flags are kept apart from the stage: if the account login fails as well, the stage
  // becomes AuthFailed but this flag stays, and one double tap then retries both.
  mUpdateFailed = true;
  SetStage(Stage::UpdateFailed);
  tips();
}

void LoginPanel::OnAuthFailed() {
  engine::Log::Info("[LoginPanel.OnAuthFailed] auth failed");
  mAuthFailed = true;
  SetStage(Stage::AuthFailed);
  tips();
}

void LoginPanel::OnUpdateReady() {
  SetStage(Stage::NeedUpdate);
  mUpdateTips = Utils::GetTTSText(TTS_UPDATE_TIPS, {SizeText(LoginMgr::Instance().UpdateBytes)});
  tips();
}

void LoginPanel::OnNeedInstallNewClient() {
  SetStage(Stage::NeedInstallNewClient);
  const std::int64_t bytes = LoginMgr::Instance().NewClientBytes;
  // A size of zero or less has no figure to speak, so another text is used; the stage is the same
  // in both cases.
  mInstallTips = bytes < 1 ? Utils::GetTTSText(TTS_UPDATE_FAIL)
                           : Utils::GetTTSText(TTS_LOAD_NEW_CLIENT, {SizeText(bytes)});
  tips();
}

void LoginPanel::OnConnectionLost() {
  // A disconnection flagged as DisconnectByRole is not announced and leaves the stage alone.
  if (OnlineMgr::Ins().DisconnectByRole) return;
  const std::uint64_t serial = mShowSerial;
  Speak(Utils::GetTTSText(TTS_CONNECTION_LOST), [this, serial] {
    // The line may end after the panel was hidden or shown again; the return to the server choice
    // belongs to the showing that lost the connection.
    if (serial != mShowSerial || !IsShow()) return;
    SetStage(Stage::SelectServer);
    tips();
  });
}

void LoginPanel::Tick() {
  SpokenPanel::Tick();
  if (engine::Input::GetKeyDown(engine::Key::Return)) OnClickCustomLogin();
}

void LoginPanel::OnSwipe(const engine::Gesture& gesture) {
  using engine::SwipeDirection;
  ServerMgr& servers = ServerMgr::Instance();
  switch (mStage) {
    // In these four stages a downward swipe quits the application and other directions do nothing,
    // whereas in SelectServer the same swipe changes the list.
    case Stage::UpdateFailed:
    case Stage::AuthFailed:
    case Stage::NeedInstallNewClient:
    case Stage::NeedUpdate:
      if (gesture.swipe == SwipeDirection::Down) {
        engine::Log::Info("[LoginPanel.OnSwipe] quit");
        engine::Engine::Quit();
      }
      return;
    case Stage::SelectServer:
      break;
    default:
      return;
  }
  const bool all = mServerListMode == ServerListMode::All;
  if (gesture.swipe == SwipeDirection::Left || gesture.swipe == SwipeDirection::Right) {
    const bool left = gesture.swipe == SwipeDirection::Left;
    if (left) {
      ProjectUtils::PlayAudioSwipeLeft();
      // Left steps back and right steps forward, within whichever list is on display. fill and the
      // speech follow, since both read the new current server.
      all ? servers.PreviousServerIdInAllList() : servers.PreviousServerIdInHaveRoleServerList();
    } else {
      ProjectUtils::PlayAudioSwipeRight();
      all ? servers.NextServerIdInAllList() : servers.NextServerIdInHaveRoleServerList();
    }
    fill();
    Speak(getCurrentServerTTS());
    return;
  }
  if (gesture.swipe == SwipeDirection::Up && !all) {
    mServerListMode = ServerListMode::All;
  } else if (gesture.swipe == SwipeDirection::Down && all && servers.HasHaveRoleServer()) {
    mServerListMode = ServerListMode::HaveRole;
    // The current server is kept if the player has a role there; otherwise the default choice is
    // made, so that the have-role list does not open on a server outside it.
    if (!InHaveRoleList(servers.CurrentServerId())) firstGetCurrentServerId();
  } else {
    // No other list that way: the key answers with where the player is and what works here.
    tips();
    return;
  }
  fill();
  tips();
}

void LoginPanel::Retry() {
  // Every request that failed is asked again; their events lead on from the waiting stage.
  const bool update = mUpdateFailed, auth = mAuthFailed, notice = mNoticeFailed;
  // Cleared after copying and before the requests, so that a failure raised from inside a request
  // sets its flag anew and is not wiped out.
  mUpdateFailed = mAuthFailed = mNoticeFailed = false;
  SetStage(Stage::None);
  if (update) {
    // The version check again; the server list is read again after it.
    mUpdateFinished = false;
    mUpdateServerListFinished = false;
    LoginMgr::Instance().VerifyVersion();
  }
  // mLoginAuthSucc is left as it is: when the update alone failed, the earlier account acceptance
  // still counts in TryPrepare.
  if (auth) PlatformMgr::Instance().ShowLoginPanel();
  // When the update or the login is retried as well, the notice is not asked for here, because
  // TryPrepare fetches it once the conditions hold again.
  if (notice && !update && !auth) {
    SetStage(Stage::Notice);
    LoginMgr::Instance().GetNoticeTTS();
  }
}

void LoginPanel::OnDoubleTap() {
  switch (mStage) {
    case Stage::UpdateFailed:
    case Stage::AuthFailed:
      engine::PlayerAction::Take();
      ProjectUtils::PlayAudioDoubleTap();
      Retry();
      return;
    case Stage::NeedInstallNewClient:
      engine::PlayerAction::Take();
      // The stage changes before the download starts, so a second double tap finds
      // NewClientLoading and does not start another one.
      SetStage(Stage::NewClientLoading);
      ProjectUtils::PlayAudioDoubleTap();
      LoginMgr::Instance().StartLoadNewClient();
      Speak(Utils::GetString(TTS_START_INSTALL));
      return;
    case Stage::NeedUpdate:
      engine::PlayerAction::Take();
      ProjectUtils::PlayAudioDoubleTap();
      LoginMgr::Instance().StartUpdate();
      SetStage(Stage::Updating);
      return;
    case Stage::SelectServer:
      // firstGetCurrentServerId leaves 0 when no server is listed, and then there is nothing to
      // log in to.
      if (ServerMgr::Instance().CurrentServerId() < 1) return;
      mConfirmedServerId = ServerMgr::Instance().CurrentServerId();
      // The start of the road into the game: the login follows the double tap's 0.2 s.
      engine::Log::Info("[LoginPanel.OnDoubleTap] server " + std::to_string(mConfirmedServerId) +
                        " chosen: logging in");
      engine::PlayerAction::Take();
      ProjectUtils::PlayAudioDoubleTap();
      SetStage(Stage::Logining);
      StartRoutine("LoginRoutine", LoginRoutine());
      return;
    case Stage::NoticeIng:
      // Skips the rest of the notice; the stage change in prepareFinish turns the pending
      // end-of-speech callback into a no-op.
      engine::PlayerAction::Take();
      prepareFinish();
      return;
    default:
      return;
  }
}

engine::Routine LoginPanel::LoginRoutine() {
  co_await engine::Seconds(0.2);
  hub::Startup().StartLogin();
}

void LoginPanel::OnClickShowCustomLogin() {
  SetActive(m_login, true);
  SetActive(btn_show_custom_login, false);
}

void LoginPanel::OnClickCustomLogin() {
  const std::string user = Trim(GetUiInputValue(m_input_username));
  const std::string pwd = Trim(GetUiInputValue(m_input_password));
  // The trimmed values are written back so that the fields show exactly what is submitted. Blanks
  // at the ends of the password are dropped too.
  SetUIInput(m_input_username, user);
  SetUIInput(m_input_password, pwd);
  if (user.empty()) {
    AlertBox::Show(TXT_USERNAME_IS_EMPTY);
    return;
  }
  // Hidden while the typed account is being checked; the OnAuthSuccess handler shows the id again.
  SetActive(m_current_user_id, false);
  Share::Octets data;
  Share::write_value(data, user);
  Share::write_value(data, pwd);
  PlatformMgr& platform = PlatformMgr::Instance();
  // The platform must hold the typed account before CheckToken starts the check.
  platform.SetLoginData(data);
  platform.username = user;
  platform.userpwd = pwd;
  AuthMgr::Ins().CheckToken();
}
