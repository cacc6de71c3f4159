/*
 * Runs the dream map's spoken menu as a small state machine. mMenu holds the stage, and the
 * gesture handlers look at it to decide what a touch, a double tap, a step back or a page turn
 * does. Opening an entry copies the run's data out of DreamManager into prepared text, one version
 * to show and one to speak, and tips() later speaks from that copy. A stage must therefore be set,
 * and its text built, before tips() runs. Leaving takes two double taps, and the panels close once
 * DreamPlayEvent::OnLeaveDream fires.
 */
#include "features/challenges/DreamPanel.h"

#include <algorithm>
#include <cmath>

#include "app/Utils.h"
#include "config/DreamTables.h"
#include "config/RoleEnums.h"
#include "config/RoleTables.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "features/challenges/DreamManager.h"
#include "features/challenges/DreamPlayEvent.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace {

// The order is shared with OnDoubleTap, which opens an entry by its position (0 properties, 1
// skills, 2 war items, 3 leave), and with the clamp to 0..3 in OnTouchSelect. A new or moved entry
// means changing all three.
constexpr int kMenuTexts[] = {DreamPanel::TTS_MY_PROP, DreamPanel::TTS_MY_SKILL,
                              DreamPanel::TTS_BAG, DreamPanel::TTS_LEAVEDREAM};
constexpr int kPropTexts[] = {DreamPanel::TTS_MY_BASE_PROP, DreamPanel::TTS_MY_SPECIAL_PROP};

// One property as shown ("name:value\n") and spoken ("name:value,"); nothing for a type
// without a row, a row of type 0 or a value of 0.
void AddProp(int type, int value, bool percent, std::string& shown, std::string& spoken) {
  // Appends to both strings, so a caller that reuses one must clear it first.
  const cfg::PropTypeCfg* row = cfg::PropTypeCfg::Get(type);
  if (row == nullptr || row->propType == 0 || value == 0) return;
  // Both the caller and the row must ask for a percentage. The value then counts in
  // ten-thousandths, so 2500 reaches GetPercent as 0.25; otherwise the raw number is used.
  const bool asPercent = percent && row->isPercent;
  shown += row->name + ":" +
           (asPercent ? Utils::GetPercent(value / 10000.0, false) : std::to_string(value)) + "\n";
  spoken +=
      Utils::GetTTSText(row->name, row->pinyin) + ":" +
      (asPercent ? Utils::GetPercent(value / 10000.0, true) : Utils::GetNumberTTSText(value)) + ",";
}

}  // namespace

void DreamPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName, MenuParts::Both);
  m_role_menu = Owner().Find("m_role_menu");
  txt_Label = Owner().Find("m_role_menu/txt_Label");
  txt_info = Owner().Find("m_role_menu/txt_info");
  // A missing node is only logged and the panel still opens, which is why fillGrid and showInfo
  // test m_role_menu before using it.
  if (m_role_menu == nullptr || txt_Label == nullptr || txt_info == nullptr)
    engine::Log::Error("[DreamPanel.OnCreated] the layout lacks m_role_menu or its labels");
  ViewManager::GetInstance().addView(this);
}

void DreamPanel::onInit() {
  InitMenuAndList();
}

void DreamPanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  HoldRoleControl();
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinStandardSwipe();
  JoinMenu([this](int index) { OnTouchSelect(index); });
  JoinList([this](int index) { OnTouchSelect(index); });
  JoinListPages([this] { return OnNextPage(); },
                [this](bool twoFingers) { return OnPrevPage(twoFingers); });
  // The leave is finished here, when the event arrives, and not at the double tap that requested
  // it.
  Join(DreamPlayEvent::OnLeaveDream, [this] { ProjectUtils::CloseAllPanel(this, true, false); });
  // The panel object keeps its fields between showings, so the cursor is put back on the first
  // entry. The other cursors are reset when their own entry opens.
  mMenuTypeIndex = 0;
  toMenu();
}

void DreamPanel::onHide(ui::ViewType) {
  LeaveAll();
}

// Shared by the two grid stages. It hides the property text, which may still be up when the player
// steps back from it.
void DreamPanel::fillGrid(const std::vector<int>& texts, int index) {
  if (m_role_menu) m_role_menu->SetActive(false);
  ShowGrid();
  if (mTouchMenu == nullptr) return;
  mTouchMenu->Init(static_cast<int>(texts.size()), index, 2);
  for (std::size_t i = 0; i < texts.size(); ++i)
    mTouchMenu->SetLabel(static_cast<int>(i), Utils::GetString(texts[i]));
}

