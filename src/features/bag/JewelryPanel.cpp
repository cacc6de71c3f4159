/*
 * Runs the spoken jewelry menu as a state machine: mMenu holds the current level, and touches,
 * double taps and swipes are read according to it. A touch moves the level's index, a double tap
 * goes deeper or sends a request through JewelryMgr, and a swipe up goes back. Entering a level
 * means setting mMenu, showing the grid or the bar, filling it, and then calling tips(), which
 * speaks what was filled. Sending a request leaves the level as it is; the reply arrives through
 * JewelryEvent, is spoken, and may move the panel on.
 */
#include "features/bag/JewelryPanel.h"

#include <algorithm>

#include "app/Utils.h"
#include "config/Consts.h"
#include "config/ItemTables.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "features/bag/ItemMgr.h"
#include "features/bag/JewelryIntensityPanel.h"
#include "features/bag/JewelryMgr.h"
#include "hub/IRole.h"
#include "hub/ITeam.h"
#include "shell/Pager.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchList.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace bag {

namespace {

using P = JewelryPanel;
using M = JewelryPanel::Menu;
using Part = JewelryMgr::JewelryProperty;

std::string N(std::int64_t v) {
  return Utils::GetNumberTTSText(v);
}
std::string Num(std::int64_t v, bool isTTS) {
  return isTTS ? N(v) : std::to_string(v);
}
// Shown and spoken text share one id and one argument list, which lets the builders below run the
// same code twice, once with isTTS false and once with it true.
std::string Text(int id, bool isTTS, const Utils::TextArgs& args = {}) {
  return isTTS ? Utils::GetTTSText(id, args) : Utils::GetString(id, args);
}
// A missing row gives an empty name, so an entry whose config is gone is still built instead of
// dereferencing null.
std::string JewelName(const cfg::JewelryCfg* row, bool isTTS) {
  if (row == nullptr) return {};
  return isTTS ? Utils::GetTTSText(row->name, row->pinyin) : row->name;
}
std::string ItemName(int itemId, bool isTTS) {
  const cfg::ItemCfg* item = cfg::ItemCfg::Get(itemId);
  if (item == nullptr) return {};
  return isTTS ? Utils::GetTTSText(item->name, item->namePinyin) : item->name;
}
bool InTeam() {
  return hub::Team().GetTeamState() != hub::ITeam::NoTeam;
}
// The sentence about the change of combat power, appended to a success message. A change of 0 adds
// nothing; -35 picks the "reduce" text with 35, since the wording already carries the sign.
std::string CombatPart(int diffcombat) {
  if (diffcombat > 0) return Utils::GetTTSText(P::TTS_COMBAT_ADD, {N(diffcombat)});
  // Widened before negating: the lowest 32-bit value, -2147483648, has no positive counterpart in
  // 32 bits.
  if (diffcombat < 0)
    return Utils::GetTTSText(P::TTS_COMBAT_REDUCE, {N(-std::int64_t{diffcombat})});
  return {};
}
// Maps a list level to its place in mLists. Any level that is not one of the first three lands in
// slot 3, the intensify list, so code that may be on another level has to ask IsList first.
int ListSlot(M level) {
  switch (level) {
    case M::ChangeJewelry:
      return 0;
    case M::UpgradeJewelry:
      return 1;
    case M::ResolveJewelry:
      return 2;
    default:
      return 3;
  }
}

}  // namespace

// --- Life cycle --------------------------------------------------------------------------

void JewelryPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName);
  m_tip = Owner().Find("m_tip");
  txt_info = Owner().Find("m_tip/tip_info/txt_info");
  txt_tip = Owner().Find("m_tip/tip_info/txt_tip");
  // Missing labels are only logged; creation goes on and the panel is still registered with the
  // view manager.
  if (txt_info == nullptr || txt_tip == nullptr)
    engine::Log::Error("[JewelryPanel.OnCreated] the layout lacks its labels");
  ViewManager::GetInstance().addView(this);
}

void JewelryPanel::onInit() {
  InitMenuAndList();
}

void JewelryPanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  HoldRoleControl();
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinSwipe([this](const engine::Gesture& g) { OnSwipeEnd(g); });
  JoinMenu([this](int index) { OnTouchSelect(index); });
  JoinList([this](int index) { OnTouchSelect(index); });
  Join(JewelryEvent::OnSOneWear, [this](int r, int d) { OnSOneWear(r, d); });
  Join(JewelryEvent::OnSChangeJewelry,
       [this](int d) { OnSChangeOrUnequip(TTS_CHANGE_JEWELRY_SUCCESS, d); });
  Join(JewelryEvent::OnSUnequipJewelry,
       [this](int d) { OnSChangeOrUnequip(TTS_UNEQUIP_SUCCESS, d); });
  Join(JewelryEvent::OnSUplevelJewelry,
       [this](const jewelry::msg::SUpLevelJewelry& m) { OnSUplevelJewelry(m.jewelryCfgId); });
  Join(JewelryEvent::OnSResolveJewelry, [this](const jewelry::msg::SResolveJewelry& m) {
    OnSResolveJewelry(Utils::GetDropInfo(m.dropInfo, true, true, false));
  });
  // The handle is tested before the member is called, so a handler that outlives the panel returns
  // false without touching it.
  engine::Handle<SpokenPanel> self(this);
  mNextToken = ui::TouchList::OnSwipeLeft2Fingers.Add(
      [this, self] { return self && OnSwipeLeft2Fingers(); });
  mPrevToken = ui::TouchList::OnSwipeRight2Fingers.Add(
      [this, self](bool twoFingers) { return self && OnSwipeRight2Fingers(twoFingers); });
  // The upgrade and resolve replies clear this flag until their speech ends. Setting it here keeps
  // a panel that was hidden during that speech from opening with double taps still shut off.
  mCanDouble = true;
  mMenuTypeIndex = 0;
  GoMenu();
}

