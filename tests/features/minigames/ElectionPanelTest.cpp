// The election panel on the fake speech engine with scripted gestures, server answers and HTTP:
// the candidate lines (rank by page, the player's own votes), the candidate's menu by the
// election's row, the checks before a vote (voting closed, no item, the secondary password),
// every vote answer (counted, closed, for a candidate off the page) bringing the menu back, the
// leading voters' order and the player's place among them, the paging, and the slogan fetched,
// refused, failed or never answered. Texts are "t<id>" with their arguments after a space.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Utils.h"
#include "common/LayoutSource.h"
#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/ItemTables.h"
#include "config/MinigameTables.h"
#include "engine/AudioClip.h"
#include "engine/HttpFake.h"
#include "features/minigames/MinigamesModule.h"
#include "features/minigames/election/ElectionMgr.h"
#include "features/minigames/election/ElectionMsg.h"
#include "features/minigames/election/ElectionPanel.h"
#include "hub/IAccountSafety.h"
#include "hub/IBag.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "hub/ISocial.h"
#include "login/PanelTestEnv.h"
#include "support/FakeProvider.h"
#include "support/SentRequests.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace election_panel_test {

namespace {

using D = engine::SwipeDirection;
using Lines = std::vector<std::string>;
using P = minigames::ElectionPanel;
using St = P::Stage;
using namespace operation::election::msg;

// Taken from this source file's own path, three directories up to the root and then down into the
// sample data, so it does not depend on a working directory that matches the layout folder.
const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";
// The request address is this base with the candidate's role id and ".ogg" put straight after it,
// so the trailing slash is needed: candidate 1 gives ".../slogon/1.ogg".
constexpr const char* kSlogonBase = "https://votes.example/slogon/";
// The role id FakeRole reports. A candidate or voter with this id is the player.
constexpr std::int64_t kMe = 500;
constexpr int kItem1 = 31, kItem2 = 32;

struct FakeRole : hub::IRole {
  std::int64_t RoleId() override { return kMe; }
  std::string Name() override { return "me"; }
  int Level() override { return 9; }
  int Combat() override { return 99; }
  void EnableRoleController(bool) override {}
};

struct FakeGuide : hub::IGuide {
  bool IsGuiding() override { return false; }
};

struct FakeBag : hub::IBag {
  std::map<int, std::int64_t> held;
  // Looks before it reads, because operator[] on a map would insert an entry for an item that was
  // merely asked about. An item not in the map counts as 0 held.
  std::int64_t GetItemNum(int id) override { return held.count(id) ? held[id] : 0; }
};

struct FakeSafety : hub::IAccountSafety {
  // When set, a vote that passes the other checks stops at the VerifyPassword stage and no request
  // goes out.
  bool pending = false;
  bool PasswordPending() override { return pending; }
};

// Adds the mark the fake speech engine puts before a line, so expected lines can be compared
// whole.
std::string S(const std::string& s) {
  return "[speech] " + s;
}
// Numbers in expected lines come from the same function that words them for speech, so a change of
// that wording does not break these tests.
std::string N(std::int64_t n) {
  return Utils::GetNumberTTSText(n);
}

// Names follow from the ids: Candidate(1, 40, {{30, 5}}) is "c1" with 40 votes and one voter "v30"
// who gave 5. Each voter is stored under its own role id, as the server's map does. Fields not set
// here keep their defaults.
CandidateInfo Candidate(std::int64_t id, int vote, std::map<std::int64_t, int> voters = {}) {
  CandidateInfo c;
  c.roleId = id;
  c.roleName = "c" + std::to_string(id);
  c.vote = vote;
  for (auto [voterId, votes] : voters) {
    VoterInfo v;
    v.roleId = voterId;
    v.roleName = "v" + std::to_string(voterId);
    v.vote = votes;
    c.mapVoter[voterId] = v;
  }
  return c;
}

// Drives the panel from two sides: gestures and pumped frames stand for the player, and the static
// helpers build a server message and call its handle() directly, with no connection. What the
// panel asks for is read back as sent requests. AtCandidates, AtMenu and Voting build on one
// another, each going one stage deeper, and the first two end by emptying the spoken lines so a
// test hears its own steps alone.
class ElectionPanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    ui::ViewRegistry views;
    minigames::RegisterElectionViews(views);
    std::string className, error;
    // Builds the package the panel's layout is loaded from, so it has to come before any Show(). A
    // fatal failure here leaves SetUp, and gtest then skips the test body.
    ASSERT_TRUE(tools::LayoutSource::Build(kSampleLayouts / "ElectionPanel.json", dir / "package",
                                           &className, &error))
        << error;
    cfg::Consts::TOUCH_MIN_TIME = 500;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    cfg::Consts::MAX_FRIEND_NUM = 50;
    // Every text becomes "t" and its id, so an expected line names the text that was chosen. The
    // groups differ in how many arguments a text takes, and the placeholders make each argument's
    // value and position audible.
    std::vector<std::pair<int, std::string>> texts;
    for (int id :
         {P::TTS_MENU_DESC, P::TTS_MENU_RANK, P::TTS_SUB_MENU_TOP_THREE, P::TTS_SUB_MENU_SLOGON,
          P::TTS_NO_VOTE, P::TTS_VOTE_CLOSED, P::TTS_ELECTION_CLOSED, P::TTS_NO_VOTER,
          P::TTS_NO_VOTE_ITEM_TIP, P::TTS_SHOW_INFO, P::TTS_ADD_FRINEND, P::TTS_NOT_FRIEND,
          P::TTS_IS_VERIFY_PASSWORD, P::TTS_SLOGON_FAILED})
      texts.push_back({id, "t" + std::to_string(id)});
    for (int id :
         {P::TTS_NO_VOTE_ITEM, P::TTS_YOUR_VOTE, P::TTS_CANDIDATE_TITLE, P::TTS_VOTE_ITEM_NUM_TIP})
      texts.push_back({id, "t" + std::to_string(id) + " {0}"});
    texts.push_back({P::TTS_SUB_MENU_VOTE, "t6003 {0} {1}"});
    texts.push_back({P::TTS_CANDIDATE_INFO, "t6004 {0} {1} {2}"});
    texts.push_back({P::TTS_VOTE_SUCCESS, "t6012 {0} {1} {2}"});
    texts.push_back({P::TTS_TOP_THREE_VOTE_INFO, "t6013 {0} {1} {2}"});
    // The vote answers are recognised by this word at the point where their reward begins.
    texts.push_back({1528, "got"});
    texts.push_back({ProjectUtils::TTS_ALREADY_FIRST_PAGE, "first page"});
    texts.push_back({ProjectUtils::TTS_ALREADY_LAST_PAGE, "last page"});
    SetStrings(texts);
    role.emplace();
    guide.emplace();
    bag.emplace();
    safety.emplace();
    social.emplace();
    std::vector<cfg::ItemCfg> items(2);
    items[0].id = kItem1, items[0].name = "ticket", items[0].unit = "u";
    items[1].id = kItem2, items[1].name = "gold ticket", items[1].unit = "u";
    cfg::ItemCfg::Load(tools::TableWriter::Write(items));
    // Two options that differ in item and in weight: option 1 takes a "ticket" and counts 1 vote,
    // option 2 takes a "gold ticket" and counts 2. A mix-up of the two shows in the menu lines and
    // in the totals.
    std::vector<cfg::VoteCfg> options(2);
    options[0].id = 1, options[0].itemCfgId = kItem1, options[0].voteNum = 1;
    options[1].id = 2, options[1].itemCfgId = kItem2, options[1].voteNum = 2;
    cfg::VoteCfg::Load(tools::TableWriter::Write(options));
    // The table row comes before the announcement below, which names the election by its id 7
    // alone and carries no name, options or address.
    Election(kSlogonBase);
    http = std::make_shared<engine::FakeHttpClient>();
    engine::Http::SetClient(http);
    // State kept from an earlier test is dropped before the manager is set up again. Announcing
    // last means each test starts with an election that is shown and open for votes.
    ElectionMgr::Reset();
    minigames::ElectionMgrInit();
    Announce(true);
    // Clears the requests, so the checks for a sent or missing request start from nothing.
    OnlineMgr::Reset();
  }

  void TearDown() override {
    // The panel is hidden and a frame run while the manager, the tables and the fakes still exist,
    // since closing it may still use them. They are taken down afterwards.
    if (Shown()) Panel()->Hide();
    Pump();
    engine::Http::Reset();
    ElectionEvent::Reset();
    ElectionMgr::Reset();
    role.reset();
    guide.reset();
    bag.reset();
    safety.reset();
    social.reset();
    cfg::ElectionCfg::Reset();
    cfg::VoteCfg::Reset();
    cfg::ItemCfg::Reset();
    cfg::Consts::TOUCH_MIN_TIME = 0;
    PanelTest::TearDown();
  }

  // Tests call this again to change the slogan address for a row. It must run before the panel is
  // shown for that row.
  static void Election(const std::string& slogonUrl) {
    std::vector<cfg::ElectionCfg> rows(1);
    rows[0].id = 7;
    rows[0].name = "poll";
    rows[0].desc = " about";
    rows[0].listVote = {1, 2};
    rows[0].slogonUrl = slogonUrl;
    cfg::ElectionCfg::Load(tools::TableWriter::Write(rows));
  }
  // The map goes from a candidate's role id to the number of votes the player has given: {{1, 3}}
  // means three votes for candidate 1. Calling it again in a loop replaces what the earlier row
  // announced.
  static void Announce(bool canVote, std::map<std::int64_t, std::int32_t> mine = {}) {
    SElection msg;
    msg.electionInfo.electionCfgId = 7;
    msg.electionInfo.canShow = true;
    msg.electionInfo.canVote = canVote;
    msg.mapVoteNum = std::move(mine);
    msg.handle();
  }
  // The default result 0 is SElectionRank::Success. The answer is handled whether or not a page
  // was asked for, which lets a test deliver an unexpected or repeated page.
  static void Page(int page, std::vector<CandidateInfo> list, int result = 0) {
    SElectionRank msg;
    msg.electionCfgId = 7;
    msg.result = result;
    msg.page = page;
    msg.listCandidateInfo = std::move(list);
    msg.handle();
  }
  // A silver amount above 0 gives the answer a reward to speak. With the default the reward stays
  // empty.
  static void Voted(std::int64_t candidate, int voteCfgId, int result, int silver = 0) {
    SElectionVote msg;
    msg.electionCfgId = 7;
    msg.result = result;
    msg.candidateRoleId = candidate;
    msg.voteCfgId = voteCfgId;
    msg.dropInfo.silver = silver;
    msg.handle();
  }
  // The page asked for, or -1 without a request.
  static int Asked() {
    // Page 0 is a real request, so a missing one needs a value outside the range of pages. Taking
    // the request also removes it, so a second call sees what was sent since.
    auto sent = testsupport::TakeSent<CElectionRank>();
    return sent ? sent->page : -1;
  }

  void Show() {
    ViewManager::GetInstance().ShowView(P::kName, -1, {});
    Pump();
  }
  // Gives null when no panel exists. Shown() checks for that, while the other helpers use the
  // pointer directly and need the panel to be there.
  P* Panel() { return ViewManager::GetInstance().GetView<P>(); }
  bool Shown() { return Panel() != nullptr && Panel()->IsShow(); }
  void Swipe(D d, int fingers = 1) {
    // A quick swipe of 0.05 s and then one frame for the panel to react. One finger moves the
    // selection or goes back, two fingers turn the ranking's pages.
    engine::Gestures::Instance().Swipe(d, 0.05f, fingers);
    Pump(1);
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) Swipe(D::Right);
  }
  // The ranking's page `page` shown, candidate `index` selected.
  void AtCandidates(int page, std::vector<CandidateInfo> list, int index = 0) {
    // One step to the second entry of the first menu and a double tap ask for the ranking. The
    // panel stays without candidates until the answer comes, so the page has to be delivered
    // before any step along the list.
    Show();
    Swipe(D::Right);
    DoubleTap();
    EXPECT_EQ(Asked(), 0);
    Page(page, std::move(list));
    Pump(1);
    Steps(index);
    Said();
  }
  // The candidate's menu at entry `entry`.
  void AtMenu(std::vector<CandidateInfo> list, int entry, int index = 0) {
    // The entries run in the order the menu test below fixes: 0 and 1 are the two vote options, 2
    // the leading voters, 3 the slogan, 4 the role's info, 5 the friend request. Without a slogan
    // address the last two move up by one.
    AtCandidates(0, std::move(list), index);
    DoubleTap();
    Steps(entry);
    Said();
  }
  // A vote on the first candidate with the first option, its answer awaited.
  void Voting(std::vector<CandidateInfo> list) {
    (*bag)->held[kItem1] = 1;
    // Entry 0 is option 1, which needs the ticket put in the bag just above; without it the vote
    // would be refused locally and the stage would stay at the menu.
    AtMenu(std::move(list), 0);
    DoubleTap();
    // A fatal assertion in a helper leaves the helper alone; the calling test goes on and reports
    // its own failures.
    ASSERT_EQ(Panel()->CurStage(), St::Voting);
    // The vote request is dropped because the tests that start here look at the answer to it.
    OnlineMgr::Reset();
  }
  void Close() {
    // Closes the panel and throws away what it said, so the next row of a loop starts with a new
    // panel and no old lines.
    Panel()->Hide();
    Pump();
    Said();
  }

  // Optionals, so that the fakes can be put in place after the base SetUp and removed before the
  // base TearDown. As plain members they would live until the fixture object is destroyed.
  std::optional<testsupport::FakeProvider<hub::IRole, FakeRole>> role;
  std::optional<testsupport::FakeProvider<hub::IGuide, FakeGuide>> guide;
  std::optional<testsupport::FakeProvider<hub::IBag, FakeBag>> bag;
  std::optional<testsupport::FakeProvider<hub::IAccountSafety, FakeSafety>> safety;
  std::optional<testsupport::FakeProvider<hub::ISocial>> social;
  // Shared with the HTTP client slot, so a test can script replies and read the requests after the
  // client has been installed.
  std::shared_ptr<engine::FakeHttpClient> http;
};

}  // namespace

