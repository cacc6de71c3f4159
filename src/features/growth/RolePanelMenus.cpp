// The role panel's pages: the entries of each grid and the prompt of each page.

#include <algorithm>
#include <cstdint>

#include "app/Utils.h"
#include "audio/Pinyin.h"
#include "config/Consts.h"
#include "config/ItemTables.h"
#include "config/RoleTables.h"
#include "engine/Log.h"
#include "features/growth/RolePanel.h"
#include "hub/IBag.h"
#include "hub/IFaction.h"
#include "hub/IGuide.h"
#include "hub/IRelations.h"
#include "hub/IRole.h"
#include "hub/IWorldLevel.h"
#include "ui/TouchMenu.h"

namespace growth {

namespace {

// Spoken wording of a text id; S below gives the shown wording of the same id, so one constant
// serves both the voice and the grid.
std::string T(int id, const Utils::TextArgs& args = {}) {
  return Utils::GetTTSText(id, args);
}
std::string S(int id, const Utils::TextArgs& args = {}) {
  return Utils::GetString(id, args);
}
// Numbers go through this before they are joined to a spoken text.
std::string N(std::int64_t v) {
  return Utils::GetNumberTTSText(v);
}

// Depths handed to the grid's Init: the currencies page passes 2, the other pages 1.
constexpr int kMenuLevel = 1;
constexpr int kPropertyMenuLevel = 2;

}  // namespace

// --- Entries ---------------------------------------------------------------------------------

void RolePanel::initMenuType() {
  struct Entry {
    MenuType type;
    int text;
    int function;  // 0: always present
  };
  // The order here is the order in the grid. Medal and Sworn hang on the same function and so
  // appear together. With no function open seven entries remain and Properpy sits at index 2;
  // opening the mount function alone moves it to 3. For that reason an index is translated through
  // mMenuTypes and not cast to MenuType.
  static constexpr Entry kEntries[] = {
      {MenuType::Attribute, TTS_ROLE_ATTRIBUTE, 0},
      {MenuType::Level, TTS_ROLE_LEVEL, 0},
      {MenuType::Mount, TTS_MOUNT, FUNCTION_MOUNT},
      {MenuType::Medal, TTS_ROLE_MEDAL, FUNCTION_MEDAL},
      {MenuType::Sworn, TTS_ROLE_SWORN, FUNCTION_MEDAL},
      {MenuType::Mask, TTS_MASK, FUNCTION_MASK},
      {MenuType::Properpy, TTS_PROPERPY, 0},
      {MenuType::Achievement, TTS_ACHIEWEMENT, FUNCTION_ACHIEVE},
      {MenuType::Report, TTS_ZHANBAO, 0},
      {MenuType::Rename, TTS_GAI_MING, 0},
      {MenuType::TransSex, TTS_TRANS_SEX, 0},
      {MenuType::Marriage, TTS_MARRY_STATE, 0},
  };
  // The three lists grow in step, so one index gives the type, the spoken and the shown text of an
  // entry. Adding to one without the others would make a tap open something other than what was
  // read out.
  mMenuTypes.clear();
  mTtsList.clear();
  mTxtList.clear();
  hub::IGuide& guide = hub::Guide();
  for (const Entry& e : kEntries) {
    if (e.function != 0 && !guide.IsFunctionOpen(e.function)) continue;
    mMenuTypes.push_back(e.type);
    mTtsList.push_back(T(e.text));
    mTxtList.push_back(S(e.text));
  }
  // The list can be shorter than when the selection was made: index 11 with seven entries goes
  // back to 0.
  if (mMenuTypeIndex >= static_cast<int>(mMenuTypes.size())) mMenuTypeIndex = 0;
}

void RolePanel::fillMenu() {
  // Shows what initMenuType built last; it does not check the open functions itself.
  fillGrid(mTxtList, mMenuTypeIndex, kMenuLevel);
}

void RolePanel::fillAttributeMenu() {
  mDicIdx2AttributeMenus = {{0, AttributeMenu::Basuc}, {1, AttributeMenu::Detail}};
  std::vector<std::string> shown;
  // The list holds text ids in grid order, basic first and detailed second, matching the index
  // test in OnDoubleTap.
  for (int id : mAttributeList) shown.push_back(S(id));
  fillGrid(shown, mAttributeIndex, kMenuLevel);
}

void RolePanel::fillLevelMenus() {
  std::vector<std::string> shown;
  // mLevelMenuList is filled once in onInit, so this page needs no init step of its own.
  for (int id : mLevelMenuList) shown.push_back(S(id));
  fillGrid(shown, mLevelMenuIndex, kMenuLevel);
}

void RolePanel::initPropertyMenus() {
  // The grid order differs from the enum order, so the index map is needed: index 3 is Sworn here,
  // while the enum value 3 is Copper.
  static constexpr std::pair<PropertyMenu, int> kEntries[] = {
      {PropertyMenu::Gold, TTS_GOLD},
      {PropertyMenu::Leaf, TTS_LEAF},
      {PropertyMenu::Silver, TTS_SILVER},
      {PropertyMenu::Sworn, TTS_SWORN},
      {PropertyMenu::Copper, TTS_COPPER},
      {PropertyMenu::Merit, TTS_MERIT},
      {PropertyMenu::Glory, TTS_GLORY},
      {PropertyMenu::Vigour, TTS_VIGOUR},
      {PropertyMenu::DreamPoint, TTS_DREAMPOINT}};
  mPropertyMenuList.clear();
  mDicIdx2PripertyMenu.clear();
  for (const auto& [menu, text] : kEntries) {
    // The size before the push is the index the entry is about to get, so the map is written
    // first; after the push each key would be one too high.
    mDicIdx2PripertyMenu[static_cast<int>(mPropertyMenuList.size())] = menu;
    mPropertyMenuList.push_back(text);
  }
}

void RolePanel::fillPropertyMenus() {
  std::vector<std::string> shown;
  for (int id : mPropertyMenuList) shown.push_back(S(id));
  fillGrid(shown, mPropertyMenuIndex, kPropertyMenuLevel);
}

void RolePanel::initMarryMenu() {
  static constexpr std::pair<MarryMenu, int> kEntries[] = {
      {MarryMenu::MarryInfo, TTS_MARRY_INFO},
      {MarryMenu::MarryAgeExpain, TTS_MARRY_AGE_INFO},
      {MarryMenu::SpouseProp, TTS_SPOUSE_PROP},
      {MarryMenu::SeekYuelao, TTS_SEEK_YUELAO}};
  // The page is rebuilt at each entry. Without the clearing, a second visit would start counting
  // at 4 and list the four entries twice.
  mDicIdx2MarryMenus.clear();
  marriageMenuTxt.clear();
  marriageMenuTTS.clear();
  for (const auto& [menu, text] : kEntries) {
    mDicIdx2MarryMenus[static_cast<int>(marriageMenuTxt.size())] = menu;
    marriageMenuTxt.push_back(S(text));
    marriageMenuTTS.push_back(T(text));
  }
}

void RolePanel::fillMarriageMenus() {
  fillGrid(marriageMenuTxt, marriageIndex, kMenuLevel);
}

// --- Prompts ---------------------------------------------------------------------------------

std::string RolePanel::RenameItemName(bool tts) const {
  const cfg::ItemCfg* item = cfg::ItemCfg::Get(cfg::Consts::ROLE_RENAME_ITEM_CFG_ID);
  // Without an item row the name is empty and the sentence around it is still spoken.
  if (item == nullptr) return {};
  return tts ? Utils::GetTTSText(item->name, item->namePinyin) : item->name;
}

std::string RolePanel::MenuTip() const {
  // The title is spoken when the page is entered or its prompt repeated, not on each move between
  // entries.
  std::string text = mFirstTimeToRole ? T(TTS_ROLE_MENU) : std::string();
  if (mMenuTypeIndex < 0 || mMenuTypeIndex >= static_cast<int>(mTtsList.size())) return text;
  text += mTtsList[static_cast<std::size_t>(mMenuTypeIndex)];
  // The rename entry also tells how many rename items the player holds, so the cost is known
  // before the double tap. A missing item row leaves the unit empty, and the count is still said.
  if (mMenuTypes[static_cast<std::size_t>(mMenuTypeIndex)] == MenuType::Rename) {
    const cfg::ItemCfg* item = cfg::ItemCfg::Get(cfg::Consts::ROLE_RENAME_ITEM_CFG_ID);
    const std::string unit = item ? Utils::GetTTSText(item->unit, item->unitPinyin) : "";
    text +=
        "," + T(TTS_HAVE_ITEM_NUM, {N(hub::Bag().GetItemNum(cfg::Consts::ROLE_RENAME_ITEM_CFG_ID)),
                                    unit, RenameItemName(true)});
  }
  return text;
}

std::string RolePanel::LevelTip() const {
  std::string text = mFirstTimeToRole ? T(TTS_ROLE_LEVEL_MENU) : std::string();
  if (mLevelMenuIndex < 0 || mLevelMenuIndex >= static_cast<int>(mLevelMenuList.size()))
    return text;
  text += T(mLevelMenuList[static_cast<std::size_t>(mLevelMenuIndex)]) + ",";
  hub::IRole& role = hub::Role();
  const cfg::WorldLevelCfg* world = nullptr;
  // The world level row is needed by all entries but one case: the player's own level when it is
  // already at the maximum, where the text does not mention it.
  if (mLevelMenuIndex != static_cast<int>(LevelMenu::NowLevel) || role.Level() < role.MaxLevel()) {
    world = cfg::WorldLevelCfg::Get(hub::WorldLevel().WorldLevelCfgId());
  }
  const std::int64_t worldExp = hub::WorldLevel().WorldLevelExp();
  switch (mDicIdx2LevelMenu.at(mLevelMenuIndex)) {
    case LevelMenu::NowLevel: {
      const int level = role.Level();
      text += T(TTS_ROLE_NOW_LEVEL) + N(level) + ",";
      // The order of the tests matters. The maximum comes first; then a role exactly at the world
      // level hears its overflow experience and what that is worth in silver; any other role hears
      // its own experience. With a maximum of 100 and a world level of 60, a role at 60 gets the
      // overflow text and one at 59 the normal one.
      if (level >= role.MaxLevel()) {
        text += T(TTS_MAX_LEVEL);
      } else if (world != nullptr && level == world->level) {
        text +=
            T(TTS_OVERFLOW, {N(worldExp), N(cfg::WorldLevelCfg::SilverWorth(*world, worldExp))});
      } else {
        const std::int64_t exp = role.Exp();
        text += T(TTS_ROLE_NOW_EXP, {N(exp)}) + ",";
        if (const cfg::RoleUpgradeCfg* row = cfg::RoleUpgradeCfg::Get(level)) {
          // The experience still missing for the next level: a need of 1000 with 400 gained is
          // said as 600.
          text += T(TTS_ROLE_SHORT_EXP, {N(row->needExp - exp)}) + ",";
        } else {
          // The current experience has already been added, so just the missing part is left out.
          engine::Log::Error("[RolePanel.tips] no upgrade row for level " + std::to_string(level));
        }
      }
      break;
    }
    case LevelMenu::WorldLevel: {
      // No world level told yet: its level and time 0 would be said as a date of 1970.
      if (world == nullptr) {
        // An id of 0 or less is the normal state before the server has told a world level; a
        // positive id without a row is a table error and is logged.
        if (const int id = hub::WorldLevel().WorldLevelCfgId(); id > 0)
          engine::Log::Error("[RolePanel.tips] no world level row " + std::to_string(id));
        text += T(TTS_WORLD_LEVEL_UNKNOWN);
        break;
      }
      const std::int64_t end = hub::WorldLevel().WorldLevelEndTime();
      // With no end time known, the level is said without a date.
      text += end > 0 ? T(TTS_WORLD_LEVEL_INFO,
                          {N(world->level), Utils::GetOneTime(end - 28800, true, true)})
                      : T(TTS_WORLD_LEVEL) + N(world->level);
      break;
    }
    case LevelMenu::WorldReward:
      text += world == nullptr ? T(TTS_WORLD_LEVEL_UNKNOWN)
                               : T(TTS_WORLD_REWARD_INFO, {N(world->maxSilver)});
      break;
  }
  return text;
}

std::string RolePanel::PropertyTip() const {
  std::string text = mFirstTimeToRole ? T(TTS_PROPERPY) + ":" : std::string();
  auto it = mDicIdx2PripertyMenu.find(mPropertyMenuIndex);
  // With no entry at this index, at most the title is spoken; the check also covers the list
  // access below, as map and list are built together.
  if (it == mDicIdx2PripertyMenu.end()) return text;
  text += T(mPropertyMenuList[static_cast<std::size_t>(mPropertyMenuIndex)]);
  hub::IRole& role = hub::Role();
  switch (it->second) {
    case PropertyMenu::Gold:
      return text + N(role.Gold());
    case PropertyMenu::Leaf:
      return text + N(role.GoldLeaf());
    case PropertyMenu::Silver:
      return text + N(role.Silver());
    case PropertyMenu::Copper:
      return text + N(role.Copper());
    case PropertyMenu::Merit:
      return text + N(hub::Faction().MeritCurrent());
    case PropertyMenu::Glory:
      return text + N(role.Glory());
    case PropertyMenu::Vigour:
      return text + N(role.Vigour());
    case PropertyMenu::DreamPoint:
      return text + N(role.DreamPoint());
    case PropertyMenu::Sworn: {
      // Each kind of point is paired with its cap, so one entry reads all three: 30 of 100 gives
      // the name with 30, then the cap text with 100.
      const std::pair<int, std::pair<int, int>> points[] = {
          {TTS_BULLY, {role.Bully(), role.MaxBully()}},
          {TTS_BROTHERHOOD, {role.Brotherhood(), role.MaxBrotherhood()}},
          {TTS_KIND, {role.Kind(), role.MaxKind()}}};
      for (const auto& [id, value] : points)
        text += T(id) + N(value.first) + "," + T(TTS_MAX_SWORN, {N(value.second)}) + ",";
      return text;
    }
  }
  return text;
}

std::string RolePanel::MarriageTip() const {
  auto it = mDicIdx2MarryMenus.find(marriageIndex);
  if (it == mDicIdx2MarryMenus.end()) return {};
  // Map and spoken list are built in the same loop, so an index found in the map is valid in the
  // list.
  std::string text = marriageMenuTTS[static_cast<std::size_t>(marriageIndex)];
  switch (it->second) {
    case MarryMenu::MarryInfo:
      return text + hub::Relations().MarryInfoStr();
    case MarryMenu::MarryAgeExpain:
      return text + T(TTS_MARRY_AGE_INTRODUCE);
    case MarryMenu::SeekYuelao:
      return text + T(TTS_DOUBLE_GO_YUELAO);
    // Just the name here; the bonus itself is spoken on the double tap, by SpeakSpouseProp.
    case MarryMenu::SpouseProp:
      return text;
  }
  return text;
}

void RolePanel::tips() {
  // The text depends entirely on mMenu, that page's index and mFirstTimeToRole, so callers must
  // have set them before the call.
  std::string text;
  switch (mMenu) {
    case Menu::Menu:
      text = MenuTip();
      break;
    case Menu::Attribute:
      // The index is clamped into the list: with two entries, 5 reads the second one and -1 the
      // first.
      text = (mFirstTimeToRole ? T(TTS_ATTRIBUTE_MENU) : std::string()) +
             T(mAttributeList[static_cast<std::size_t>(
                 std::clamp(mAttributeIndex, 0, static_cast<int>(mAttributeList.size()) - 1))]);
      break;
    case Menu::Level:
      text = LevelTip();
      break;
    case Menu::Properpy:
      text = PropertyTip();
      break;
    case Menu::RenameTwo:
      // The name was typed by the player and has no table row with a pinyin column, so its pinyin
      // is worked out here.
      text = T(TTS_RENAME_TWO_CONFIRM,
               {Utils::GetTTSText(newName, Pinyin::Instance().GetPinyin(newName))});
      break;
    case Menu::ConfirmSex: {
      hub::IRole& role = hub::Role();
      const bool male = role.IsMale();
      // The current sex comes first and the one after the change second: a male role hears male,
      // then female.
      text = T(TTS_SEX_CHANGE_INFO, {role.GetSex(male, true), role.GetSex(!male, true)});
      break;
    }
    case Menu::Basuc:
      text = GetBasicInfo();
      break;
    case Menu::Detail:
      text = GetDetailInfo(true);
      break;
    case Menu::Marriage:
      text = MarriageTip();
      break;
    case Menu::ChangeIng:
      // Leaves without calling SpeakTip, as the request is still waiting for its answer.
      return;
    case Menu::Rename:
    case Menu::VerifyPassword:
      break;
  }
  SpeakTip(text);
}

}  // namespace growth