void JewelryPanel::onHide(ui::ViewType) {
  // The two swipe events are static members of TouchList, not of this panel, so the handlers added
  // in onShow have to be taken off by token. A second onShow without an onHide between would
  // overwrite the tokens and leave the first pair joined.
  ui::TouchList::OnSwipeLeft2Fingers.Remove(mNextToken);
  ui::TouchList::OnSwipeRight2Fingers.Remove(mPrevToken);
  mNextToken = mPrevToken = 0;
}

// --- Building the levels -----------------------------------------------------------------

JewelryPanel::ListLevel& JewelryPanel::ListOf(Menu level) {
  return mLists[static_cast<std::size_t>(ListSlot(level))];
}
const JewelryPanel::ListLevel& JewelryPanel::ListOf(Menu level) const {
  return mLists[static_cast<std::size_t>(ListSlot(level))];
}
bool JewelryPanel::IsList(Menu level) {
  return level == M::ChangeJewelry || level == M::UpgradeJewelry || level == M::ResolveJewelry ||
         level == M::IntensityJewelry;
}

// The instance id selected in a list level, or 0 when the position is outside the list. The index
// counts within the page: with 5 rows a page, index 2 on page 1 is position 7. mPage is shared by
// the list levels, so the answer is right only while mPage is still that list's page.
int JewelryPanel::Chosen(Menu level) const {
  const ListLevel& list = ListOf(level);
  // The page offset is computed in 64 bits so that the range check below sees the true product.
  const std::int64_t i = list.index + static_cast<std::int64_t>(mPage) * ListCol();
  if (i < 0 || i >= static_cast<std::int64_t>(list.ids.size())) return 0;
  return list.ids[static_cast<std::size_t>(i)];
}

// Fills the grid and puts its selection inside the range: 5 of 4 labels becomes 3, and an empty
// list gives 0. Only the grid's selection is clamped; the caller's own index stays as it was.
// Without a grid nothing is drawn, but the caller's lists are already built and can still be
// spoken.
void JewelryPanel::FillGrid(const std::vector<std::string>& labels, int selection) {
  if (mTouchMenu == nullptr) return;
  const int count = static_cast<int>(labels.size());
  mTouchMenu->Init(count, std::clamp(selection, 0, std::max(0, count - 1)), 2);
  for (int i = 0; i < count; ++i) mTouchMenu->SetLabel(i, labels[static_cast<std::size_t>(i)]);
}

void JewelryPanel::initMenu() {
  mMenuTypeList.clear();
  mDicIndex2MenuTypes.clear();
  // Both lists grow together so that one index serves the label and the action. The optional
  // intensify entry shifts those after it: Upgrade is index 3 when it is present and 2 when it is
  // not, which is why actions are looked up and not derived from the index.
  auto add = [&](int id, MenuType type) {
    mMenuTypeList.push_back(id);
    mDicIndex2MenuTypes.push_back(type);
  };
  add(TTS_CHANGE_JEWELRY, MenuType::Change);
  add(TTS_FORGE_JEWELRY, MenuType::Forge);
  if (cfg::Consts::JEWELRY_IS_OPEN_INTENSITY) add(TTS_INTENSIFY_JEWELRY, MenuType::Intensify);
  add(TTS_UPGRADE_JEWELRY, MenuType::Upgrade);
  add(TTS_RESOLVE_JEWELRY, MenuType::Resolve);
  add(TTS_JEWELRY_EXPLAIN, MenuType::Explain);
  std::vector<std::string> labels;
  for (int id : mMenuTypeList) labels.push_back(Utils::GetString(id));
  FillGrid(labels, mMenuTypeIndex);
}

