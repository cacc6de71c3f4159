/*
 * Runs the spoken menus of the feeding trough as a small state machine: mMenu names the level, and
 * each build function copies the manager's data into shown and spoken lines, switches the level
 * and speaks the selected line. Gestures mostly send requests through MountMgr; the matching
 * events, joined while the panel is shown, rebuild the level from what the manager then holds.
 * Lists are copied so that an index on screen keeps meaning the same entry until the next build.
 * Two levels, InteractionReward and Driving, are only waiting states in which gestures change
 * nothing. Server times come in milliseconds and are divided down to seconds before they are
 * compared or spoken.
 */
#include "features/mounts/MountTroughPanel.h"

#include <algorithm>
#include <optional>

#include "app/Utils.h"
#include "audio/TTSController.h"
#include "config/Consts.h"
#include "config/ItemTables.h"
#include "config/MountTables.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "features/mounts/MountAudio.h"
#include "features/mounts/MountMgr.h"
#include "hub/IWelfare.h"
#include "shell/Pager.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchList.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace mounts {

namespace {

using Menu = MountTroughPanel::Menu;
using MenuType = MountTroughPanel::MenuType;
using mount::msg::DineRoleInfo;
using mount::msg::InteractionRecordingInfo;
using mount::msg::MountInfo;
using mount::msg::RecordingType;

constexpr int kGridLevel = 2;

MountMgr& Mgr() {
  return MountMgr::Instance();
}

std::string S(int id, const Utils::TextArgs& args = {}) {
  return Utils::GetString(id, args);
}

std::string T(int id, const Utils::TextArgs& args = {}) {
  return Utils::GetTTSText(id, args);
}

std::string N(std::int64_t n) {
  return Utils::GetNumberTTSText(n, false);
}

// Gives an empty name when the table has no row for the id, so the line around it is still built
// and list positions do not shift.
std::string MountName(int cfgId, bool tts) {
  const cfg::MountCfg* row = cfg::MountCfg::Get(cfgId);
  if (row == nullptr) return {};
  return tts ? Utils::GetTTSText(row->name, row->namePinyin) : row->name;
}

// An index outside the lines yields a shared empty string instead of reading past the end. The
// result is a reference into the given vector, so it must not be kept across a rebuild of that
// vector.
const std::string& Line(const std::vector<std::string>& lines, int index) {
  static const std::string kNone;
  if (index < 0 || index >= static_cast<int>(lines.size())) return kNone;
  return lines[index];
}

}  // namespace

// Takes two millisecond values and returns seconds, comparable with SystemTime. Each part is cut
// to whole seconds before the addition: 1999 and 1999 give 1 + 1 = 2, not 3.
std::int64_t MountTroughPanel::CoolingUntil(std::int64_t byBeatenMs, std::int64_t coolingMs) {
  return byBeatenMs / 1000 + coolingMs / 1000;
}

// All list levels share mListTts, which each build function refills; only the two grids and the
// information page keep lines of their own.
const std::vector<std::string>& MountTroughPanel::Spoken() const {
  switch (mMenu) {
    case Menu::Menu:
      return mMenuTypeTts;
    case Menu::DineRoleCaoZuo:
      return mDineRoleTypeTts;
    case Menu::OpenTrough:
    case Menu::Protection:
      return mInfoTts;
    default:
      return mListTts;
  }
}

// --- Life ----------------------------------------------------------------------------------

void MountTroughPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName);
  engine::SceneObject& root = Owner();
  m_info = root.Find("m_info");
  txt_info = root.Find("m_info/txt_info");
  if (!txt_info)
    engine::Log::Error("[MountTroughPanel.OnCreated] the layout lacks m_info/txt_info");
  ViewManager::GetInstance().addView(this);
}

void MountTroughPanel::onInit() {
  InitMenuAndList();
}

