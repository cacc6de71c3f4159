// The mail panel: the top menu and its empty lists, the bar lists' pages and spoken entries,
// opening and reading an unread mail, taking a reward in either order of its speech's end and
// the server's confirmation, a read mail opened and its way back (held to a fresh box), voice
// mails (played, failed, never ended), the mail box changing while the unread list shows, the
// idle repeat, and a read the manager refuses.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/VoiceEvent.h"
#include "features/social/VoicePlayback.h"
#include "features/social/mail/MailPanelTestEnv.h"

namespace mail_panel_test {

namespace {

using namespace mailtest;

// --- The top menu ------------------------------------------------------------------------------

TEST_F(MailPanelTest, TheTopMenuIntroducesItselfHoldsTheRoleAndHidesOnASwipeUp) {
  // The hint is switched on before the panel shows, so that finding it off after Show() proves
  // that showing the panel turns it off. Without this line the switch could have been off from the
  // start and the check would prove nothing.
  HintController::Instance()->ActivateHint(HintController::HintType::Mail);
  Box({Mail(1)});
  Show();
  EXPECT_EQ(Said(), (Lines{S("mail box: unread")}));
  EXPECT_FALSE(HintController::Instance()->getHintSwitch(HintController::HintType::Mail));
  EXPECT_TRUE(Panel()->GridShown());
  EXPECT_FALSE(Panel()->ListShown());
  EXPECT_FALSE(Panel()->MailShown());
  // The control list is a log: showing the panel adds one false, and hiding it at the end of this
  // test adds one true. Comparing the whole list also catches a call made twice.
  EXPECT_EQ((*role)->control, (std::vector<bool>{false}));
  Swipe(D::Right);
  EXPECT_EQ(Said(), (Lines{S("read")}));
  // A swipe held longer than the touch limit is not a gesture of the panel.
  Swipe(D::Up, 0.6f);
  EXPECT_TRUE(Shown());
  Swipe(D::Up);
  EXPECT_FALSE(Shown());
  EXPECT_EQ((*role)->control, (std::vector<bool>{false, true}));
}

TEST_F(MailPanelTest, AnEmptyListIsSaidAndTheTopMenuStays) {
  struct Case {
    const char* name;
    int rightSwipes;  // 0: the unread entry, 1: the read entry
    std::vector<MailInfo> box;
    const char* said;
  };
  const std::vector<Case> cases = {
      {"no mail at all, unread entry", 0, {}, "no unread mail"},
      {"only read mail, unread entry", 0, {Mail(1, true)}, "no unread mail"},
      {"only unread mail, read entry", 1, {Mail(1)}, "no read mail"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Box(c.box);
    Show();
    Steps(D::Right, c.rightSwipes);
    // Said() hands over the lines spoken since it was last called. Dropping the result here
    // removes what the menu said while it opened and while the swipes moved along it, so the check
    // below sees the double tap's line alone.
    Said();
    DoubleTap();
    EXPECT_EQ(Said(), (Lines{S(c.said)}));
    // Choosing an empty list from the top menu keeps Level::Menu. A list that runs out while it is
    // open goes through Level::NoMail instead, as the later tests check.
    EXPECT_EQ(Panel()->Level(), Level::Menu);
    EXPECT_TRUE(Panel()->GridShown());
  }
}

TEST_F(MailPanelTest, ASwipeDownClosesEveryPanelFromTheListsAndTheOpenedMail) {
  struct Case {
    const char* name;
    int doubleTaps;  // from the top menu
  };
  for (const Case& c : {Case{"top menu", 0}, Case{"unread list", 1}, Case{"opened mail", 2}}) {
    SCOPED_TRACE(c.name);
    Box({Mail(1)});
    Show();
    for (int i = 0; i < c.doubleTaps; ++i) DoubleTap();
    Said();
    // In the opened mail case the read request has been sent but not confirmed. A swipe up would
    // do nothing at that point, yet the swipe down still closes the panel.
    Swipe(D::Down);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Said(), (Lines{S("closed all")}));
    Heard();
  }
}

// --- The lists, their pages and entries --------------------------------------------------------

TEST_F(MailPanelTest, TheListsArePagesOfTenBars) {
  struct Case {
    int mails;
    std::vector<int> bars;  // bars on each page
  };
  for (const Case& c : {Case{1, {1}}, Case{10, {10}}, Case{11, {10, 1}}, Case{23, {10, 10, 3}}}) {
    SCOPED_TRACE(c.mails);
    AtUnread(Mails(c.mails));
    EXPECT_EQ(Panel()->PageNum(), static_cast<int>(c.bars.size()));
    std::vector<int> bars;
    // Each round counts the bars and then swipes, so there is one swipe more than there are pages
    // to turn to. With 23 mails the bars are 10, 10 and 3: the first two swipes turn the page, and
    // the third says "last page" and leaves Page() at 2.
    for (std::size_t page = 0; page < c.bars.size(); ++page) {
      bars.push_back(Bars());
      TwoFingers(D::Left);
    }
    EXPECT_EQ(bars, c.bars);
    EXPECT_EQ(Said().back(), S("last page"));
    EXPECT_EQ(Panel()->Page(), static_cast<int>(c.bars.size()) - 1);
  }
}

TEST_F(MailPanelTest, EnteringAListNamesItsPagesAndAPageTurnNamesThePage) {
  Box(Mails(23));
  Show();
  Said();
  DoubleTap();
  // Newest first: mail 23 leads.
  const MailInfo m23 = Mail(23), m13 = Mail(13), m14 = Mail(14), m3 = Mail(3);
  EXPECT_EQ(Said(),
            (Lines{S("unread list: " + N(3) + " pages, page " + N(1) + ": " + Entry(m23))}));
  // This moves off the first bar on purpose. The pages hold mails 23 to 14, 13 to 4 and 3 to 1, so
  // a page turn that kept the second bar would read mail 12; hearing mail 13 proves that a turn
  // goes to the new page's first bar.
  Swipe(D::Right);
  Said();
  TwoFingers(D::Left);
  EXPECT_EQ(Said(), (Lines{S("page " + N(2) + ": " + Entry(m13))}));
  TwoFingers(D::Left);
  EXPECT_EQ(Said(), (Lines{S("page " + N(3) + ": " + Entry(m3))}));
  TwoFingers(D::Left);
  EXPECT_EQ(Said(), (Lines{S("last page")}));
  // Back from page 3 to page 2 with two fingers: its first bar with the page.
  TwoFingers(D::Right);
  EXPECT_EQ(Said(), (Lines{S("page " + N(2) + ": " + Entry(m13))}));
  // One finger before the first bar of page 2: the last bar of page 1, with the page.
  Swipe(D::Left);
  EXPECT_EQ(Panel()->Page(), 0);
  // Pages and bars count from 0, so index 9 is the tenth bar of page 1, which is mail 23 - 9 = 14.
  EXPECT_EQ(Panel()->MenuIndex(), 9);
  EXPECT_EQ(Said(), (Lines{S("page " + N(1) + ": " + Entry(m14))}));
  TwoFingers(D::Right);
  EXPECT_EQ(Said(), (Lines{S("first page")}));
  EXPECT_EQ(Panel()->Page(), 0);
}

TEST_F(MailPanelTest, AnEntrySaysItsSubjectSendTimeAndAnUnreadRewardsTimeLeft) {
  // The rewarded mail arrived 100 s ago with a day left: 86300 s remain.
  Clock().SetReal(900);
  // The box has to be filled between the two clock settings, because the time left runs down from
  // here: 86400 - (1000 - 900) = 86300. Filled after the second setting, the mail would still have
  // its whole day.
  Box({Rewarded(Mail(2, false, 86400)), Mail(1)});
  Clock().SetReal(1000);
  Show();
  Said();
  DoubleTap();
  // The copies used for the expected text carry no reward. Entry() gives just the common part of
  // the line, and the reward word and time left are added by hand for mail 2; mail 1 has no reward
  // and so must be spoken without them.
  const MailInfo m2 = Mail(2), m1 = Mail(1);
  EXPECT_EQ(Said(), (Lines{S("unread list: " + Entry(m2) + ",reward, " +
                             Utils::SecondToTime(86300, true, true) + " left")}));
  Swipe(D::Right);
  EXPECT_EQ(Said(), (Lines{S(Entry(m1))}));
}

TEST_F(MailPanelTest, AReadMailsBarAndEntryEndWithTheReadWord) {
  Box({Mail(4, true), Mail(3)});
  const MailInfo m4 = Mail(4, true);
  Show();
  Swipe(D::Right);
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("read list: " + Entry(m4) + ",read")}));
  EXPECT_EQ(ui::TouchList::CurLabel(),
            "m4,sent " + Utils::GetOneTimeWithTimeZone(m4.sendTime, false, true) + ",read");
}