void JewelryPanel::initJewelry() {
  mJewelryListTxt.clear();
  mJewelryListTts.clear();
  mJewelryTypeList.clear();
  const auto* props = cfg::JewelryPropCfg::GetAllList();
  if (props != nullptr && !props->empty()) {
    const int t0 = props->front()->jewelryType;
    const int n = static_cast<int>(props->size());
    // The types are counted up from the first row's type, one for each row, so the table has to
    // start with its lowest type and have no gaps. Six rows starting at 7 give 7 to 12; until the
    // task flag is set, 11 and 12 are left out and four entries remain.
    for (int t = t0; t < t0 + n; ++t) {
      if (t >= 11 && !JewelryMgr::Instance().IsJewelryFinish()) continue;
      mJewelryTypeList.push_back(t);
      mJewelryListTxt.push_back(JewelryMgr::GetJewelryType(t, false));
      mJewelryListTts.push_back(JewelryMgr::GetJewelryType(t, true));
    }
  }
  // A list that became shorter (or whose kinds moved) keeps the selection on a listed kind.
  const int count = static_cast<int>(mJewelryTypeList.size());
  // The remembered type wins over the remembered index. When the type is not listed, the old index
  // is clamped and the type is then read back from it, so index and type agree again. With no
  // entries the type becomes 0.
  auto at = std::find(mJewelryTypeList.begin(), mJewelryTypeList.end(), jewelryType);
  if (at != mJewelryTypeList.end()) mJewelryIndex = static_cast<int>(at - mJewelryTypeList.begin());
  mJewelryIndex = std::clamp(mJewelryIndex, 0, std::max(0, count - 1));
  jewelryType = count > 0 ? mJewelryTypeList[static_cast<std::size_t>(mJewelryIndex)] : 0;
  FillGrid(mJewelryListTxt, mJewelryIndex);
}

void JewelryPanel::initJewelryChange() {
  // OnDoubleTap casts the index in this list straight to JewelryChange, so the order here must
  // stay that of the enum.
  mJewelryChangeList = {TTS_CHECK_PROP, TTS_ONE_WEAR, TTS_CHANGE, TTS_UNEQUIP};
  std::vector<std::string> labels;
  for (int id : mJewelryChangeList) labels.push_back(Utils::GetString(id));
  FillGrid(labels, mJewelryChangeIndex);
}

void JewelryPanel::initJewelryResolve() {
  // The high resolve asks the server nothing it answers: it is not offered while it does nothing,
  // so a player never double-taps an entry that stays silent.
  mJewelryResolveList = {TTS_LOW_RESOLVE};
  FillGrid({Utils::GetString(TTS_LOW_RESOLVE)}, mResolveType);
}

void JewelryPanel::initJewelryExplain() {
  mJewelryExplainList.clear();
  mJewelryExplainTts.clear();
  // Each pair is a label id and the id of its explanation. The label is shown and spoken on
  // selection, the explanation only on a double tap; both lists are filled in the same loop and
  // share an index.
  std::vector<std::pair<int, int>> pairs = {{9353, 9354}, {9355, 9356}};
  if (cfg::Consts::JEWELRY_IS_OPEN_INTENSITY) pairs.push_back({9357, 9358});
  pairs.push_back({9359, 9360});
  pairs.push_back({9361, 9362});
  std::vector<std::string> labels;
  for (auto [label, text] : pairs) {
    mJewelryExplainList.push_back(label);
    mJewelryExplainTts.push_back(Utils::GetTTSText(text));
    labels.push_back(Utils::GetString(label));
  }
  FillGrid(labels, mJewelryExplainIndex);
}

// Builds the four property pages of one piece, a general one and one for each property part, in
// shown and spoken form. The property name comes from the selected jewelryType, not from the
// piece, so the caller has to pass a piece of that type. A piece or row that is not found gives
// empty names and zeros.
void JewelryPanel::initProp(int instanceId) {
  mJewelryPropListTxt.clear();
  mJewelryPropListTts.clear();
  const JewelryMgr& mgr = JewelryMgr::Instance();
  const jewelry::msg::JewelryInfo* info = mgr.GetJewelryInfo(instanceId);
  const cfg::JewelryCfg* row = info ? cfg::JewelryCfg::Get(info->jewelryCfgId) : nullptr;
  for (bool tts : {false, true}) {
    auto& out = tts ? mJewelryPropListTts : mJewelryPropListTxt;
    // The colon in the shown form is more than layout: the grid labels below are cut at it.
    const std::string sep = tts ? "," : ":\n";
    out.push_back(Text(TTS_JEWELRY_GENERAL, tts) + sep +
                  Text(TTS_CUR_EQUIP_INFO, tts,
                       {JewelName(row, tts), Num(row ? row->level : 0, tts),
                        Num(info ? info->quality : 0, tts)}) +
                  (tts ? "," : "\n") +
                  Text(TTS_INTENSITY_LEVEL, tts, {Num(info ? info->star : 0, tts)}));
    const std::string prop = JewelryMgr::GetJewelryPropertyType(jewelryType, tts);
    for (auto [label, part] : {std::pair{TTS_BASI_PROP, Part::BaseProperty},
                               std::pair{TTS_INTENSIFY_PROP, Part::UpgradeProperty},
                               std::pair{TTS_EQUIP_INTENSITY_PROP, Part::JiChengProperty}}) {
      const int v = mgr.GetJewelryProperty(instanceId, part);
      out.push_back(Text(label, tts) + sep + Num(v, tts) + (tts ? "," : "") + prop);
    }
  }
  std::vector<std::string> labels;
  // The grid shows just the part before the first colon, and the full text goes to the info label.
  // A page "Base:\n120" would give the label "Base".
  for (const std::string& t : mJewelryPropListTxt) labels.push_back(t.substr(0, t.find(':')));
  FillGrid(labels, mJewelryPropIndex);
  SetLabelText(txt_info, mJewelryPropListTxt[static_cast<std::size_t>(mJewelryPropIndex)]);
}

