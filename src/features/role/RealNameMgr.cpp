#include "features/role/RealNameMgr.h"

#include <memory>

#include "app/Utils.h"
#include "config/Consts.h"
#include "engine/AndroidHost.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "engine/Text.h"
#include "features/role/LoginNoticePanel.h"
#include "features/role/RealNamePanel.h"
#include "features/role/RoleMgr.h"
#include "hub/IPlot.h"
#include "hub/RoleEvent.h"
#include "login/OnlineMgr.h"
#include "login/PlatformMgr.h"
#include "net/VrenkinfoMsg.h"
#include "shell/ProjectUtils.h"
#include "shell/ViewQueue.h"
#include "ui/ViewManager.h"

using namespace vrenkinfo::msg;

namespace {

constexpr const char* kRealNameEnd = "RealNameEnd";
constexpr const char* kRealNameCanceled = "RealNameCanceled";

bool PanelShowing(const char* name) {
  ui::ViewType t = ViewManager::Name2Type(name);
  return t != nullptr && ViewManager::GetInstance().IsShow(t);
}

// A result reaches the panels that wait for it: the real-name panel and the settings panel
// join the role's one list (the settings panel through RoleEvent).
void RaiseRealName(int result) {
  RoleEvent::OnRealName.Raise(result);
}

}  // namespace

RealNameMgr& RealNameMgr::Instance() {
  static RealNameMgr ins;
  return ins;
}

void RealNameMgr::Init() {
  for (auto& leave : leave_) leave();
  leave_.clear();
  auto join = [this](auto& list, auto method) {
    auto token = list.Add([this, method](auto& m) { (this->*method)(m); });
    leave_.push_back([&list, token] { list.Remove(token); });
  };
  join(SRealName::handler, &RealNameMgr::OnSRealName);
  join(SMyRealName::handler, &RealNameMgr::OnSMyRealName);
  join(SRealNameTime::handler, &RealNameMgr::OnSRealNameTime);
  join(SNonageReal::handler, &RealNameMgr::OnSNonageReal);
  join(SMonthRecharge::handler, &RealNameMgr::OnSMonthRecharge);
  JoinHostCallbacks();
}

// --- Server messages ---------------------------------------------------------------------------

void RealNameMgr::OnSRealName(SRealName& msg) {
  awaitedSince_.reset();
  CanRealName = msg.result;
  Age = msg.age;
  RaiseRealName(msg.result);
}

void RealNameMgr::OnSMyRealName(SMyRealName& msg) {
  CanRealName = RealStatus = msg.result;
  Age = msg.age;
  // This client is the overseas one: once the server has told the registration, every login
  // goes on at once, whatever the message's isoverseas flag says. The play-time limits still
  // stop play (SRealNameTime).
  Overseas = true;
}

void RealNameMgr::OnSRealNameTime(SRealNameTime& msg) {
  IsCanPlay = msg.iscanplay;
  ViewManager& views = ViewManager::GetInstance();
  if (PanelShowing(RealNamePanel::kName)) {
    // Showing again would do nothing: the panel is told.
    if (auto* panel = views.GetView<RealNamePanel>()) panel->PlayTimeChanged();
    return;
  }
  views.HideAll();
  views.ShowView("MistPanel");
  ShowPanel(3);
}

void RealNameMgr::OnSNonageReal(SNonageReal& msg) {
  RealName = msg.name;
  IdCard = msg.idcard;
}

void RealNameMgr::OnSMonthRecharge(SMonthRecharge& msg) {
  MonthRecharge = msg.monthrmb;
}

void RealNameMgr::NonageReal(const std::string& name, const std::string& idcard) {
  CNonageReal req;
  req.name = name;
  req.idcard = idcard;
  SendAwaitingResult("NonageReal", [&req] { OnlineMgr::Ins().Send(req); });
  // Sent: the identity is not kept any longer than it takes to carry it back.
  req.name.clear();
  req.idcard.clear();
  RealName.clear();
  IdCard.clear();
}

void RealNameMgr::SendAwaitingResult(const char* what, const std::function<void()>& send) {
  awaitedSince_ = engine::Clock::RealTime();
  engine::Log::Info(std::string("[RealNameMgr.") + what + "] sent, awaiting the result");
  send();
}

void RealNameMgr::GiveUpResult() {
  if (!awaitedSince_) return;
  awaitedSince_.reset();
  engine::Log::Warning("[RealNameMgr.GiveUpResult] no real-name result from the server in time");
}

// --- The real-name step ------------------------------------------------------------------------

void RealNameMgr::ProcessSmrz() {
  Process(false, "ProcessSmrz");
}

void RealNameMgr::ProcessSmrzEnterPlot() {
  Process(true, "ProcessSmrzEnterPlot");
}