TEST_F(ElectionPanelTest, ACandidateIsRankedByPageAndPlaceWithThePlayersOwnVotes) {
  struct Case {
    const char* name;
    int page, index;
    std::map<std::int64_t, std::int32_t> mine;
    std::string heard;
  };
  // The rank is page * 10 + index + 1, with pages counted from 0. Page 2 at index 3 gives 24, and
  // page 1 at index 0 gives 11. The line then ends with the player's own votes for that candidate,
  // or with the text for none.
  const Case cases[] = {
      {"first page, first place, no vote", 0, 0, {}, "t6004 c1 " + N(1) + " " + N(40) + "t6009"},
      {"page 2, fourth place", 2, 3, {}, "t6004 c4 " + N(24) + " " + N(10) + "t6009"},
      {"three of the player's votes",
       1,
       0,
       {{1, 3}},
       "t6004 c1 " + N(11) + " " + N(40) + "t6008 " + N(3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Announce(true, c.mine);
    Show();
    Swipe(D::Right);
    DoubleTap();
    // The request for page 0 is dropped unseen, since the answer below may carry another page
    // number to reach a higher rank.
    OnlineMgr::Reset();
    Page(c.page, {Candidate(1, 40), Candidate(2, 30), Candidate(3, 20), Candidate(4, 10)});
    Pump(1);
    Steps(c.index);
    const Lines said = Said();
    ASSERT_FALSE(said.empty());
    // Opening the list and each step along it speak a line, so the last one belongs to the
    // candidate at c.index.
    EXPECT_EQ(said.back(), S(c.heard));
    Close();
  }
}

TEST_F(ElectionPanelTest, TheCandidatesMenuHasTheSlogonOnlyWithAnAddress) {
  using SM = P::SubMenu;
  struct Case {
    const char* url;
    std::vector<SM> menu;
  };
  const Case cases[] = {
      {kSlogonBase, {SM::Vote1, SM::Vote2, SM::TopThree, SM::Slogon, SM::ShowInfo, SM::AddFriend}},
      {"", {SM::Vote1, SM::Vote2, SM::TopThree, SM::ShowInfo, SM::AddFriend}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    Election(c.url);
    AtMenu({Candidate(1, 40)}, 0);
    // The whole list is compared, so the order counts as well as the entries. Vote1 and Vote2
    // stand for the two options in the election row's listVote.
    EXPECT_EQ(Panel()->CandidateMenu(), c.menu);
    Close();
  }
}

TEST_F(ElectionPanelTest, AVoteIsSentOnlyWhileOpenWithTheItemAndThePasswordVerified) {
  struct Case {
    const char* name;
    bool canVote;
    std::int64_t held;
    bool pending;
    bool sent;
    St stage;
    Lines heard;
  };
  // Each row after the first changes one condition and leaves the others good, so the stage and
  // the line can be traced to that one check. An accepted vote says nothing yet: its line comes
  // with the server's answer.
  const Case cases[] = {
      {"open, one item", true, 1, false, true, St::Voting, {}},
      {"voting closed", false, 1, false, false, St::Vote, {S("t6010")}},
      {"no item", true, 0, false, false, St::Vote, {S("t6007 ticket")}},
      {"the password awaits", true, 1, true, false, St::VerifyPassword, {S("t876")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Announce(c.canVote);
    (*bag)->held[kItem1] = c.held;
    (*safety)->pending = c.pending;
    AtMenu({Candidate(1, 40)}, 0);
    DoubleTap();
    auto sent = testsupport::TakeSent<CElectionVote>();
    EXPECT_EQ(sent != nullptr, c.sent);
    // The request names the candidate by role id and the option by its table id 1, not by the menu
    // entry, which is 0.
    if (sent) {
      EXPECT_EQ(sent->candidateRoleId, 1);
      EXPECT_EQ(sent->voteCfgId, 1);
    }
    EXPECT_EQ(Panel()->CurStage(), c.stage);
    EXPECT_EQ(Said(), c.heard);
    Close();
  }
}

TEST_F(ElectionPanelTest, AVoteEntryTellsTheItemHeld) {
  (*bag)->held[kItem2] = 4;
  // The menu opens on option 1, so the first swipe reaches the gold ticket, of which 4 are held,
  // and the swipe back returns to the ticket, of which there are none. An entry gives the price,
  // the votes it counts and then the number held; with nothing held a text without a number takes
  // its place.
  AtMenu({Candidate(1, 40)}, 0);
  Swipe(D::Right);
  EXPECT_EQ(Said(), (Lines{S("t6003 " + N(1) + "ugold ticket " + N(2) + "t6017 " + N(4))}));
  Swipe(D::Left);
  EXPECT_EQ(Said(), (Lines{S("t6003 " + N(1) + "uticket " + N(1) + "t6016")}));
}

TEST_F(ElectionPanelTest, AfterThePasswordIsAskedForTheMenuComesBack) {
  (*bag)->held[kItem1] = 1;
  (*safety)->pending = true;
  AtMenu({Candidate(1, 40)}, 0);
  DoubleTap();
  ASSERT_EQ(Panel()->CurStage(), St::VerifyPassword);
  Said();
  // The double tap here leaves the password question. It brings back the menu and does not send
  // the vote that was held up, so the player has to choose it again.
  DoubleTap();
  EXPECT_EQ(Panel()->CurStage(), St::Vote);
  EXPECT_TRUE(testsupport::NothingSent());
}

TEST_F(ElectionPanelTest, EveryVoteAnswerSpeaksAndBringsTheMenuBack) {
  struct Case {
    const char* name;
    std::int64_t candidate;
    int result;
    std::string opens;  // the answer's line begins so; a reward follows "got"
    int total;          // the shown candidate's votes afterwards
  };
  // All rows start from 40 votes and use option 1. A counted vote adds that option's 1 vote, so
  // both the spoken total and the stored one become 41. A closed vote leaves 40. Candidate 9 is
  // not on the shown page, so there is no name or total to speak and the line starts with the
  // reward.
  const Case cases[] = {
      {"counted", 1, SElectionVote::Success, "t6012 c1 " + N(1) + " " + N(41) + "got", 41},
      {"closed", 1, SElectionVote::VoteClosed, "t6010", 40},
      {"a candidate off the page: its reward", 9, SElectionVote::Success, "got", 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Voting({Candidate(1, 40)});
    Said();
    Voted(c.candidate, 1, c.result, 100);
    Pump(1);
    const Lines said = Said();
    // The answer and its reward are one spoken line, not two that could cut each other off.
    ASSERT_EQ(said.size(), 1u);
    // rfind with position 0 matches at the start alone, so this is a prefix check. The wording of
    // the reward after the prefix is left open.
    EXPECT_EQ(said[0].rfind(S(c.opens), 0), 0u) << said[0];
    EXPECT_EQ(Panel()->CurStage(), St::Voting) << "the answer is heard to its end first";
    FinishSpeech();
    EXPECT_EQ(Panel()->CurStage(), St::Vote);
    EXPECT_EQ(Panel()->Candidates().at(0).vote, c.total);
    Close();
  }
}

TEST_F(ElectionPanelTest, TheLeadingVotersGoByVotesThenTheSmallerId) {
  // Voters 10 and 20 both have 9 votes, so the smaller id comes first; 30 has 5 and comes last.
  // The map is sorted by id, which would give the same order here, and the spoken 9 shows that
  // votes are read from the right entry.
  AtMenu({Candidate(1, 40, {{30, 5}, {20, 9}, {10, 9}})}, 2);
  DoubleTap();
  ASSERT_EQ(Panel()->CurStage(), St::TopThree);
  std::vector<std::int64_t> order;
  for (const VoterInfo& v : Panel()->Voters()) order.push_back(v.roleId);
  EXPECT_EQ(order, (std::vector<std::int64_t>{10, 20, 30}));
  EXPECT_EQ(Said(), (Lines{S("t6005:t6013 " + N(1) + " v10 " + N(9))}));
  Close();
  // Without voters the menu stays.
  AtMenu({Candidate(1, 40)}, 2);
  // With an empty voter map the panel says so and does not enter the TopThree stage, where there
  // would be nothing to select.
  DoubleTap();
  EXPECT_EQ(Panel()->CurStage(), St::Vote);
  EXPECT_EQ(Said(), (Lines{S("t6015")}));
}

TEST_F(ElectionPanelTest, ThePlayerTakesItsPlaceAmongTheLeadingVoters) {
  struct Case {
    const char* name;
    std::map<std::int64_t, int> before;
    int mine;
    std::map<std::int64_t, int> after;
  };
  // The list holds at most three voters. A player already in it just gets the new number.
  // Otherwise a full list lets the player in with more votes than the fewest: 5 replaces 4, while
  // 4 against 4 does not. When two share the fewest, as 2 and 3 do with 4 each, the one with the
  // smaller id is removed.
  const Case cases[] = {
      {"fewer than three", {{1, 10}}, 1, {{1, 10}, {kMe, 1}}},
      {"replaces the fewest", {{1, 10}, {2, 6}, {3, 4}}, 5, {{1, 10}, {2, 6}, {kMe, 5}}},
      {"not above the fewest", {{1, 10}, {2, 6}, {3, 4}}, 4, {{1, 10}, {2, 6}, {3, 4}}},
      {"already listed", {{1, 10}, {kMe, 6}, {3, 4}}, 7, {{1, 10}, {kMe, 7}, {3, 4}}},
      {"the first of a tie goes", {{1, 10}, {2, 4}, {3, 4}}, 5, {{1, 10}, {3, 4}, {kMe, 5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // PutVoter works on the map alone, so no panel is shown here. Candidate() serves as a short
    // way to turn ids and votes into full voter entries.
    std::map<std::int64_t, VoterInfo> voters = Candidate(1, 0, c.before).mapVoter;
    VoterInfo me;
    me.roleId = kMe;
    me.vote = c.mine;
    P::PutVoter(voters, me);
    std::map<std::int64_t, int> got;
    for (const auto& entry : voters) got[entry.first] = entry.second.vote;
    EXPECT_EQ(got, c.after);
  }
}

TEST_F(ElectionPanelTest, PagesTurnWithinTheRankingOnly) {
  AtCandidates(0, {Candidate(1, 40)});
  // Two fingers to the right go back a page, two to the left go on. Before page 0 there is
  // nothing, so the panel answers itself and sends no request.
  Swipe(D::Right, 2);
  EXPECT_EQ(Asked(), -1);
  EXPECT_EQ(Said(), (Lines{S("first page")}));
  Swipe(D::Left, 2);
  EXPECT_EQ(Asked(), 1);
  // An empty page leaves the shown one.
  Page(1, {});
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S("last page")}));
  // The page number moves when a page with candidates arrives, not when it is asked for. Otherwise
  // the ranks of the list still shown would be counted from the wrong page.
  EXPECT_EQ(Panel()->Page(), 0);
  Page(1, {Candidate(11, 5)});
  Pump(1);
  EXPECT_EQ(Panel()->Page(), 1);
  // The first candidate of page 1 is rank 1 * 10 + 0 + 1 = 11, heard at once on arrival.
  EXPECT_EQ(Said(), (Lines{S("t6004 c11 " + N(11) + " " + N(5) + "t6009")}));
  // Closed: said, nothing else changes.
  Page(2, {}, SElectionRank::ShowClosed);
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S("t6011")}));
  EXPECT_EQ(Panel()->Page(), 1);
}

TEST_F(ElectionPanelTest, TheSlogonPlaysOrItsFailureGivesTheMenuBack) {
  // A full minute of sound, 8000 samples a second for 60 seconds, so the recording cannot end by
  // itself in the few frames before the check that it is playing.
  const engine::AudioClipPtr tone =
      engine::AudioClip::FromSamples("tone", 1, 8000, std::vector<float>(8000 * 60, 0.25f));
  const std::vector<std::uint8_t> wave = engine::AudioClip::EncodeWave16(*tone, tone->Frames());
  using R = engine::FakeHttpClient::Reply;
  struct Case {
    const char* name;
    std::string url;
    std::optional<R> reply;  // none: no request goes out
    bool expire;             // the panel's wait runs out
    bool plays;
  };
  // Each failing row breaks at a different point: the status, the content, the connection, the
  // time limit, and the address, which is turned down before any request. They share one spoken
  // line and one way back.
  const Case cases[] = {
      {"a recording", kSlogonBase, R::Text(200, std::string(wave.begin(), wave.end())), false,
       true},
      {"not found", kSlogonBase, R::Text(404, ""), false, false},
      {"not a recording", kSlogonBase, R::Text(200, "<html>"), false, false},
      {"a transport failure", kSlogonBase, R::Error("connection refused"), false, false},
      {"never answered", kSlogonBase, R::Held(), true, false},
      {"plain http to another host", "http://votes.example/", std::nullopt, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Forgets the requests of the row before, so the count below belongs to this row alone.
    http->Clear();
    Election(c.url);
    if (c.reply) http->On(engine::HttpMethod::Get, c.url + "1.ogg", *c.reply);
    AtMenu({Candidate(1, 40)}, 3);
    DoubleTap();
    ASSERT_EQ(Panel()->CurStage(), St::PlaySlogon);
    if (c.expire) {
      // Two frames first let the request go out and the wait begin; then the clock jumps one
      // second past the limit. The held reply never arrives, so the panel's own wait has to end
      // the stage.
      Pump(2);
      Clock().AdvanceFrame(P::kSlogonWaitSeconds + 1);
    }
    Pump(3);
    EXPECT_EQ(http->Requests().size(), c.reply ? 1u : 0u);
    if (!http->Requests().empty()) {
      EXPECT_EQ(http->Requests()[0].url, c.url + "1.ogg");
      // The body size is limited and the time is bounded in the request itself, so a huge or
      // endless reply cannot hold the panel.
      EXPECT_EQ(http->Requests()[0].maxBodyBytes, P::kSlogonMaxBytes);
      EXPECT_GT(http->Requests()[0].totalTimeoutMs, 0);
    }
    EXPECT_EQ(Panel()->SlogonPlaying(), c.plays);
    if (c.plays) {
      EXPECT_EQ(Said(), Lines{});
      // The way back stops it at once and speaks the candidate's menu with its heading.
      Swipe(D::Up);
      EXPECT_FALSE(Panel()->SlogonPlaying());
    } else {
      EXPECT_EQ(Said(), (Lines{S("t21000")}));
      // The failure line is heard to its end before the menu comes back, while the playing row
      // above returned by a swipe. From here on both must be in the same state.
      FinishSpeech();
    }
    EXPECT_EQ(Panel()->CurStage(), St::Vote);
    const Lines said = Said();
    ASSERT_FALSE(said.empty());
    // The last line alone is compared, because the playing and the failing rows may have said
    // something before it.
    EXPECT_EQ(said.back(), S("t6014 c1t6006"));
    Close();
  }
}

TEST_F(ElectionPanelTest, ThePlayerIsNoFriendOfHimself) {
  // The candidate has the id FakeRole reports, so the friend entry is refused with its own text
  // and the menu stays open.
  AtMenu({Candidate(kMe, 40)}, 5);
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("t1725")}));
  EXPECT_EQ(Panel()->CurStage(), St::Vote);
}

TEST_F(ElectionPanelTest, WithoutAnElectionThePanelHidesAtOnce) {
  // Undoes the announcement made in SetUp, leaving the manager with no election although the table
  // row is still loaded. The panel then closes within the frames Show() runs and says nothing.
  ElectionMgr::Instance().ClearRoleState();
  Show();
  EXPECT_FALSE(Shown());
  EXPECT_EQ(Said(), Lines{});
}

}  // namespace election_panel_test
