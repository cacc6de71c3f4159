// The faction panel's spoken prompt: the selected entry, after the level's title the first time
// on a level (mFirstTime) and after the page position once a paged list of more than one page
// is entered or turned (mFirstTime2). On the first level's Notice the voice notice plays when
// the prompt has ended.

#include "app/Utils.h"
#include "engine/Log.h"
#include "features/faction/FactionPanel.h"
#include "shell/ProjectUtils.h"

namespace faction {

namespace {

using Level = FactionPanel::FactionMenu;
using First = FactionPanel::FactionFirstAMenu;
using Outside = FactionPanel::FactionFirstBMenu;
using Member = FactionPanel::FactionMember;

std::string T(int id) {
  return Utils::GetTTSText(id);
}

}  // namespace

bool FactionPanel::TipPrefix(std::string& prefix) {
  prefix.clear();
  std::string title;
  // The page count of the list shown, where the level pages (-1: none).
  int pages = -1;
  if (mJoinFaction) {
    First first = First::Explain;
    const bool known = SelectedFirst(first);
    switch (menuStage) {
      case Level::FirstMenu:
        title = T(TTS_MENU_FACTION) + ",";
        break;
      case Level::SecondMenu:
        if (!known) break;
        if (first == First::Member) {
          title = T(TTS_MENU_MEMBER) + "," + T(TTS_TIP_DOUBLE) + T(TTS_OPERATION) + ",";
          pages = mMemberListPageMax;
        } else if (first == First::Event) {
          pages = mEventListPageMax;
        } else if (first == First::Log) {
          pages = mLogListPageMax;
        } else if (first == First::FactionList) {
          pages = mFactionListPageMax;
        }
        break;
      case Level::ThirdMenu:
        if (known && first == First::Member) {
          title = T(TTS_MENU_OPERATION) + ",";
        } else if (OnApplicantList()) {
          title = T(TTS_MENU_APPLY) + ",";
          pages = mApplyPlayerListPageMax;
        }
        break;
      case Level::FourthMenu: {
        // The posts to give: the fourth level under a member's Appoint.
        Member action = Member::Info;
        if (known && first == First::Member && SelectedMemberAction(action) &&
            action == Member::Appoint)
          title = T(TTS_MENU_APPOINT) + "," + T(TTS_TIP_DOUBLE) + T(TTS_MEMBER_APPOINT) + ",";
        break;
      }
    }
  } else if (menuStage == Level::FirstMenu) {
    title = T(TTS_MENU_FACTION) + ",";
  } else if (menuStage == Level::SecondMenu) {
    if (mFirstMenuIndex == static_cast<int>(Outside::Create)) {
      title = T(TTS_MENU_CREAT) + ",";
    } else if (mFirstMenuIndex == static_cast<int>(Outside::Apply)) {
      title = T(TTS_MENU_FACTION_LIST) + ",";
      pages = mFactionListPageMax;
    } else {
      engine::Log::Error("mFirstMenuIndex is not true!");
      return false;
    }
  }
  if (mFirstTime) prefix = title;
  if (pages >= 0 && mFirstTime2) {
    mFirstTime2 = false;
    if (pages > 1) prefix += ProjectUtils::GetPageTips(mCurrentPage) + ",";
  }
  return true;
}

void FactionPanel::tips() {
  std::string prefix;
  const bool speaks = TipPrefix(prefix);
  mFirstTime = false;
  if (!speaks) return;
  // On the founding level the entries are the history of names and the selection the name shown.
  const int index = SelectedIndex();
  std::string entry;
  if (index >= 0 && index < static_cast<int>(mListMenuTTS.size()))
    entry = mListMenuTTS[static_cast<std::size_t>(index)];
  const TTSInfoPtr info = SpeakTip(prefix + entry);
  if (menuStage != Level::FirstMenu || !AtFirst(First::Notice)) return;
  // The notice follows the prompt only while Notice is still selected: a prompt cut short by
  // moving to another entry ends as well, and must not start the notice over the new entry.
  ThenWhileShown(info, [this] {
    if (menuStage == Level::FirstMenu && AtFirst(First::Notice)) OnNoticeTTSFinish();
  });
}

}  // namespace faction