void DreamPanel::toMenu() {
  mMenu = Menu::Menu;
  // Passing the remembered index puts the player back on the entry they came from after a step
  // back.
  fillGrid(std::vector<int>(std::begin(kMenuTexts), std::end(kMenuTexts)), mMenuTypeIndex);
  tips();
}

void DreamPanel::toProp() {
  mMenu = Menu::Prop;
  fillGrid(std::vector<int>(std::begin(kPropTexts), std::end(kPropTexts)), mPropTypeIndex);
  tips();
}

// The caller sets mMenu and fills the matching spoken string first, because tips() at the end
// picks its words by stage, not from body.
void DreamPanel::showInfo(int heading, const std::string& body) {
  HideBoth();
  if (m_role_menu) m_role_menu->SetActive(true);
  SetLabelText(txt_Label, Utils::GetString(heading));
  SetLabelText(txt_info, body);
  tips();
}

// Builds the lines in local lists and commits them only if there is something to show. With an
// empty result the stage and the grid stay as they were and only a tip is spoken.
void DreamPanel::openList(Menu list) {
  DreamManager& dm = DreamManager::Instance();
  std::vector<std::string> txt, tts;
  if (list == Menu::Skill) {
    for (const auto& [id, level] : dm.GetSkillIdLevel()) {
      const cfg::DreamTrickCfg* row = cfg::DreamTrickCfg::Get(id);
      // An id without a config row is skipped in both lists together, so a position names the same
      // skill in the shown and the spoken text.
      if (row == nullptr) continue;
      txt.push_back(
          Utils::GetString(TTS_SKILL_INFO, {row->name, std::to_string(level), row->desc}));
      tts.push_back(Utils::GetTTSText(
          TTS_SKILL_INFO,
          {Utils::GetTTSText(row->name, row->pinyin), Utils::GetNumberTTSText(level),
           Utils::GetTTSText(row->desc, row->descPinyin)}));
    }
  } else {
    for (const auto& [id, count] : dm.GetWarItems()) {
      const cfg::DreamItemCfg* row = cfg::DreamItemCfg::Get(id);
      if (row == nullptr) continue;
      txt.push_back(
          Utils::GetString(TTS_WARITEM_INFO, {row->itemName, std::to_string(count), row->desc,
                                              DreamManager::warItemAddPropTxt(row, false)}));
      tts.push_back(Utils::GetTTSText(
          TTS_WARITEM_INFO,
          {Utils::GetTTSText(row->itemName, row->itemNamePinyin), Utils::GetNumberTTSText(count),
           Utils::GetTTSText(row->desc, row->descPinyin),
           DreamManager::warItemAddPropTxt(row, true)}));
    }
  }
  if (txt.empty()) {
    SpeakTip(Utils::GetTTSText(list == Menu::Skill ? TTS_NO_SKILL : TTS_NO_WARITEM));
    return;
  }
  // The stage has to change before listIndex() is used below, since that picks the skill or the
  // war item cursor by mMenu.
  mMenu = list;
  (list == Menu::Skill ? mSkillListTxt : mWarItemListTxt) = std::move(txt);
  (list == Menu::Skill ? mSkillListTts : mWarItemListTts) = std::move(tts);
  mPage = 0;
  listIndex() = 0;
  ShowBar();
  fillList();
  tips();
}

void DreamPanel::fillList() {
  // Also refreshes mPageNum, which OnNextPage compares with the current page to find the end.
  mPageNum = FillListPage(mMenu == Menu::Bag ? mWarItemListTxt : mSkillListTxt, mPage, listIndex());
}

void DreamPanel::tips() {
  std::string text;
  switch (mMenu) {
    case Menu::Menu:
      text = Utils::GetTTSText(kMenuTexts[mMenuTypeIndex]);
      break;
    case Menu::Prop:
      text = Utils::GetTTSText(kPropTexts[mPropTypeIndex]);
      break;
    case Menu::BaseProp:
      text = Utils::GetTTSText(TTS_DREAM_BASEPROP) + mBasePropTts;
      break;
    case Menu::SpeProp:
      text = Utils::GetTTSText(TTS_DREAM_SPEPROP) + mSpePropTts;
      break;
    case Menu::Skill:
    case Menu::Bag: {
      const auto& lines = mMenu == Menu::Bag ? mWarItemListTts : mSkillListTts;
      const int pos = listIndex() + mPage * ListCol();
      if (pos < 0 || pos >= static_cast<int>(lines.size())) return;
      text = lines[static_cast<std::size_t>(pos)];
      break;
    }
    // The question to confirm is spoken once by OnDoubleTap on entering Leave, so there is nothing
    // to repeat here.
    case Menu::Leave:
    case Menu::LeaveDreamIng:
      return;
  }
  SpeakTip(text);
}

