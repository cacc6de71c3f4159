/*
 * Drives the tavern menus as a small state machine over menuStage: banquet list, gold confirmation
 * and reward list. Input goes from a gesture through cost and hold to TavernManager, and the
 * answer comes back as an event that OnParty turns into a routine ending in the reward list. Map
 * changes open the first menu or close the panel. The shown and spoken entries are parallel lists
 * that share one index, and mCanDouble with mFinishInitialize shuts out gestures while a request,
 * a reward or a refusal is in progress.
 */
#include "features/buddies/TavernPanel.h"

#include <algorithm>
#include <cstdint>

#include "app/Utils.h"
#include "audio/TTSController.h"
#include "config/BuddyTables.h"
#include "config/Consts.h"
#include "config/ItemEnums.h"
#include "config/ItemTables.h"
#include "config/TaskEnums.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "features/buddies/BuddyMgr.h"
#include "features/buddies/TavernManager.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "hub/ITeam.h"
#include "hub/ITrade.h"
#include "hub/MapEvent.h"
#include "net/DropMsg.h"
#include "shell/ClosedFunction.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace buddies {

namespace {

using Stage = TavernPanel::TavernMenu;

TavernManager& Mgr() {
  return TavernManager::Instance();
}

std::string N(std::int64_t v) {
  return Utils::GetNumberTTSText(v);
}

// Gives the spoken or the shown form of one text id. Menu builders call it once per form, so both
// forms come from the same id and differ only in how the arguments are written.
std::string Text(int id, bool tts, const Utils::TextArgs& args = {}) {
  return tts ? Utils::GetTTSText(id, args) : Utils::GetString(id, args);
}

// A number argument: plain in the shown text, spelled in the spoken one.
Utils::TextArg Num(std::int64_t v, bool tts) {
  return tts ? Utils::TextArg(N(v)) : Utils::TextArg(v);
}

std::string Currency(int priceType, bool tts) {
  return hub::Trade().GetCurrencyType(priceType, tts);
}

// The banquet texts (1205 + i, 1246 + i) know three banquets; a later one speaks the last.
int TextIndex(int i) {
  // With three texts, row index 1 stays 1 and row index 4 becomes 2, giving 1205 + 2 = 1207 and
  // 1246 + 2 = 1248.
  return std::clamp(i, 0, TavernPanel::kBanquetTexts - 1);
}

// A missing row gives an empty name, so the caller's entry is still built and keeps its place in
// the list.
std::string BuddyName(const cfg::BuddyCfg* buddy, bool tts) {
  if (buddy == nullptr) return {};
  return tts ? Utils::GetTTSText(buddy->name, buddy->pinyin) : buddy->name;
}

std::string QualityName(const cfg::BuddyCfg* buddy, bool tts) {
  // Two lookups can fail here, the buddy and its quality row; either way the name is empty.
  const cfg::BuddyQualityCfg* q = buddy ? cfg::BuddyQualityCfg::Get(buddy->quality) : nullptr;
  if (q == nullptr) return {};
  return tts ? Utils::GetTTSText(q->name, q->pinyin) : q->name;
}

// Why the tavern refused a request: its closed function, else the request not sent.
std::string RefusedText() {
  return shell::RefusalText(cfg::Function::Buddy, TavernPanel::TTS_REQUEST_REFUSED);
}

}  // namespace

// --- Life cycle ----------------------------------------------------------------------------

void TavernPanel::OnCreated() {
  View::OnCreated();
  m_buddyinfo = Owner().Find("m_buddyinfo");
  m_info = Owner().Find("m_buddyinfo/info/txt_info");
  m_tipLabel = Owner().Find("m_buddyinfo/info/txt_tip");
  m_tip = Owner().Find("m_tip");
  m_freeTime = Owner().Find("m_tip/txt_free_time");
  // A missing node is only logged and the panel goes on, which is why later uses of m_tip test it
  // for null.
  if (m_info == nullptr || m_tipLabel == nullptr || m_tip == nullptr || m_freeTime == nullptr)
    engine::Log::Error(
        "[TavernPanel.OnCreated] the layout lacks the info, the tip or the free-times label");
  BindMenuAndList(kName, MenuParts::Grid);
  ViewManager::GetInstance().addView(this);
}