// Joins the gestures and reply events, then builds the main menu last, because building it already
// reads the manager and speaks the first entry.
void MountTroughPanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  HoldRoleControl();
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinStandardSwipe();
  JoinMenu([this](int i) { OnTouchSelect(i); });
  JoinList([this](int i) { OnTouchSelect(i); });
  JoinListPages([this] { return OnSwipeLeft2Fingers(); },
                [this](bool) { return OnSwipeRight2Fingers(); });
  Join(MountEvent::OnGetFeedingTroughList, [this] { buildFeedTroughs(); });
  // Success replies follow one pattern: say the line, and only after it rebuild the list from the
  // manager, so the new list's first entry does not talk over the confirmation.
  Join(MountEvent::OnOpenFeedingTrough,
       [this] { afterSpeech(TTS_OPEN_TROUGH_SUCCESS, [this] { buildFeedTroughs(); }); });
  Join(MountEvent::OnMountFeed,
       [this] { afterSpeech(TTS_FEED_SUCCESS, [this] { buildFeedTroughs(); }); });
  Join(MountEvent::OnMountDrive, [this](bool hit) { OnMountDrive(hit); });
  Join(MountEvent::OnMountRecall,
       [this] { afterSpeech(TTS_RECALL_SUCCESS, [this] { buildRecallList(true); }); });
  Join(MountEvent::OnGetDineFreeloadList, [this] { buildBumList(); });
  Join(MountEvent::OnSDineFreeload,
       [this] { afterSpeech(TTS_BUM_SUCCESS, [this] { buildBumList(); }); });
  Join(MountEvent::OnSInteractionRecording, [this](int) { buildInteraction(); });
  Join(MountEvent::OnSMountInteractionReceiveReward,
       [this](const mount::msg::SMountInteractionReceiveReward& m) { OnReward(m); });
  // The argument tells where the reply found the player: on the main menu an empty list is only
  // announced, on the recall level it also leads back to the menu.
  Join(MountEvent::OnSGetMount, [this] { buildRecallList(mMenu == Menu::RecallMenu); });
  Join(MountEvent::OnSMountLeave, [this] { OnMountLeave(); });
  // Leaves the waiting level that the collect entry set; without this the panel would go on
  // ignoring gestures.
  Join(MountEvent::OnSMountNoReward, [this] { toLevel(Menu::Menu); });
  Join(MountEvent::OnSMountRewardTaken, [this] { OnRewardTaken(); });
  Join(MountEvent::OnSMountSystemTime, [this] { OnSystemTime(); });
  // Acts only while the protection page is open and the end time has not passed, so the rebuilt
  // menu can show the protection entry with its new end time.
  Join(MountEvent::OnSMountCorralProtection, [this] {
    if (mMenu == Menu::Protection &&
        !(Mgr().protection_end_time() / 1000 < hub::Welfare().SystemTime()))
      buildMenu();
  });
  // The configuration can be null; the functions that use it test for that and fall back to empty
  // lists or zero amounts.
  mFeedingTroughCfg = MountMgr::GetFeedingTroughCfg();
  mMenuTypeIndex = 0;
  mPage = 0;
  buildMenu();
}

// --- Levels --------------------------------------------------------------------------------

void MountTroughPanel::toLevel(Menu level) {
  // Sets the level and shows exactly one of grid, list and information page. The waiting levels
  // are set by assigning mMenu directly instead, which leaves the last page visible while the
  // reply is pending.
  mMenu = level;
  const bool grid = level == Menu::Menu || level == Menu::DineRoleCaoZuo;
  const bool info = level == Menu::OpenTrough || level == Menu::Protection;
  ShowMenuAndList(grid, !grid && !info);
  if (m_info != nullptr) m_info->SetActive(info);
}

// Protection counts as over in the second it ends: an end time of 5999 ms becomes 5, so at 4 the
// answer is true and at 5 it is false.
bool MountTroughPanel::protectedNow() const {
  return hub::Welfare().SystemTime() < Mgr().protection_end_time() / 1000;
}

void MountTroughPanel::buildMenu() {
  mDic2MenuTypes.clear();
  mMenuTypeTxt.clear();
  mMenuTypeTts.clear();
  auto add = [this](MenuType type, const std::string& shown, const std::string& spoken) {
    // The key is the number of entries before the push, which is the position the new entry gets.
    // Lines and map therefore stay in step even though the protection entry is optional.
    mDic2MenuTypes[static_cast<int>(mMenuTypeTxt.size())] = type;
    mMenuTypeTxt.push_back(shown);
    mMenuTypeTts.push_back(spoken);
  };
  add(MenuType::Feed, S(TTS_MOUNT_FEED), T(TTS_MOUNT_FEED));
  add(MenuType::Bum, S(TTS_MOUNT_BUM), T(TTS_MOUNT_BUM));
  add(MenuType::Recall, S(TTS_MOUNT_RECALL), T(TTS_MOUNT_RECALL));
  add(MenuType::Interaction, S(TTS_MOUNT_INTERACTION_RECORD), T(TTS_MOUNT_INTERACTION_RECORD));
  add(MenuType::Collect, S(TTS_COLLECT_MANURE), T(TTS_COLLECT_MANURE));
  if (cfg::Consts::IS_TTS_SHOW_PROTECTION) {
    const std::int64_t end = Mgr().protection_end_time() / 1000;
    if (protectedNow())
      add(MenuType::Protection, S(TTS_UNDER_PROTECTION, {Utils::GetOneTime(end, false, true)}),
          T(TTS_UNDER_PROTECTION, {Utils::GetOneTime(end, true, true)}));
    else
      add(MenuType::Protection, S(TTS_FEED_PROTECTION), T(TTS_FEED_PROTECTION));
  }
  // The selection survives a rebuild, but the last entry depends on a setting. With five entries
  // the index is held to 0 to 4, with the protection entry to 0 to 5.
  mMenuTypeIndex = std::clamp(mMenuTypeIndex, 0, static_cast<int>(mMenuTypeTxt.size()) - 1);
  toLevel(Menu::Menu);
  fillGrid(mMenuTypeTxt, mMenuTypeIndex);
  tips();
}