// --- An unread mail without reward -------------------------------------------------------------

TEST_F(MailPanelTest, OpeningAnUnreadMailReadsItAtOnceAndTheConfirmationOpensTheWayBack) {
  struct Case {
    const char* name;
    std::vector<MailInfo> box;
    Lines afterBack;
    Level level;
  };
  const std::vector<Case> cases = {
      {"mail left", {Mail(2), Mail(1)}, {S("unread list: " + Entry(Mail(1)))}, Level::UnRead},
      {"none left", {Mail(2)}, {S("no unread mail")}, Level::NoMail},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AtUnread(c.box);
    // SentRead() gives the id of the read request sent since it was last called, or 0 if there was
    // none. This call clears what an earlier case may have left.
    SentRead();
    DoubleTap();
    EXPECT_EQ(SentRead(), 2);
    EXPECT_EQ(Panel()->Level(), Level::UnReadInfo);
    EXPECT_EQ(Said(), (Lines{S("m2。c2。")}));
    EXPECT_EQ(Panel()->Headline(), "m2");
    EXPECT_TRUE(Panel()->MailShown());
    EXPECT_FALSE(Panel()->ListShown());
    // Before the confirmation neither way back does anything.
    DoubleTap();
    Swipe(D::Up);
    EXPECT_EQ(Panel()->Level(), Level::UnReadInfo);
    EXPECT_TRUE(Said().empty());
    Confirm(2);
    // The confirmation alone moves nothing and says nothing. It just allows the double tap, which
    // was ignored a moment ago, to go back to the list.
    EXPECT_EQ(Panel()->Level(), Level::UnReadInfo);
    DoubleTap();
    EXPECT_EQ(Said(), c.afterBack);
    EXPECT_EQ(Panel()->Level(), c.level);
    EXPECT_EQ(SentRead(), 0);
    if (c.level == Level::NoMail) {
      // Level::NoMail lasts while its line is being spoken. The end of that speech, not a key,
      // brings back the top menu, which then introduces itself again.
      Heard();
      EXPECT_EQ(Panel()->Level(), Level::Menu);
      EXPECT_EQ(Said(), (Lines{S("mail box: unread")}));
    }
  }
}