void TavernPanel::onInit() {
  InitMenuAndList();
  // Read once and kept in table order. A banquet's position in this list is also its index in the
  // first menu.
  mBanquetIdList = TavernManager::GetTavernCfgID();
}

void TavernPanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  JoinMenu([this](int index) { OnSelect(index); });
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinSwipe([this](const engine::Gesture& g) { OnSwipeEnd(g); });
  Join(TavernEvents::OnParty, [this](const drop::msg::DropInfo& d) { OnParty(d); });
  Join(TavernEvents::OnDataChangeFreeTimes, [this] { changeFreeTimes(); });
  Join(TavernEvents::OnEnterTavern, [this](int result) { onEnter(result); });
  Join(MapEvent::OnEnterMapFinished, [this](int mapId) { OnEnterMapFinished(mapId); });
  HoldRoleControl();
  HideBoth();
  if (m_tip != nullptr) m_tip->SetActive(false);
  // Both flags stay false until initialize runs, so gestures made while the role is still
  // travelling to the tavern map are ignored.
  mCanDouble = false;
  mFinishInitialize = false;
  mUpOrDown = false;
  // Shown again on the service map itself (its long tap there): no move to wait for.
  if (hub::Role().MapCfgId() == cfg::Consts::MAP_CFG_ID_TAVERN) {
    initialize();
    return;
  }
  // Once sent, nothing more happens here: the menu opens from OnEnterMapFinished, or onEnter hides
  // the panel when the answer is InTeam.
  if (Mgr().enter()) return;
  // No answer comes to a refused entry: say why (the manager checks the function before the
  // team) and give the parent panel back.
  const bool inTeam = hub::Team().TeamId() > 0 && !shell::FunctionClosed(cfg::Function::Buddy);
  HideWhenSpoken("refusedEnter", Say(inTeam ? Utils::GetTTSText(TTS_TIP_IN_TEAM) : RefusedText()));
}

void TavernPanel::onHide(ui::ViewType) {
  // Stops the greeting routine as well; the reward routine has to be stopped separately, or it
  // would go on to build the second menu on a hidden panel.
  stopTextAndAudio();
  StopRoutine("partyRoutine");
  mFinishInitialize = false;
  mCanDouble = false;
}

void TavernPanel::RepeatTip() {
  // tips says nothing in this stage, so the saved question is spoken instead.
  if (menuStage == Stage::ConfirmGold) {
    SpeakTip(mConfirmText);
    return;
  }
  // Makes tips put the menu's title in front again, as on the first reading.
  mFirstTime = true;
  tips();
}

// --- Read-outs -----------------------------------------------------------------------------

std::string TavernPanel::InfoText() const {
  return GetLabelText(m_info);
}
std::string TavernPanel::TipText() const {
  return GetLabelText(m_tipLabel);
}
std::string TavernPanel::FreeTimeText() const {
  return GetLabelText(m_freeTime);
}
bool TavernPanel::FreeTimeShown() const {
  return m_tip != nullptr && m_tip->ActiveSelf();
}

int TavernPanel::SelectedBanquet() const {
  if (mFirstMenuIndex < 0 || static_cast<std::size_t>(mFirstMenuIndex) >= mBanquetIdList.size())
    return 0;
  return mBanquetIdList[static_cast<std::size_t>(mFirstMenuIndex)];
}

// --- Menus ---------------------------------------------------------------------------------

std::string TavernPanel::CostText(int id, bool tts) const {
  const cfg::TavernCfg* row = cfg::TavernCfg::Get(id);
  if (row == nullptr) return {};
  // Follows the same count as the manager's Party: at 0 the text names price and currency, at 2 it
  // names two free times. The result is fixed into the entry until a menu is built again.
  if (Mgr().FreeTimesLeft(id) < 1)
    return Text(TTS_TIP_HOLD, tts, {Num(row->price, tts), Currency(row->priceType, tts)});
  return Text(TTS_FREE_TIME, tts, {Num(Mgr().FreeTimesLeft(id), tts)});
}

