#pragma once
// MaskPanel: the spoken panel of the masks. Level Menu (bar list) lists every mask of the mask
// table with its state, then the explanation entry; a mask opens level Mask (grid) with its
// five actions: activate or add time (level ActivateOrAdd, bar list of the mask's items that
// the bag holds), wear, take off, hear the effect, hear the time left. Wearing while another
// mask is worn waits at level RealEquip for a double tap that confirms (a swipe up declines).
// A double tap descends, a short swipe up ascends (and hides the panel from Menu), a swipe down
// closes all panels from any level.
//
// The panel checks only that a mask item is held; every other refusal is the server's, spoken
// from MaskEvent. After an activation, add-time or replacement result both widgets hide and the
// action grid comes back (rebuilt) when that speech ends, also when it was refused or never
// reports its end.
//
// The bar lists page by 10: two-finger swipes (and a one-finger swipe past either end) turn the
// page, the first entry after a turn is spoken after its page number; a remembered index past
// a shorter list is brought back into it.
//
// Main thread only.

#include <any>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "shell/SpokenPanel.h"
#include "ui/TouchList.h"

namespace masks {

class MaskPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "MaskPanel";

  static constexpr int TTS_ACTIVATE_MASK = 9702;
  static constexpr int TTS_ADD_MASK_TIME = 9703;
  static constexpr int TTS_EQUIP_MASK = 9704;
  static constexpr int TTS_UNEQUIP_MASK = 9705;
  static constexpr int TTS_MASK_EFFECT = 9706;
  static constexpr int TTS_CHECK_MASK_TIME = 9707;
  static constexpr int TTS_NO_MASK_ITEM = 9708;
  static constexpr int TTS_MASK_ITEM = 9709;
  static constexpr int TTS_USE_EXCEED = 9710;
  static constexpr int TTS_MASK_NO_ACTIVATE = 9711;
  static constexpr int TTS_MASK_HAS_EQUIPED = 9712;
  static constexpr int TTS_EQUIP_MASK_CONFIRM = 9713;
  static constexpr int TTS_EQUIP_MASK_SUCCESS = 9714;
  static constexpr int TTS_NO_EQUIP_MASK = 9715;
  static constexpr int TTS_UNEQUIP_MASK_SUCCESS = 9716;
  static constexpr int TTS_MASK_LEFT_TIME = 9717;
  static constexpr int TTS_ACTIVATE_SUCCESS = 9720;
  static constexpr int TTS_ADDTIME_SUCCESS = 9721;
  static constexpr int TTS_MASK_NOACTIVATE = 9722;
  static constexpr int TTS_MASK_ACTIVATE = 9723;
  static constexpr int TTS_MASK_EQUIPED = 9724;
  static constexpr int TTS_MASK_EXPLAIN = 9725;
  static constexpr int TTS_MASK_EXPLAIN_DETAIL = 9726;

  static constexpr int MENU_LEVEL = 2;

  enum class Menu { Menu = 0, Mask = 1, ActivateOrAdd = 2, RealEquip = 3, NotDouble = 4 };
  enum class MenuType { ActivateOrAdd = 0, Equip = 1, UnEquip = 2, MaskEffect = 3, MaskTime = 4 };

  // --- Read-outs (tests) -------------------------------------------------------------------
  Menu CurrentMenu() const { return mMenu; }
  int Page() const { return mPage; }
  // The spoken entries of the open level (every page of a bar list).
  const std::vector<std::string>& SpokenEntries() const;

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override { tips(); }
  bool TipRepeats() const override { return mMenu != Menu::RealEquip && mMenu != Menu::NotDouble; }

 private:
  void OnTouchSelect(int index);
  void OnDoubleTap();
  void OnSwipeEnd(const engine::Gesture& g);
  bool TurnPage(int step, bool speak);

  void tips();
  int SelectedMask() const;
  int* ListIndex();

  void fillMaskList();
  void initMenu();
  void fillMaskItemLit();
  void fillBar(const std::vector<std::string>& shown, int& index);
  void BackToMask();
  void BackToMenu();

  void OnActivateOrAdd(bool isactivate, bool isexceedSixty, int addtime);
  void OnEquipMask(int result);
  void OnRealquipMask();
  void OnUnEquipMask(int result);
  void OnCheckMaskLeftTime(int time);
  // Speaks a result; with `thenMask` the action grid comes back when it ends.
  void SpeakResult(const std::string& text, bool thenMask);

  Menu mMenu = Menu::Menu;
  int mMaskIndex = 0;
  int mMenuTypeIndex = 0;
  int mMaskItemIndex = 0;  // kept between visits of the item list
  int mPage = 0;           // page of the open bar list
  bool mFirstInPage = false;
  std::vector<int> mMaskIds;
  std::vector<std::string> mMaskTxt, mMaskTts;
  std::vector<int> mMenuTextIds;
  std::vector<std::string> mMenuTts;
  std::vector<MenuType> mDicIndex2MenuType;
  std::vector<int> mItemIds;
  std::vector<std::string> mItemTxt, mItemTts;
  engine::EventList<bool()>::Token mNextToken = 0;
  engine::EventList<bool(bool)>::Token mPrevToken = 0;
};

}  // namespace masks