// --- Taking a reward -------------------------------------------------------------------------

TEST_F(MailPanelTest, ARewardIsTakenInEitherOrderOfItsSpeechsEndAndTheConfirmation) {
  struct Case {
    const char* name;
    bool replyFirst;
    std::vector<MailInfo> box;
    Lines back;  // what is said once both have happened
  };
  const MailInfo m1 = Mail(1);
  const std::vector<Case> cases = {
      {"reply first, mail left",
       true,
       {Rewarded(Mail(2)), Mail(1)},
       {S("unread list: " + Entry(m1))}},
      {"reply first, none left", true, {Rewarded(Mail(2))}, {S("no unread mail")}},
      // Returning on the reply: the first mail without the list's introduction.
      {"reply after, mail left", false, {Rewarded(Mail(2)), Mail(1)}, {S(Entry(m1))}},
      {"reply after, none left", false, {Rewarded(Mail(2))}, {S("none left")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AtUnread(c.box);
    SentRead();
    const MailInfo m2 = Rewarded(Mail(2));
    DoubleTap();
    EXPECT_EQ(Panel()->Level(), Level::HaveDropInfo);
    // A mail with a reward is not marked read on opening, unlike a plain one. The request waits
    // for the second double tap, which takes the reward, so a user who leaves before that loses
    // nothing.
    EXPECT_EQ(SentRead(), 0);
    EXPECT_EQ(Said(), (Lines{S("m2。c2。" + Reward(m2) + "tap to take")}));
    EXPECT_EQ(Panel()->Info(), "c2\n" + Utils::GetDropInfo(m2.dropInfo, false, true, false));
    DoubleTap();
    EXPECT_EQ(Panel()->Level(), Level::GetDropInfo);
    EXPECT_EQ(SentRead(), 2);
    EXPECT_EQ(Said(), (Lines{S(Reward(m2))}));
    EXPECT_EQ(Panel()->Headline(), "taking");
    // A swipe down while the reward is taken is ignored, as are the other gestures.
    Swipe(D::Down);
    Swipe(D::Up);
    DoubleTap();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Panel()->Level(), Level::GetDropInfo);
    EXPECT_TRUE(Said().empty());
    // The count is compared with its value at this point, so whatever earlier steps added does not
    // matter. Taking the reward must let the guide continue exactly once, whichever of the two
    // events comes last.
    const int continued = (*guide)->continued;
    // Two events have to happen before the panel goes back: the end of the reward's speech and the
    // server's reply. In both branches the first one must leave the level at GetDropInfo in
    // silence, and the second one triggers the return.
    if (c.replyFirst) {
      Confirm(2, true);
      EXPECT_EQ(Panel()->Level(), Level::GetDropInfo);
      EXPECT_TRUE(Said().empty());
      Heard();
    } else {
      Heard();
      EXPECT_EQ(Panel()->Level(), Level::GetDropInfo);
      EXPECT_TRUE(Said().empty());
      Confirm(2, true);
    }
    EXPECT_EQ((*guide)->continued, continued + 1);
    EXPECT_EQ(Said(), c.back);
    EXPECT_EQ(SentRead(), 0);
    // With none left the line is followed by the top menu.
    if (c.box.size() == 1) {
      Heard();
      EXPECT_EQ(Panel()->Level(), Level::Menu);
      Said();
    } else {
      EXPECT_EQ(Panel()->Level(), Level::UnRead);
      // The panel has taken a new copy of the unread mails: the box began with two, mail 2 is now
      // read, and mail 1 is left.
      EXPECT_EQ(Panel()->Copy().size(), 1u);
    }
  }
}

TEST_F(MailPanelTest, ASwipeUpFromARewardedMailLeavesItUntaken) {
  AtUnread({Rewarded(Mail(2)), Mail(1)});
  DoubleTap();
  Said();
  Swipe(D::Up);
  // Three things must hold together: no request went out, the panel's copy still has both mails,
  // and the manager still holds mail 2 as unread. The reward can therefore be taken on a later
  // opening.
  EXPECT_EQ(SentRead(), 0);
  EXPECT_EQ(Panel()->Level(), Level::UnRead);
  EXPECT_EQ(Panel()->Copy().size(), 2u);
  EXPECT_FALSE(social::MailMgr::Instance().GetMail(2)->read);
}

TEST_F(MailPanelTest, OnlyTheConfirmationOfTheOpenedMailCounts) {
  AtUnread({Rewarded(Mail(2)), Mail(1)});
  DoubleTap();
  DoubleTap();
  Heard();
  Said();
  // A late confirmation of another mail (an earlier showing's read) moves nothing here.
  Confirm(1);
  EXPECT_EQ(Panel()->Level(), Level::GetDropInfo);
  EXPECT_TRUE(Said().empty());
  Confirm(2, true);
  // The confirmation of mail 1 did not move the panel, but it did mark that mail read in the box.
  // With mail 2 taken as well, nothing unread remains, which is why the end is NoMail although the
  // box started with two unread mails.
  EXPECT_EQ(Panel()->Level(), Level::NoMail);
  EXPECT_EQ(Said(), (Lines{S("none left")}));
}

TEST_F(MailPanelTest, ARewardWhoseConfirmationIsLateIsSpokenAgainByTheIdleRepeat) {
  // The idle repeat is due once this much quiet has passed. The 3.5 s given to QuietAfterTip below
  // is chosen to go just beyond it.
  cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 3000;
  AtUnread({Rewarded(Mail(2))});
  DoubleTap();
  DoubleTap();
  const MailInfo m2 = Rewarded(Mail(2));
  Heard();
  Said();
  QuietAfterTip(*Panel(), 3.5);
  EXPECT_EQ(Said(), (Lines{S(Reward(m2))}));
  // The confirmation during the repeat's speech: the panel goes back as that speech ends.
  Confirm(2, true);
  EXPECT_EQ(Panel()->Level(), Level::GetDropInfo);
  Heard();
  // The reply arrived while the repeat was still speaking, so this counts as the reply coming
  // first, and the line is "no unread mail". A reply that comes after the speech has ended gives
  // "none left" instead.
  EXPECT_EQ(Said(), (Lines{S("no unread mail")}));
}

TEST_F(MailPanelTest, AReadTheManagerRefusesIsSaidAndTheUnreadListComesBack) {
  struct Case {
    const char* name;
    bool rewarded;
  };
  for (const Case& c :
       {Case{"opening a mail without reward", false}, Case{"taking a reward", true}}) {
    SCOPED_TRACE(c.name);
    const MailInfo m3 = c.rewarded ? Rewarded(Mail(3)) : Mail(3);
    AtUnread({m3, Mail(1)});
    // A fresh box without mail 3 while the list (copied before) shows it.
    Box({Mail(1)});
    DoubleTap();
    // The refusal appears at the step that asks for the read: on opening for a plain mail, and one
    // double tap later for a rewarded one.
    if (c.rewarded) DoubleTap();
    EXPECT_EQ(SentRead(), 0);
    EXPECT_EQ(Panel()->Level(), Level::NoMail);
    // The last line alone is checked, because in the rewarded case the opened mail's own text was
    // spoken before the refusal and is still in the list.
    Lines said = Said();
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.back(), S("not sent"));
    EXPECT_EQ(Errors(), (Lines{"[MailMgr.ReadyMail] do not have mail 3"}));
    // NoMail is used here to hold the panel while the refusal is spoken, although mail 1 is still
    // unread. When the speech ends the box is looked at again: with a mail left the unread list
    // returns, not the top menu.
    Heard();
    EXPECT_EQ(Panel()->Level(), Level::UnRead);
    EXPECT_EQ(Said(), (Lines{S("unread list: " + Entry(Mail(1)))}));
  }
}

