// The main menu's improvement category: the combat overview, bag, equipment, buddies, the
// formation, skills, living skills, home and the rest of what makes the role stronger.
#include "config/BattleTables.h"
#include "features/world_menus/MainPanel.h"
#include "features/world_menus/MainPanelParts.h"
#include "hub/IBattle.h"
#include "hub/IGuide.h"
#include "hub/ITeam.h"

using namespace main_panel;

// The texts of the level in the text map.
void MainPanel::initImprovementTTS() {
  // The key joins the category with an entry code; entry -1 stands for the category itself.
  // Assignment overwrites an existing key, so running this again on a rebuild of the map leaves no
  // duplicates.
  auto put = [this](Category c, int entry, int text) {
    mDicTTS[getMenuKey(Code(c), entry)] = text;
  };
  put(Category::Improvement, -1, 134);
  using MI = MenuImprovement;
  // Every entry gets its text here, open or not; initMenuImprovement alone decides which ones are
  // listed.
  const std::pair<MI, int> improvement[] = {
      {MI::General, 137},       {MI::Bag, 115},    {MI::Wisdom, 9201},    {MI::Equipment, 116},
      {MI::JewelryEquip, 9301}, {MI::Vein, 9401},  {MI::Buddy, 118},      {MI::ZhenFa, TTS_ZHENFA},
      {MI::Skill, 117},         {MI::Living, 144}, {MI::KongfuSoul, 162}, {MI::Home, 6813}};
  for (auto [e, t] : improvement) put(Category::Improvement, Code(e), t);
}

void MainPanel::initMenuImprovement() {
  using MI = MenuImprovement;
  hub::IGuide& guide = hub::Guide();
  // The list is rebuilt from empty each time. The order of the add calls is the order of the
  // entries, and mMenuImprovementIdx counts in that order, so a newly opened function shifts the
  // entries after it.
  mListMenuImprovement.clear();
  auto add = [this](MI e) { mListMenuImprovement.push_back(e); };
  add(MI::General);
  add(MI::Bag);
  if (guide.IsFunctionOpen(FN_WISDOM)) add(MI::Wisdom);
  if (guide.IsFunctionOpen(FN_FIRST_EQUIP)) add(MI::Equipment);
  if (guide.IsFunctionOpen(FN_JEWELRY)) add(MI::JewelryEquip);
  if (guide.IsFunctionOpen(FN_VEIN)) add(MI::Vein);
  // Either of the two functions is enough to list the buddies.
  if (guide.IsFunctionOpen(FN_BUDDY) || guide.IsFunctionOpen(FN_GET_BUDDY)) add(MI::Buddy);
  if (guide.IsFunctionOpen(FN_ZHENFA)) add(MI::ZhenFa);
  if (guide.IsFunctionOpen(FN_SKILL)) add(MI::Skill);
  if (guide.IsFunctionOpen(FN_FORGE)) add(MI::Living);
  if (guide.IsFunctionOpen(FN_KONGFU_SOUL)) add(MI::KongfuSoul);
  if (guide.IsFunctionOpen(FN_HOME)) add(MI::Home);
}

void MainPanel::fillMenuImprovement() {
  FillLevel(Code(Category::Improvement), mListMenuImprovement, mMenuImprovementIdx, 1);
}

void MainPanel::ImprovementDoubleTap() {
  using MI = MenuImprovement;
  MI e;
  // An empty list or an index outside it ends here, before e is read: it has no value until
  // Selected fills it.
  if (!Selected(mListMenuImprovement, mMenuImprovementIdx, e)) return;
  switch (e) {
    case MI::General:
      OpenChild("GeneralPanel");
      return;
    case MI::Bag:
      OpenChild("BagPanel");
      return;
    case MI::Equipment:
      OpenChild("EquipPanel", 0);
      return;
    case MI::JewelryEquip:
      OpenChild("JewelryPanel", 0);
      return;
    case MI::Vein:
      OpenChild("FreedomPanel", 0);
      return;
    case MI::Buddy:
      OpenChild("BuddyPanel");
      return;
    case MI::ZhenFa:
      OpenChild("ZhenFaPanel");
      return;
    case MI::Skill:
      OpenChild("SkillPanel", 0);  // the first menu
      return;
    case MI::Living:
      OpenChild("LivingSkillPanel");
      return;
    case MI::KongfuSoul:
      OpenChild("KongfuSoulPanel");
      return;
    case MI::Home:
      // The home is refused to a role in a team: the tip is spoken and no panel opens.
      if (hub::Team().GetTeamState() != hub::ITeam::NoTeam)
        SpeakTip(Fmt(TTS_NOTGO_HOME));
      else
        OpenChild("HomePanel");
      return;
    case MI::Wisdom:
      OpenChild("WisdomPanel");
      return;
  }
}

// The formation entry names the formation in use (its label written, its tip spoken).
std::string MainPanel::ZhenFaText(bool spoken) const {
  // An id below 1 and an id without a table row both end in the "none" text, so the label is still
  // built when no formation is in use.
  const int id = hub::Battle().CurrentZhenFaId();
  const auto* row = id >= 1 ? cfg::ZhenFaDescCfg::Get(id) : nullptr;
  std::string name;
  if (row)
    name = spoken ? Utils::GetTTSText(row->name, row->namepinyin) : row->name;
  else
    name = Utils::GetString(spoken ? TTS_ZHENFA_NONE_SPOKEN : TTS_ZHENFA_NONE);
  // The same text id names the entry in initImprovementTTS; here the formation's name is passed as
  // its argument.
  return Fmt(TTS_ZHENFA, {name});
}
