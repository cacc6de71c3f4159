#pragma once
// FormulaPanel: the spoken panel of the known formulas (recipes) of one place: the bag, a
// running activity, the cannibal contest, the home's decoration recycling and conversion, the
// buddy tower. Opened as a child panel with the place code (an int) as its parameter, it lists
// that place's formulas by name, describes the selected one (its time window, each ingredient
// with the count needed and the count held), lets the player choose how many to make with
// short swipes left and right, and asks the item manager to compose them. In the bag the action
// is composing, everywhere else exchanging: every place-dependent text comes in both forms.
//
// The bar list pages by its column count (10): two-finger swipes (and a one-finger swipe past
// either end) turn the page, and the first tip after a turn starts with the page tip. After a
// compose answer the panel goes on when that speech ends, also when it was refused. A compose
// request that the item manager refuses here is said to be impossible now and brings the list
// back once that is said, since no answer will come. A place without formulas, or one whose last
// formula goes, hides the panel.
//
// Main thread only.

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "features/bag/FormulaInfo.h"
#include "shell/SpokenPanel.h"

namespace engine {
class SceneObject;
}
namespace cfg {
struct FormulaCfg;
}

namespace bag {

class FormulaPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "FormulaPanel";

  static constexpr int TTS_BAG_HEADING = 7201;
  static constexpr int TTS_RUN_ACTIVITY_HEADING = 7202;
  static constexpr int TTS_CANNIBAL_HEADING = 7203;
  static constexpr int TTS_BUDDYTOWER_HEADING = 7222;
  static constexpr int TTS_BAG_MENU = 7212;
  static constexpr int TTS_RUN_ACTIVITY_MENU = 7213;
  static constexpr int TTS_CANNIBAL_MENU = 7214;
  static constexpr int TTS_BUDDYTOWER_MENU = 7221;
  static constexpr int TTS_HECHENG = 7204;
  static constexpr int TTS_DUIHUAN = 7205;
  static constexpr int TTS_NEDD_NUM = 7206;
  static constexpr int TTS_HAVE_NUM = 7207;
  static constexpr int TTS_DOUBLE_HECHENG = 7208;
  static constexpr int TTS_DOUBLE_DUIHUAN = 7209;
  static constexpr int TTS_HECHENG_OK = 7210;
  static constexpr int TTS_DUIHUAN_OK = 7211;
  static constexpr int TTS_HECHENG_LOSE = 7215;
  static constexpr int TTS_DUIHUAN_LOSE = 7216;
  static constexpr int TTS_TIME = 7217;
  static constexpr int TTS_NOT_IN_TIME = 7218;
  static constexpr int TTS_HECHENG_TIME = 7219;
  static constexpr int TTS_HECHENG_KAISHI_TIME = 7220;
  static constexpr int TTS_LEAST_COMPOUND = 7223;
  static constexpr int TTS_MOST_COMPOUND = 7224;
  static constexpr int TTS_CURNUM_COMPOUND = 7225;
  static constexpr int TTS_NUM_COMPOUND = 7226;
  // Said when the item manager refuses a compose request here (the bag's text).
  static constexpr int TTS_CANNOT_DO_NOW = 325;

  // A window this long or longer (seconds) is open-ended: only its start is told.
  static constexpr std::int64_t OPEN_ENDED_WINDOW = 0x40000000;

  // The places (cfg::FormulaAppearLocation).
  static constexpr int Bag = 0;
  static constexpr int RunActivity = 1;
  static constexpr int Cannibal = 2;
  static constexpr int HomeCecycle = 3;
  static constexpr int HomeConversion = 4;
  static constexpr int BuddyTower = 5;

  enum class Menu { Menu = 0, SelcetNum = 1, Comppund = 2 };

  // --- Read-outs (tests) -------------------------------------------------------------------
  Menu CurrentMenu() const { return mMenu; }
  int Page() const { return mPage; }
  int PageNum() const { return mPageNum; }
  int MenuIndex() const { return mMenuIndex; }
  int SelectNum() const { return mSelectNum; }
  const std::vector<FormulaInfo>& Formulas() const { return mMsgFormulas; }

  // The description of the current formula (spoken or shown).
  std::string getItemInfo(bool isTTS) const;
  // What a compose answer says: the success with the product and its "#" + gain sound + "#"
  // marker, or the closed window; "" for any other result.
  std::string ComposeText(const ComposeAnswer& answer) const;

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override;

 private:
  bool IsBag() const { return mParam == Bag; }
  // The current formula and its row; null when the selection is outside the list or the row
  // is missing (logged).
  const FormulaInfo* CurrentFormula() const;
  const cfg::FormulaCfg* CurrentRow() const;
  // The place's formulas again; false (and the panel hidden) when none is left.
  bool ReloadFormulas();
  bool IsItemEnough(const cfg::FormulaCfg& formula, std::int64_t n) const;

  void fillInit(int index);
  void fillFormulaInfo();
  void tips();
  void ShowList(bool show);
  // Back to the list after a count choice or a change of the list.
  void BackToMenu(bool firstFormula);

  void OnTouchSelect(int inc);
  bool OnSwipeLeft2Fingers();
  bool OnSwipeRight2Fingers(bool twoFingers);
  void OnSwipeEnd(const engine::Gesture& g);
  void OnDoubleTap();
  void OnCompose(const ComposeAnswer& answer);
  void OnFormulaChange(int cfgid, bool isAdd);
  void AfterComposeSpoken();

  engine::SceneObject* m_item_info = nullptr;
  engine::SceneObject* m_item_info_menu = nullptr;
  engine::SceneObject* txt_headline = nullptr;
  engine::SceneObject* txt_info = nullptr;

  int mParam = Bag;
  std::vector<FormulaInfo> mMsgFormulas;
  int mPage = 0;
  int mPageNum = 0;
  int mMenuIndex = 0;
  Menu mMenu = Menu::Menu;
  int mSelectNum = 1;
  bool mFristTime = true;
  bool mFirstInPage = false;
  bool mIsFormula = false;
  bool mIsChange = false;
  engine::EventList<bool()>::Token mNextToken = 0;
  engine::EventList<bool(bool)>::Token mPrevToken = 0;
};

}  // namespace bag