// --- A read mail -------------------------------------------------------------------------------

TEST_F(MailPanelTest, AReadMailIsSpokenWithItsRewardAndTheWayBackKeepsThePageAndBar) {
  std::vector<MailInfo> box = Mails(12, true);
  // Mails() numbers its mails from 1 upwards, while the list shows the newest first. Element 0 is
  // therefore mail 1, the last bar: with 12 mails it is the second bar of page 2.
  box[0] = Rewarded(Mail(1, true));
  AtRead(box);
  TwoFingers(D::Left);  // page 2: mails 2 and 1
  Swipe(D::Right);
  Said();
  DoubleTap();
  const MailInfo m1 = Rewarded(Mail(1, true));
  EXPECT_EQ(Panel()->Level(), Level::ReadInfo);
  EXPECT_EQ(Said(), (Lines{S("m1。c1。" + Reward(m1, true))}));
  EXPECT_EQ(SentRead(), 0);
  DoubleTap();
  EXPECT_EQ(Panel()->Level(), Level::Read);
  EXPECT_EQ(Panel()->Page(), 1);
  EXPECT_EQ(Panel()->MenuIndex(), 1);
  EXPECT_EQ(Said(),
            (Lines{S("read list: " + N(2) + " pages, page " + N(2) + ": " + Entry(m1) + ",read")}));
  // The same way back by a swipe up.
  DoubleTap();
  Said();
  Swipe(D::Up);
  EXPECT_EQ(Panel()->Level(), Level::Read);
  EXPECT_EQ(Panel()->MenuIndex(), 1);
}