void RealNameMgr::Process(bool enterPlot, const char* caller) {
  auto goOn = [this, enterPlot] {
    if (enterPlot)
      EnterCurrentPlot();
    else
      QueueLoginNotice();
  };
  if (Overseas) {
    RoleMgr::Instance().EnableRoleController(false);
    goOn();
    return;
  }
  switch (RealStatus) {
    case kStatusVerifying:
      goOn();
      return;
    case kStatusNotRegistered:
      ShowPanel(1);
      return;
    case kStatusRegistered:
      if (Age < kAdultAge)
        ShowPanel(3);
      else
        goOn();
      return;
    default:
      // The server has not told the status (or told one the client does not know): the role
      // goes on into the game with its notice rather than standing in silence.
      engine::Log::Info(std::string("[RealNameMgr.") + caller + "] no known registration status (" +
                        std::to_string(RealStatus) + "): going on");
      goOn();
      return;
  }
}

void RealNameMgr::ContinueAfterPanel() {
  const int plot = hub::Plot().CurPlotCfgId();
  if (plot < 1 || plot != cfg::Consts::OPENING_PLOT_CFG_ID)
    QueueLoginNotice();
  else
    EnterCurrentPlot();
}

void RealNameMgr::QueueLoginNotice() {
  ViewQueue* queue = ProjectUtils::GetViewQueue();
  if (queue == nullptr) {
    engine::Log::Error("[RealNameMgr.QueueLoginNotice] there is no pop-up queue: no login notice");
    return;
  }
  RoleMgr::Instance().IsShowingLoginNotice = true;
  // One notice at a time: a notice still waiting moves to the front instead of a second one.
  if (queue->ContainsType(ViewContext::Type::LoginNotice)) {
    queue->BringFront(ViewContext::Type::LoginNotice);
    return;
  }
  queue->AddFront(std::make_shared<LoginNoticeViewContext>());
}

void RealNameMgr::EnterCurrentPlot() {
  Utils::StartConroutine(ProjectUtils::EnterPlot(hub::Plot().CurPlotCfgId()));
}

void RealNameMgr::ShowPanel(int param) {
  ViewManager::GetInstance().ShowView(RealNamePanel::kName, -1, param, false, true);
}

// --- The host's dialog -------------------------------------------------------------------------

void RealNameMgr::OpenRealNameDialog() {
  dialogOpen_ = true;
  ProjectUtils::RealName();
}

void RealNameMgr::JoinHostCallbacks() {
  auto& host = engine::AndroidHost::Instance();
  const std::string receiver = PlatformMgr::MessagerName;
  host.RegisterReceiverMethod(receiver, kRealNameEnd,
                              [](const std::string& text) { Instance().RealNameEnd(text); });
  host.RegisterReceiverMethod(receiver, kRealNameCanceled,
                              [](const std::string&) { Instance().RealNameCanceled(); });
  leave_.push_back([receiver] {
    auto& h = engine::AndroidHost::Instance();
    h.UnregisterReceiverMethod(receiver, kRealNameEnd);
    h.UnregisterReceiverMethod(receiver, kRealNameCanceled);
  });
}

void RealNameMgr::RealNameEnd(const std::string& text) {
  // The settings panel opens the dialog itself; while it shows, its answer is expected too.
  if (!dialogOpen_ && !PanelShowing("SettingPanel")) {
    engine::Log::Warning("[SdkMessager.RealNameEnd] no real-name dialog is open: dropped");
    return;
  }
  dialogOpen_ = false;
  if (engine::text::Utf16Length(text) <= 1) {
    engine::Log::Error("[SdkMessager.RealNameEnd] code length is 0");
    OpenRealNameDialog();
    return;
  }
  CRealName req;
  req.nameandidcard = text;
  SendAwaitingResult("RealNameEnd", [&req] { OnlineMgr::Ins().Send(req); });
  req.nameandidcard.clear();
}

void RealNameMgr::RealNameCanceled() {
  if (!dialogOpen_ && !PanelShowing("SettingPanel")) {
    engine::Log::Warning("[SdkMessager.RealNameCanceled] no real-name dialog is open: dropped");
    return;
  }
  dialogOpen_ = false;
  RoleEvent::OnCancelRealName.Raise();
}

// --- Life cycle --------------------------------------------------------------------------------

void RealNameMgr::ClearRoleState() {
  CanRealName = 0;
  RealStatus = 0;
  Age = 0;
  Overseas = false;
  RealName.clear();
  IdCard.clear();
  MonthRecharge = 0;
  IsCanPlay = false;
  dialogOpen_ = false;
  awaitedSince_.reset();
}

void RealNameMgr::Reset() {
  RealNameMgr& ins = Instance();
  for (auto& leave : ins.leave_) leave();
  ins.leave_.clear();
  ins.ClearRoleState();
}
const engine::Resets::Entry kResetEntry("RealNameMgr", engine::Resets::kFeatures,
                                        &RealNameMgr::Reset);
