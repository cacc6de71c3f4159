#pragma once
// RolePanel: the spoken screen of the player's own role. A 3 x 4 grid lists the role's topics:
// the attribute pages (basic and detailed, also shown on the information page), the level and
// the world level, the currencies, the battle records, the rename, the sex change and the
// marriage; with their functions open also the mount, medals, sworn points, masks and the
// achievements. Other subsystems are asked through the hub; the panels it opens are found by
// name, and one not built yet is said to be not available.
//
// Every wait ends: a result that is spoken (a name change's, a cancelled name dialog's, a sex
// change's) returns to the main menu when its speech ends, also when the speech was refused; a
// sex change that is refused (the item missing, or no answer from the server within
// kSexChangeWaitSeconds) says so and returns to the main menu; the rename page is left by a
// swipe up when the host's dialog never answers, and a dialog answer that comes after that is
// dropped.
//
// The pages' entries and prompts live in RolePanelMenus.cpp, the attribute pages' texts in
// RolePanelPages.cpp, the results of the rename, the sex change and the spouse bonus in
// RolePanelResults.cpp. Main thread only.

#include <any>
#include <map>
#include <string>
#include <vector>

#include "engine/Gestures.h"
#include "shell/SpokenPanel.h"

namespace engine {
class SceneObject;
}
namespace cfg {
struct IntimacyCfg;
struct CombatCfg;
}  // namespace cfg

namespace growth {

class RolePanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "RolePanel";