TEST_F(MailPanelTest, AFreshBoxThatNoLongerReachesTheRememberedBarHoldsItToItsLastMail) {
  struct Case {
    const char* name;
    int freshMails;
    int page, bar;
    Lines said;
  };
  // The expected page and bar count from 0. The remembered place is page 1, bar 2, and each
  // shorter list is held to its end: 3 mails end at page 0, bar 2, and 11 mails at page 1, bar 0.
  // Both places are mail 1.
  const std::vector<Case> cases = {
      {"fewer pages", 3, 0, 2, {S("read list: " + Entry(Mail(1, true)) + ",read")}},
      {"a shorter last page",
       11,
       1,
       0,
       {S("read list: " + N(2) + " pages, page " + N(2) + ": " + Entry(Mail(1, true)) + ",read")}},
      {"no read mail left", 0, 0, 0, {S("no read mail")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AtRead(Mails(13, true));
    TwoFingers(D::Left);
    Steps(D::Right, 2);  // page 2, bar 3: mail 1
    DoubleTap();
    Said();
    // The box is replaced while the mail is open, so the place remembered from the old list may no
    // longer exist by the time the double tap goes back to it.
    Box(Mails(c.freshMails, true));
    DoubleTap();
    EXPECT_EQ(Said(), c.said);
    if (c.freshMails == 0) {
      EXPECT_EQ(Panel()->Level(), Level::NoMail);
      Heard();
      EXPECT_EQ(Panel()->Level(), Level::Menu);
      continue;
    }
    EXPECT_EQ(Panel()->Page(), c.page);
    EXPECT_EQ(Panel()->MenuIndex(), c.bar);
  }
}

// --- Voice mails -------------------------------------------------------------------------------

// An opened voice mail first says that it plays; its clip starts once that has been heard.
const std::string kAnnounced = S(std::string("a voice mail，") + social::kClipBegins);

TEST_F(MailPanelTest, AVoiceMailPlaysItsClipAndGivesItsLevelBackAtTheEnd) {
  struct Case {
    const char* name;
    bool rewarded;
    std::int64_t sentOnOpening;
    Level level;  // the level the clip's end gives back
  };
  const std::vector<Case> cases = {
      {"without reward: read when opened", false, 2, Level::UnReadInfo},
      {"with a reward: nothing sent until it is taken", true, 0, Level::HaveDropInfo},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MailInfo voiceMail = c.rewarded ? Rewarded(Voice(Mail(2))) : Voice(Mail(2));
    AtUnread({voiceMail, Mail(1)});
    SentRead();
    kit->calls.clear();
    DoubleTap();
    EXPECT_EQ(SentRead(), c.sentOnOpening);
    EXPECT_EQ(Panel()->Level(), Level::Playing);
    EXPECT_EQ(Panel()->LastLevel(), c.level);
    EXPECT_EQ(Panel()->Info(), "a voice mail");
    // Opening the mail must not start the download, since the clip would otherwise run into the
    // announcement. Just the end of that speech, given by Heard() below, lets the fetch begin.
    EXPECT_TRUE(kit->Args("DownloadRecordedFile").empty());
    EXPECT_EQ(Said(), (Lines{kAnnounced}));
    Heard();
    EXPECT_EQ(kit->Args("DownloadRecordedFile"), (Lines{"voice-7"}));
    // The reply arrives before the clip has ended. It must not break off the playing, but it has
    // to be remembered, or the double tap after the clip would find the way back still closed.
    if (!c.rewarded) Confirm(2);
    EXPECT_EQ(Panel()->Level(), Level::Playing);
    EXPECT_EQ(SentRead(), 0);
    Played(Result::Success);
    EXPECT_EQ(Panel()->Level(), c.level);
    EXPECT_TRUE(Panel()->PlaySucceed());
    EXPECT_EQ(Said(), (Lines{S(social::kClipEnded)}));
    DoubleTap();
    if (c.rewarded) {
      // The reward is taken as from a text mail.
      EXPECT_EQ(SentRead(), 2);
      EXPECT_EQ(Said(), (Lines{S(Reward(voiceMail))}));
      Confirm(2, true);
      Heard();
    }
    EXPECT_EQ(Panel()->Level(), Level::UnRead);
    EXPECT_EQ(Said().back(), S("unread list: " + Entry(Mail(1))));
  }
}

TEST_F(MailPanelTest, AVoiceMailThatFailsToPlayIsSaidAndItsLevelComesBack) {
  enum class Spoil { PlayFails, NotAClipId, DownloadFails, EmptyClip, NeverEnds };
  struct Case {
    const char* name;
    Spoil spoil;
  };
  const std::vector<Case> cases = {
      {"the playback fails", Spoil::PlayFails},
      {"not a clip id of the voice service", Spoil::NotAClipId},
      {"the download fails (a clip too long or missing)", Spoil::DownloadFails},
      {"the player refuses the clip (an empty one)", Spoil::EmptyClip},
      {"the kit never answers", Spoil::NeverEnds},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The mail is already read, so no read request or reply mixes with the failure under test. The
    // odd clip id has to be refused before any download is asked for.
    const MailInfo voiceMail =
        Voice(Mail(2, true), c.spoil == Spoil::NotAClipId ? "../x" : "voice-7");
    AtRead({voiceMail});
    DoubleTap();
    EXPECT_EQ(Said(), (Lines{kAnnounced}));
    Heard();
    switch (c.spoil) {
      case Spoil::PlayFails:
        EXPECT_EQ(Panel()->Level(), Level::Playing);
        // The first result is the download's and the second is the playback's: the clip is fetched
        // well and then fails while playing.
        Played(Result::Success, Result::PlayFailed);
        break;
      case Spoil::NotAClipId:
        EXPECT_TRUE(kit->Args("DownloadRecordedFile").empty());
        break;
      case Spoil::DownloadFails:
        // Said at once, not after the wait for an end.
        Played(Result::Failed);
        break;
      case Spoil::EmptyClip:
        // Here the download succeeds and the call that starts the player is the one that returns
        // an error, so no end event can be waited for. The codes are cleared afterwards so that
        // the next case can play again.
        kit->codes["PlayRecordedFile"] = 6;
        kit->FinishDownload(Result::Success);
        Pump(2);
        kit->codes.clear();
        break;
      case Spoil::NeverEnds:
        EXPECT_TRUE(Said().empty());
        // 60 s of download, 15 s of the longest clip and 5 s of grace.
        Clock().Advance(79);
        Pump(2);
        EXPECT_EQ(Panel()->Level(), Level::Playing);
        // 79 + 2 = 81 s goes past the 80 s in which an end is awaited, while 79 s alone did not.
        // The panel gives up on its own, without any answer from the kit.
        Clock().Advance(2);
        Pump(2);
        break;
    }
    EXPECT_EQ(Said(), (Lines{S("play failed")}));
    EXPECT_EQ(Panel()->Level(), Level::ReadInfo);
    EXPECT_FALSE(Panel()->PlaySucceed());
    DoubleTap();
    EXPECT_EQ(Panel()->Level(), Level::Read);
    Errors();
    kit->calls.clear();
  }
}

TEST_F(MailPanelTest, AKeyWhileAVoiceMailIsComingOrPlaysStopsItAndSaysSo) {
  enum class When { Announced, Fetched, Plays };
  struct Case {
    const char* name;
    When when;
    D swipe;  // D::None: a double tap
  };
  const std::vector<Case> cases = {
      {"a double tap while it is announced", When::Announced, D::None},
      {"a double tap while it is fetched", When::Fetched, D::None},
      {"a swipe up while it is fetched", When::Fetched, D::Up},
      {"a swipe right while it plays", When::Plays, D::Right},
      {"a swipe left while it plays", When::Plays, D::Left},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AtRead({Voice(Mail(2, true))});
    DoubleTap();
    EXPECT_EQ(Said(), (Lines{kAnnounced}));
    kit->calls.clear();
    if (c.when != When::Announced) Heard();
    if (c.when == When::Plays) {
      kit->FinishDownload(Result::Success);
      Pump(2);
      ASSERT_EQ(kit->Count("PlayRecordedFile"), 1);
    }
    if (c.swipe == D::None)
      DoubleTap();
    else
      Swipe(c.swipe);
    EXPECT_EQ(Said(), (Lines{S(social::kClipStopped)}));
    // The key is used up by stopping the clip. The double tap does not also go back to the list,
    // and the swipe up does not leave the mail.
    EXPECT_EQ(Panel()->Level(), Level::ReadInfo);
    EXPECT_FALSE(Panel()->PlaySucceed());
    // Nothing of the clip comes after: neither its download nor its end.
    Heard();
    if (c.when == When::Fetched) {
      EXPECT_GE(kit->Count("StopPlayFile"), 1);
      kit->FinishDownload(Result::Success);
      Pump(2);
    }
    // The counts show how far each case got: announced means no download and no play, fetched
    // means one download and no play, playing means one of each. A late download that started the
    // clip would raise the play count of a fetched case to 1.
    EXPECT_EQ(kit->Count("PlayRecordedFile"), c.when == When::Plays ? 1 : 0);
    EXPECT_EQ(kit->Count("DownloadRecordedFile"), c.when == When::Announced ? 0 : 1);
    EXPECT_TRUE(Said().empty());
    // The next key acts as on the mail.
    DoubleTap();
    EXPECT_EQ(Panel()->Level(), Level::Read);
    Errors();
  }
}

TEST_F(MailPanelTest, TheIdleRepeatNamesAVoiceMailAndNeverPlaysItsClipAgain) {
  enum class End { PlayedThrough, StoppedByAKey, Failed };
  struct Case {
    const char* name;
    End end;
    bool rewarded;
  };
  const std::vector<Case> cases = {
      {"after the clip played through", End::PlayedThrough, false},
      {"after a key stopped the clip", End::StoppedByAKey, false},
      {"after the clip failed", End::Failed, false},
      {"a rewarded one after a key stopped its clip", End::StoppedByAKey, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 3000;
    // A clip of its own each time: one fetched before would be played without a download.
    const std::string clip = "voice-repeat-" + std::to_string(&c - cases.data());
    const MailInfo voiceMail = c.rewarded ? Rewarded(Voice(Mail(2), clip)) : Voice(Mail(2), clip);
    AtUnread({voiceMail, Mail(1)});
    kit->calls.clear();
    DoubleTap();
    EXPECT_EQ(Said(), (Lines{kAnnounced}));
    Heard();
    ASSERT_EQ(kit->Count("DownloadRecordedFile"), 1);
    switch (c.end) {
      case End::PlayedThrough:
        Played(Result::Success);
        EXPECT_EQ(Said(), (Lines{S(social::kClipEnded)}));
        break;
      case End::StoppedByAKey:
        DoubleTap();
        EXPECT_EQ(Said(), (Lines{S(social::kClipStopped)}));
        break;
      case End::Failed:
        Played(Result::Failed);
        EXPECT_EQ(Said(), (Lines{S("play failed")}));
        break;
    }
    // Read after the clip has ended, so this is the mail's own level, HaveDropInfo for the
    // rewarded case and UnReadInfo for the others. The repeats below must not change it.
    const Level level = Panel()->Level();
    Heard();
    // Two rounds are needed, because the first repeat is itself a speech that ends. That end must
    // neither start the clip, as the end of the announcement did, nor keep the next repeat from
    // coming.
    for (int repeat = 0; repeat < 2; ++repeat) {
      QuietAfterTip(*Panel(), 3.5);
      EXPECT_EQ(
          Said(),
          (Lines{S("a voice mail。" + (c.rewarded ? Reward(voiceMail) + "tap to take" : ""))}));
      Heard();
      EXPECT_EQ(Panel()->Level(), level);
      EXPECT_EQ(kit->Count("DownloadRecordedFile"), 1);
      EXPECT_EQ(kit->Count("PlayRecordedFile"), c.end == End::PlayedThrough ? 1 : 0);
    }
    if (c.end == End::StoppedByAKey) {
      // The stopped clip's download ends late: nothing plays.
      kit->FinishDownload(Result::Success);
      Pump(2);
      EXPECT_EQ(kit->Count("PlayRecordedFile"), 0);
      EXPECT_TRUE(Said().empty());
    }
    // The delay is a static value that outlives the case, so it is set to 0 here and the next case
    // sets its own.
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    Errors();
  }
}

TEST_F(MailPanelTest, AFailedVoiceMailDoesNotHoldTheUnreadMailOpen) {
  AtUnread({Voice(Mail(2)), Mail(1)});
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{kAnnounced}));
  Heard();
  // The confirmation comes before the playback fails and has to survive the failure. If the
  // failure wiped it out, the last double tap would be ignored and the user would be stuck in the
  // mail.
  Confirm(2);
  Played(Result::Success, Result::PlayFailed);
  EXPECT_EQ(Said(), (Lines{S("play failed")}));
  EXPECT_EQ(Panel()->Level(), Level::UnReadInfo);
  DoubleTap();
  EXPECT_EQ(Panel()->Level(), Level::UnRead);
}

TEST_F(MailPanelTest, AnotherPanelsClipEndingIsNotTheVoiceMails) {
  AtRead({Mail(2, true)});
  DoubleTap();
  Said();
  // The voice events are shared by whoever listens to them, so the panel also hears the ends of
  // clips it did not start. With a text mail open and nothing of its own playing, it must neither
  // speak nor change its level.
  VoiceEvent::OnPlaySucceed.Raise("elsewhere");
  VoiceEvent::OnPlayFail.Raise("elsewhere");
  EXPECT_EQ(Panel()->Level(), Level::ReadInfo);
  EXPECT_TRUE(Said().empty());
}

TEST_F(MailPanelTest, HidingThePanelStopsTheVoiceMail) {
  AtRead({Voice(Mail(2, true))});
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{kAnnounced}));
  Heard();
  kit->FinishDownload(Result::Success);
  Pump(2);
  ASSERT_EQ(kit->Count("PlayRecordedFile"), 1);
  // A swipe sideways or up would stop the clip and stay on the mail. The swipe down hides the
  // whole panel, so the clip must be stopped along with it, or it would play on with no panel left
  // to stop it from.
  Swipe(D::Down);
  Heard();
  EXPECT_FALSE(Shown());
  EXPECT_GE(kit->Count("StopPlayFile"), 1);
}

