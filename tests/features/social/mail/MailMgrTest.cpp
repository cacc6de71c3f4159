// The mail manager: a whole box (both lists sorted, the map, a repeated mail keeping its later
// record, the cap, the hint left alone by a box without unread mail), a new mail, a removal, the
// server's confirmation of a read (its reward flag handed on, the hint frozen after the event on
// the last unread mail), the read request's check, leftTime turned into a moment of the
// start-up clock while sendTime is kept, the comparer's order, the state of a role cleared, and
// the hub's unread answer.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "features/social/SocialModule.h"
#include "features/social/SocialProvider.h"
#include "features/social/mail/MailEvent.h"
#include "features/social/mail/MailMgr.h"
#include "features/social/mail/MailMsg.h"
#include "hub/ISocial.h"
#include "login/OnlineMgr.h"
#include "shell/HintController.h"
#include "shell/ProjectUtils.h"
#include "shell/ShellTestEnv.h"
#include "support/MessageBytes.h"
#include "support/SentRequests.h"
#include "support/ServerMessages.h"

namespace mail_mgr_test {

namespace {

using namespace mail::msg;
using HT = HintController::HintType;
using Lines = std::vector<std::string>;
using Mgr = social::MailMgr;
using social::MailComparer;
using social::MailEvent;
using testsupport::Deliver;

MailInfo Mail(std::int64_t id, bool read = false, std::int32_t leftTime = 600) {
  MailInfo m;
  m.mailId = id;
  m.read = read;
  m.leftTime = leftTime;
  m.subject = "s" + std::to_string(id);
  return m;
}

void Box(std::vector<MailInfo> mails) {
  Deliver<SMails>([&](SMails& m) { m.setMailInfo = std::move(mails); });
}
void Add(const MailInfo& mail) {
  Deliver<SAddMail>([&](SAddMail& m) { m.mailInfo = mail; });
}
void Remove(std::int64_t id) {
  Deliver<SRemoveMail>([&](SRemoveMail& m) { m.mailId = id; });
}
void Confirm(std::int64_t id, bool reward) {
  Deliver<SReadMail>([&](SReadMail& m) {
    m.mailId = id;
    m.reward = reward;
  });
}

// The ids of a list, in order, with the subject where it is not the id's own.
std::string Ids(const std::vector<Mgr::MailPtr>& list) {
  std::string out;
  for (const auto& m : list) {
    out += (out.empty() ? "" : ",") + std::to_string(m->mailId);
    if (m->subject != "s" + std::to_string(m->mailId)) out += "(" + m->subject + ")";
  }
  return out;
}

}  // namespace

class MailMgrTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ProjectUtils::Init();
    hints = HintController::Instance();
    ASSERT_NE(hints, nullptr);
    Mgr::Instance().Reset();
    social::MailMgrInit();
    OnlineMgr::Reset();
    Frame();
    Join(MailEvent::OnAddMail, [this](std::int64_t id) { Say("add", id); });
    Join(MailEvent::OnRemoveMail, [this](std::int64_t id) { Say("remove", id); });
    Join(MailEvent::OnReadMail, [this](std::int64_t id, bool reward) {
      Say(std::string("read") + (reward ? "+reward" : "") + (Hint() ? " hint on" : " hint off"),
          id);
    });
    log->Clear();
    events.clear();
  }

  void TearDown() override {
    for (auto& leave : leaves) leave();
    Mgr::Instance().Reset();
    OnlineMgr::Reset();
    ShellTest::TearDown();
  }

  template <class E, class F>
  void Join(E& event, F f) {
    auto token = event.Add(f);
    leaves.push_back([&event, token] { event.Remove(token); });
  }
  void Say(const std::string& what, std::int64_t id) {
    events.push_back(what + "(" + std::to_string(id) + ")");
  }
  Lines Events() {
    Lines out;
    out.swap(events);
    return out;
  }
  Lines Errors() { return testsupport::TakeErrors(*log); }
  Lines Warnings() {
    Lines out;
    for (const engine::LogEntry& e : log->OfKind(engine::LogKind::Warning))
      out.push_back(e.message);
    log->Clear();
    return out;
  }
  static Mgr& M() { return Mgr::Instance(); }
  std::string Unread() { return Ids(M().GetUnreadMailList()); }
  std::string Readed() { return Ids(M().GetReadedMailList()); }
  bool Hint() const { return hints->HasSpecificHintRaw(HT::Mail); }
  void SetHint(bool on) {
    if (on)
      hints->ActivateHint(HT::Mail);
    else
      hints->FreezeHint(HT::Mail);
  }
  static void At(double seconds) { engine::Clock::Fake()->SetReal(seconds); }

  HintController* hints = nullptr;
  std::vector<std::function<void()>> leaves;
  Lines events;
};

