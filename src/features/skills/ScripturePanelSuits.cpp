// The scripture panel's suits: the suit list, a suit's grid of actions, its passive skill and
// the item that raises it.

#include <algorithm>

#include "app/Utils.h"
#include "config/ItemTables.h"
#include "config/SkillTables.h"
#include "features/skills/ScriptureMgr.h"
#include "features/skills/ScripturePanel.h"
#include "features/skills/ScripturePanelTexts.h"
#include "hub/IBag.h"
#include "hub/IRole.h"
#include "shell/ProjectUtils.h"

namespace skills {

using namespace scripture::msg;
using scripturepanel::At;
using scripturepanel::Hundredths;
using scripturepanel::Log;
using scripturepanel::N;
using scripturepanel::PropTexts;

namespace {

// The item id comes from the first ScriptureConstant row. Without a row it is 0, and the callers
// go on with that 0 as the item id.
int SkillPropId() {
  const auto* c = cfg::ScriptureConstant::First();
  return c ? c->skillpropid : 0;
}

}  // namespace

// The list is emptied and the menu switched only after Sent accepts the request, so a refusal
// leaves the panel as it was. The new list stays empty until OnSCheckSuit fills it.
void ScripturePanel::OpenSuits() {
  if (!Sent(ScriptureMgr::Instance().CheckSuit(), "OpenSuits", [] {})) return;
  mSuitList.clear();
  mSuit.Clear();
  mMenu = Menu::SameJiacheng;
  mSuitIndex = 0;
}

// Rebuilds mSuitList and mSuit side by side: a suit enters both or neither, so one index finds the
// record and its text. A suit without a config row is logged and left out of both.
void ScripturePanel::OnSCheckSuit(const SCheckSuit& msg) {
  mSuitList.clear();
  mSuit.Clear();
  const int menPai = hub::Role().MenPai();
  for (const Suitinfo& s : msg.suitlist) {
    const auto* row = cfg::WuXueSuitCfg::Get(ScriptureMgr::GetWuxueSuitInsId(s.suitcfgid, s.levle));
    if (row == nullptr) {
      Log("OnSCheckSuit", "no WuXueSuitCfg row for suit " + std::to_string(s.suitcfgid) +
                              " at level " + std::to_string(s.levle));
      continue;
    }
    mSuitList.push_back(s);
    mDicSuitid2Level[s.suitcfgid] = s.levle;
    // skillstage is tested first: with skillstage 0 the suit reads as not activated even if stage
    // is 1. With skillstage 1, a stage of 1 gives TTS_HAS_EQUIPED and another stage
    // TTS_HAS_ACTIVATED.
    const int state = s.skillstage == 0 ? TTS_NO_ACTIVATE
                      : s.stage == 1    ? TTS_HAS_EQUIPED
                                        : TTS_HAS_ACTIVATED;
    std::string names;
    std::string namesSpoken;
    // The names are joined with nothing between them, once for the screen and once for speech. A
    // scripture without a row loses only its name here; the suit itself stays in the list.
    for (int id : row->wuxueidlist) {
      const auto* w = cfg::WuXueCfg::Get(ScriptureMgr::GetWuxueInsId(id, menPai));
      if (w == nullptr) {
        Log("OnSCheckSuit", "no WuXueCfg row for scripture " + std::to_string(id));
        continue;
      }
      names += w->wuxuename;
      namesSpoken += Utils::GetTTSText(w->wuxuename, w->wuxuenamepinyin);
    }
    std::string display = row->suitname + "," + Utils::GetString(state) + ",";
    std::string speech = Utils::GetTTSText(row->suitname, row->suitnamepinyin) + "," +
                         Utils::GetTTSText(state) + ",";
    // Only a suit whose skillstage is 0 lists its scriptures and skillactivelevel. The number goes
    // raw into the shown text but through N() into the spoken one.
    if (s.skillstage != 0) {
      display += Utils::GetString(TTS_DOUBLET_SUIT);
      speech += Utils::GetTTSText(TTS_DOUBLET_SUIT);
    } else {
      display += Utils::GetString(TTS_SUIT_ADD_LEVEL, {names, s.skillactivelevel});
      speech += Utils::GetTTSText(TTS_SUIT_ADD_LEVEL, {namesSpoken, N(s.skillactivelevel)});
    }
    mSuit.Add(display, speech);
  }
  ShowBar();
  // The page goes back to 0 before the fill, because SelectedSuit counts from mPage. mSuitIndex is
  // kept as it stands; OpenSuits has set it to 0 for a newly opened list.
  mPageNum = 0;
  mPage = 0;
  fillSuitList(mSuitIndex);
  tips();
}

// index1 is a position within the page, not within mSuitList; SelectedSuit adds the offset of the
// page.
void ScripturePanel::fillSuitList(int index1) {
  mSuitIndex = index1;
  FillPage(mSuit.txt, mPage, mSuitIndex, mPageNum);
}

// Returns null, after logging the caller's name, when the position lies outside the list, as it
// does while the list is empty. The pointer leads into mSuitList, so it must not be kept past the
// next change of that list.
const Suitinfo* ScripturePanel::SelectedSuit(const char* method) const {
  // With mSuitIndex 1, mPage 2 and a ListCol() of 4, k is 1 + 2 * 4 = 9, the tenth suit.
  const int k = mSuitIndex + mPage * ListCol();
  if (k < 0 || k >= static_cast<int>(mSuitList.size())) {
    Log(method, "no suit at " + std::to_string(k));
    return nullptr;
  }
  return &mSuitList[static_cast<std::size_t>(k)];
}

void ScripturePanel::DoubleTapSuit() {
  const Suitinfo* s = SelectedSuit("DoubleTapSuit");
  if (s == nullptr) return;
  // The level recorded by OnSCheckSuit is preferred, and the record's own level serves when the
  // map has no entry. Were one suit listed twice, the map would hold the level of the later
  // record.
  const auto level = mDicSuitid2Level.find(s->suitcfgid);
  const auto* row = cfg::WuXueSuitCfg::Get(ScriptureMgr::GetWuxueSuitInsId(
      s->suitcfgid, level == mDicSuitid2Level.end() ? s->levle : level->second));
  // The grid opens only for a suit whose row gives skillMaxlevel above 0. Otherwise the refusal is
  // spoken and the list stays the current menu.
  if (row == nullptr || row->skillMaxlevel <= 0) {
    Speak(Utils::GetTTSText(TTS_NOT_CHAKAN));
    return;
  }
  ShowGrid();
  mMenu = Menu::Suit;
  mSuitTypeIndex = 0;
  initSuitMenu();
  fillSuitMenu();
  tips();
}

void ScripturePanel::initSuitMenu() {
  // The position in mSuitTypeList must equal the key in mDicIndex2SuitTypes. If only one of them
  // is reordered, the panel speaks one action and DoubleTapSuitCell runs another.
  mSuitTypeList = {TTS_CHECK_PASSIVITY_SKILL, TTS_EQUIP_SUIT, TTS_UP_PASSIVITY_SKILL_LEVEL,
                   TTS_PLAYEXPLAIN};
  mDicIndex2SuitTypes = {{0, SuitType::CheckPassivitySkill},
                         {1, SuitType::Equip},
                         {2, SuitType::UpPassivitySkillLevel},
                         {3, SuitType::SuitPlayexplain}};
}

void ScripturePanel::fillSuitMenu() {
  FillGrid(mSuitTypeList, mSuitTypeIndex, kTopLevel);
}

// Gives the cell's label and, for the upgrade cell alone, the progress of the passive skill. If
// the suit or a config row can't be found, the plain label is still returned.
std::string ScripturePanel::SuitCellText() {
  std::string text = Utils::GetTTSText(At(mSuitTypeList, mSuitTypeIndex)) + ",";
  const auto type = mDicIndex2SuitTypes.find(mSuitTypeIndex);
  if (type == mDicIndex2SuitTypes.end() || type->second != SuitType::UpPassivitySkillLevel)
    return text;
  const Suitinfo* s = SelectedSuit("SuitCellText");
  if (s == nullptr) return text;
  const auto* skill = cfg::ScriptureSkillCfg::Get(
      ScriptureMgr::GetScriptureSkillInsId(s->skillcfgid, s->skilllevel));
  if (skill == nullptr) {
    Log("SuitCellText", "no ScriptureSkillCfg row for skill " + std::to_string(s->skillcfgid) +
                            " at level " + std::to_string(s->skilllevel));
    return text;
  }
  // A negative skillexp in the config row marks the last level, so there is no remainder to work
  // out.
  if (skill->skillexp < 0) return text + Utils::GetTTSText(TTS_SKILL_MAXLEVEL);
  const auto* suitRow =
      cfg::WuXueSuitCfg::Get(ScriptureMgr::GetWuxueSuitInsId(s->suitcfgid, s->levle));
  if (suitRow == nullptr || suitRow->skillMaxlevel < 0) return text;
  // The remainder is kept from going below zero: with 30 held of 100 the text gets 30 and 70, with
  // 120 held of 100 it gets 120 and 0.
  return text + Utils::GetTTSText(TTS_SKILL_EXP_TIPS,
                                  {N(s->skillexp), N(std::max(0, skill->skillexp - s->skillexp)),
                                   N(suitRow->skillMaxlevel)});
}

// Runs the action that the map assigns to the selected cell. Equipping and checking only send a
// request, and their results are spoken by OnSEquipSuit and OnSCheckPassivitySkill.
void ScripturePanel::DoubleTapSuitCell() {
  const Suitinfo* s = SelectedSuit("DoubleTapSuitCell");
  const auto type = mDicIndex2SuitTypes.find(mSuitTypeIndex);
  if (s == nullptr || type == mDicIndex2SuitTypes.end()) return;
  const int suitcfgid = s->suitcfgid;
  switch (type->second) {
    case SuitType::Equip:
      Log("DoubleTapSuitCell", "mSuitList[index5].suitcfgid==" + std::to_string(suitcfgid));
      Sent(ScriptureMgr::Instance().EquipSuit(suitcfgid), "DoubleTapSuitCell", [] {});
      return;
    case SuitType::CheckPassivitySkill:
      Sent(ScriptureMgr::Instance().CheckPassivitySkill(suitcfgid), "DoubleTapSuitCell", [] {});
      return;
    case SuitType::UpPassivitySkillLevel:
      // Without at least one item the menu does not change, so the grid stays current and only the
      // refusal is spoken.
      if (hub::Bag().GetItemNum(SkillPropId()) < 1) {
        Speak(Utils::GetTTSText(TTS_NO_SKILL_PROP));
        return;
      }
      mMenu = Menu::UpPassivitySkill;
      ShowBar();
      mPassivitySkillPropIndex = 0;
      fillPassivitySkillProp();
      tips();
      return;
    case SuitType::SuitPlayexplain:
      Speak(Utils::GetTTSText(TTS_SUIT_PLAYEXPLAIN));
      return;
    // initSuitMenu gives no cell this type, so there is nothing to run for it.
    case SuitType::NextLevel:
      return;
  }
}

// Turns the result code into speech only. The stages held in mSuitList are not touched here; new
// ones come with the next OnSCheckSuit.
void ScripturePanel::OnSEquipSuit(int result) {
  switch (result) {
    case SEquipSuit::Success:
      // The manager already records the suit it was asked for; the panel's selection is told
      // only when it names one.
      Speak(Utils::GetTTSText(TTS_EQUIP_SUIT_SUCCESS));
      return;
    case 1:
      Speak(Utils::GetTTSText(TTS_NO_EXIST_SUIT));
      return;
    case 2:
      Speak(Utils::GetTTSText(TTS_NO_ACTIVATE));
      return;
    case 3:
      Speak(Utils::GetTTSText(TTS_HAS_EQUIPED));
      return;
    default:
      Speak({});
      return;
  }
}

void ScripturePanel::OnSCheckPassivitySkill(const SCheckPassivitySkill& msg) {
  int id = ScriptureMgr::GetScriptureSkillInsId(msg.scriptureskillcfgid, msg.skilllevel);
  // When the level has no valid id, the row of level 1 supplies the values. The level spoken below
  // is still msg.skilllevel.
  if (id < 1) id = ScriptureMgr::GetScriptureSkillInsId(msg.scriptureskillcfgid, 1);
  const auto* cur = cfg::ScriptureSkillCfg::Get(id);
  if (cur == nullptr) {
    Log("OnSCheckPassivitySkill",
        "no ScriptureSkillCfg row for skill " + std::to_string(msg.scriptureskillcfgid));
    return;
  }
  // The next level of the same passive skill, never merely the next row; at the last level the
  // next part says so.
  const auto* next = cfg::ScriptureSkillCfg::Find(cur->skillid, cur->level + 1);
  const std::string curText = PropTexts::Of(*cur).Speech(TTS_ADD_PROPERTY);
  const std::string nextText =
      next ? PropTexts::Of(*next).Speech(TTS_ADD_PROPERTY) : Utils::GetTTSText(TTS_SKILL_MAXLEVEL);
  // A row with a PropType carries one more named bonus, stored in hundredths: a PropValue of 250
  // is spoken as 2.5. At the last level the next name and value are empty strings, which keep the
  // later arguments in their places.
  if (cur->PropType != 0) {
    const std::string nextName =
        next ? Utils::GetTTSText(next->PropTypeForclient, next->PropTypeForclientpinyin) : "";
    const std::string nextValue = next ? Utils::GetNumberTTSText(Hundredths(next->PropValue)) : "";
    Speak(Utils::GetTTSText(
        TTS_CHECK_PASSIVITY,
        {N(msg.skilllevel), Utils::GetTTSText(cur->PropTypeForclient, cur->PropTypeForclientpinyin),
         Utils::GetNumberTTSText(Hundredths(cur->PropValue)), curText, nextName, nextValue,
         nextText}));
    return;
  }
  Speak(Utils::GetTTSText(TTS_NO_BAIFENBI, {N(msg.skilllevel), curText, nextText}));
}

// Leaves one entry, or none if the item has no config row. UpgradePassiveSkill relies on that:
// with an empty list it sends nothing.
void ScripturePanel::fillPassivitySkillProp() {
  mPassivitySkillProp.Clear();
  const int propid = SkillPropId();
  const std::int64_t held = hub::Bag().GetItemNum(propid);
  if (const auto* item = cfg::ItemCfg::Get(propid)) {
    mPassivitySkillProp.Add(
        Utils::GetString(TTS_SKILL_PROP_DESC, {item->name, item->desc, held}),
        Utils::GetTTSText(TTS_SKILL_PROP_DESC,
                          {Utils::GetTTSText(item->name, item->namePinyin),
                           Utils::GetTTSText(item->desc, item->descPinyin), N(held)}));
  } else {
    Log("fillPassivitySkillProp", "no ItemCfg row for " + std::to_string(propid));
  }
  FillPage(mPassivitySkillProp.txt, mPage, mPassivitySkillPropIndex, mPageNum);
}

void ScripturePanel::UpgradePassiveSkill() {
  const Suitinfo* s = SelectedSuit("UpgradePassiveSkill");
  if (s == nullptr || mPassivitySkillProp.Size() == 0) return;
  // Both views are hidden before the request goes out. After the result, OnSUpPassivityLevel
  // brings back the bar or the grid.
  HideBoth();
  Sent(ScriptureMgr::Instance().UpPassivityLevel(s->suitcfgid, SkillPropId()),
       "UpgradePassiveSkill", [this] { ShowBar(); });
}

void ScripturePanel::OnSUpPassivityLevel(const SUpPassivityLevel& msg) {
  std::string text;
  switch (msg.result) {
    case SUpPassivityLevel::Success:
      if (const auto* c = cfg::ScriptureConstant::First())
        ProjectUtils::PlayAudio(c->wuxingdansuccessaudio, 1, 0);
      text = Utils::GetTTSText(TTS_PASSIVITY_SKILL_UP_SUCCESS);
      // The new level is added only when the message gives one of 1 or more; with curlevel 0 the
      // success text stands alone.
      if (msg.curlevel >= 1) text += Utils::GetTTSText(TTS_SKILLUP_LEVEL, {N(msg.curlevel)});
      break;
    case SUpPassivityLevel::MaxSuitLevel:
    case SUpPassivityLevel::MaxLevel:
      text = Utils::GetTTSText(TTS_PASSIVITY_SKILL_UP_DEFEAT);
      break;
    // An unlisted result leaves the text empty, and the step after the speech still runs, so the
    // panel does not stay hidden.
    default:
      break;
  }
  // Once the result is heard (at once when it is empty or refused) the panel offers the item
  // again, or the suit's grid when none is left.
  WhenSpoken(Speak(text), [this] {
    // The items are counted when this callback runs, not when the reply arrives, so a bag update
    // that comes in during the speech is taken into account.
    if (hub::Bag().GetItemNum(SkillPropId()) < 1) {
      ShowGrid();
      mMenu = Menu::Suit;
      // The lists built by initSuitMenu and mSuitTypeIndex are still in place, so the grid returns
      // to the cell it was opened from.
      fillSuitMenu();
    } else {
      ShowBar();
      mMenu = Menu::UpPassivitySkill;
      fillPassivitySkillProp();
    }
  });
}

}  // namespace skills
