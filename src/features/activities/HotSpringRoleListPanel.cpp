/*
 * Lists the pits of one spring and runs actions on the selected pit as a state machine held in
 * mMenu. The pit list leads to entering, to a challenge or to a grid of actions; paying with an
 * item passes through a question first. Requests go out through SpringMgr, and answers come back
 * as the events joined in onShow. Entering marks a request in flight: taps, tips and stepping back
 * do nothing in it, so a path that sets it needs an answer or a refusal to leave it.
 */
#include "features/activities/HotSpringRoleListPanel.h"

#include <algorithm>
#include <optional>
#include <string>

#include "app/Utils.h"
#include "config/ActivityTables.h"
#include "config/Consts.h"
#include "config/ItemTables.h"
#include "config/MapEnums.h"
#include "engine/Gestures.h"
#include "engine/Log.h"
#include "hub/IBag.h"
#include "hub/IRole.h"
#include "hub/ITeam.h"
#include "hub/IWorld.h"
#include "hub/MapEvent.h"
#include "shell/Pager.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchList.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

using namespace spring::msg;

namespace activities {

namespace {

constexpr const char* kAnswerRoutine = "answer";

std::string Number(int n) {
  return Utils::GetNumberTTSText(n);
}

// The item's spoken name ("" for an unknown item).
std::string ItemName(int itemCfgId) {
  const cfg::ItemCfg* item = cfg::ItemCfg::Get(itemCfgId);
  return item ? Utils::GetTTSText(item->name, item->namePinyin) : std::string();
}

// An id of 0 stands for no configured item and is never held, whatever the bag says.
bool Held(int itemCfgId) {
  return itemCfgId > 0 && hub::Bag().GetItemNum(itemCfgId) >= 1;
}

bool InTeam() {
  return hub::Team().GetTeamState() != hub::ITeam::NoTeam;
}

// A pit's state: shown with the plain names and numbers, spoken with the spoken ones.
std::string StateText(const SpringPitInfo& p, bool tts) {
  if (p.state == SpringStatus::Interaction) {
    // The time is split into sixties and a remainder: 125 gives 2 and 5.
    const int t = p.leftInteractionTime;
    const std::string name =
        tts ? SpringMgr::SpokenName(p.interRoleName, p.interRoleNamePinYin) : p.interRoleName;
    return tts ? Utils::GetTTSText(HotSpringRoleListPanel::TTS_INTERACTION_STATE,
                                   {name, Utils::GetNumberTTSText(t / 60, true),
                                    Utils::GetNumberTTSText(t % 60, true)})
               : Utils::GetString(HotSpringRoleListPanel::TTS_INTERACTION_STATE,
                                  {name, std::to_string(t / 60), std::to_string(t % 60)});
  }
  if (p.state == SpringStatus::Pollute) {
    const int t = p.leftPolluteTime;
    return tts ? Utils::GetTTSText(
                     HotSpringRoleListPanel::TTS_POLLUTE_STATE,
                     {Utils::GetNumberTTSText(t / 60, true), Utils::GetNumberTTSText(t % 60, true)})
               : Utils::GetString(HotSpringRoleListPanel::TTS_POLLUTE_STATE,
                                  {std::to_string(t / 60), std::to_string(t % 60)});
  }
  return {};
}

}  // namespace

void HotSpringRoleListPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName);
  ViewManager::GetInstance().addView(this);
}

void HotSpringRoleListPanel::onInit() {
  InitMenuAndList();
}

