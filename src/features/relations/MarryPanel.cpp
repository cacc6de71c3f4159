/*
 * Runs the matchmaker's menu by gesture and speech. onShow subscribes, builds the entries and
 * speaks the first; swipes and touches move selectIndex, and a double tap acts on it. Requests go
 * out through OnlineMgr; the results of applying, joining and divorcing come back through
 * MarryEvents and are turned into text ids and spoken. selectIndex can also hold kPasswordIndex, a
 * state with no menu entry behind it. playTextAndAudioState marks speech the panel started itself,
 * so that hiding stops only that.
 */
#include "features/relations/MarryPanel.h"

#include "app/Utils.h"
#include "audio/TTSController.h"
#include "config/MapTables.h"
#include "config/SocialTables.h"
#include "config/TradeTables.h"
#include "engine/Log.h"
#include "features/relations/MarryMgr.h"
#include "features/relations/MarryMsg.h"
#include "features/relations/RelationsText.h"
#include "hub/IAccountSafety.h"
#include "hub/IGuide.h"
#include "hub/ITeam.h"
#include "hub/MapEvent.h"
#include "login/OnlineMgr.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace relations {

namespace {

// These are positions in kMenuTexts, and the cases in OnDoubleTap rely on them too; reordering the
// entries means changing all three together.
constexpr int kWeddingEntry = 2;
constexpr int kDivorceEntry = 3;
constexpr int kMenuTexts[] = {MarryPanel::marryStartID, MarryPanel::marryStartID + 1,
                              MarryPanel::marryEndID, MarryPanel::BTN_DIVORCE};
constexpr int kItemGoods = 0;  // ShopCfg getType: an item

// Where the ring is had: the first NPC (by goods id) whose shop sells it; null for none.
const cfg::NpcCfg* RingSeller(int ringId) {
  const auto* goods = cfg::ShopCfg::GetAll();
  if (goods == nullptr) return nullptr;
  // A row whose NPC has no config is passed over and the search goes on, so one dangling id does
  // not hide a later seller.
  for (const auto& [id, row] : *goods)
    if (row->getType == kItemGoods && row->getID == ringId && row->npcCfgId != 0)
      if (const cfg::NpcCfg* npc = cfg::NpcCfg::Get(row->npcCfgId)) return npc;
  return nullptr;
}

}  // namespace

int MarryPanel::ApplyTextId(int result) {
  using M = marry::msg::SApplyMarriage;
  switch (result) {
    case M::Success:
      return TTS_APPLY_SUCCESS;
    case M::Hasamesex:
      return TTS_SAME_SEX;
    case M::Hasmarried:
      return TTS_HAS_MARRIED;
    // Both team refusals share one text; the result code itself is what ApplyText uses to tell
    // apart cases that need more words.
    case M::Teamtwo:
    case M::NoTeame:
      return TTS_TWO_PLAYER;
    case M::Notring:
      return TTS_HAS_RING;
    case M::Notachievelevel:
      return TTS_LOW_LEVEL;
    case M::Hasotherismarring:
      return TTS_MARRING;
    case M::Divorce:
      return TTS_DAYS_NOT_ENOUGH;
    default:
      return 0;
  }
}

std::string MarryPanel::ApplyText(int result) {
  using M = marry::msg::SApplyMarriage;
  // A silent code ends here, before any table is read.
  const int id = ApplyTextId(result);
  if (id == 0) return {};
  const cfg::MarryCfg* settings = cfg::MarryCfg::Settings();
  // This text has places for the name and the cool-down, so it is filled and returned at once;
  // without settings the cool-down is spelled as 0.
  if (id == TTS_DAYS_NOT_ENOUGH)
    return Utils::GetTTSText(id, {MarryMgr::Instance().divorceCDName,
                                  Spelled(settings != nullptr ? settings->divorceCD : 0)});
  std::string text = Utils::GetTTSText(id);
  // Without settings there is no level or ring to name, and the table text stands alone.
  if (settings == nullptr) return text;
  // With marryLevel 40, result 5 gives text 8320, a comma, then text 7326 filled with 40; a level
  // of 0 adds nothing.
  if (result == M::Notachievelevel && settings->marryLevel > 0)
    text += "，" + Utils::GetTTSText(TTS_NEED_LEVEL, {Spelled(settings->marryLevel)});
  if (result == M::Notring) {
    const std::string ring = ItemName(settings->ringId, true);
    // A ring without a name would leave a hole in the sentence, so the plain refusal is kept.
    if (ring.empty()) return text;
    if (const cfg::NpcCfg* npc = RingSeller(settings->ringId))
      text += Utils::GetString(kRingSoldAt, {ring, Utils::GetTTSText(npc->name, npc->pinyin)});
    else
      text += Utils::GetString(kRingNeeded, {ring});
  }
  return text;
}