// Rebuilds a list level for the selected type and makes it current. Returns true with the bar
// filled, leaving the caller to speak through tips(). Returns false when nothing is listed; the
// reason has then been spoken already, so the caller must not call tips(). The caller sets the
// page and the index beforehand.
bool JewelryPanel::BuildList(Menu level) {
  const JewelryMgr& mgr = JewelryMgr::Instance();
  ListLevel& list = ListOf(level);
  list.ids.clear();
  list.txt.clear();
  list.tts.clear();
  const int worn = mgr.GetEquipedJewelryInstanceId(jewelryType);
  std::vector<int> others = mgr.GetUnequipJewelryTypeList(jewelryType);
  std::sort(others.begin(), others.end(), JewelryComparer{});
  std::vector<int> ids;
  // The worn piece can be intensified and upgraded, and there it stands ahead of the sorted ones.
  // It is left out of the change and resolve lists, so this panel does not offer a worn piece for
  // resolving.
  if ((level == M::IntensityJewelry || level == M::UpgradeJewelry) && worn != 0)
    ids.push_back(worn);
  for (int id : others) {
    if (level == M::ChangeJewelry) {
      const jewelry::msg::JewelryInfo* info = mgr.GetJewelryInfo(id);
      const cfg::JewelryCfg* row = info ? cfg::JewelryCfg::Get(info->jewelryCfgId) : nullptr;
      // The change list takes a row whose belong2MenPai is 6 for any role, and otherwise only one
      // equal to the role's own value. A piece without a config row is dropped here, while the
      // other lists keep it with an empty name and level 0.
      if (row == nullptr || (row->belong2MenPai != 6 && row->belong2MenPai != hub::Role().MenPai()))
        continue;
    }
    ids.push_back(id);
  }
  for (int id : ids) {
    const jewelry::msg::JewelryInfo* info = mgr.GetJewelryInfo(id);
    const cfg::JewelryCfg* row = info ? cfg::JewelryCfg::Get(info->jewelryCfgId) : nullptr;
    for (bool tts : {false, true}) {
      const std::string prop = JewelryMgr::GetJewelryPropertyType(jewelryType, tts);
      const std::string own = Num(mgr.GetJewelryProperty(id, Part::OldAllProperty), tts);
      const std::string star = Text(TTS_INTENSITY_LEVEL, tts, {Num(info ? info->star : 0, tts)});
      Utils::TextArgs args = {JewelName(row, tts), Num(row ? row->level : 0, tts),
                              Num(info ? info->quality : 0, tts), prop, own};
      std::string entry;
      if (level == M::ChangeJewelry) {
        if (tts) {
          // In the spoken form the star goes into the last argument, so it is heard wherever the
          // text places that value; the shown form adds it at the end of the line.
          args[4] = own + "," + star;
          entry = Text(TTS_JEWELRY_INFO, tts, args);
        } else {
          entry = Text(TTS_JEWELRY_INFO, tts, args) + "," + star;
        }
      } else if (level == M::ResolveJewelry) {
        entry = Text(TTS_RESOLVE_JEWELRY_INFO, tts, args) + "," + star;
      } else if (id == worn) {
        // The text for the worn piece takes two more arguments, the property name again and the
        // part inherited from the equipment slot. The order of pushing is the order of the text's
        // placeholders.
        args.push_back(prop);
        args.push_back(Num(mgr.GetJewelryProperty(id, Part::JiChengProperty), tts));
        entry = Text(TTS_JEWELRY_INFO_EQUIPED, tts, args) + "," + star;
      } else {
        entry = Text(TTS_JEWELRY_INFO_NOEQUIP, tts, args) + "," + star;
      }
      (tts ? list.tts : list.txt).push_back(entry);
    }
    // The id is added once per piece, after both texts, so ids, txt and tts keep the same length
    // and position.
    list.ids.push_back(id);
  }
  if (list.ids.empty()) {
    std::string none;
    if (level == M::IntensityJewelry)
      none = Utils::GetTTSText(TTS_NO_INTENSITY_JEWELRY,
                               {JewelryMgr::GetJewelryType(jewelryType, true)});
    else if (level == M::UpgradeJewelry)
      none = Utils::GetTTSText(TTS_JEWELRY_NOUPGRADE);
    else if (level == M::ResolveJewelry)
      none = Utils::GetTTSText(TTS_JEWELRY_NORESOLVE);
    else
      none = Utils::GetTTSText(TTS_NO_CHANGE_JEWELRY);
    ShowGrid();
    // An empty list does not become the current level, so double taps do not act on a list without
    // entries.
    mMenu = M::Jewelry;
    Speak(none);
    return false;
  }
  ShowBar();
  mMenu = level;
  FillPage(level);
  return true;
}

