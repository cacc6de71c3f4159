#pragma once
// PermitChangePanel: the menu of the permit account change, two entries.
//   VerityPermit  opens the host's verification page for the account logged in; said with the
//                 "verified" addition when the verification had come when the menu was built
//   Next          with the verification: the notice (PermitTipPanel, stage Notice) as a child
//                 view; without: says that nothing is verified yet
// Swipes and touches select, a double tap acts, a quick swipe up hides the panel and a quick
// swipe down closes all panels. The page's answer (PermitChangeEvent::OnPermitVerity) counts
// only with both a target account and a check token (PermitChangeMgr::Verity): then the
// verification's success is said, otherwise its failure; the page going back without an answer
// (LoginEvent::OnPermitBack) brings the prompt back. The prompt repeats after
// cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG ms unless a guide runs; the role stands still
// while the panel shows. Main thread only.

#include <any>
#include <map>
#include <string>
#include <vector>

#include "shell/SpokenPanel.h"

namespace engine {
struct Gesture;
}

class PermitChangePanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "PermitChangePanel";

  enum class Menu { Menu = 0 };
  enum class MenuType { VerityPermit = 0, Next = 1 };

  static constexpr int TTS_VERITYMY = 10909;
  static constexpr int TTS_VERITYOTHER = 10910;
  static constexpr int TTS_NEXT = 10911;
  static constexpr int TTS_VERIFIED_MY = 10924;
  static constexpr int TTS_VERIFIED_OTHER = 10925;
  static constexpr int TTS_NOT_VERIFY_MY = 10926;
  // Said when the page's answer lacks the target account or the check token.
  static constexpr int TTS_NOT_VERIFY_OTHER = 1875;
  static constexpr int TTS_PERMIT_VERIFY_SUCCESS = 1876;

  static constexpr int MENU_LEVEL = 2;

  // --- Read-outs (tests) -----------------------------------------------------------------------
  int MenuTypeIndex() const { return mMenuTypeIndex; }
  const std::vector<std::string>& MenuTypeTts() const { return mMenuTypeTts; }

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override { tips(); }

 private:
  void BuildMenu();
  void tips();
  void OnTouchSelect(int index);
  void OnDoubleTap();
  void OnSwipeEnd(const engine::Gesture& g);
  void OnPermitVerity(const std::string& address);

  Menu mMenu = Menu::Menu;
  int mMenuTypeIndex = 0;
  std::map<int, MenuType> mDicIndex2MenuTypes;
  std::vector<std::string> mMenuTypeTxt;
  std::vector<std::string> mMenuTypeTts;
};