void TavernPanel::buildFirstMenu() {
  menuStage = Stage::FirstMenu;
  // Each rebuild goes back to the first banquet, also after a cancelled confirmation.
  mFirstMenuIndex = 0;
  mFirstTime = true;
  mListMenuTxt.clear();
  mListMenuTTS.clear();
  for (std::size_t i = 0; i < mBanquetIdList.size(); ++i) {
    const cfg::TavernCfg* row = cfg::TavernCfg::Get(mBanquetIdList[i]);
    if (row == nullptr) {
      engine::Log::Error("[TavernPanel.buildFirstMenu] no tavern row, id=" +
                         std::to_string(mBanquetIdList[i]));
      // Empty entries hold the place of the missing row. Without them the later entries would move
      // up and no longer match mBanquetIdList.
      mListMenuTxt.emplace_back();
      mListMenuTTS.emplace_back();
      continue;
    }
    const int kind = TTS_TIP_NORMAL_BANQUET + TextIndex(static_cast<int>(i));
    const bool last = i + 1 == mBanquetIdList.size();
    // The bar ends the short part: fill puts only the text before it on the grid, while showInfo
    // shows the whole entry.
    std::string shown = row->name + "|" + Text(TTS_TIP_EVERYTIME, false) + Text(kind, false) + ",";
    std::string spoken = Utils::GetTTSText(row->name, row->pinyin) + "," +
                         Text(TTS_TIP_EVERYTIME, true) + Text(kind, true) + ",";
    // Only the last banquet of the list gets this extra text.
    if (last) {
      shown += Text(TTS_TIP_MANHAN, false) + ",";
      spoken += Text(TTS_TIP_MANHAN, true) + ",";
    }
    shown += Text(TTS_GIVE_SHUANGXIU_NUMBER, false, {row->throghHoleNumber}) + ",";
    spoken += Text(TTS_GIVE_SHUANGXIU_NUMBER, true, {N(row->throghHoleNumber)}) + ",";
    shown += CostText(row->id, false);
    spoken += CostText(row->id, true);
    mListMenuTxt.push_back(std::move(shown));
    mListMenuTTS.push_back(std::move(spoken));
  }
}

void TavernPanel::initialize() {
  // Must come first: it resets the selected index that changeFreeTimes reads and fills the lists
  // that showInfo, fill and tips use.
  buildFirstMenu();
  changeFreeTimes();
  if (m_tip != nullptr) m_tip->SetActive(true);
  ShowGrid();
  mCanDouble = true;
  // Lets gestures through together with mCanDouble, and turns on the repeating of the tip through
  // TipRepeats.
  mFinishInitialize = true;
  showInfo();
  fill();
  tips();
}

// Doesn't bring back a hidden grid, so callers that come from a hidden state call ShowGrid first.
void TavernPanel::onBackFirstMenu() {
  resetLabel();
  buildFirstMenu();
  if (m_tip != nullptr) m_tip->SetActive(true);
  showInfo();
  fill();
  tips();
}