TEST_F(MailMgrTest, AWholeBoxReplacesTheHeldOneSortedWithOneRecordPerMail) {
  struct Case {
    const char* what;
    std::vector<MailInfo> box;
    bool hintBefore;
    std::string unread, readed;
    bool hintAfter;
    Lines warnings;
  };
  auto later = [](MailInfo m) {
    m.subject = "later";
    return m;
  };
  const std::vector<Case> cases = {
      {"empty, hint off", {}, false, "", "", false, {}},
      // A box without unread mail leaves the hint as it was.
      {"empty, hint on", {}, true, "", "", true, {}},
      {"read only, hint on", {Mail(3, true), Mail(8, true)}, true, "", "8,3", true, {}},
      {"mixed",
       {Mail(7), Mail(2, true), Mail(9), Mail(5, true), Mail(1)},
       false,
       "9,7,1",
       "5,2",
       true,
       {}},
      // The later record of a repeated mail is kept, in the list of its own read state.
      {"repeated",
       {Mail(4), Mail(6), later(Mail(4, true))},
       false,
       "6",
       "4(later)",
       true,
       {"[MailMgr.OnSMails] repeated mail 4, the later one kept"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Box({Mail(100), Mail(101, true)});
    SetHint(c.hintBefore);
    Warnings();
    Box(c.box);
    EXPECT_EQ(Unread(), c.unread);
    EXPECT_EQ(Readed(), c.readed);
    EXPECT_EQ(Hint(), c.hintAfter);
    EXPECT_EQ(Warnings(), c.warnings);
    EXPECT_EQ(M().GetMail(100), nullptr);
    // The map holds each mail's last record.
    std::map<std::int64_t, const MailInfo*> last;
    for (const MailInfo& m : c.box) last[m.mailId] = &m;
    for (const auto& [id, m] : last) {
      ASSERT_NE(M().GetMail(id), nullptr);
      EXPECT_EQ(M().GetMail(id)->subject, m->subject);
    }
  }
  // A whole box raises nothing.
  EXPECT_TRUE(Events().empty());
}

TEST_F(MailMgrTest, ABoxKeepsAtMostItsCap) {
  std::vector<MailInfo> many;
  for (std::size_t i = 0; i < Mgr::kMaxMails + 3; ++i)
    many.push_back(Mail(static_cast<std::int64_t>(i + 1)));
  Box(many);
  EXPECT_EQ(M().GetUnreadMailList().size(), Mgr::kMaxMails);
  EXPECT_EQ(M().GetMail(static_cast<std::int64_t>(Mgr::kMaxMails + 1)), nullptr);
  EXPECT_EQ(Warnings(), (Lines{"[MailMgr.OnSMails] more than 1000 mails, 3 dropped"}));
  // A new mail past the cap is dropped and announces nothing; a held one still replaces its
  // record.
  Add(Mail(5000));
  EXPECT_EQ(M().GetMail(5000), nullptr);
  EXPECT_EQ(Errors(), (Lines{"[MailMgr.OnSAddMail] box full (1000), mail 5000 dropped"}));
  Add(Mail(1, true));
  EXPECT_TRUE(M().GetMail(1)->read);
  EXPECT_EQ(Events(), (Lines{"add(1)"}));
}

TEST_F(MailMgrTest, ANewMailJoinsTheListOfItsStateAndIsAnnounced) {
  struct Case {
    const char* what;
    MailInfo mail;
    std::string unread, readed;
    bool hint;
    Lines warnings;
  };
  auto renamed = [](MailInfo m) {
    m.subject = "again";
    return m;
  };
  const std::vector<Case> cases = {
      {"unread", Mail(6), "9,6,4", "5", true, {}},
      // A mail that comes read switches no hint on.
      {"read", Mail(8, true), "9,4", "8,5", false, {}},
      // A held mail again takes its old record's place, moving between the lists.
      {"held unread, now read",
       renamed(Mail(4, true)),
       "9",
       "5,4(again)",
       false,
       {"[MailMgr.OnSAddMail] mail 4 held already, the new one kept"}},
      {"held read, now unread",
       renamed(Mail(5)),
       "9,5(again),4",
       "",
       true,
       {"[MailMgr.OnSAddMail] mail 5 held already, the new one kept"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Box({Mail(9), Mail(4), Mail(5, true)});
    SetHint(false);
    Warnings();
    Events();
    Add(c.mail);
    EXPECT_EQ(Unread(), c.unread);
    EXPECT_EQ(Readed(), c.readed);
    EXPECT_EQ(Hint(), c.hint);
    EXPECT_EQ(Warnings(), c.warnings);
    EXPECT_EQ(Events(), (Lines{"add(" + std::to_string(c.mail.mailId) + ")"}));
    ASSERT_NE(M().GetMail(c.mail.mailId), nullptr);
    EXPECT_EQ(M().GetMail(c.mail.mailId)->subject, c.mail.subject);
  }
}

TEST_F(MailMgrTest, ARemovalTakesTheMailOutAndAnnouncesOnlyAnUnreadOne) {
  struct Case {
    const char* what;
    std::int64_t id;
    std::string unread, readed;
    Lines events;
  };
  const std::vector<Case> cases = {
      {"unread", 4, "9", "5", {"remove(4)"}},
      {"read", 5, "9,4", "", {}},
      {"unknown", 77, "9,4", "5", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Box({Mail(9), Mail(4), Mail(5, true)});
    SetHint(true);
    Remove(c.id);
    EXPECT_EQ(Unread(), c.unread);
    EXPECT_EQ(Readed(), c.readed);
    EXPECT_EQ(M().GetMail(c.id), nullptr);
    EXPECT_EQ(Events(), c.events);
    // A removal leaves the hint alone.
    EXPECT_TRUE(Hint());
  }
}

TEST_F(MailMgrTest, AConfirmedReadMovesTheMailAndFreezesTheHintAfterTheLastUnread) {
  struct Case {
    const char* what;
    std::vector<MailInfo> box;
    std::int64_t id;
    bool reward;
    std::string unread, readed;
    Lines events;
    bool hint;
  };
  const std::vector<Case> cases = {
      {"one of two, no reward",
       {Mail(3), Mail(8), Mail(1, true)},
       3,
       false,
       "8",
       "3,1",
       {"read hint on(3)"},
       true},
      {"one of two, reward",
       {Mail(3), Mail(8), Mail(1, true)},
       8,
       true,
       "3",
       "8,1",
       {"read+reward hint on(8)"},
       true},
      // The event comes first, with the hint still on; then the hint is frozen.
      {"the last unread",
       {Mail(3), Mail(1, true)},
       3,
       true,
       "",
       "3,1",
       {"read+reward hint on(3)"},
       false},
      // A second confirmation lists the mail once.
      {"read already", {Mail(3), Mail(1, true)}, 1, false, "3", "1", {"read hint on(1)"}, true},
      {"unknown", {Mail(3)}, 40, true, "3", "", {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Box(c.box);
    Events();
    Confirm(c.id, c.reward);
    EXPECT_EQ(Unread(), c.unread);
    EXPECT_EQ(Readed(), c.readed);
    EXPECT_EQ(Events(), c.events);
    EXPECT_EQ(Hint(), c.hint);
  }
}

TEST_F(MailMgrTest, AReadIsAskedOnlyForAHeldMail) {
  Box({Mail(3), Mail(1, true)});
  OnlineMgr::Reset();
  EXPECT_FALSE(M().ReadMail(12));
  EXPECT_EQ(Errors(), (Lines{"[MailMgr.ReadyMail] do not have mail 12"}));
  EXPECT_EQ(OnlineMgr::Ins().LastSendMsg(), nullptr);
  // A read mail may be asked again (the panel opens it); the unread one takes its reward.
  for (std::int64_t id : {3, 1}) {
    SCOPED_TRACE(id);
    OnlineMgr::Reset();
    EXPECT_TRUE(M().ReadMail(id));
    EXPECT_TRUE(Errors().empty());
    auto sent = OnlineMgr::Ins().LastSendMsg();
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->className(), "mail::msg::CReadMail");
    EXPECT_EQ(static_cast<const CReadMail&>(*sent).mailId, id);
  }
}

TEST_F(MailMgrTest, LeftTimeBecomesAMomentOfTheStartUpClockAndSendTimeIsKept) {
  At(125.7);
  MailInfo m = Mail(3, false, 3600);
  m.sendTime = 1700000000 + 28800;
  Box({m, Mail(4, true, std::numeric_limits<std::int32_t>::max())});
  EXPECT_EQ(M().GetMail(3)->leftTime, 3725);
  EXPECT_EQ(M().GetMail(3)->sendTime, 1700028800);
  // A wild value from the wire is held to the field's range instead of overflowing.
  EXPECT_EQ(M().GetMail(4)->leftTime, std::numeric_limits<std::int32_t>::max());
  // A new mail is stamped when it arrives.
  At(1000.2);
  Add(Mail(5, false, 60));
  EXPECT_EQ(M().GetMail(5)->leftTime, 1060);
  // The seconds left: the moment less the whole seconds now, none once it has passed.
  struct Case {
    double now;
    std::int64_t id;
    std::int64_t left;
  };
  const std::vector<Case> cases = {
      {1000.2, 3, 2725}, {3724.9, 3, 1}, {3725.5, 3, 0}, {9000, 3, 0}, {1059.99, 5, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.now) + " s, mail " + std::to_string(c.id));
    At(c.now);
    EXPECT_EQ(Mgr::LeftSeconds(*M().GetMail(c.id)), c.left);
  }
}

TEST_F(MailMgrTest, TheComparerPutsUnreadFirstThenTheHigherIdAndIsAStrictWeakOrder) {
  struct Case {
    MailInfo x, y;
    int expected;
  };
  const std::vector<Case> cases = {
      {Mail(9), Mail(7), -1},
      {Mail(7), Mail(9), 1},
      {Mail(7, true), Mail(9, true), 1},
      // A read mail never comes before an unread one, whatever the ids.
      {Mail(9, true), Mail(1), 1},
      {Mail(1), Mail(9, true), -1},
      {Mail(5), Mail(5), 0},
      {Mail(5, true), Mail(5, true), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x.mailId) + (c.x.read ? "r" : "u") + " vs " +
                 std::to_string(c.y.mailId) + (c.y.read ? "r" : "u"));
    EXPECT_EQ(MailComparer::Compare(c.x, c.y), c.expected);
    EXPECT_EQ(MailComparer::Compare(c.y, c.x), -c.expected);
  }
}

TEST_F(MailMgrTest, TheRoleStateIsClearedWithTheHint) {
  Box({Mail(3), Mail(1, true)});
  ASSERT_TRUE(Hint());
  social::ClearMailState();
  EXPECT_EQ(Unread(), "");
  EXPECT_EQ(Readed(), "");
  EXPECT_EQ(M().GetMail(3), nullptr);
  EXPECT_FALSE(Hint());
  // The handlers stay: the next role's box arrives.
  Box({Mail(6)});
  EXPECT_EQ(Unread(), "6");
}

TEST_F(MailMgrTest, TheHubAnswersWhetherUnreadMailWaits) {
  social::SocialProvider provider;
  EXPECT_FALSE(provider.MailUnread());
  Box({Mail(1, true)});
  EXPECT_FALSE(provider.MailUnread());
  Add(Mail(2));
  EXPECT_TRUE(provider.MailUnread());
  Confirm(2, false);
  EXPECT_FALSE(provider.MailUnread());
}

TEST_F(MailMgrTest, TheManagerJoinsTheHandlerListsBesideOthers) {
  int heard = 0;
  const auto token = SMails::handler.Add([&](SMails&) { ++heard; });
  social::MailMgrInit();
  Box({Mail(2)});
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(Unread(), "2");
  SMails::handler.Remove(token);
}

}  // namespace mail_mgr_test