void HotSpringRoleListPanel::onShow(const std::any& param, ui::ViewType, ui::ViewType) {
  // The param must hold exactly std::int32_t, as HotSpringPanel passes it. On a mismatch the panel
  // hides before anything is joined or mNowSpringCfgId is changed.
  const auto* spring = std::any_cast<std::int32_t>(&param);
  if (spring == nullptr) {
    engine::Log::Error("[HotSpringRoleListPanel.onShow] shown without a spring: hidden");
    Hide();
    return;
  }
  HoldRoleControl();
  JoinStandardSwipe();
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinMenu([this](int index) { OnTouchSelect(index); });
  JoinList([this](int index) { OnTouchSelect(index); });
  JoinListPages([this] { return OnSwipeLeft2Fingers(); },
                [this](bool twoFingers) { return OnSwipeRight2Fingers(twoFingers); });
  Join(SpringEvents::OnSpringRoleInfo, [this] { OnSpringRoleInfo(); });
  Join(SpringEvents::OnSpringPitState, [this] { OnPitState(); });
  Join(SpringEvents::OnOtherRoleChange, [this] { fillList(); });
  Join(SpringEvents::OnEnterSpring, [this](const SEnterSpring& m) { OnEnterSpring(m); });
  Join(SpringEvents::OnSpringChallenge,
       [this](const SSpringChallenge& m) { OnSpringChallenge(m); });
  Join(SpringEvents::OnSInviteInteraction, [this](int r) { OnSInviteInteraction(r); });
  Join(SpringEvents::OnSSpringPit, [this](const SSpringPit& m) {
    OnSSpringPit(m.result, SpringMgr::SpokenName(m.interactionName, m.interactionNamePinyin),
                 SpringMgr::SpokenReward(m.dropInfo));
  });
  Join(MapEvent::OnEnterMapFinished, [this](int mapCfgId) { OnEnterMapFinished(mapCfgId); });
  mMenu = Menu::Menu;
  mCanDouble = true;
  mNowSpringCfgId = *spring;
  // List and grid stay hidden until OnSpringRoleInfo shows the list; the events are joined above
  // before the request goes out.
  HideBoth();
  SpringMgr::Instance().SpringDetail(mNowSpringCfgId);
}

void HotSpringRoleListPanel::onHide(ui::ViewType) {
  LeaveAll();
  // SpringDetailOut is skipped when the panel hides on a hot spring map, as it does when
  // OnEnterMapFinished closes the panels after an entry.
  if (hub::World().MapType(hub::World().MapCfgId()) != cfg::MapType::HotSpring)
    SpringMgr::Instance().SpringDetailOut();
}

bool HotSpringRoleListPanel::OnNormalMap() {
  return hub::World().MapType(hub::Role().MapCfgId()) == cfg::MapType::Normal;
}

// Null means a free pit: either the map has no entry or the entry carries a roleId of 0 or less.
// The pointer reaches into the manager's map, so use it at once and do not keep it across events.
const SpringRoleInfo* HotSpringRoleListPanel::occupant(int pit) const {
  const auto& pits = SpringMgr::Instance().GetRoleInfoLsit();
  auto it = pits.find(pit);
  return it == pits.end() || it->second.roleId <= 0 ? nullptr : &it->second;
}

// --- Filling -----------------------------------------------------------------------------------

void HotSpringRoleListPanel::fillList() {
  const cfg::SpringCfg* row = cfg::SpringCfg::Get(mNowSpringCfgId);
  const int pits = row ? row->maxPit : 0;
  const shell::Pager pager(pits, kBarsPerPage);
  mPageNum = pager.Pages();
  const int first = pager.First(mPage);
  const int count = pager.Size(mPage);
  mBars.clear();
  for (int i = 0; i < count; ++i) {
    const int pit = first + i;
    std::string bar = Utils::GetString(TTS_PIT, {std::to_string(pit + 1)}) + ",";
    const SpringRoleInfo* role = occupant(pit);
    bar += role ? role->roleName : Utils::GetString(TTS_NOT_ROLE);
    if (role) bar += StateText(role->springPitInfo, false);
    mBars.push_back(bar);
  }
  // Keeps the selection on a bar that exists: index 9 with 4 bars becomes 3, and with no bars it
  // becomes 0.
  mMenuIndex = std::min(mMenuIndex, std::max(0, count - 1));
  if (mTouchList == nullptr) return;
  mTouchList->Init(count, mMenuIndex, true, true);
  for (int i = 0; i < count; ++i) mTouchList->SetLabel(i, mBars[static_cast<std::size_t>(i)]);
}