// Lists troughs by their position, counted from 1, in three forms: not opened yet, opened and
// empty, or occupied by a mount. The selection goes back to the first trough of the first page on
// each build.
void MountTroughPanel::buildFeedTroughs() {
  mListTxt.clear();
  mListTts.clear();
  const int total = mFeedingTroughCfg != nullptr ? mFeedingTroughCfg->totalNum : 0;
  for (int p = 1; p <= total; ++p) {
    // These are the parts for an opened, empty trough; the branches below overwrite them for the
    // other two forms.
    std::string a = S(TTS_CAN_FEED), b = S(TTS_FEED_COST_ITEM, {std::string()}),
                c = S(TTS_DOUBLE_CAOZUO);
    std::string ta = T(TTS_CAN_FEED), tb = T(TTS_FEED_COST_ITEM, {std::string()}),
                tc = T(TTS_DOUBLE_CAOZUO);
    // Positions above the opened count are locked. With 3 troughs opened out of 5, positions 4 and
    // 5 get the text for opening them.
    if (p > Mgr().TroughNum()) {
      a = S(TTS_NO_OPEN), b = S(TTS_DOUBLE_OPEN), c.clear();
      ta = T(TTS_NO_OPEN), tb = T(TTS_DOUBLE_OPEN), tc.clear();
    } else if (const auto* trough = Mgr().GetFeedingTroughInfo(p)) {
      const bool bums = !trough->dine_role_list.empty();
      a = S(TTS_MOUNT_FEEDING, {MountName(trough->mounts_cfg_id, false)});
      ta = T(TTS_MOUNT_FEEDING, {MountName(trough->mounts_cfg_id, true)});
      // The hint to look at the guests is given only when there are some, matching the double tap,
      // which does nothing on an occupied trough without guests.
      b = bums ? S(TTS_CHECK_BUMING) : std::string();
      tb = bums ? T(TTS_CHECK_BUMING) : std::string();
      c.clear();
      tc.clear();
    }
    mListTxt.push_back(S(TTS_FEED_TROUGH_INFO, {std::to_string(p), a, b, c}));
    mListTts.push_back(T(TTS_FEED_TROUGH_INFO, {N(p), ta, tb, tc}));
  }
  mPage = 0;
  mFeedTroughIndex = 0;
  mFirstInPage = true;
  toLevel(Menu::FeedMenu);
  fillBars(mListTxt, 0, true);
  tips();
}

// The shown form uses the names as they are. The spoken form passes both the server text and the
// role name through NeutraliseSoundMarkers, since these names come from other players' data and
// are read by the speech engine.
std::string MountTroughPanel::roleText(const role::msg::OtherRoleInfo& role, bool tts) const {
  if (!tts) return S(TTS_SERVER_NAME, {role.serverName}) + role.roleName;
  return engine::text::NeutraliseSoundMarkers(T(TTS_SERVER_NAME, {role.serverName})) +
         spokenName(role);
}

std::string MountTroughPanel::spokenName(const role::msg::OtherRoleInfo& role) {
  return engine::text::NeutraliseSoundMarkers(
      Utils::GetTTSText(role.roleName, role.roleNamePinYin));
}

// Looks the trough up afresh on each call instead of keeping a pointer, as replies can change the
// manager's data in between. The result is null when the manager has no entry for the chosen
// position.
const mount::msg::MsgFeedingTroughInfo* MountTroughPanel::chosenTrough() const {
  return Mgr().GetFeedingTroughInfo(mTroughPosition);
}

// Copies the guests of the chosen trough, so that the index used later by the drive request refers
// to the list the player heard. Without a trough entry the list is simply empty.
void MountTroughPanel::buildDineRoles() {
  const auto* trough = chosenTrough();
  mDineRoleInfos = trough != nullptr ? trough->dine_role_list : std::vector<DineRoleInfo>{};
  mListTxt.clear();
  mListTts.clear();
  for (const DineRoleInfo& d : mDineRoleInfos) {
    const std::int64_t meal = d.meal_time / 1000;
    mListTxt.push_back(roleText(d.target_role_info, false) +
                       S(TTS_DINE_ROLE_INFO,
                         {d.target_role_info.roleName, MountName(d.target_mounts_cfg_id, false),
                          Utils::SecondToTime(meal, false, false)}));
    mListTts.push_back(roleText(d.target_role_info, true) +
                       T(TTS_DINE_ROLE_INFO,
                         {spokenName(d.target_role_info), MountName(d.target_mounts_cfg_id, true),
                          Utils::SecondToTime(meal, true, false)}));
  }
  mDineRoleIndex = 0;
  toLevel(Menu::DineRole);
  fillBars(mListTxt, 0, false);
  tips();
}

// The order of the two entries has to agree with DineRoleType, because the double tap compares the
// selected index with DineRoleType::Hit.
void MountTroughPanel::buildDineRoleTypes() {
  mDineRoleTypeIndex = 0;
  mDineRoleTypeTxt = {S(TTS_DINE_DRIVE), S(TTS_DINE_HIT)};
  mDineRoleTypeTts = {T(TTS_DINE_DRIVE), T(TTS_DINE_HIT)};
  toLevel(Menu::DineRoleCaoZuo);
  fillGrid(mDineRoleTypeTxt, 0);
  tips();
}

void MountTroughPanel::buildOpenTrough() {
  std::vector<cfg::ItemCfgIdNum> cost;
  // Without a configuration the cost list stays empty and the page is still built.
  if (mFeedingTroughCfg != nullptr) cost.push_back(mFeedingTroughCfg->openCostItem);
  mInfoTxt = {S(TTS_OPEN_COSTITEM, {MountMgr::GetCostItemTxt(cost, false)}) + "\n" +
              S(TTS_DOUBLE_OPEN_OR_SKIP)};
  mInfoTts = {T(TTS_OPEN_COSTITEM, {MountMgr::GetCostItemTxt(cost, true)}) + "\n" +
              T(TTS_DOUBLE_OPEN_OR_SKIP)};
  toLevel(Menu::OpenTrough);
  SetLabelText(txt_info, mInfoTxt.front());
  // Heard through the repeat, once the quiet has lasted.
  RestartTipCount();
}

