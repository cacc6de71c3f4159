// The main menu's system category: settings, mail, the gift code, binding another login type,
// changing the account, quitting, the real-name and password panels, and the answers to the
// account actions it starts (which come back as the role's and the login road's events).
#include "config/Consts.h"
#include "engine/Marshal.h"
#include "features/world_menus/MainPanel.h"
#include "features/world_menus/MainPanelParts.h"
#include "hub/IConnection.h"
#include "hub/IPlatform.h"
#include "hub/IRole.h"
#include "net/OnlineMsg.h"
#include "shell/MessageBox.h"
#include "shell/ProjectUtils.h"
#include "shell/Settings.h"

using namespace main_panel;

// The texts of the level in the text map.
void MainPanel::initSystemTTS() {
  auto put = [this](Category c, int entry, int text) {
    mDicTTS[getMenuKey(Code(c), entry)] = text;
  };
  put(Category::System, -1, 122);
  using MS = MenuSystem;
  const std::pair<MS, int> sys[] = {
      {MS::Mail, 130},    {MS::Setting, 136},   {MS::ChangeId, 6811},    {MS::Quit, 155},
      {MS::Vrenk2, 8367}, {MS::Recommend, 187}, {MS::VoiceReport, 10501}};
  for (auto [e, t] : sys) put(Category::System, Code(e), t);
  if (cfg::Consts::IS_SHOW_GIFT_CODE) put(Category::System, Code(MS::Gift), 160);
  if (!hub::Connection().HaveBind()) {
    const int type = hub::Connection().LoginType();
    if (type == 2) put(Category::System, Code(MS::Binding), 197);
    if (type == 1) put(Category::System, Code(MS::Binding), 196);
  }
  const bool permitBind = hub::Platform().PermitBind();
  if (cfg::Consts::IS_OPEN_PASSWORD && !permitBind) put(Category::System, Code(MS::Password), 860);
  if (permitBind && cfg::Consts::IS_SHOW_PERMITCHANGE)
    put(Category::System, Code(MS::PermitChangeBind), 10946);
}

void MainPanel::initMenuSystem() {
  using MS = MenuSystem;
  mListMenuSystem.clear();
  auto add = [this](MS e) { mListMenuSystem.push_back(e); };
  add(MS::Setting);
  add(MS::Mail);
  if (cfg::Consts::IS_SHOW_GIFT_CODE) add(MS::Gift);
  hub::IConnection& connection = hub::Connection();
  const int loginType = connection.LoginType();
  if (!connection.HaveBind() && (loginType == 2 || loginType == 1)) add(MS::Binding);
  add(MS::Recommend);
  add(MS::ChangeId);
  add(MS::Quit);
  add(MS::Vrenk2);
  const bool permitBind = hub::Platform().PermitBind();
  if (cfg::Consts::IS_OPEN_PASSWORD && !permitBind) add(MS::Password);
  add(MS::VoiceReport);
  if (permitBind && cfg::Consts::IS_SHOW_PERMITCHANGE) add(MS::PermitChangeBind);
}

void MainPanel::fillMenuSystem() {
  FillLevel(Code(Category::System), mListMenuSystem, mMenuSystemIdx, 1);
}

// Also the end of a wait for a speech: it never stops that wait itself.
void MainPanel::BackToSystemMenu() {
  ShowGrid();
  mStage = Stage::MenuSystem;
  mFirstTime = true;
  initMenuSystem();
  fillMenuSystem();
  tips();
}