  static constexpr int TTS_ROLE_MENU = 1001;
  static constexpr int TTS_ROLE_NAME = 1002;
  static constexpr int TTS_ROLE_LEVEL = 1003;
  static constexpr int TTS_ROLE_PHY_ATK = 1004;
  static constexpr int TTS_ROLE_MAG_ATK = 1005;
  static constexpr int TTS_ROLE_PHY_DEF = 1006;
  static constexpr int TTS_ROLE_EXP = 1007;
  static constexpr int TTS_ROLE_MAG_DEF = 1014;
  static constexpr int TTS_ROLE_HP = 1015;
  static constexpr int TTS_ROLE_ATTRIBUTE = 1016;
  static constexpr int TTS_OVERFLOW = 1017;
  static constexpr int TTS_ROLE_LEVEL_MENU = 1022;
  static constexpr int TTS_ROLE_NOW_LEVEL = 1023;
  static constexpr int TTS_ROLE_NOW_EXP = 1024;
  static constexpr int TTS_ROLE_SHORT_EXP = 1025;
  static constexpr int TTS_ROLE_ATTRIBUTE_MENU = 1028;
  static constexpr int TTS_ROLE_ID = 1040;
  static constexpr int TTS_ZHANBAO = 1064;
  static constexpr int TTS_GAI_MING = 1065;
  static constexpr int TTS_HAVE_ITEM_NUM = 1066;
  static constexpr int TTS_CANCEL_CHANGE_NAME = 1067;
  static constexpr int TTS_CHANGE_NAME_SUCCEED = 1068;
  static constexpr int TTS_CHANGE_NAME_FAIL = 1069;
  static constexpr int TTS_NAME_NOT_HANZI = 1070;
  static constexpr int TTS_NAME_OUT_OF_LENGHT = 1071;
  static constexpr int TTS_NAME_OUT_ITEM = 1072;
  static constexpr int TTS_COMBAT = 1080;
  static constexpr int TTS_MENUPAI = 1084;
  static constexpr int TTS_MAX_LEVEL = 1086;
  static constexpr int TTS_PROPERPY = 1087;
  static constexpr int TTS_GOLD = 1088;
  static constexpr int TTS_SILVER = 1089;
  static constexpr int TTS_COPPER = 1090;
  static constexpr int TTS_MERIT = 1091;
  static constexpr int TTS_GLORY = 1092;
  static constexpr int TTS_VIGOUR = 1093;
  static constexpr int TTS_ACHIEWEMENT = 1094;
  static constexpr int TTS_QUDAO = 1095;
  static constexpr int TTS_WORLD_LEVEL = 1096;
  static constexpr int TTS_WORLD_REWARD = 1097;
  static constexpr int TTS_WORLD_LEVEL_INFO = 1098;
  static constexpr int TTS_WORLD_REWARD_INFO = 1099;
  // The world level and its reward while the server has told no world level (or one the
  // tables have no row for).
  static constexpr int TTS_WORLD_LEVEL_UNKNOWN = 10998;
  static constexpr int TTS_LEAF = 1100;
  static constexpr int TTS_RENAME_TWO_CONFIRM = 5531;
  static constexpr int TTS_TRANS_SEX = 6702;
  static constexpr int TTS_NO_MENPAI_ITEN = 6704;
  static constexpr int TTS_SEX_CHANGE_INFO = 6708;
  static constexpr int TTS_CHANGE_SEX_OK = 6709;
  static constexpr int TTS_CHANGE_MENPAI_OK = 6710;
  static constexpr int TTS_CHANGE_MENPAI_NONE = 6713;
  static constexpr int TTS_FIRST_CAST = 6714;
  static constexpr int TTS_NAME_NOT_LEGAL = 6715;
  static constexpr int TTS_BASUC_ATTRIBUTE = 6716;
  static constexpr int TTS_DETAIL_ATTRIBUTE = 6717;
  static constexpr int TTS_ATTRIBUTE_MENU = 6718;
  static constexpr int TTS_NO_DETAIL = 6719;
  static constexpr int TTS_MARRY_STATE = 6720;
  static constexpr int TTS_MARRY_INFO = 6721;
  static constexpr int TTS_MARRY_AGE_INFO = 6722;
  static constexpr int TTS_MARRY_AGE_INTRODUCE = 6731;
  static constexpr int TTS_SEEK_YUELAO = 6732;
  static constexpr int TTS_DOUBLE_GO_YUELAO = 6733;
  static constexpr int TTS_SPOUSE_PROP = 6734;
  static constexpr int TTS_SPOUSE_PROP_COUNT = 6735;
  static constexpr int TTS_XUAN_ATK = 6736;
  static constexpr int TTS_XUAN_DEF = 6737;
  static constexpr int TTS_IS_VERIFY_PASSWORD = 876;
  static constexpr int TTS_MASK = 9701;
  static constexpr int TTS_ROLE_MEDAL = 9801;
  static constexpr int TTS_BULLY = 9806;
  static constexpr int TTS_BROTHERHOOD = 9807;
  static constexpr int TTS_KIND = 9808;
  static constexpr int TTS_SWORN = 9818;
  static constexpr int TTS_MAX_SWORN = 9819;
  static constexpr int TTS_ROLE_SWORN = 9822;
  static constexpr int TTS_DREAMPOINT = 10246;
  static constexpr int TTS_MOUNT = 10701;
  static constexpr int TTS_MOUNTSHIP_LEVEL = 10718;

  // cfg::Function codes of the entries that need an open function.
  static constexpr int FUNCTION_ACHIEVE = 38;
  static constexpr int FUNCTION_MASK = 61;
  static constexpr int FUNCTION_MEDAL = 62;
  static constexpr int FUNCTION_MOUNT = 66;
  // cfg::PropType codes read by the basic page.
  static constexpr int PROP_HP = 2, PROP_PATK = 3, PROP_MATK = 4, PROP_PDEF = 5, PROP_MDEF = 6;
  static constexpr int PROP_FIRST_CAST = 90, PROP_XUAN_ATK = 163, PROP_XUAN_DEF = 164;
  // The marriage NPC the marriage page leads to.
  static constexpr int YUELAO_NPC_CFG_ID = 10103;
  // How long a sex-change request waits for the server's answer.
  static constexpr float kSexChangeWaitSeconds = 10;