// Serves both feeding and sending a mount to another player's trough; the level chosen here
// decides the closing hint and what a double tap does next.
void MountTroughPanel::buildIdleMounts(Menu level) {
  const std::vector<MountInfo> idle = Mgr().GetNoDineMountList();
  // Returns before anything is overwritten, so with no idle mount the player stays on the current
  // level with its list intact.
  if (idle.empty()) {
    SpeakTip(T(TTS_NO_CANFEED_MOUNT));
    return;
  }
  mCanFeedInfos = idle;
  const int then = level == Menu::CanFeed ? TTS_DOUBLE_FEED : TTS_DOUBLE_BUM;
  mListTxt.clear();
  mListTts.clear();
  for (const MountInfo& m : mCanFeedInfos) {
    mListTxt.push_back(S(TTS_CAN_FEED_MOUNT_INFO,
                         {MountName(m.mount_cfg_id, false), std::to_string(m.produce_progress)}) +
                       S(then));
    mListTts.push_back(
        T(TTS_CAN_FEED_MOUNT_INFO, {MountName(m.mount_cfg_id, true), N(m.produce_progress)}) +
        T(then));
  }
  mCanFeedIndex = 0;
  toLevel(level);
  fillBars(mListTxt, 0, false);
  tips();
}

// The index of a line here is what FeedMount sends as the chosen amount, so the lines must keep
// the order and number of the configured choices.
void MountTroughPanel::buildFeedTypes() {
  mListTxt.clear();
  mListTts.clear();
  if (mFeedingTroughCfg != nullptr) {
    for (const cfg::ItemCfgIdNum& choice :
         cfg::FeedingTroughCfg::FeedingChoices(*mFeedingTroughCfg)) {
      const cfg::ItemCfg* item = cfg::ItemCfg::Get(choice.id);
      // A choice whose item is missing from the table still gets a line, with an empty name;
      // dropping it would shift the index of the choices after it.
      const std::string name = item != nullptr ? item->name : std::string();
      const std::string spoken =
          item != nullptr ? Utils::GetTTSText(item->name, item->namePinyin) : std::string();
      mListTxt.push_back(S(TTS_FEED_FORAGE, {std::to_string(choice.num), name}));
      mListTts.push_back(T(TTS_FEED_FORAGE, {N(choice.num), spoken}));
    }
  }
  mFeedRangeIndex = 0;
  mPage = 0;
  mFirstInPage = true;
  toLevel(Menu::CanFeedType);
  fillBars(mListTxt, 0, false);
  tips();
}

// Builds the list of players whose troughs can be joined from the manager's last answer. An empty
// answer is announced, and any level other than the main menu is left for it.
void MountTroughPanel::buildBumList() {
  mBumRoleList = Mgr().DineRoleInfoList();
  if (mBumRoleList.empty()) {
    SpeakTip(T(TTS_NO_CAN_BUM_ROLE));
    if (mMenu != Menu::Menu) buildMenu();
    return;
  }
  mListTxt.clear();
  mListTts.clear();
  for (const DineRoleInfo& d : mBumRoleList) {
    mListTxt.push_back(S(TTS_BUM_ROLE_INFO, {roleText(d.target_role_info, false),
                                             MountName(d.target_mounts_cfg_id, false)}));
    mListTts.push_back(T(TTS_BUM_ROLE_INFO, {roleText(d.target_role_info, true),
                                             MountName(d.target_mounts_cfg_id, true)}));
  }
  // One entry more than there are roles: with 7 roles, indices 0 to 6 are roles and index 7 asks
  // for a new list. The double tap recognises it by its lying outside mBumRoleList.
  mListTxt.push_back(S(TTS_FRESH_BUMROLE));
  mListTts.push_back(T(TTS_FRESH_BUMROLE));
  mPage = 0;
  mBumRoleIndex = 0;
  mFirstInPage = true;
  toLevel(Menu::BumMenu);
  fillBars(mListTxt, 0, true);
  tips();
}

// Lists the mounts now eating at other players' troughs. When there are none, fromRecall decides
// whether the player also goes back to the main menu or just hears the notice.
void MountTroughPanel::buildRecallList(bool fromRecall) {
  const std::vector<MountInfo> bums = Mgr().GetBumMountList();
  if (bums.empty()) {
    SpeakTip(T(TTS_NO_RECALL_MOUNT));
    if (fromRecall) {
      mPage = 0;
      buildMenu();
    }
    return;
  }
  mRecallInfos = bums;
  mListTxt.clear();
  mListTts.clear();
  for (const MountInfo& m : mRecallInfos) {
    const std::int64_t meal = m.bum_role.meal_time / 1000;
    mListTxt.push_back(S(TTS_CAN_FEED_MOUNT_INFO,
                         {MountName(m.mount_cfg_id, false), std::to_string(m.produce_progress)}) +
                       S(TTS_RECALL_INFO, {roleText(m.bum_role.target_role_info, false),
                                           Utils::SecondToTime(meal, false, false)}));
    mListTts.push_back(
        T(TTS_CAN_FEED_MOUNT_INFO, {MountName(m.mount_cfg_id, true), N(m.produce_progress)}) +
        T(TTS_RECALL_INFO,
          {roleText(m.bum_role.target_role_info, true), Utils::SecondToTime(meal, true, false)}));
  }
  mRecallIndex = 0;
  toLevel(Menu::RecallMenu);
  fillBars(mListTxt, 0, false);
  tips();
}