void MainPanel::SystemDoubleTap() {
  using MS = MenuSystem;
  MS e;
  if (!Selected(mListMenuSystem, mMenuSystemIdx, e)) return;
  switch (e) {
    case MS::Setting:
      OpenChild("SettingPanel");
      return;
    case MS::Recommend:
      OpenChild("RecommendPanel");
      return;
    case MS::Mail:
      OpenChild("MailPanel");
      return;
    case MS::Gift:
      mStage = Stage::InputCode;
      HideBoth();
      ProjectUtils::InputGiftCode();
      return;
    case MS::Binding: {
      if (hub::Connection().HaveBind()) {
        SpeakTip(Fmt(TTS_HAVE_BIND));
        return;
      }
      // The login's answer (LoginEvent) leads on to the binding request; a login that could
      // not start (said "not available") leaves the menu where it was.
      mStage = Stage::Binding;
      HideBoth();
      const bool started = hub::Connection().LoginType() == 2 ? hub::Platform().WXLogin()
                                                              : hub::Platform().SMSLogin();
      if (!started) {
        mStage = Stage::MenuSystem;
        ShowGrid();
      }
      return;
    }
    case MS::ChangeId:
      mStage = Stage::ChangeIding;
      HideBoth();
      tips();
      return;
    case MS::Quit:
      mStage = Stage::Quiting;
      HideBoth();
      tips();
      return;
    case MS::Vrenk2:
      OpenChild("VrenkInfoPanel");
      return;
    case MS::Password:
      OpenChild("PasswordPanel");
      return;
    case MS::VoiceReport:
      OpenChild("VoiceReportPanel");
      return;
    case MS::PermitChangeBind:
      OpenChild("PermitTipPanel", 0);
      return;
    case MS::QoRN:
      return;
  }
}

// --- Results of the account actions ----------------------------------------------------------

void MainPanel::HandleUploadLogFinished() {
  AfterSpeech("WaitSpeech", Say(Fmt(TTS_UPLOAD_LOG_FINISHED)), [this] {
    mMenuSystemIdx = 0;
    BackToSystemMenu();
  });
}

void MainPanel::HandleCancelInputGiftCode() {
  AfterSpeech("WaitSpeech", Say(Fmt(TTS_GIFTCODE_CANCEL)), [this] {
    mStage = Stage::MenuSystem;
    ShowGrid();
    mFirstTime = true;
    tips();
  });
}

void MainPanel::HandleInputGiftCode(int result) {
  if (result < 0 || result > 6) {
    // A verdict this client does not know: the dialog is over all the same, so the menu is
    // given back instead of waiting for a result that will not come.
    engine::Log::Warning("[MainPanel.OnInputGiftCode] unknown result " + std::to_string(result));
    if (mStage != Stage::InputCode) return;
    mStage = Stage::MenuSystem;
    ShowGrid();
    mFirstTime = true;
    tips();
    return;
  }
  AfterSpeech("WaitSpeech", Say(Fmt(TTS_GIFTCODE_SUCCEED + result)), [this] {
    mStage = Stage::MenuSystem;
    ShowGrid();
    mFirstTime = true;
    tips();
  });
}

void MainPanel::HandleWXLoginErrCode(int code) {
  if (code == 0) return;
  const std::string text = code <= -1 && code >= -6 ? Fmt(TTS_WEIXIN_ERR_CODE_1 - 1 - code) : "";
  // The alert shows the text; the panel says it, and goes back to its menu once it is said.
  AlertBox::ShowUnspoken(text);
  TTSInfoPtr info = text.empty() ? nullptr : Say(text);
  AfterSpeech("WaitSpeech", info, [this] { BackToSystemMenu(); });
}

void MainPanel::RequestBinding(int type, const Share::Octets& data) {
  // Nothing asked (no role subsystem): no answer will come, so the menu comes back now.
  if (!hub::Role().BindOtherLoginType(type, data) && mStage == Stage::Binding) BackToSystemMenu();
}

void MainPanel::HandleWXLoginSuccess() {
  Share::Octets data;
  Share::marshal(data, Settings::Instance().GetWXUserInfo());
  RequestBinding(1, data);
}

void MainPanel::HandleSMSLoginSuccess() {
  Share::Octets data;
  Share::write_value(data, Settings::Instance().GetSMSUserInfo());
  RequestBinding(2, data);
}

void MainPanel::HandleBindOtherLogin(const online::msg::SBindOtherLoginType& msg) {
  const std::string text =
      Fmt(TTS_LOGIN_SUCESS) + Utils::GetDropInfo(msg.dropInfo, true, true, false);
  AfterSpeech("WaitSpeech", Say(text), [this] { BackToSystemMenu(); });
}