// Shows the current page of a list. The page and the index are brought into range first, as the
// list may be shorter than when they were set; row j of the page is entry first + j. These values
// are updated even without a touch list, because tips() and Chosen() read them.
void JewelryPanel::FillPage(Menu level) {
  ListLevel& list = ListOf(level);
  const shell::Pager pager(static_cast<int>(list.ids.size()), ListCol());
  mPageNum = pager.Pages();
  mPage = pager.Within(mPage);
  const int first = pager.First(mPage);
  const int count = pager.Size(mPage);
  list.index = std::clamp(list.index, 0, std::max(0, count - 1));
  if (mTouchList == nullptr) return;
  mTouchList->Init(count, list.index, true, true);
  for (int j = 0; j < count; ++j)
    mTouchList->SetLabel(j, list.txt[static_cast<std::size_t>(first + j)]);
}

// --- Speech ------------------------------------------------------------------------------

void JewelryPanel::Speak(const std::string& text) {
  SpeakTip(text);
}

void JewelryPanel::SpeakThen(const std::string& text, std::function<void()> then) {
  WhenSpoken(SpeakTip(text), std::move(then));
}

void JewelryPanel::tips() {
  // Gives an empty string for an index out of range, so a list shorter than the selection leads to
  // silence and not to a bad read.
  auto at = [](const auto& v, int i) -> std::string {
    return i >= 0 && i < static_cast<int>(v.size()) ? std::string(v[static_cast<std::size_t>(i)])
                                                    : std::string();
  };
  std::string text;
  switch (mMenu) {
    case M::Menu:
      if (mMenuTypeIndex >= 0 && mMenuTypeIndex < static_cast<int>(mMenuTypeList.size()))
        text = Utils::GetTTSText(mMenuTypeList[static_cast<std::size_t>(mMenuTypeIndex)]) + ",";
      break;
    case M::Jewelry:
      text = at(mJewelryListTts, mJewelryIndex);
      break;
    case M::Change:
      text =
          Utils::GetTTSText(mJewelryChangeList.at(static_cast<std::size_t>(mJewelryChangeIndex)));
      break;
    case M::Prop:
      text = at(mJewelryPropListTts, mJewelryPropIndex);
      break;
    case M::JewelryExplain:
      text =
          Utils::GetTTSText(mJewelryExplainList.at(static_cast<std::size_t>(mJewelryExplainIndex)));
      break;
    case M::ResolveJewelryType:
      text = Utils::GetTTSText(mJewelryResolveList.at(static_cast<std::size_t>(mResolveType)));
      break;
    case M::LowResolveJewelry:
      text = Utils::GetTTSText(TTS_LOW_JEWELRY_TIP);
      break;
    case M::ConfirmUnequip:
    case M::ConfirmUplevel:
      text = Utils::GetTTSText(TTS_DOUBLE_UP);
      break;
    default: {
      const ListLevel& list = ListOf(mMenu);
      // Set by a page turn and used up by the next list entry spoken, so the page is announced
      // once and later touches on that page speak the entry alone.
      if (mFirstInPage) {
        text = ProjectUtils::GetPageTips(mPage) + ",";
        mFirstInPage = false;
      }
      text += at(list.tts, list.index + mPage * ListCol());
      break;
    }
  }
  Speak(text);
}

// --- Moving between levels ---------------------------------------------------------------

void JewelryPanel::GoMenu() {
  // The menu index is kept, so coming back from a deeper level lands on the entry it was entered
  // from.
  mMenu = M::Menu;
  ShowGrid();
  initMenu();
  tips();
}

void JewelryPanel::GoJewelry() {
  mMenu = M::Jewelry;
  // Leaving a list drops its page; otherwise the next list would open on the page of the one
  // before.
  mPage = 0;
  ShowGrid();
  initJewelry();
  tips();
}

void JewelryPanel::GoChange() {
  mMenu = M::Change;
  ShowGrid();
  initJewelryChange();
  tips();
}

void JewelryPanel::GoResolveType() {
  mMenu = M::ResolveJewelryType;
  mResolveType = 0;
  ShowGrid();
  initJewelryResolve();
  tips();
}

// Back to a list level with its page and selection as they were.
void JewelryPanel::BackToList(Menu level) {
  // Neither BuildList nor FillPage runs here, so the entries are those from when the list was
  // left.
  mMenu = level;
  ShowBar();
  tips();
}

void JewelryPanel::OnTouchSelect(int index) {
  switch (mMenu) {
    case M::Menu:
      mMenuTypeIndex = index;
      break;
    case M::Jewelry:
      mJewelryIndex = index;
      // The type follows the index at once, because the deeper levels and the requests read
      // jewelryType and not the index.
      if (index >= 0 && index < static_cast<int>(mJewelryTypeList.size()))
        jewelryType = mJewelryTypeList[static_cast<std::size_t>(index)];
      break;
    case M::Change:
      mJewelryChangeIndex = std::clamp(index, 0, 3);
      break;
    case M::Prop:
      // The upper bound is the size less one, which needs a filled list; initProp fills it with
      // four pages when the level is entered. The info label has to follow the selection, as the
      // grid shows only the titles.
      mJewelryPropIndex = std::clamp(index, 0, static_cast<int>(mJewelryPropListTxt.size()) - 1);
      SetLabelText(txt_info, mJewelryPropListTxt[static_cast<std::size_t>(mJewelryPropIndex)]);
      break;
    case M::JewelryExplain:
      mJewelryExplainIndex = std::clamp(index, 0, static_cast<int>(mJewelryExplainList.size()) - 1);
      break;
    case M::ResolveJewelryType:
      mResolveType = std::clamp(index, 0, static_cast<int>(mJewelryResolveList.size()) - 1);
      break;
    case M::ConfirmUnequip:
    case M::ConfirmUplevel:
    case M::LowResolveJewelry:
      break;
    // What remains are the list levels, where the touched row is an index within the page.
    default:
      ListOf(mMenu).index = index;
      break;
  }
  tips();
}