std::string MountTroughPanel::recordText(const InteractionRecordingInfo& r, bool tts) const {
  // Picks the shown or the spoken text function once for the whole record. A function pointer
  // carries no default arguments, so each call through it has to pass its argument list.
  const auto say = tts ? &T : &S;
  const std::string who = roleText(r.target_role_info, tts);
  const std::string mount = MountName(r.target_mounts_cfg_id, tts);
  // Adds the drop sentence only when at least one item was gained; a count of 0 leaves the plain
  // event text.
  auto withDrop = [&](int id) {
    std::string text = say(id, {who, mount});
    if (r.extra_reward.item_num >= 1)
      text += say(TTS_LEAVE_DROP, {Utils::GetMsgItemTxt(r.extra_reward, tts)});
    return text;
  };
  switch (r.recording_type) {
    case RecordingType::OthersDineFreeload:
      return say(TTS_OTHER_IS_BUMMING, {who, mount});
    case RecordingType::BeingBeaten:
      return say(TTS_OTHER_HIT_YOU, {who, mount, mount});
    case RecordingType::DrivenAway:
      return say(TTS_OTHER_DRIVE_YOU, {who, mount});
    case RecordingType::Expulsion:
      return say(TTS_YOU_DRIVE_OTHER, {who, mount});
    case RecordingType::Hit:
      return withDrop(TTS_YOU_HIT_OTHER);
    case RecordingType::Leave:
      return withDrop(TTS_OTHER_RUN_YOU);
    case RecordingType::recall:
      return withDrop(TTS_OTHER_RECALL_YOU);
    // These records take their whole text from the table and name neither player nor mount. A
    // missing row gives an empty text, so only the time is heard for that record.
    case RecordingType::produceReward: {
      const cfg::MountProduceRewardCfg* row = cfg::MountProduceRewardCfg::Get(r.reward_cfg_id);
      if (row == nullptr) return {};
      return tts ? Utils::GetTTSText(row->randomEvent, row->randomEventPinYin) : row->randomEvent;
    }
    default:
      return {};
  }
}

// Shows the one page of records the manager holds; further pages are requested from turnPage and
// come back through this function. With no records the notice is spoken and the level does not
// change.
void MountTroughPanel::buildInteraction() {
  const auto& records = Mgr().InteractionRecordingInfos();
  if (records.empty()) {
    SpeakTip(T(TTS_NO_INTERACTION_RECORD));
    return;
  }
  // Keeps at most one page of lines, and the minimum stops the copy at the end of a shorter list.
  mInteractionRecordingInfos.assign(
      records.begin(), records.begin() + std::min<std::size_t>(records.size(), kPerPage));
  mListTxt.clear();
  mListTts.clear();
  for (const InteractionRecordingInfo& r : mInteractionRecordingInfos) {
    mListTxt.push_back(Utils::GetOneTime(r.time / 1000, false, true) + recordText(r, false));
    mListTts.push_back(Utils::GetOneTime(r.time / 1000, true, true) + recordText(r, true));
  }
  mInteractionIndex = 0;
  // Makes the next help start with the page number before the record itself.
  mFirstInPage = true;
  toLevel(Menu::InteractionMenu);
  fillBars(mListTxt, 0, false);
  tips();
}

// Offers to buy protection, stating item, amount and duration. Without a configuration the amounts
// are 0 and the name is empty; a double tap on this page sends the request.
void MountTroughPanel::buildProtection() {
  const cfg::FeedingTroughCfg* c = mFeedingTroughCfg;
  const cfg::ItemCfg* item = c != nullptr ? cfg::ItemCfg::Get(c->protectionItem.id) : nullptr;
  const int count = c != nullptr ? c->protectionItem.num : 0;
  const std::int64_t seconds = c != nullptr ? c->protectionTime / 1000 : 0;
  mInfoTxt = {S(TTS_MOUNT_FENCE, {std::to_string(count), item != nullptr ? item->name : "",
                                  Utils::SecondToTime(seconds, false, true)})};
  mInfoTts = {T(TTS_MOUNT_FENCE,
                {N(count), item != nullptr ? Utils::GetTTSText(item->name, item->namePinyin) : "",
                 Utils::SecondToTime(seconds, true, true)})};
  toLevel(Menu::Protection);
  SetLabelText(txt_info, mInfoTxt.front());
  tips();
}

void MountTroughPanel::fillGrid(const std::vector<std::string>& shown, int index) {
  if (mTouchMenu == nullptr) return;
  mTouchMenu->Init(static_cast<int>(shown.size()), index, kGridLevel);
  for (std::size_t i = 0; i < shown.size(); ++i)
    mTouchMenu->SetLabel(static_cast<int>(i), shown[i]);
}

// A paged list is filled from mPage and stores its page count for turnPage. An unpaged one is cut
// to the first kPerPage lines and drawn as page 0, leaving mPageNum alone. Records need the second
// way although they have pages: their lines hold only the current page, so on page 2 an offset by
// mPage would look past the end.
void MountTroughPanel::fillBars(const std::vector<std::string>& shown, int index, bool paged) {
  if (paged) {
    mPageNum = FillListPage(shown, mPage, index);
    return;
  }
  const std::vector<std::string> page(
      shown.begin(), shown.begin() + std::min<std::size_t>(shown.size(), kPerPage));
  FillListPage(page, 0, index);
}