  enum class Menu {
    Menu,
    Attribute,
    Level,
    Properpy,
    Rename,
    RenameTwo,
    ChangeIng,
    ConfirmSex,
    Basuc,
    Detail,
    Marriage,
    VerifyPassword
  };
  enum class MenuType {
    Attribute,
    Level,
    Medal,
    Sworn,
    Properpy,
    Achievement,
    Report,
    Rename,
    TransSex,
    Marriage,
    Mask,
    Mount
  };
  enum class AttributeMenu { Basuc, Detail };
  enum class LevelMenu { NowLevel, WorldLevel, WorldReward };
  enum class PropertyMenu { Gold, Leaf, Silver, Copper, Merit, Glory, Vigour, Sworn, DreamPoint };
  enum class MarryMenu { MarryInfo, MarryAgeExpain, SpouseProp, SeekYuelao };

  // --- Read-outs (tests) ---------------------------------------------------------------------
  Menu CurrentMenu() const { return mMenu; }
  const std::vector<MenuType>& MenuTypes() const { return mMenuTypes; }
  // The spoken basic page (the prompt of Basuc) and the detail text.
  std::string GetBasicInfo() const;
  std::string GetDetailInfo(bool tts) const;
  // The combat value of a spouse bonus row with a set of combat weights (rounded up).
  static int SpouseCombat(const cfg::IntimacyCfg& row, const cfg::CombatCfg& weights);

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override;
  bool TipRepeats() const override;

 private:
  // Pages and prompts.
  void tips();
  std::string MenuTip() const;
  std::string LevelTip() const;
  std::string PropertyTip() const;
  std::string MarriageTip() const;
  void OnSelect(int index);
  void OnDoubleTap();
  void MenuDoubleTap();
  void OnSwipeEnd(const engine::Gesture& g);
  void BackToMenu(bool resetIndex);
  bool PasswordGate();
  bool OpenChild(const std::string& name);
  void ShowInfo(bool show);

  // Entries.
  void initMenuType();
  void fillMenu();
  void fillAttributeMenu();
  void fillLevelMenus();
  void initPropertyMenus();
  void fillPropertyMenus();
  void initMarryMenu();
  void fillMarriageMenus();
  void fillGrid(const std::vector<std::string>& shown, int index, int level);

  // Results.
  void OnCancelChangePlayerName();
  void OnChangePlayerName(int result);
  void OnChangePlayerName2(const std::string& name);
  void OnSTranSex();
  void OnSTranMenpai(int menpai);
  void SexChangeRefused();
  void SayThenMenu(const std::string& text, bool resetIndex);
  void SpeakSpouseProp();
  std::string RenameItemName(bool tts) const;

  // The attribute pages (RolePanelPages.cpp).
  void fillRoleInfo();
  void fillAttributeDetailInfo();

  engine::SceneObject* m_role_menu = nullptr;
  engine::SceneObject* txt_Label = nullptr;
  engine::SceneObject* txt_info = nullptr;
  engine::SceneObject* m_role_level_menu = nullptr;

  std::vector<std::string> mTtsList, mTxtList;
  std::vector<MenuType> mMenuTypes;
  int mMenuTypeIndex = 0;
  bool mFirstTimeToRole = true;
  std::string newName;
  Menu mMenu = Menu::Menu;
  int mAttributeIndex = 0;
  std::vector<int> mAttributeList{TTS_BASUC_ATTRIBUTE, TTS_DETAIL_ATTRIBUTE};
  std::map<int, AttributeMenu> mDicIdx2AttributeMenus;
  int mLevelMenuIndex = 0;
  std::vector<int> mLevelMenuList;
  std::map<int, LevelMenu> mDicIdx2LevelMenu;
  int mPropertyMenuIndex = 0;
  std::vector<int> mPropertyMenuList;
  std::map<int, PropertyMenu> mDicIdx2PripertyMenu;
  std::map<int, MarryMenu> mDicIdx2MarryMenus;
  std::vector<std::string> marriageMenuTxt, marriageMenuTTS;
  int marriageIndex = 0;
  int mSexWait = 0;  // the pending wait for the sex change's answer
};

}  // namespace growth