// Builds one entry per reward plus a closing entry for another banquet: three rewards give indexes
// 0 to 2 and the closing entry at 3. mFirstMenuIndex is left alone, because it still names the
// banquet to repeat.
void TavernPanel::enterSecondMenu() {
  resetLabel();
  mSecondMenuIndex = 0;
  menuStage = Stage::SecondMenu;
  mFirstTime = true;
  mListMenuTxt.clear();
  mListMenuTTS.clear();
  for (const DropBuddy& d : mBuddyCfgIdList) {
    const cfg::BuddyCfg* buddy = cfg::BuddyCfg::Get(d.buddyCfgId);
    const std::string xiake = Text(TTS_XIAKE, false), xiakeTTS = Text(TTS_XIAKE, true);
    if (d.isBuddy) {
      // A buddy entry names quality and buddy; a token entry further down names the number, the
      // quality of the buddy it belongs to and the item.
      mListMenuTxt.push_back(QualityName(buddy, false) + xiake + " " + BuddyName(buddy, false) +
                             "|");
      mListMenuTTS.push_back(QualityName(buddy, true) + xiakeTTS + "," + BuddyName(buddy, true) +
                             ",");
      continue;
    }
    const cfg::ItemCfg* item = cfg::ItemCfg::Get(d.tokenItemCfgId);
    const std::string itemName = item ? item->name : std::string();
    const std::string itemTTS = item ? Utils::GetTTSText(item->name, item->namePinyin) : "";
    mListMenuTxt.push_back(std::to_string(d.number) + Text(TTS_GE, false) +
                           QualityName(buddy, false) + xiake + itemName + "|");
    mListMenuTTS.push_back(N(d.number) + Text(TTS_GE, true) + "," + QualityName(buddy, true) +
                           xiakeTTS + "," + itemTTS + ",");
  }
  // The last entry holds the banquet of the first menu again.
  const int id = SelectedBanquet();
  const cfg::TavernCfg* row = cfg::TavernCfg::Get(id);
  const int kind = TTS_TIP_NORMAL_BANQUET + TextIndex(mFirstMenuIndex);
  const std::string name = row ? row->name : std::string();
  const std::string nameTTS = row ? Utils::GetTTSText(row->name, row->pinyin) : std::string();
  const int through = row ? row->throghHoleNumber : 0;
  // The cost is worked out now, after the reward, so it shows the price if the last reported count
  // has dropped to 0.
  mListMenuTxt.push_back(Text(TTS_GO_ON, false) + "|" + name + "," + Text(kind, false) + "," +
                         Text(TTS_GIVE_SHUANGXIU_NUMBER, false, {through}) + "," +
                         CostText(id, false));
  mListMenuTTS.push_back(Text(TTS_GO_ON, true) + "," + nameTTS + "," + Text(kind, true) + "," +
                         Text(TTS_GIVE_SHUANGXIU_NUMBER, true, {N(through)}) + "," +
                         CostText(id, true));
  showInfo();
  fill();
  tips();
}

void TavernPanel::fill() {
  if (mTouchMenu == nullptr) return;
  const int count = static_cast<int>(mListMenuTxt.size());
  const int index = menuStage == Stage::SecondMenu ? mSecondMenuIndex : mFirstMenuIndex;
  mTouchMenu->Init(count, index, menuStage == Stage::SecondMenu ? 2 : 1);
  for (int i = 0; i < count; ++i) {
    const std::string& text = mListMenuTxt[static_cast<std::size_t>(i)];
    // An entry without a bar is used whole, since find then gives npos; the empty placeholder of a
    // missing row gives an empty label.
    mTouchMenu->SetLabel(i, text.substr(0, text.find('|')));
  }
}

void TavernPanel::showInfo() {
  switch (menuStage) {
    case Stage::FirstMenu:
      if (static_cast<std::size_t>(mFirstMenuIndex) < mListMenuTxt.size())
        SetLabelText(m_info, mListMenuTxt[static_cast<std::size_t>(mFirstMenuIndex)]);
      return;
    case Stage::SecondMenu: {
      // Only the closing entry has details to show. With four entries, index 3 fills the label and
      // 0 to 2 clear it.
      const bool last = mSecondMenuIndex + 1 == static_cast<int>(mListMenuTxt.size());
      SetLabelText(m_info, last ? mListMenuTxt.back() : std::string());
      return;
    }
    case Stage::ConfirmGold:
      return;
  }
}

void TavernPanel::tips() {
  switch (menuStage) {
    case Stage::FirstMenu:
      if (static_cast<std::size_t>(mFirstMenuIndex) < mListMenuTTS.size())
        SpeakTip((mFirstTime ? Text(TTS_MENU_TAVERN, true) + "," : std::string()) +
                 mListMenuTTS[static_cast<std::size_t>(mFirstMenuIndex)]);
      break;
    case Stage::SecondMenu: {
      if (mSecondMenuIndex < 0 || static_cast<std::size_t>(mSecondMenuIndex) >= mListMenuTTS.size())
        break;
      const std::string& text = mListMenuTTS[static_cast<std::size_t>(mSecondMenuIndex)];
      // The closing entry has no reward behind it. Handling it here keeps the index into
      // mBuddyCfgIdList below in range, as that list is one shorter than the menu.
      if (static_cast<std::size_t>(mSecondMenuIndex) + 1 == mListMenuTTS.size()) {
        SpeakTip(text);
        break;
      }
      stopTextAndAudio();
      // State 1 means the text is being spoken, 2 that the buddy's voice plays and 0 neither. It
      // is set after stopTextAndAudio, which resets it to 0.
      playTextAndAudioState = 1;
      const int buddy = mBuddyCfgIdList[static_cast<std::size_t>(mSecondMenuIndex)].buddyCfgId;
      StartRoutine("greetingRoutine", greetingRoutine(SpeakTip(text), buddy));
      break;
    }
    case Stage::ConfirmGold:
      break;
  }
  mFirstTime = false;
}