// --- Speech --------------------------------------------------------------------------------

void MountTroughPanel::tips() {
  std::string text;
  switch (mMenu) {
    case Menu::Menu:
      text = Line(mMenuTypeTts, mMenuTypeIndex);
      break;
    case Menu::FeedMenu:
      // Lines of paged lists are stored whole, so the position on screen is offset by the pages
      // before it: index 2 on page 1 is line kPerPage + 2.
      text = Line(mListTts, kPerPage * mPage + mFeedTroughIndex);
      break;
    case Menu::BumMenu:
      text = Line(mListTts, kPerPage * mPage + mBumRoleIndex);
      break;
    case Menu::DineRole:
      text = Line(mListTts, mDineRoleIndex);
      break;
    case Menu::CanFeed:
    case Menu::CanBum:
      text = Line(mListTts, mCanFeedIndex);
      break;
    case Menu::RecallMenu:
      text = Line(mListTts, mRecallIndex);
      break;
    case Menu::CanFeedType:
      text = Line(mListTts, mFeedRangeIndex);
      break;
    case Menu::DineRoleCaoZuo:
      text = Line(mDineRoleTypeTts, mDineRoleTypeIndex);
      break;
    case Menu::OpenTrough:
    case Menu::Protection:
      text = Line(mInfoTts, 0);
      break;
    case Menu::InteractionMenu:
      // The flag is used up by the first help after a page arrives, so repeats and selections say
      // only the record. This is the one level whose help reads it.
      if (mFirstInPage) {
        text = ProjectUtils::GetPageTips(mPage);
        mFirstInPage = false;
      }
      text += Line(mListTts, mInteractionIndex);
      break;
    // Nothing is said while a reply or a sound is pending.
    case Menu::InteractionReward:
    case Menu::Driving:
      return;
  }
  SpeakTip(text);
}

// Speaks a reply, then the next step while the panel shows (at once for a refused speech).
void MountTroughPanel::afterSpeech(int textId, std::function<void()> then) {
  // Passes the speech's handle on, so the next step is tied to this very line and not to a later
  // one.
  ThenWhileShown(SpeakTip(T(textId)), std::move(then));
}

// --- Gestures ------------------------------------------------------------------------------

void MountTroughPanel::OnTouchSelect(int index) {
  // Grid and list both report here, so the level decides which index is set. Information pages and
  // waiting levels have no selection and return without speaking.
  switch (mMenu) {
    case Menu::Menu:
      mMenuTypeIndex = index;
      break;
    case Menu::FeedMenu:
      mFeedTroughIndex = index;
      break;
    case Menu::DineRole:
      mDineRoleIndex = index;
      break;
    case Menu::DineRoleCaoZuo:
      mDineRoleTypeIndex = index;
      break;
    case Menu::CanFeed:
    case Menu::CanBum:
      mCanFeedIndex = index;
      break;
    case Menu::BumMenu:
      mBumRoleIndex = index;
      break;
    case Menu::RecallMenu:
      mRecallIndex = index;
      break;
    case Menu::InteractionMenu:
      mInteractionIndex = index;
      break;
    case Menu::CanFeedType:
      mFeedRangeIndex = index;
      break;
    default:
      return;
  }
  tips();
}

// Except for the collect entry, the level does not change here: the entry sends a request and the
// reply's event opens the next level, so a request without a reply leaves the player on the menu.
void MountTroughPanel::menuDoubleTap() {
  auto it = mDic2MenuTypes.find(mMenuTypeIndex);
  if (it == mDic2MenuTypes.end()) return;
  switch (it->second) {
    case MenuType::Feed:
      Mgr().GetFeedingTroughList();
      return;
    case MenuType::Bum:
      Mgr().GetDineFreeloadList();
      return;
    case MenuType::Recall:
      Mgr().GetMount();
      return;
    case MenuType::Interaction:
      mPage = 0;
      Mgr().InteractionRecording(0);
      return;
    case MenuType::Collect:
      // Enters the waiting level before the request goes out, so further gestures do nothing until
      // one of the reward replies brings the main menu back.
      mMenu = Menu::InteractionReward;
      Mgr().MountInteractionReceiveReward("all");
      return;
    case MenuType::Protection:
      // Asks for the server time first; OnSystemTime then either says that protection is running
      // or opens the page that offers it.
      hub::Welfare().GetSystemTime();
      return;
  }
}