// Turns to the next page, and returns false when there is none. Pages count from 0: with 3 pages,
// mPage 2 is the last, as 3 == 2 + 1. The index goes back to 0 before FillPage, so the new page
// starts on its first row.
bool JewelryPanel::OnSwipeLeft2Fingers() {
  if (mPageNum == mPage + 1) {
    ProjectUtils::AlreadyLastPage();
    return false;
  }
  ++mPage;
  mFirstInPage = true;
  if (IsList(mMenu)) {
    ListOf(mMenu).index = 0;
    FillPage(mMenu);
  }
  tips();
  return true;
}

bool JewelryPanel::OnSwipeRight2Fingers(bool twoFingers) {
  if (mPage == 0) {
    ProjectUtils::AlreadyFirstPage();
    return false;
  }
  --mPage;
  mFirstInPage = true;
  if (IsList(mMenu)) {
    ListOf(mMenu).index = 0;
    FillPage(mMenu);
  }
  // When twoFingers is false the page turns without speech. mFirstInPage stays set, so the next
  // tips() on the list still names the page.
  if (twoFingers) tips();
  return true;
}

// Acts on the selected entry of the current level. What a request needs is checked and a refusal
// spoken here, before JewelryMgr sends anything; after sending, the panel waits for the reply
// handlers below.
void JewelryPanel::OnDoubleTap() {
  if (!mCanDouble) return;
  JewelryMgr& mgr = JewelryMgr::Instance();
  switch (mMenu) {
    case M::Menu: {
      if (mMenuTypeIndex < 0 || mMenuTypeIndex >= static_cast<int>(mDicIndex2MenuTypes.size()))
        return;
      const MenuType type = mDicIndex2MenuTypes[static_cast<std::size_t>(mMenuTypeIndex)];
      if (type == MenuType::Forge) {
        if (InTeam()) {
          SetLabelText(txt_tip, Utils::GetString(TTS_TIP_FORGE_IN_TEAM));
          Speak(Utils::GetTTSText(TTS_TIP_FORGE_IN_TEAM));
          return;
        }
        // The jewelry forge panel opens by name (its own row builds it); the grid stays, so a
        // panel that is not available leaves the menu in place.
        ShowChildView(std::string("JewelryForgePanel"), -1, std::any(0));
      } else if (type == MenuType::Explain) {
        mJewelryExplainIndex = 0;
        mMenu = M::JewelryExplain;
        ShowGrid();
        initJewelryExplain();
        tips();
      } else {
        mJewelryIndex = 0;
        // Type 0 matches no listed type, so initJewelry cannot bring back an earlier choice and
        // the grid starts at its first entry.
        jewelryType = 0;
        GoJewelry();
      }
      return;
    }
    case M::Jewelry: {
      // The grid of types serves four actions. The one chosen is remembered only through
      // mMenuTypeIndex, which therefore has to stay untouched while the panel is on this level.
      // Forge and Explain branch off in the menu and do not get here, so the last case below is
      // Resolve.
      const MenuType type = mDicIndex2MenuTypes.at(static_cast<std::size_t>(mMenuTypeIndex));
      mPage = 0;
      if (type == MenuType::Change) {
        mJewelryChangeIndex = 0;
        GoChange();
        return;
      }
      const M level = type == MenuType::Intensify ? M::IntensityJewelry
                      : type == MenuType::Upgrade ? M::UpgradeJewelry
                                                  : M::ResolveJewelry;
      ListOf(level).index = 0;
      if (BuildList(level)) tips();
      return;
    }
    case M::Change: {
      const auto entry = static_cast<JewelryChange>(mJewelryChangeIndex);
      if (entry == JewelryChange::CheckProp) {
        if (!mgr.isEquiped(jewelryType)) {
          Speak(
              Utils::GetTTSText(TTS_CUR_NOEQUIP, {JewelryMgr::GetJewelryType(jewelryType, true)}));
          return;
        }
        mJewelryPropIndex = 0;
        mMenu = M::Prop;
        ShowGrid();
        initProp(mgr.GetEquipedJewelryInstanceId(jewelryType));
        tips();
      } else if (entry == JewelryChange::OneWear) {
        mgr.OneWear(jewelryType);
      } else if (entry == JewelryChange::Change) {
        mPage = 0;
        ListOf(M::ChangeJewelry).index = 0;
        if (BuildList(M::ChangeJewelry)) tips();
      } else if (mgr.isEquiped(jewelryType)) {
        // Nothing is sent yet: the question is spoken, and the next double tap, now on the confirm
        // level, sends the request.
        mMenu = M::ConfirmUnequip;
        HideBoth();
        Speak(Utils::GetTTSText(TTS_IS_UNEQUIP, {JewelryMgr::GetJewelryType(jewelryType, true)}));
      } else {
        Speak(Utils::GetTTSText(TTS_NO_UNEQUIP));
      }
      return;
    }
    case M::Prop:
      return;
    case M::JewelryExplain:
      Speak(mJewelryExplainTts.at(static_cast<std::size_t>(mJewelryExplainIndex)));
      return;
    case M::ConfirmUnequip:
      mgr.UnequipJewelry(jewelryType);
      return;
    case M::ChangeJewelry: {
      const jewelry::msg::JewelryInfo* info = mgr.GetJewelryInfo(Chosen(mMenu));
      const cfg::JewelryCfg* row = info ? cfg::JewelryCfg::Get(info->jewelryCfgId) : nullptr;
      if (row == nullptr) {
        Speak(Utils::GetTTSText(TTS_NO_JEWELRY_CANNOT_INTENSITY));
        return;
      }
      // BuildList has filtered by the same rule, but its list is a snapshot and the piece is
      // looked up anew here. The level is checked only at this point, so a piece above the role's
      // level is still listed and the player hears why it cannot be worn.
      if (row->belong2MenPai != 6 && row->belong2MenPai != hub::Role().MenPai()) {
        Speak(Utils::GetTTSText(TTS_MENPAI_NOSAME));
        return;
      }
      if (hub::Role().Level() < row->level) {
        Speak(Utils::GetTTSText(TTS_LEVEL_LOW_CHANGE));
        return;
      }
      mgr.ChangeJewelry(jewelryType, info->instanceId);
      return;
    }
    case M::UpgradeJewelry: {
      const jewelry::msg::JewelryInfo* info = mgr.GetJewelryInfo(Chosen(mMenu));
      const cfg::JewelryUpLevelCfg* up =
          info ? cfg::JewelryUpLevelCfg::Get(info->jewelryCfgId) : nullptr;
      // The upgrade table is keyed by the piece's config id. A missing row means this piece has no
      // upgrade, a missing piece that nothing is selected, and each has its own text.
      if (up == nullptr) {
        Speak(Utils::GetTTSText(info ? TTS_JEWELRY_NOT_UPLEVEL : TTS_NO_JEWELRY_CANNOT_INTENSITY));
        return;
      }
      HideBoth();
      mMenu = M::ConfirmUplevel;
      std::string text =
          Utils::GetTTSText(TTS_UPLEVEL_NEED,
                            {JewelName(cfg::JewelryCfg::Get(up->returnJewelryId), true),
                             JewelName(cfg::JewelryCfg::Get(info->jewelryCfgId), true)}) +
          ",";
      std::vector<std::string> costs;
      // A cost is spoken only if its item id is above 0 and has a config row, with the number
      // needed and the number owned.
      for (auto [item, num] : {std::pair{up->needItemId1, up->needItemNum1},
                               std::pair{up->needItemId2, up->needItemNum2}})
        if (item > 0 && cfg::ItemCfg::Get(item) != nullptr)
          costs.push_back(Utils::GetTTSText(
              TTS_UPLEVEL_NEEDITEM,
              {N(num), ItemName(item, true), N(ItemMgr::Instance().GetItemNum(item))}));
      // A comma follows only the first cost: one cost reads "A," and two read "A,B".
      for (std::size_t i = 0; i < costs.size(); ++i) text += costs[i] + (i == 0 ? "," : "");
      Speak(text);
      return;
    }
    case M::ConfirmUplevel: {
      // Looked up again from the upgrade list's own index, because the piece may have changed
      // since the question was spoken and the confirm level has no selection of its own.
      const jewelry::msg::JewelryInfo* info = mgr.GetJewelryInfo(Chosen(M::UpgradeJewelry));
      const cfg::JewelryUpLevelCfg* up =
          info ? cfg::JewelryUpLevelCfg::Get(info->jewelryCfgId) : nullptr;
      const cfg::JewelryCfg* row = info ? cfg::JewelryCfg::Get(info->jewelryCfgId) : nullptr;
      std::string refusal;
      // The first failing check decides what is spoken: piece and rows, first item, second item if
      // there is one, then the level. The role must be at least 10 levels above the piece's
      // current config, so a level 40 piece needs a role of level 50.
      if (up == nullptr || row == nullptr)
        refusal = Utils::GetTTSText(TTS_NO_JEWELRY_CANNOT_INTENSITY);
      else if (ItemMgr::Instance().GetItemNum(up->needItemId1) < up->needItemNum1)
        refusal = Utils::GetTTSText(TTS_ITEM_LOW, {ItemName(up->needItemId1, true)});
      else if (up->needItemId2 > 0 &&
               ItemMgr::Instance().GetItemNum(up->needItemId2) < up->needItemNum2)
        refusal = Utils::GetTTSText(TTS_ITEM_LOW, {ItemName(up->needItemId2, true)});
      else if (hub::Role().Level() < row->level + 10)
        refusal = Utils::GetTTSText(TTS_ROLE_LEVEL_LOW);
      if (refusal.empty()) {
        mgr.UplevelJewelry(info->instanceId);
        return;
      }
      SpeakThen(refusal, [this] { BackToList(M::UpgradeJewelry); });
      return;
    }
    case M::ResolveJewelry:
      // The list keeps its index and page while the two resolve levels are shown; the final double
      // tap reads the piece from them.
      GoResolveType();
      return;
    case M::ResolveJewelryType:
      mMenu = M::LowResolveJewelry;
      HideBoth();
      tips();
      return;
    case M::LowResolveJewelry:
      mgr.ResolveJewelry(0, Chosen(M::ResolveJewelry), jewelryType);
      return;
    case M::IntensityJewelry: {
      if (InTeam()) {
        SetLabelText(txt_tip, Utils::GetString(TTS_TIP_UPGRADE_IN_TEAM));
        Speak(Utils::GetTTSText(TTS_TIP_UPGRADE_IN_TEAM));
        return;
      }
      const jewelry::msg::JewelryInfo* info = mgr.GetJewelryInfo(Chosen(mMenu));
      if (info == nullptr) {
        Speak(Utils::GetTTSText(TTS_NO_JEWELRY_CANNOT_INTENSITY));
        return;
      }
      // A star equal to the maximum is refused too, so the intensify panel opens only for a piece
      // that can still rise.
      if (info->star >= cfg::Consts::JEWELRY_MAX_INTENSITY_LEVEL) {
        Speak(Utils::GetTTSText(TTS_TIP_INTENSITY_MAXLEVEL));
        return;
      }
      HideBoth();
      ShowChildView<JewelryIntensityPanel>(
          -1, std::any(ShowIntensityJewelryParam{jewelryType, info->instanceId}));
      return;
    }
  }
}