void DreamPanel::OnTouchSelect(int index) {
  switch (mMenu) {
    case Menu::Menu:
      mMenuTypeIndex = std::clamp(index, 0, 3);
      break;
    case Menu::Prop:
      mPropTypeIndex = std::clamp(index, 0, 1);
      break;
    case Menu::Skill:
    case Menu::Bag:
      listIndex() = std::max(0, index);
      break;
    // The remaining stages have no cursor. The property texts are simply read again by the tips()
    // call below.
    default:
      break;
  }
  tips();
}

void DreamPanel::OnDoubleTap() {
  DreamManager& dm = DreamManager::Instance();
  switch (mMenu) {
    case Menu::Menu:
      if (mMenuTypeIndex == 0) {
        mPropTypeIndex = 0;
        toProp();
      } else if (mMenuTypeIndex == 1) {
        openList(Menu::Skill);
      } else if (mMenuTypeIndex == 2) {
        openList(Menu::Bag);
      } else {
        mMenu = Menu::Leave;
        HideBoth();
        SpeakTip(Utils::GetTTSText(TTS_CONFIRM_LEAVE));
      }
      return;
    case Menu::Prop:
      if (mPropTypeIndex == 0) {
        // AddProp appends, so without clearing, a second visit would list every property twice.
        mBasePropTxt.clear();
        mBasePropTts.clear();
        // The pair is taken by value, so scaling the health below does not alter the manager's
        // data.
        for (auto [type, value] : dm.GetBaseProp()) {
          if (type == cfg::PropType::Health)
            value = static_cast<int>(std::ceil(dm.GetHpPercent() / 10000.0 * value));
          AddProp(type, value, false, mBasePropTxt, mBasePropTts);
        }
        mMenu = Menu::BaseProp;
        showInfo(TTS_DREAM_BASEPROP, mBasePropTxt);
      } else {
        const std::map<int, int> special = dm.GetSpecialProp();
        if (special.empty()) {
          SpeakTip(Utils::GetTTSText(TTS_NO_SPECIAL_PROP));
          return;
        }
        std::string shown;
        // Only the spoken text is a member, because tips() needs it for repeats; the shown text is
        // handed to the label once.
        mSpePropTts.clear();
        for (const auto& [type, value] : special) AddProp(type, value, true, shown, mSpePropTts);
        mMenu = Menu::SpeProp;
        showInfo(TTS_DREAM_SPEPROP, shown);
      }
      return;
    case Menu::Leave:
      // The stage moves on before the request goes out, so a further double tap falls to the
      // default case and sends nothing more. OnStepBack ignores this stage too.
      mMenu = Menu::LeaveDreamIng;
      dm.LeaveDream(dm.IsPlayingDreamPlayId);
      return;
    default:
      return;
  }
}

void DreamPanel::OnStepBack() {
  switch (mMenu) {
    case Menu::Menu:
      Hide();
      return;
    case Menu::Prop:
    case Menu::Skill:
    case Menu::Bag:
    // Stepping back from the question cancels the leave, as no request has been sent yet.
    case Menu::Leave:
      toMenu();
      return;
    case Menu::BaseProp:
    case Menu::SpeProp:
      toProp();
      return;
    case Menu::LeaveDreamIng:
      return;
  }
}

bool DreamPanel::OnNextPage() {
  if (mPageNum == mPage + 1) {
    ProjectUtils::AlreadyLastPage();
    return false;
  }
  if (mMenu != Menu::Skill && mMenu != Menu::Bag) return false;
  ++mPage;
  // The cursor is relative to the page, so it returns to the first bar before the page is filled
  // and read.
  listIndex() = 0;
  fillList();
  tips();
  return true;
}

bool DreamPanel::OnPrevPage(bool) {
  if (mPage == 0) {
    ProjectUtils::AlreadyFirstPage();
    return false;
  }
  if (mMenu != Menu::Skill && mMenu != Menu::Bag) return false;
  --mPage;
  listIndex() = 0;
  fillList();
  tips();
  return true;
}