void MountTroughPanel::OnDoubleTap() {
  ProjectUtils::PlayAudioDoubleTap();
  switch (mMenu) {
    case Menu::Menu:
      menuDoubleTap();
      return;
    case Menu::FeedMenu: {
      // Trough positions count from 1: index 2 on page 1 gives kPerPage + 3. This must be set
      // before chosenTrough is called, which looks up this position.
      mTroughPosition = kPerPage * mPage + mFeedTroughIndex + 1;
      const auto* trough = chosenTrough();
      // The locked test comes first, so a position above the opened count leads to the opening
      // page whatever the lookup returned.
      if (mTroughPosition > Mgr().TroughNum())
        buildOpenTrough();
      else if (trough == nullptr)
        buildIdleMounts(Menu::CanFeed);
      else if (!trough->dine_role_list.empty())
        buildDineRoles();
      return;
    }
    case Menu::DineRole:
      if (mDineRoleIndex >= 0 && mDineRoleIndex < static_cast<int>(mDineRoleInfos.size()))
        buildDineRoleTypes();
      return;
    case Menu::DineRoleCaoZuo: {
      if (mDineRoleIndex < 0 || mDineRoleIndex >= static_cast<int>(mDineRoleInfos.size())) return;
      const DineRoleInfo& d = mDineRoleInfos[mDineRoleIndex];
      Mgr().MountDrive(mTroughPosition, mDineRoleTypeIndex == static_cast<int>(DineRoleType::Hit),
                       d.target_mounts_seq_id, d.target_role_info.roleId,
                       d.target_role_info.serverId);
      return;
    }
    case Menu::OpenTrough:
      Mgr().OpenFeedingTrough();
      return;
    case Menu::CanFeed:
      if (mCanFeedIndex < 0 || mCanFeedIndex >= static_cast<int>(mCanFeedInfos.size())) return;
      mFeedMountSeqId = mCanFeedInfos[mCanFeedIndex].mounts_seq_id;
      buildFeedTypes();
      return;
    case Menu::BumMenu: {
      const int entry = kPerPage * mPage + mBumRoleIndex;
      // An entry outside the roles is the refresh line, which requests the list again.
      if (entry >= 0 && entry < static_cast<int>(mBumRoleList.size())) {
        // Remembered because the request is sent only after a mount has been chosen and the time
        // reply has come.
        mBumEntry = entry;
        buildIdleMounts(Menu::CanBum);
      } else {
        Mgr().GetDineFreeloadList();
      }
      return;
    }
    case Menu::CanBum:
      // The request itself is sent from OnSystemTime, once the mount's cooling time has been
      // compared with the server's clock.
      hub::Welfare().GetSystemTime();
      return;
    case Menu::RecallMenu:
      if (mRecallIndex >= 0 && mRecallIndex < static_cast<int>(mRecallInfos.size()))
        Mgr().MountRecall(mRecallInfos[mRecallIndex].mounts_seq_id);
      return;
    case Menu::CanFeedType:
      Mgr().FeedMount(mTroughPosition, mFeedMountSeqId, mFeedRangeIndex);
      return;
    case Menu::Protection:
      Mgr().MountCorralProtection();
      return;
    default:
      return;
  }
}

// Goes up one level by rebuilding it from the data already held, without a new request. Rebuilt
// lists start again at their first entry, while the main menu keeps its selection.
void MountTroughPanel::OnStepBack() {
  switch (mMenu) {
    case Menu::Menu:
      Hide();
      return;
    case Menu::FeedMenu:
    case Menu::BumMenu:
    case Menu::RecallMenu:
    case Menu::InteractionMenu:
    case Menu::Protection:
      mPage = 0;
      buildMenu();
      return;
    case Menu::DineRole:
    case Menu::OpenTrough:
    case Menu::CanFeed:
      buildFeedTroughs();
      return;
    case Menu::DineRoleCaoZuo:
      buildDineRoles();
      return;
    case Menu::CanBum:
      buildBumList();
      return;
    case Menu::CanFeedType:
      buildIdleMounts(Menu::CanFeed);
      return;
    case Menu::InteractionReward:
    case Menu::Driving:
      return;
  }
}

bool MountTroughPanel::OnSwipeLeft2Fingers() {
  return turnPage(+1);
}

bool MountTroughPanel::OnSwipeRight2Fingers() {
  return turnPage(-1);
}

// Returns true only when the page changed. Trough and role lists hold all their pages and are
// redrawn at once; records are requested page by page and redrawn when the reply comes.
bool MountTroughPanel::turnPage(int step) {
  switch (mMenu) {
    case Menu::InteractionMenu:
    case Menu::FeedMenu:
    case Menu::BumMenu: {
      const bool records = mMenu == Menu::InteractionMenu;
      // A forward turn of the records names the page again even when it stops at the last one.
      if (records && step > 0) mFirstInPage = true;
      // The page count of the records comes from the manager, that of the other lists from their
      // last fill.
      const int pages = records ? Mgr().InteractionTotalPage() : mPageNum;
      const std::optional<int> page = shell::TurnPage(mPage, step, pages);
      if (!page) return false;
      mPage = *page;
      mFirstInPage = true;
      if (records) {
        Mgr().InteractionRecording(mPage);
      } else {
        (mMenu == Menu::FeedMenu ? mFeedTroughIndex : mBumRoleIndex) = 0;
        fillBars(mListTxt, 0, true);
      }
      tips();
      return true;
    }
    case Menu::DineRole:
    case Menu::CanFeed:
    case Menu::CanBum:
    case Menu::RecallMenu:
    case Menu::CanFeedType:
      // These lists have a single page, so a swipe in either direction only says that there is no
      // further one.
      if (step > 0)
        ProjectUtils::AlreadyLastPage();
      else
        ProjectUtils::AlreadyFirstPage();
      return false;
    default:
      return false;
  }
}

// --- Replies -------------------------------------------------------------------------------