// Gives 0 when the constants row is missing or the action has no item here, such as Occupy;
// buildGrid and Held both read 0 as no item.
int HotSpringRoleListPanel::ItemOf(CaozuoType type) {
  const cfg::SpringConstantCfg* c = SpringMgr::GetSpringConstantCfg();
  if (c == nullptr) return 0;
  switch (type) {
    case CaozuoType::Egg:
      return c->eggOneItemCfgId;
    case CaozuoType::Milk:
      return c->milkItemCfgId;
    case CaozuoType::StandbyOne:
      return c->standbyOne;
    case CaozuoType::StandbyTwo:
      return c->standbyTwo;
    case CaozuoType::StandbyThree:
      return c->standbyThree;
    case CaozuoType::Standbyfour:
      return c->standbyFour;
    default:
      return 0;
  }
}

// Builds the actions for a pit; roleId 0 means it is empty, which leaves out Occupy and
// InviteInter. The three lists are parallel and indexed by mCaozuoTypeIndex, so cells must be
// added through add.
void HotSpringRoleListPanel::buildGrid(std::int64_t roleId) {
  const SpringMgr::RoleSpring& own = SpringMgr::Instance().GetRoleSpring();
  mCells.clear();
  mCaozuoListText.clear();
  mCaozuoListTts.clear();
  auto add = [this](CaozuoType type, std::string shown, std::string spoken) {
    mCells.push_back(type);
    mCaozuoListText.push_back(std::move(shown));
    mCaozuoListTts.push_back(std::move(spoken));
  };
  if (roleId >= 1) {
    std::string occupy = Utils::GetTTSText(TTS_OCCUPY);
    // The count is spoken only while challenges remain; at 0 the cell stays, and challenge then
    // offers the item instead.
    if (own.leftChallengeTimes >= 1)
      occupy += Utils::GetTTSText(TTS_NUM, {Number(own.leftChallengeTimes)});
    add(CaozuoType::Occupy, Utils::GetString(TTS_OCCUPY), occupy);
    add(CaozuoType::InviteInter,
        Utils::GetString(TTS_INVITE_INTERACTION, {std::to_string(own.leftInteractionTimes)}),
        Utils::GetTTSText(TTS_INVITE_INTERACTION, {Number(own.leftInteractionTimes)}));
  }
  add(CaozuoType::Egg, Utils::GetString(TTS_EGG), Utils::GetTTSText(TTS_EGG));
  add(CaozuoType::Milk, Utils::GetString(TTS_MILK), Utils::GetTTSText(TTS_MILK));
  const std::pair<CaozuoType, int> extras[] = {{CaozuoType::StandbyOne, TTS_STANDBYONE},
                                               {CaozuoType::StandbyTwo, TTS_STANDBYTWO},
                                               {CaozuoType::StandbyThree, TTS_STANDBYTHREE},
                                               {CaozuoType::Standbyfour, TTS_STANDBYFOUR}};
  for (const auto& [type, text] : extras)
    if (ItemOf(type) > 0) add(type, Utils::GetString(text), Utils::GetTTSText(text));
  const int count = static_cast<int>(mCells.size());
  // A rebuild can shrink the grid: when the occupant leaves, 6 cells become 4 and index 5 becomes
  // 3. Egg and Milk are added unconditionally, so count is at least 2 and the clamp cannot make
  // the index negative.
  mCaozuoTypeIndex = std::min(mCaozuoTypeIndex, count - 1);
  if (mTouchMenu == nullptr) return;
  mTouchMenu->Init(count, mCaozuoTypeIndex, 2);
  for (int i = 0; i < count; ++i)
    mTouchMenu->SetLabel(i, mCaozuoListText[static_cast<std::size_t>(i)]);
}

void HotSpringRoleListPanel::openGrid(std::int64_t roleId) {
  ShowGrid();
  mMenu = Menu::SpringCaozuo;
  mCaozuoTypeIndex = 0;
  buildGrid(roleId);
  tips();
}