// --- The box changing while the panel shows --------------------------------------------------

TEST_F(MailPanelTest, ANewOrRemovedMailRefreshesTheUnreadListOnly) {
  struct Case {
    const char* name;
    bool onUnreadList;
    bool add;
    Lines said;
  };
  const std::vector<Case> cases = {
      {"a new mail on the unread list", true, true, {S("unread list: " + Entry(Mail(5)))}},
      {"a removal on the unread list", true, false, {S("unread list: " + Entry(Mail(1)))}},
      {"a new mail on the read list", false, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.onUnreadList)
      AtUnread(Mails(2));
    else
      AtRead({Mail(3, true), Mail(2)});
    // On the unread list this moves to the second bar, so that index 0 further down proves the
    // refresh went back to the start. Staying on the first bar would pass even if the place had
    // been kept.
    Swipe(D::Right);
    Said();
    if (c.add)
      Add(Mail(5));
    else
      Remove(2);
    Pump(1);
    EXPECT_EQ(Said(), c.said);
    if (c.onUnreadList) {
      EXPECT_EQ(Panel()->Page(), 0);
      EXPECT_EQ(Panel()->MenuIndex(), 0);
    } else {
      // The new mail is unread, so it does not belong in the list being shown: the copy keeps mail
      // 3 alone, and nothing is spoken over the user's reading.
      EXPECT_EQ(Panel()->Copy().size(), 1u);
    }
  }
}