void JewelryPanel::OnSwipeEnd(const engine::Gesture& g) {
  // The gesture's time is in seconds and the constant in milliseconds, so a value of 300 would
  // mean 0.3. A slower movement is not taken as a swipe.
  if (g.deltaTime > cfg::Consts::TOUCH_MIN_TIME / 1000.0f) return;
  if (g.swipe == engine::SwipeDirection::Down) {
    ProjectUtils::CloseAllPanel(this, true, false);
    return;
  }
  // Swiping up goes back one level. It is blocked with double taps while an upgrade or resolve
  // result is spoken, since the end of that speech moves the panel itself; swiping down to close
  // stays possible.
  if (g.swipe != engine::SwipeDirection::Up || !mCanDouble) return;
  switch (mMenu) {
    case M::Menu:
      Hide();
      return;
    case M::Jewelry:
    case M::JewelryExplain:
      GoMenu();
      return;
    case M::Change:
    case M::Prop:
    case M::UpgradeJewelry:
    case M::ResolveJewelry:
    case M::IntensityJewelry:
      GoJewelry();
      return;
    case M::ConfirmUnequip:
    case M::ChangeJewelry:
      GoChange();
      return;
    case M::ConfirmUplevel:
      BackToList(M::UpgradeJewelry);
      return;
    case M::ResolveJewelryType:
      BackToList(M::ResolveJewelry);
      return;
    case M::LowResolveJewelry:
      GoResolveType();
      return;
  }
}