void HotSpringRoleListPanel::toList() {
  mMenu = Menu::Menu;
  ShowBar();
  fillList();
  tips();
}

void HotSpringRoleListPanel::tips() {
  const SpringMgr& mgr = SpringMgr::Instance();
  const int pit = SelectedPit();
  std::string text;
  switch (mMenu) {
    case Menu::Menu: {
      text = Utils::GetTTSText(TTS_PIT, {Number(pit + 1)}) + ",";
      if (const SpringRoleInfo* role = occupant(pit)) {
        text += SpringMgr::SpokenName(role->roleName, role->roleNamePinYin) + ",";
        // The role's own pit gets no action hint. For another pit the hint follows the map:
        // interact off normal maps, challenge on them, with the remaining challenges when there
        // are some.
        if (pit != mgr.GetRoleSpring().pit) {
          if (!OnNormalMap()) {
            text += Utils::GetTTSText(TTS_INTERACT);
          } else {
            text += Utils::GetTTSText(TTS_TIAOZHAN);
            if (mgr.GetRoleSpring().leftChallengeTimes > 0)
              text += Utils::GetTTSText(TTS_NUM, {Number(mgr.GetRoleSpring().leftChallengeTimes)});
          }
        }
        text += StateText(role->springPitInfo, true);
      } else {
        text += Utils::GetTTSText(TTS_NOT_ROLE);
      }
      break;
    }
    case Menu::Nottimes: {
      const cfg::SpringConstantCfg* c = SpringMgr::GetSpringConstantCfg();
      text = Utils::GetTTSText(TTS_USE_ITEM, {ItemName(c ? c->challengeItemCfgId : 0)});
      break;
    }
    case Menu::Entering:
      return;
    case Menu::SpringCaozuo:
      if (mCaozuoTypeIndex >= 0 && mCaozuoTypeIndex < static_cast<int>(mCaozuoListTts.size()))
        text = mCaozuoListTts[static_cast<std::size_t>(mCaozuoTypeIndex)];
      break;
    // Confirmation states leave the text empty; useItem has spoken their question.
    default:
      break;
  }
  SpeakTip(text);
}

// --- Gestures ----------------------------------------------------------------------------------

void HotSpringRoleListPanel::OnStepBack() {
  switch (mMenu) {
    case Menu::Menu:
      Hide();
      break;
    case Menu::Nottimes:
      toList();
      break;
    case Menu::Entering:
      break;
    case Menu::SpringCaozuo:
      // Goes back through the manager: its answer runs OnSpringRoleInfo, which shows the list from
      // the first page.
      SpringMgr::Instance().SpringDetail(mNowSpringCfgId);
      break;
    // A confirmation falls back to the grid with the chosen action still selected.
    default:
      mMenu = Menu::SpringCaozuo;
      ShowGrid();
      tips();
      break;
  }
}

// The two menus keep separate indices, so the pit stays chosen while the grid is browsed. In other
// states the index is dropped.
void HotSpringRoleListPanel::OnTouchSelect(int index) {
  if (mMenu == Menu::SpringCaozuo) mCaozuoTypeIndex = index;
  if (mMenu == Menu::Menu) mMenuIndex = index;
  tips();
}

bool HotSpringRoleListPanel::OnSwipeLeft2Fingers() {
  // Turning pages outside the pit list would change the pit that the open grid or confirmation
  // acts on.
  if (mMenu != Menu::Menu) return false;
  const std::optional<int> next = shell::TurnPage(mPage, +1, mPageNum);
  if (!next) return false;
  mPage = *next;
  mMenuIndex = 0;
  fillList();
  tips();
  return true;
}

bool HotSpringRoleListPanel::OnSwipeRight2Fingers(bool twoFingers) {
  if (mMenu != Menu::Menu) return false;
  const std::optional<int> prev = shell::TurnPage(mPage, -1, mPageNum);
  if (!prev) return false;
  mPage = *prev;
  mMenuIndex = 0;
  fillList();
  if (twoFingers) tips();
  return true;
}