int MarryPanel::JoinTextId(int result) {
  using M = marry::msg::SEnterWedding;
  switch (result) {
    case M::Success:
      return TTS_JOIN_SUCCESS;
    case M::Defeat:
      return TTS_NO_WEDDING;
    case M::NewDefeat:
      return TTS_CANNOT_BACK;
    default:
      return 0;
  }
}

int MarryPanel::DivorceTextId(int result) {
  using M = marry::msg::SDivorce;
  switch (result) {
    case M::Success:
      return TTS_DIVORCE_SUCCESS;
    case M::Spouselogin:
      return TTS_NEED_TEAM;
    // Three different refusals are spoken with the same text, so the listener cannot tell them
    // apart; only the log in OnDivorce shows the code.
    case M::Nomarry:
    case M::HasDivorced:
    case M::Isnotspouse:
      return TTS_UNMARRIED;
    case M::Silverisnotenough:
      return TTS_SILVER_NOT_ENOUGH;
    default:
      return 0;
  }
}

void MarryPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName, MenuParts::Grid);
  ViewManager::GetInstance().addView(this);
}

void MarryPanel::onInit() {
  InitMenuAndList();
}

void MarryPanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  // Holds off swipes, selection and double taps until buildMenu has filled the lists and sets it
  // to true.
  canDoubleTap = false;
  confirmDivorce = false;
  Join(ui::TouchMenu::OnSwipeLeft, [this](int index) { OnSwipe(index); });
  Join(ui::TouchMenu::OnSwipeRight, [this](int index) { OnSwipe(index); });
  Join(ui::TouchMenu::OnTouchSelect, [this](int index) { OnTouchSelect(index); });
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinSwipe([this](const engine::Gesture& g) {
    if (canDoubleTap) StandardSwipe(g);
  });
  Join(MarryEvents::OnApply, [this](int result) { OnMsgApply(result); });
  Join(MarryEvents::JoinWedding, [this](int result) { OnJoinWedding(result); });
  Join(MarryEvents::Divorce, [this](int result) { OnDivorce(result); });
  // Taken straight from the message, since MarryMgr neither stores the couple's names nor raises
  // an event for them.
  Join(marry::msg::SMarryName::handler,
       [this](marry::msg::SMarryName& msg) { ResponseMarryName(msg); });
  // The server moves the role to the wedding's map: the matchmaker's menu closes.
  Join(MapEvent::OnEnterMapFinished, [this](int) { Hide(); });
  HoldRoleControl();
  HideBoth();
  // Needed before buildMenu, which hands the index to the touch menu and speaks that entry; a
  // reopened panel thus starts at the first one.
  selectIndex = 0;
  buildMenu();
}

void MarryPanel::buildMenu() {
  // OnStepBack builds the menu again while the panel is open; without clearing, the four entries
  // would become eight.
  mListMenuTxt.clear();
  mListMenuTTS.clear();
  for (int id : kMenuTexts) {
    mListMenuTxt.push_back(Utils::GetString(id));
    mListMenuTTS.push_back(Utils::GetTTSText(id));
  }
  ShowGrid();
  if (mTouchMenu != nullptr) {
    mTouchMenu->Init(static_cast<int>(mListMenuTxt.size()), selectIndex, menuLevel);
    for (int i = 0; i < static_cast<int>(mListMenuTxt.size()); ++i)
      mTouchMenu->SetLabel(i, mListMenuTxt[static_cast<std::size_t>(i)]);
  }
  canDoubleTap = true;
  Tips();
}

void MarryPanel::onHide(ui::ViewType) {
  stopOwnSpeech();
}

void MarryPanel::speak(const std::string& text) {
  Say(text);
  playTextAndAudioState = 1;
}

void MarryPanel::stopOwnSpeech() {
  // Speech that did not come from this panel is left running, as the state is 1 only after speak
  // or Tips.
  if (playTextAndAudioState == 1 && Speech() != nullptr) Speech()->StopSynthesis();
  playTextAndAudioState = 0;
}

void MarryPanel::Tips() {
  // Also covers the password prompt: its index 4 lies past the four menu texts.
  if (selectIndex < 0 || selectIndex >= static_cast<int>(mListMenuTTS.size())) return;
  // Say is used directly instead of speak because the returned info is needed below to wait for
  // the end of this speech.
  TTSInfoPtr info = Say(mListMenuTTS[static_cast<std::size_t>(selectIndex)]);
  playTextAndAudioState = 1;
  if (selectIndex != kWeddingEntry) return;
  // Whose wedding is held is asked only once the entry has been heard, and only while it is
  // still the one selected.
  ThenWhileShown(info, [this] {
    if (selectIndex == kWeddingEntry)
      OnlineMgr::Ins().Send<marry::msg::SMarryName>(marry::msg::CMarryName{});
  });
}