// --- Answers -----------------------------------------------------------------------------

void JewelryPanel::OnSOneWear(int result, int diffcombat) {
  // Either way the level stays as it was; only speech follows, and the change of combat power is
  // used only on success.
  if (result != jewelry::msg::SOneWear::Success) {
    Speak(Utils::GetTTSText(TTS_NO_BETTER));
    return;
  }
  Speak(Utils::GetTTSText(TTS_EQUIP_JEWELRY_SUCCESS) + CombatPart(diffcombat));
}

// Both replies end on the change menu of the same type, once the message has been spoken: the
// confirm level or the piece list they were sent from no longer matches what is worn.
void JewelryPanel::OnSChangeOrUnequip(int textId, int diffcombat) {
  SpeakThen(Utils::GetTTSText(textId) + CombatPart(diffcombat), [this] { GoChange(); });
}

void JewelryPanel::OnSUplevelJewelry(int jewelryCfgId) {
  // The upgrade list still holds the entries from before the upgrade, so input is held back until
  // GoJewelry leaves it. Whatever clears this flag must set it again when its speech ends, or the
  // panel stays deaf to double taps and swipes up.
  mCanDouble = false;
  SpeakThen(Utils::GetTTSText(TTS_UPLEVEL_SUCCESS,
                              {JewelName(cfg::JewelryCfg::Get(jewelryCfgId), true)}) +
                ",",
            [this] {
              mCanDouble = true;
              GoJewelry();
            });
}

void JewelryPanel::OnSResolveJewelry(const std::string& rewardTts) {
  // The same hold as after an upgrade: the resolved piece is still selected in the old list, and a
  // further double tap would send its id again.
  mCanDouble = false;
  SpeakThen(Utils::GetTTSText(TTS_RESOLVE_SUCCESS, {rewardTts}), [this] {
    mCanDouble = true;
    GoJewelry();
  });
}

}  // namespace bag