// Takes the verdict the manager returns at once for a request. None leaves mMenu at Entering until
// an event answers. Any other value undoes Entering: the list comes back first, then the reason is
// spoken if it has a text, then the selected pit.
void HotSpringRoleListPanel::refused(SpringMgr::Refusal refusal) {
  int text = 0;
  switch (refusal) {
    case SpringMgr::Refusal::None:
      return;
    case SpringMgr::Refusal::InTeam:
      text = TTS_IN_TEAM;
      break;
    case SpringMgr::Refusal::IllegalLevel:
      text = TTS_LEVEL;
      break;
    case SpringMgr::Refusal::NoOneInPit:
      text = TTS_EMPTY;
      break;
    case SpringMgr::Refusal::NoChallengeItem:
      text = TTS_NOT_ITEM;
      break;
    default:
      break;
  }
  mMenu = Menu::Menu;
  ShowBar();
  fillList();
  if (text == 0) {
    tips();
    return;
  }
  AfterSpeech(kAnswerRoutine, Say(Utils::GetTTSText(text)), [this] { tips(); });
}

// Reached from the pit list and from the Occupy cell. Challenges left are used first, with false
// as the last argument; without any, Nottimes asks whether to spend an item, and the next double
// tap sends true if the item is held.
void HotSpringRoleListPanel::challenge() {
  if (InTeam()) {
    SpeakTip(Utils::GetTTSText(TTS_IN_TEAM));
    return;
  }
  if (SpringMgr::Instance().GetRoleSpring().leftChallengeTimes > 0) {
    mMenu = Menu::Entering;
    refused(SpringMgr::Instance().SpringChallenge(mNowSpringCfgId, SelectedPit(), false));
    return;
  }
  // Set before tips, which speaks the item question for this state.
  mMenu = Menu::Nottimes;
  HideBoth();
  tips();
}

// Spends nothing itself. With the item held it moves to the confirm state and asks, and the next
// double tap sends the request; without it the grid stays open and the lack is spoken.
void HotSpringRoleListPanel::useItem(int itemCfgId, Menu confirm, int confirmText) {
  if (Held(itemCfgId)) {
    mMenu = confirm;
    HideBoth();
    Say(Utils::GetTTSText(confirmText, {ItemName(itemCfgId)}));
  } else {
    Say(Utils::GetTTSText(TTS_NO_ITEM, {ItemName(itemCfgId)}));
  }
}