TEST_F(MailPanelTest, ARemovalThatEmptiesTheUnreadListReturnsToTheTopMenu) {
  AtUnread({Mail(1)});
  Remove(1);
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S("no unread mail")}));
  EXPECT_EQ(Panel()->Level(), Level::NoMail);
  Heard();
  EXPECT_EQ(Panel()->Level(), Level::Menu);
  EXPECT_EQ(Said(), (Lines{S("mail box: unread")}));
}

// --- The idle repeat -------------------------------------------------------------------------

TEST_F(MailPanelTest, ThePromptRepeatsWithItsIntroductionAfterQuietButNotWhileAGuideRuns) {
  cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 3000;
  AtUnread(Mails(12));
  Swipe(D::Right);
  const MailInfo m11 = Mail(11);
  EXPECT_EQ(Said(), (Lines{S(Entry(m11))}));
  (*guide)->guiding = true;
  // The full quiet passes while the guide runs, so the repeat falls due but is held back.
  QuietAfterTip(*Panel(), 3.5);
  EXPECT_TRUE(Said().empty());
  (*guide)->guiding = false;
  // Two pumps are enough once the guide has stopped: the repeat that was held back comes at once,
  // without another full wait.
  Pump(2);
  // The swipe spoke just the bar's entry, but the repeat adds the list's name and the page, since
  // a user who has been quiet for a while may have lost the place. Twelve mails make 2 pages, and
  // mail 11 is the second bar of the first.
  EXPECT_EQ(Said(),
            (Lines{S("unread list: " + N(2) + " pages, page " + N(1) + ": " + Entry(m11))}));
}

}  // namespace

}  // namespace mail_panel_test