// Runs on selection and on each reported change, so the label follows the banquet selected in the
// first menu. It leaves the entry texts as they were built.
void TavernPanel::changeFreeTimes() {
  SetLabelText(m_freeTime, std::to_string(Mgr().FreeTimesLeft(SelectedBanquet())));
}

void TavernPanel::resetLabel() {
  SetLabelText(m_tipLabel, std::string());
}

// --- Gestures ------------------------------------------------------------------------------

void TavernPanel::OnSelect(int index) {
  if (!mCanDouble || !mFinishInitialize) return;
  switch (menuStage) {
    case Stage::FirstMenu: {
      if (index < 0 || static_cast<std::size_t>(index) >= mBanquetIdList.size()) return;
      mFirstMenuIndex = index;
      const cfg::TavernCfg* row = cfg::TavernCfg::Get(SelectedBanquet());
      // This is the table's allowance, not the count left: a row that grants free times keeps the
      // label visible even when it reads 0.
      const bool free = row != nullptr && row->freeTime >= 1;
      if (m_tip != nullptr) m_tip->SetActive(free);
      if (free) changeFreeTimes();
      break;
    }
    case Stage::SecondMenu:
      if (index < 0 || static_cast<std::size_t>(index) >= mListMenuTxt.size()) return;
      mSecondMenuIndex = index;
      // Ends the previous entry's greeting, so that its voice doesn't run into the newly selected
      // one.
      stopTextAndAudio();
      break;
    case Stage::ConfirmGold:
      break;
  }
  showInfo();
  tips();
}

void TavernPanel::OnDoubleTap() {
  if (!mCanDouble || !mFinishInitialize) return;
  switch (menuStage) {
    case Stage::SecondMenu:
      // Reward entries can only be listened to; a double tap acts on the closing entry alone and
      // then takes the same path as the first menu.
      if (static_cast<std::size_t>(mSecondMenuIndex) + 1 != mListMenuTxt.size()) return;
      [[fallthrough]];
    case Stage::FirstMenu:
      stopTextAndAudio();
      ProjectUtils::PlayAudioDoubleTap();
      cost(SelectedBanquet());
      return;
    case Stage::ConfirmGold:
      // cost has already checked the price before asking, and Party checks it again before
      // sending.
      hold(SelectedBanquet());
      return;
  }
}

void TavernPanel::OnSwipeEnd(const engine::Gesture& g) {
  // The gesture's duration is scaled by 1000 before comparing, so 0.25 counts as 250; longer
  // gestures are ignored.
  if (g.deltaTime * 1000.0f > static_cast<float>(cfg::Consts::TOUCH_MIN_TIME)) return;
  if (!mCanDouble || !mFinishInitialize) return;
  if (g.swipe == engine::SwipeDirection::Down) {
    resetLabel();
    stopTextAndAudio();
    leaveTavern(false);
    return;
  }
  if (g.swipe != engine::SwipeDirection::Up) return;
  stopTextAndAudio();
  // Up goes back one step: the first menu leaves the tavern, the other two stages return to the
  // first menu. The confirmation had hidden the grid, so that is shown before.
  switch (menuStage) {
    case Stage::FirstMenu:
      leaveTavern(true);
      return;
    case Stage::ConfirmGold:
      ShowGrid();
      [[fallthrough]];
    case Stage::SecondMenu:
      onBackFirstMenu();
      return;
  }
}