void HotSpringRoleListPanel::OnDoubleTap() {
  SpringMgr& mgr = SpringMgr::Instance();
  const int pit = SelectedPit();
  const cfg::SpringConstantCfg* c = SpringMgr::GetSpringConstantCfg();
  switch (mMenu) {
    case Menu::Menu: {
      const SpringRoleInfo* role = occupant(pit);
      if (role != nullptr) {
        // A role whose own spring is not this one challenges the occupant; one in this spring gets
        // the action grid for other pits.
        if (mgr.GetRoleSpring().springCfgId != mNowSpringCfgId)
          challenge();
        else if (pit == mgr.GetRoleSpring().pit)
          SpeakTip(Utils::GetTTSText(TTS_ALREADY_PIT));
        else
          openGrid(role->roleId);
      } else if (InTeam()) {
        SpeakTip(Utils::GetTTSText(TTS_IN_TEAM));
      } else if (OnNormalMap()) {
        // Set before the call, because refused may put mMenu back to the list at once; set
        // afterwards it would leave the panel stuck in Entering.
        mMenu = Menu::Entering;
        HideBoth();
        refused(mgr.EnterSpring(mNowSpringCfgId, pit));
      } else {
        openGrid(0);
      }
      return;
    }
    case Menu::Nottimes:
      if (c != nullptr && Held(c->challengeItemCfgId)) {
        mMenu = Menu::Entering;
        refused(mgr.SpringChallenge(mNowSpringCfgId, pit, true));
      } else {
        AfterSpeech(kAnswerRoutine, Say(Utils::GetTTSText(TTS_NOT_ITEM)), [this] {
          mMenu = Menu::Menu;
          ShowBar();
        });
      }
      return;
    case Menu::SpringCaozuo: {
      if (mCaozuoTypeIndex < 0 || mCaozuoTypeIndex >= static_cast<int>(mCells.size())) return;
      const CaozuoType type = mCells[static_cast<std::size_t>(mCaozuoTypeIndex)];
      switch (type) {
        case CaozuoType::Occupy:
          challenge();
          return;
        case CaozuoType::InviteInter:
          // An invitation that is still free goes out at once; otherwise an item pays for it after
          // a confirmation.
          if (mgr.GetRoleSpring().leftInteractionTimes > 0)
            mgr.InviteInteraction(mNowSpringCfgId, pit, false);
          else
            useItem(c ? c->interactionItemCfgId : 0, Menu::ConfirmInteraction,
                    TTS_CONFIRM_INTERACTION);
          return;
        case CaozuoType::Egg:
          useItem(ItemOf(type), Menu::ConfirmEgg, TTS_CONFIRM_EGG);
          return;
        case CaozuoType::Milk:
          useItem(ItemOf(type), Menu::ConfirmMilk, TTS_CONFIRM_MILK);
          return;
        // The four extras share the milk question; the item name filled into it tells them apart.
        case CaozuoType::StandbyOne:
          useItem(ItemOf(type), Menu::ConfirmStandbyOne, TTS_CONFIRM_MILK);
          return;
        case CaozuoType::StandbyTwo:
          useItem(ItemOf(type), Menu::ConfirmStandbyTwo, TTS_CONFIRM_MILK);
          return;
        case CaozuoType::StandbyThree:
          useItem(ItemOf(type), Menu::ConfirmStandbyThree, TTS_CONFIRM_MILK);
          return;
        case CaozuoType::Standbyfour:
          useItem(ItemOf(type), Menu::ConfirmStandbyFour, TTS_CONFIRM_MILK);
          return;
      }
      return;
    }
    case Menu::ConfirmInteraction:
      mgr.InviteInteraction(mNowSpringCfgId, pit, true);
      return;
    case Menu::Entering:
      return;
    default: {
      // Closed from the first sent pit action until OnSSpringPit has spoken its answer, so a
      // repeated tap does not ask for a second use.
      if (!mCanDouble) return;
      const CaozuoType types[] = {CaozuoType::Egg,          CaozuoType::Milk,
                                  CaozuoType::StandbyOne,   CaozuoType::StandbyTwo,
                                  CaozuoType::StandbyThree, CaozuoType::Standbyfour};
      // The Confirm values of Menu must follow the order of types, starting at ConfirmEgg:
      // ConfirmEgg gives 0 and Egg, ConfirmMilk gives 1 and Milk. Adding a state in between would
      // shift the items sent.
      const int at = static_cast<int>(mMenu) - static_cast<int>(Menu::ConfirmEgg);
      if (at < 0 || at >= 6) return;
      mgr.SpringPit(mNowSpringCfgId, pit, ItemOf(types[at]));
      mCanDouble = false;
      return;
    }
  }
}

// --- The answers -------------------------------------------------------------------------------

void HotSpringRoleListPanel::OnSpringRoleInfo() {
  // Fresh detail takes the panel from whatever state it was in, an open grid or confirmation
  // included, to the first pit.
  mMenu = Menu::Menu;
  mPage = 0;
  mMenuIndex = 0;
  ShowBar();
  fillList();
  tips();
}

void HotSpringRoleListPanel::OnPitState() {
  // The list refreshes where it is; the grid and a confirmation stay as they are.
  fillList();
  // Who sits in the pit decides which cells exist, so an open grid is rebuilt, without speech.
  if (mMenu == Menu::SpringCaozuo) {
    const SpringRoleInfo* role = occupant(SelectedPit());
    buildGrid(role ? role->roleId : 0);
  }
}