void MarryPanel::OnSwipe(int index) {
  confirmDivorce = false;
  OnTouchSelect(index);
}

void MarryPanel::OnTouchSelect(int index) {
  if (!canDoubleTap || index < 0 || index >= static_cast<int>(mListMenuTTS.size())) return;
  selectIndex = index;
  Tips();
}

void MarryPanel::OnDoubleTap() {
  if (!canDoubleTap) return;
  ProjectUtils::PlayAudioDoubleTap();
  switch (selectIndex) {
    case 0:
      speak(hub::Guide().GetIntro(kIntroType));
      return;
    case 1:
      // The answer arrives at MarryMgr::ApplyHandler, which raises OnApply and so leads to
      // OnMsgApply here.
      OnlineMgr::Ins().Send<marry::msg::SApplyMarriage>(marry::msg::CApplyMarriage{});
      return;
    case kWeddingEntry:
      if (hub::Team().GetTeamState() != hub::ITeam::NoTeam) {
        speak(Utils::GetTTSText(TTS_IN_TEAM));
        return;
      }
      OnlineMgr::Ins().Send<marry::msg::SEnterWedding>(marry::msg::CEnterWedding{});
      return;
    case kDivorceEntry: {
      // Checked before confirmDivorce, so a pending password holds back the request even when the
      // warning has already been heard.
      if (hub::AccountSafety().PasswordPending()) {
        // Moves the panel into the password state, so the next double tap lands in the
        // kPasswordIndex case; stepping back returns to the divorce entry.
        selectIndex = kPasswordIndex;
        HideBoth();
        speak(Utils::GetTTSText(TTS_IS_VERIFY_PASSWORD));
        return;
      }
      if (confirmDivorce) {
        OnlineMgr::Ins().Send<marry::msg::SDivorce>(marry::msg::CDivorce{});
        return;
      }
      const cfg::MarryCfg* settings = cfg::MarryCfg::Settings();
      speak(Utils::GetTTSText(TTS_DIVORCE_TIPS,
                              {Spelled(settings != nullptr ? settings->divorceFee : 0),
                               Spelled(settings != nullptr ? settings->divorceCD : 0)}));
      // Armed only once the fee and cool-down have been spoken, so the first double tap can never
      // send the divorce.
      confirmDivorce = true;
      return;
    }
    case kPasswordIndex:
      hub::AccountSafety().SetPasswordAmend(false);
      ProjectUtils::VerifyPassword();
      ProjectUtils::CloseAllPanel(this, false, false);
      return;
    default:
      return;
  }
}

void MarryPanel::OnSwipeDown() {
  stopOwnSpeech();
  SpokenPanel::OnSwipeDown();
}

void MarryPanel::OnStepBack() {
  // Stepping back from the password prompt rebuilds the menu on the divorce entry instead of
  // closing the panel.
  if (selectIndex == kPasswordIndex) {
    selectIndex = kDivorceEntry;
    buildMenu();
    return;
  }
  // The closing words are not the panel's own speech that hiding stops.
  playTextAndAudioState = 0;
  // Going through speak would set the state back to 1, and onHide would then cut these words off.
  Say(Utils::GetTTSText(TTS_TIP_CLOSE));
  Hide();
}

void MarryPanel::OnMsgApply(int result) {
  // For a divorce cool-down this text includes the name MarryMgr stored just before raising the
  // event.
  const std::string text = ApplyText(result);
  if (!text.empty()) speak(text);
}

void MarryPanel::OnJoinWedding(int result) {
  const int id = JoinTextId(result);
  if (id != 0) speak(Utils::GetTTSText(id));
}

void MarryPanel::OnDivorce(int result) {
  engine::Log::Warning("divorce index = " + std::to_string(result));
  const int id = DivorceTextId(result);
  if (id != 0) speak(Utils::GetTTSText(id));
}

void MarryPanel::ResponseMarryName(const marry::msg::SMarryName& msg) {
  engine::Log::Warning(std::string("msg.marrystate = ") + (msg.marrystate ? "True" : "False"));
  // The reply may come after the player has moved to another entry; speaking the couple then would
  // talk over that entry.
  if (selectIndex != kWeddingEntry) return;
  if (msg.marrystate)
    speak(Utils::GetTTSText(TTS_WEDDING_NAME, {SpokenName(msg.husbandname, msg.husbandnamepinyin),
                                               SpokenName(msg.wifename, msg.wifenamepinyin)}));
  else
    speak(Utils::GetTTSText(TTS_NO_WEDDING));
}

}  // namespace relations