void TavernPanel::cost(int id) {
  const cfg::TavernCfg* row = cfg::TavernCfg::Get(id);
  if (row == nullptr) {
    engine::Log::Error("[TavernPanel.cost] no tavern row, id=" + std::to_string(id));
    return;
  }
  // Tested before the money, so a free banquet needs neither the price nor a confirmation. Both
  // the table's allowance and a reported count above 0 are required.
  if (row->freeTime != 0 && Mgr().FreeTimesLeft(id) > 0) {
    hold(id);
    return;
  }
  if (!hub::Role().MoneyEnough(row->priceType, static_cast<std::int64_t>(row->price))) {
    SpeakTip(Text(TTS_INSUFFICIENT, true, {Currency(row->priceType, true)}));
    SetLabelText(m_tipLabel, Text(TTS_INSUFFICIENT, false, {Currency(row->priceType, false)}));
    return;
  }
  // Other currencies are spent without a question; only gold goes through the confirmation stage.
  if (row->priceType != cfg::Currency::Gold) {
    hold(id);
    return;
  }
  // From here a double tap holds the banquet and an upward swipe cancels. Gestures must stay
  // enabled although both parts of the panel are hidden.
  menuStage = Stage::ConfirmGold;
  mCanDouble = true;
  HideBoth();
  mConfirmText = Text(TTS_CONFIRM_GOLD, true, {N(row->price)});
  SpeakTip(mConfirmText);
}

void TavernPanel::hold(int id) {
  // Blocks a second double tap while the request is under way. OnParty, the end of partyRoutine or
  // RefusedThenMenu enables gestures again.
  mCanDouble = false;
  HideBoth();
  if (Mgr().Party(id)) return;
  RefusedThenMenu();
}

void TavernPanel::RefusedThenMenu() {
  AfterSpeech("refused", SpeakTip(RefusedText()), [this] {
    mCanDouble = true;
    ShowGrid();
    // The confirmation has no entries of its own to return to, so the first menu is rebuilt. In
    // the other stages the grid comes back with its selection kept.
    if (menuStage == Stage::ConfirmGold) onBackFirstMenu();
  });
}

void TavernPanel::leaveTavern(bool up) {
  // Stored before anything else because OnEnterMapFinished reads it to choose between hiding this
  // panel and closing all, possibly only after the map change.
  mUpOrDown = up;
  mCanDouble = false;
  HideBoth();
  if (hub::Role().MapCfgId() != cfg::Consts::MAP_CFG_ID_TAVERN) {
    // Off the tavern map no map change follows: go at once.
    OnEnterMapFinished(hub::Role().MapCfgId());
    return;
  }
  // After a sent request the panel waits for the map change to close it.
  if (Mgr().leave()) return;
  RefusedThenMenu();
}

void TavernPanel::stopTextAndAudio() {
  // Speech is cut here only while a greeting's text is being spoken; OnParty therefore stops
  // synthesis itself to silence other tips.
  if (playTextAndAudioState == 1) {
    if (TTSController* speech = Speech()) speech->StopSynthesis();
  }
  // Stopping the routine releases the voice it holds.
  StopRoutine("greetingRoutine");
  playTextAndAudioState = 0;
}

// --- Answers -------------------------------------------------------------------------------

void TavernPanel::OnParty(const drop::msg::DropInfo& dropInfo) {
  mBuddyCfgIdList.clear();
  for (const drop::msg::DropDetailInfo& d : dropInfo.setDropDetailInfo) {
    DropBuddy entry;
    if (d.dropType == cfg::DropType::Item) {
      // A token is traced to its buddy so that its quality and voice can be used, while the item
      // id and number are kept for the entry's text.
      entry = {false, BuddyMgr::Instance().GetBuddyIdByTokenItemId(d.id), d.id, d.num};
    } else if (d.dropType == cfg::DropType::Buddy) {
      entry = {true, d.id, -1, 1};
    } else {
      continue;
    }
    // Dropping unknown buddies here is what lets the quality lookups below use the row without a
    // null test.
    if (cfg::BuddyCfg::Get(entry.buddyCfgId) == nullptr) {
      engine::Log::Error("[TavernPanel.OnParty] no buddy row, skipped: dropType=" +
                         std::to_string(d.dropType) + " id=" + std::to_string(d.id));
      continue;
    }
    mBuddyCfgIdList.push_back(entry);
  }
  engine::Log::Info("[TavernPanel.OnParty] reward entries: " +
                    std::to_string(mBuddyCfgIdList.size()));
  // hold hid the menu and blocked gestures, so without this branch an empty reward would leave the
  // panel stuck.
  if (mBuddyCfgIdList.empty()) {
    engine::Log::Error("[TavernPanel.OnParty] the reward holds no buddy and no token; skipped");
    mCanDouble = true;
    ShowGrid();
    onBackFirstMenu();
    return;
  }
  mBestBuddyCfgId = mBuddyCfgIdList.front().buddyCfgId;
  int bestQuality = cfg::BuddyCfg::Get(mBestBuddyCfgId)->quality;
  for (const DropBuddy& d : mBuddyCfgIdList) {
    const int quality = cfg::BuddyCfg::Get(d.buddyCfgId)->quality;
    // Strictly greater keeps the first of equals: qualities 3, 5, 5 choose the second entry.
    if (quality > bestQuality) {
      bestQuality = quality;
      mBestBuddyCfgId = d.buddyCfgId;
    }
  }
  RestartTipCount();
  stopTextAndAudio();
  if (TTSController* speech = Speech()) speech->StopSynthesis();
  StartRoutine("partyRoutine", partyRoutine(mBestBuddyCfgId, TextIndex(mFirstMenuIndex)));
}