// Handles two refusals that arrive as messages; other results leave mMenu untouched, and the map
// change finishes an entry.
void HotSpringRoleListPanel::OnEnterSpring(const SEnterSpring& msg) {
  if (msg.result == SEnterSpring::InTeam) {
    mMenu = Menu::Menu;
    ShowBar();
    SpeakTip(Utils::GetTTSText(TTS_ENTER_IN_TEAM));
  } else if (msg.result == SEnterSpring::AlreadyTaken) {
    AfterSpeech(kAnswerRoutine, SpeakTip(Utils::GetTTSText(TTS_HAVE_ROLE)), [this] {
      mMenu = Menu::Menu;
      ShowBar();
      fillList();
    });
  }
}

void HotSpringRoleListPanel::OnEnterMapFinished(int mapCfgId) {
  // Closes the panels only while an entry is awaited here; arriving on the map in another state
  // leaves them open.
  if (hub::World().MapType(mapCfgId) == cfg::MapType::HotSpring && mMenu == Menu::Entering)
    ProjectUtils::CloseAllPanel(nullptr, false, false);
}

void HotSpringRoleListPanel::OnSpringChallenge(const SSpringChallenge& msg) {
  int text = 0;
  switch (msg.result) {
    case SSpringChallenge::Empty:
      text = TTS_EMPTY;
      break;
    case SSpringChallenge::Closed:
      text = TTS_CLOSED;
      break;
    case SSpringChallenge::InTeam:
      text = TTS_CHALLENGE_IN_TEAM;
      break;
    case SSpringChallenge::InBattle:
      text = TTS_IN_BATTLE;
      break;
    default:
      return;
  }
  mMenu = Menu::Menu;
  ShowBar();
  SpeakTip(Utils::GetTTSText(text));
}

void HotSpringRoleListPanel::OnSInviteInteraction(int result) {
  static constexpr int kTexts[] = {TTS_SUCCESS_INTER,       TTS_MY_ISINTERING, TTS_OPP_ISINTERING,
                                   TTS_OPP_ISBATTLING,      TTS_MY_ISPOLLUTED, TTS_OPP_ISPOLLUTED,
                                   TTS_FREQUENT_INTERACTION};
  // The result indexes the table, so the table's order is fixed by the message: 4 gives
  // TTS_MY_ISPOLLUTED. A value outside 0 to 6 gives an empty tip.
  SpeakTip(result >= 0 && result < 7 ? Utils::GetTTSText(kTexts[result]) : std::string());
}

void HotSpringRoleListPanel::OnSSpringPit(int result, const std::string& interactionName,
                                          const std::string& reward) {
  std::string text;
  switch (result) {
    case SSpringPit::Pollute:
      text = Utils::GetTTSText(TTS_EGG_SUCCESS);
      break;
    case SSpringPit::IsIntering:
      text = Utils::GetTTSText(TTS_EGG_INTERACTION, {interactionName});
      break;
    case SSpringPit::UseSuccess:
      text = Utils::GetTTSText(TTS_MILK_SUCCESS) + reward;
      break;
    case SSpringPit::MaxTimes:
      text = Utils::GetTTSText(TTS_STANDBY_MAXTIMES);
      break;
    case SSpringPit::MyMilk:
    case SSpringPit::OtherMilk:
      text = Utils::GetTTSText(TTS_MILK_SUCCESS);
      break;
    default:
      break;
  }
  // Restores the grid and reopens mCanDouble, which OnDoubleTap closed; a result without a text
  // must come through here as well.
  auto back = [this] {
    ShowGrid();
    mMenu = Menu::SpringCaozuo;
    mCanDouble = true;
    tips();
  };
  TTSInfoPtr info = SpeakTip(text);
  // Without a speech handle there is no end to wait for, so the grid returns at once.
  if (!info) {
    back();
    return;
  }
  AfterSpeech(kAnswerRoutine, std::move(info), back);
}

}  // namespace activities
