#pragma once
// WelfareListPanel: the bar list the recharge activity and growth fund panels share. The panel
// gives it its entries (each a shown text, whose part before the first "|" labels the bar, and a
// spoken one); it shows them ten bars a page (a two-finger swipe turns the page, the ends say
// so), speaks the selected entry and repeats it after a silence, and hands a double tap on an
// entry to the panel. While the panel waits for a reply (Wait) the list is hidden and nothing
// but the reply acts; a reply that never comes ends the wait after kReplyWaitSeconds
// (OnReplyLost). A swipe up hides the panel, a swipe down closes every panel, both only while
// browsing.
//
// Main thread only.

#include <algorithm>
#include <string>
#include <vector>

#include "shell/Pager.h"
#include "shell/SpokenPanel.h"

namespace recharge {

class WelfareListPanel : public shell::SpokenPanel {
 public:
  static constexpr int kPerPage = 10;
  static constexpr float kReplyWaitSeconds = 12.1f;

  struct Entry {
    std::string shown;
    std::string spoken;
  };

  bool Browsing() const { return mBrowsing; }
  int Page() const { return mPage; }
  int PageCount() const { return PagesOf(Count()); }
  // The selected entry, from 0 over all pages.
  int At() const { return mPage * kPerPage + mIndex; }
  const std::vector<Entry>& Entries() const { return mEntries; }
  // Pages of `entries` entries: at least one, ten a page.
  static int PagesOf(int entries) { return std::max(1, shell::Pager(entries, kPerPage).Pages()); }

 protected:
  explicit WelfareListPanel(const char* name) : mName(name) {}

  void OnCreated() override;
  void onInit() override;
  void RepeatTip() override;
  bool TipRepeats() const override { return mBrowsing; }
  void OnStepBack() override;
  void OnSwipeDown() override;

  // In onShow: the list's selection and pages, the double tap and the standard swipe.
  void JoinListGestures();
  // Shows the entries from page 0, entry 0, and speaks the first; browsing again.
  void Present(std::vector<Entry> entries);
  // Speaks the selected entry (with the page's tip first when the panel asks for it).
  void tips();
  // Hides the list and waits for a reply; EndWait stops the wait (the list stays hidden until
  // the next Present).
  void Wait();
  void EndWait();
  // Hides the list without a reply to wait for (an announcement that rebuilds when it ends).
  void Pause();

  // A double tap on entry `at` (the double-tap cue has played).
  virtual void OnConfirm(int at) = 0;
  // The wait's reply has not come.
  virtual void OnReplyLost() = 0;
  // Whether the page's tip goes before the entry after a page turn and each repeat.
  virtual bool PageTips() const { return false; }

  int Count() const { return static_cast<int>(mEntries.size()); }

 private:
  void Fill();
  void OnSelect(int index);
  bool NextPage();
  bool PrevPage(bool twoFingers);
  void OnDoubleTap();

  const char* mName;
  std::vector<Entry> mEntries;
  int mPage = 0;
  int mIndex = 0;
  bool mBrowsing = false;
  bool mPageTip = false;
  int mReplyWait = 0;
};

}  // namespace recharge