void MountTroughPanel::OnSystemTime() {
  // One time reply answers two questions: on the main menu, whether protection is running; on the
  // mount choice, whether the mount has finished cooling. On other levels it is ignored.
  const std::int64_t now = hub::Welfare().SystemTime();
  if (mMenu == Menu::Menu) {
    // The corral test.
    if (protectedNow())
      SpeakTip(T(TTS_MOUNTS_CORRAL_PROTECTION));
    else
      buildProtection();
    return;
  }
  if (mMenu != Menu::CanBum) return;
  // Both choices were made before the request went out, so they are checked against their lists
  // again here.
  if (mCanFeedIndex < 0 || mCanFeedIndex >= static_cast<int>(mCanFeedInfos.size()) ||
      mBumEntry < 0 || mBumEntry >= static_cast<int>(mBumRoleList.size()))
    return;
  const MountInfo& mount = mCanFeedInfos[mCanFeedIndex];
  // The cooling test is skipped while no server time is known or the configuration is missing; the
  // request is then sent without it.
  if (now > 0 && mFeedingTroughCfg != nullptr) {
    const std::int64_t until =
        CoolingUntil(mount.by_beaten_time, mFeedingTroughCfg->bybeatenMountCoolingTime);
    // Beaten at 10500 ms with a cooling of 60000 ms gives 10 + 60 = 70: at 69 the mount is refused
    // and the end time spoken, at 70 it may go.
    if (now < until) {
      SpeakTip(T(TTS_HIT_COOLING_TIME, {Utils::GetOneTime(until, true, true)}));
      return;
    }
  }
  const DineRoleInfo& entry = mBumRoleList[mBumEntry];
  Mgr().DineFreeload(entry.target_role_info.roleId, entry.target_role_info.serverId, entry.location,
                     mount.mounts_seq_id, entry.id);
}

void MountTroughPanel::OnMountDrive(bool hit) {
  // Blocks gestures until the sound and the spoken result are over; afterDrive ends the wait by
  // building the next level.
  mMenu = Menu::Driving;
  StartRoutine("drive", playMountAudio(hit ? cfg::Consts::MOUNT_TROUGH_HIT_AUDIO_EFFECT
                                           : cfg::Consts::MOUNT_TROUGH_DRIVE_AUDIO_EFFECT,
                                       hit ? TTS_HIT_SUCCESS : TTS_DRIVE_SUCCESS));
}

engine::Routine MountTroughPanel::playMountAudio(int audioId, int textId) {
  // Moves the end of the tip to the end of the sound: a sound of 3 seconds started at 100 sets it
  // to 103.
  co_await PlayMountAudio(audioId, mAudio,
                          [this](double length) { SetTipEnd(engine::Clock::RealTime() + length); });
  // Sound first, then the speech; without a sound the speech still comes.
  afterSpeech(textId, [this] { afterDrive(); });
}

// Stays with the guests of the same trough while any are left, otherwise goes back to the trough
// list. The trough is looked up again because the guest just driven off may be gone from it.
void MountTroughPanel::afterDrive() {
  const auto* trough = chosenTrough();
  if (trough != nullptr && !trough->dine_role_list.empty())
    buildDineRoles();
  else
    buildFeedTroughs();
}

void MountTroughPanel::OnReward(const mount::msg::SMountInteractionReceiveReward& msg) {
  std::string gain;
  for (const auto& item : msg.reward) gain += Utils::GetMsgItemTxt(item, true);
  for (const auto& drop : msg.drop_list) gain += Utils::GetDropInfo(drop, true, false, true);
  // The level returns to the main menu only when the gains have been heard, so the menu entry does
  // not cut them off.
  ThenWhileShown(SpeakTip(T(TTS_INTERACTION_GAIN, {gain})), [this] {
    toLevel(Menu::Menu);
    tips();
  });
}

// The rewards asked for were taken already: back at the main level, whose entry is said once
// the notice that says so has been heard (it is spoken after this event).
void MountTroughPanel::OnRewardTaken() {
  if (mMenu != Menu::InteractionReward) return;
  toLevel(Menu::Menu);
  // Stops the running help first, so a repeat cannot speak ahead of the notice.
  StopTips();
  StartRoutine("rewardTaken", tipsAfterNotice());
}

engine::Routine MountTroughPanel::tipsAfterNotice() {
  // Gives the notice one frame to start; tested at once, the speech would still be silent and the
  // menu entry would come first.
  co_await engine::NextFrame();
  // A missing speech controller counts as silent, so the wait ends at once.
  auto free = [] {
    TTSController* tts = Speech();
    return tts == nullptr || !tts->IsSpeaking();
  };
  // The wait is capped, so an endless speech cannot hold the menu entry back for good.
  co_await engine::UntilOr(free, kTipWaitSeconds);
  // The player may have opened another level during the wait, which speaks for itself.
  if (mMenu == Menu::Menu) tips();
}

// A mount that leaves can make the open choice stale. The drive or hit choice falls back to the
// remaining guests or, with none left, requests the troughs again; the recall list is rebuilt and
// leads to the main menu when empty.
void MountTroughPanel::OnMountLeave() {
  if (mMenu == Menu::DineRoleCaoZuo) {
    const auto* trough = chosenTrough();
    if (trough != nullptr && !trough->dine_role_list.empty())
      buildDineRoles();
    else
      Mgr().GetFeedingTroughList();
  } else if (mMenu == Menu::RecallMenu) {
    buildRecallList(true);
  }
}

}  // namespace mounts