// Runs in strict order: banquet text, best buddy's voice, result text, then the reward menu. The
// arguments are plain numbers copied into the routine, so later changes to the members don't
// affect a running one.
engine::Routine TavernPanel::partyRoutine(int bestBuddyCfgId, int i) {
  // For i = 1 this shows text 1247 followed by text 1211 with the number 2.
  SetLabelText(m_info, Utils::GetString(TTS_TIP_ONE_BANQUET + i) + "," +
                           Utils::GetString(TTS_TIP_GET_BUDDY, {i + 1}));
  if (TTSInfoPtr info = SpeakTip(Utils::GetTTSText(TTS_TIP_ONE_BANQUET + i)))
    co_await UntilSpoken(info);
  {
    const cfg::BuddyCfg* best = cfg::BuddyCfg::Get(bestBuddyCfgId);
    // Lives in its own block, so the sound's holder is gone before the next text is spoken.
    HeldSound sound(best != nullptr ? best->gainAudioCfgId : 0);
    co_await PlayOnce(sound,
                      [this](float length) { SetTipEnd(engine::Clock::RealTime() + length); });
  }
  if (TTSInfoPtr info = SpeakTip(Utils::GetTTSText(TTS_TIP_GET_BUDDY, {N(i + 1)})))
    co_await UntilSpoken(info);
  // The entries are built while gestures are still blocked; mCanDouble is set only once the grid
  // shows them.
  enterSecondMenu();
  ShowGrid();
  mCanDouble = true;
  hub::Guide().Continue();
}

engine::Routine TavernPanel::greetingRoutine(TTSInfoPtr info, int buddyCfgId) {
  // The handle is null when there is no speech to wait for; the voice then starts at once.
  if (info) co_await UntilSpoken(info);
  const cfg::BuddyCfg* buddy = cfg::BuddyCfg::Get(buddyCfgId);
  HeldSound sound(buddy != nullptr ? buddy->correctAudioCfgId : 0);
  // Without a voice the state has to return to 0 here, or it would still say that text is being
  // spoken.
  if (!sound) {
    playTextAndAudioState = 0;
    co_return;
  }
  playTextAndAudioState = 2;
  // The tip's end moves to the clip's end: a clip of length 3 starting at time 10 gives 13.
  co_await PlayOnce(sound, [this](float length) { SetTipEnd(engine::Clock::RealTime() + length); });
  sound.Release();
  RestartTipCount();
  playTextAndAudioState = 0;
}

void TavernPanel::onEnter(int result) {
  // Other results need no action, since arriving on the tavern map is what opens the menu.
  if (result != buddy::msg::SEnterTavern::InTeam) return;
  HideWhenSpoken("inTeam", Say(Utils::GetTTSText(TTS_TIP_IN_TEAM)));
}

void TavernPanel::OnEnterMapFinished(int mapId) {
  if (mapId == cfg::Consts::MAP_CFG_ID_TAVERN) {
    initialize();
    return;
  }
  // Reached by a real map change and by leaveTavern's direct call. Both routines are stopped first
  // so that neither goes on speaking or building a menu while the panel closes.
  stopTextAndAudio();
  StopRoutine("partyRoutine");
  if (mUpOrDown)
    Hide();
  else
    ProjectUtils::CloseAllPanel(this, true, false);
}

}  // namespace buddies
