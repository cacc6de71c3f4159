// The texts of the leaderboard panel: every entry as its bar writes it and as it is spoken,
// the titles of the top places, the own rank, the title bands and reward lines, and what is
// spoken for the selection at each level. Names chosen by players are spoken as text.

#include <algorithm>
#include <type_traits>

#include "app/Utils.h"
#include "config/Consts.h"
#include "config/PvpTables.h"
#include "config/RankEnums.h"
#include "config/RankTables.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "features/rankings/RankPanel.h"
#include "hub/IFaction.h"
#include "hub/IPvp.h"
#include "hub/IRole.h"
#include "hub/ITrade.h"
#include "shell/ProjectUtils.h"

namespace rankings {

namespace {

using Menu = RankPanel::RankMenu;
using Kind = RankPanel::RankFirstMenu;

// Currency kinds of the shop's names.
constexpr int kGoldCurrency = 2;
constexpr int kSilverCurrency = 1;

// Spoken form of a number; the shown half of an entry uses std::to_string instead.
std::string Num(std::int64_t n) {
  return Utils::GetNumberTTSText(n, false);
}

std::string Shown(int id, const Utils::TextArgs& args = {}) {
  return Utils::GetString(id, args);
}

std::string Spoken(int id, const Utils::TextArgs& args = {}) {
  return Utils::GetTTSText(id, args);
}

// A name another player chose, spoken as text.
std::string Name(const std::string& name, const std::string& pinyin) {
  // The name is looked up with its pinyin first and neutralised last, so a sound marker typed into
  // a name is not acted on when the finished line is spoken.
  return engine::text::NeutraliseSoundMarkers(Utils::GetTTSText(name, pinyin));
}

RankManager& Mgr() {
  return RankManager::Instance();
}

// The two halves of one entry, built together so the bar and the speech describe the same record.
// An empty pair is valid: the entry then carries its place alone.
struct EntryText {
  std::string shown, spoken;
};

// The same role record serves several boards, so rankType decides which of its values is written
// after the name.
EntryText RoleBody(const role::msg::OtherRoleInfo& r, int rankType) {
  const std::string name = Name(r.roleName, r.roleNamePinYin);
  hub::ITrade& trade = hub::Trade();
  switch (rankType) {
    case cfg::RankType::levelRank:
      return {r.roleName + " " + std::to_string(r.level) + Shown(RankPanel::TTS_LEVEL),
              name + "," + Num(r.level) + Spoken(RankPanel::TTS_LEVEL)};
    case cfg::RankType::goldRank:
      return {r.roleName + " " +
                  Shown(RankPanel::TTS_HAVE, {trade.GetCurrencyType(kGoldCurrency, false)}) +
                  std::to_string(r.gold),
              name + "," +
                  Spoken(RankPanel::TTS_HAVE, {trade.GetCurrencyType(kGoldCurrency, true)}) +
                  Num(r.gold)};
    case cfg::RankType::silverRank:
      return {r.roleName + " " +
                  Shown(RankPanel::TTS_HAVE, {trade.GetCurrencyType(kSilverCurrency, false)}) +
                  std::to_string(r.silver),
              name + "," +
                  Spoken(RankPanel::TTS_HAVE, {trade.GetCurrencyType(kSilverCurrency, true)}) +
                  Num(r.silver)};
    default:  // combat, also the schools' boards
      // Any type not named above ends here, so a new board of role records reads as combat power
      // until it gets its own case.
      return {r.roleName + " " + std::to_string(r.combat) + Shown(RankPanel::TTS_COMBAT),
              name + "," + Num(r.combat) + Spoken(RankPanel::TTS_COMBAT)};
  }
}

EntryText LadderBody(const ladder::msg::LadderPlayerInfoTo& e) {
  // The id names a configured opponent when isPlayer is false, so the flag has to be tested before
  // the id is used as a key into LadderAi.
  if (e.isPlayer)
    return {e.roleInfo.roleName, Name(e.roleInfo.roleName, e.roleInfo.roleNamePinYin)};
  const cfg::LadderAi* ai = cfg::LadderAi::Get(static_cast<int>(e.id));
  // A missing row gives an empty body instead of dropping the entry. buildEntries still adds the
  // line with its place, which keeps line i matched to record i of mPlayerList.
  if (ai == nullptr) {
    engine::Log::Warning("[RankPanel.OnDataChange] no ladder opponent " + std::to_string(e.id));
    return {};
  }
  // This name comes from the configuration, not from a player, so it skips the marker handling in
  // Name.
  return {ai->name, Utils::GetTTSText(ai->name, ai->namePinyin)};
}

EntryText FactionBody(const faction::msg::FactionInfoTo& f) {
  // Fetched in spoken form, since it is used in the spoken half alone. The bar has name and
  // activity; the level, leader, member count and last fight are heard but not written.
  const std::string fight =
      hub::Faction().LastFactionFightRank(f.lastFightLevel, f.lastFightRank, true);
  return {f.name + " " + Shown(RankPanel::TTS_FACTION_BOOM) + std::to_string(f.activity),
          Name(f.name, f.namePinyin) + "," + Num(f.level) + Spoken(RankPanel::TTS_LEVEL) + "," +
              Spoken(RankPanel::TTS_FACTION_LEADER) + ":" + Name(f.leaderName, f.leaderNamePinyin) +
              "," + Spoken(RankPanel::TTS_FACTION_PEOPLE) + ":" + Num(f.memberNum) + "," +
              Spoken(RankPanel::TTS_FACTION_BOOM) + ":" + Num(f.activity) + "," +
              Spoken(RankPanel::TTS_FACTIONFIGHT_RANK) + ":" + fight};
}

EntryText BloodyBody(const bloody::msg::NewBloodyRankRoleInfo& b) {
  hub::IPvp& pvp = hub::Pvp();
  // The bar joins tier name and points directly, while the speech puts commas between name, tier
  // and points to separate them.
  return {b.roleName + " " + pvp.BloodyDuanWeiName(b.currank, false) + std::to_string(b.rankexp) +
              Shown(RankPanel::TTS_BLOODY_RANKEXP_NAME),
          Name(b.roleName, b.roleNamePinYin) + "," + pvp.BloodyDuanWeiName(b.currank, true) + "," +
              Num(b.rankexp) + Spoken(RankPanel::TTS_BLOODY_RANKEXP_NAME)};
}

EntryText HomeBody(const home::msg::HomeRoleInfo& h) {
  const std::string owner = Name(h.ownerRoleName, h.ownerRoleNamePinYin);
  // A spouse id of 0 means a single owner. The two texts take different arguments: three for a
  // couple (both names, then points), two for a single owner (name, then points).
  if (h.spouseId != 0)
    return {Shown(RankPanel::TTS_LOVES_HOME,
                  {h.ownerRoleName, h.spouseRoleName, std::to_string(h.homePoint)}),
            Spoken(RankPanel::TTS_LOVES_HOME,
                   {owner, Name(h.spouseRoleName, h.spouseRoleNamePinYin), Num(h.homePoint)})};
  return {Shown(RankPanel::TTS_DANSHENGOU_HOME, {h.ownerRoleName, std::to_string(h.homePoint)}),
          Spoken(RankPanel::TTS_DANSHENGOU_HOME, {owner, Num(h.homePoint)})};
}

EntryText ContestBody(const contest::msg::ContestRankRoleInfo& c) {
  return {c.roleName + " " + std::to_string(c.point) + Shown(RankPanel::TTS_SCORE),
          Name(c.roleName, c.roleNamePinYin) + "," + Num(c.point) + Spoken(RankPanel::TTS_SCORE)};
}

EntryText ExamBody(const answer::msg::AnswerRankInfo& a) {
  return {Shown(RankPanel::TTS_KEJU_RANK_INFO, {a.name, std::to_string(a.point)}),
          Spoken(RankPanel::TTS_KEJU_RANK_INFO, {Name(a.name, a.namepinyin), Num(a.point)})};
}

// The body of an entry by the board it came on; an entry of another record writes nothing.
EntryText Body(const RankManager::Entry& entry, int rankType) {
  // The record type held by the entry picks the writer at compile time. rankType matters to role
  // records alone, because the other types each have one layout.
  return std::visit(
      [rankType](const auto& e) -> EntryText {
        using T = std::decay_t<decltype(e)>;
        if constexpr (std::is_same_v<T, role::msg::OtherRoleInfo>) {
          return RoleBody(e, rankType);
        } else if constexpr (std::is_same_v<T, ladder::msg::LadderPlayerInfoTo>) {
          return LadderBody(e);
        } else if constexpr (std::is_same_v<T, faction::msg::FactionInfoTo>) {
          return FactionBody(e);
        } else if constexpr (std::is_same_v<T, bloody::msg::NewBloodyRankRoleInfo>) {
          return BloodyBody(e);
        } else if constexpr (std::is_same_v<T, contest::msg::ContestRankRoleInfo>) {
          return ContestBody(e);
        } else if constexpr (std::is_same_v<T, answer::msg::AnswerRankInfo>) {
          return ExamBody(e);
        } else {
          // Whatever alternative is left goes to HomeBody, so a record type added to
          // RankManager::Entry needs a branch of its own above this one.
          return HomeBody(e);
        }
      },
      entry);
}

}  // namespace

std::string RankPanel::getTitle(int rankType, int rank, bool isTTS) {
  const cfg::TitleCfg* row = cfg::TitleCfg::Find(rankType, rank);
  // Places without a title row are normal, so callers get an empty string and decide themselves
  // whether to leave out the separator.
  if (row == nullptr) return {};
  return isTTS ? Utils::GetTTSText(row->name, row->pinyin) : row->name;
}

std::string RankPanel::getMyRank(int rank, bool isLadder, bool isTTS) {
  // 3001 counts as unranked on the ladder alone; on another board, such as level, it is an
  // ordinary rank and is spoken as a number.
  if (rank <= 0 || (isLadder && rank == kLadderUnranked))
    return isTTS ? Spoken(TTS_NO_UP) : Shown(TTS_NO_UP);
  return isTTS ? Spoken(TTS_YOUER_RANK, {Num(rank)}) : Shown(TTS_YOUER_RANK, {rank});
}

std::string RankPanel::ownRankSentence(int rankType, int rank, int arenaTier) {
  // The exam answers before the band checks: it has no band to name, so any rank from 1 up is
  // spoken as it is, even past kBandedRanks.
  if (rankType == cfg::RankType::kejuXiangRank)
    return rank >= 1 ? Spoken(TTS_YOUER_RANK, {Num(rank)}) : Spoken(TTS_NO_RANK);
  // A rank in no band is not ranked, the same as a rank past the bands.
  const bool arena = rankType == cfg::RankType::xuezhanRank;
  // The arena is exempt from the limit of 1000 because its band comes from the tier, not the rank.
  // Combat rank 1001 is not ranked, while arena rank 1001 in tier 3 goes on to the band lookup.
  if (rank < 1 || (!arena && rank > kBandedRanks) || (arena && arenaTier < 1))
    return Spoken(TTS_NO_RANK);
  // The lookup value differs by board: the arena passes its tier, the others the overall rank.
  const int bandId = RankManager::GetRankNameCfgId(arena ? arenaTier : rank, rankType);
  const cfg::RankNameCfg* band = cfg::RankNameCfg::Get(bandId);
  if (band == nullptr) return Spoken(TTS_NO_RANK);
  // An arena rank is spoken unchanged, while the other boards convert the overall rank to a place
  // inside the band just found.
  const int place = arena ? rank : RankManager::GetNewRank(rank, rankType);
  return Spoken(TTS_MY_RANK_DESC,
                {Utils::GetTTSText(band->rankname, band->ranknamepinyin), Num(place)});
}

// --- Lists ---------------------------------------------------------------------------------

void RankPanel::buildEntries(int rankType) {
  // Rebuilds both lists from mPlayerList. menuStage must already be the level being entered,
  // because the numbering and titles below depend on it.
  mListMenuTxt.clear();
  mListMenuTTS.clear();
  const bool inBand =
      menuStage == RankMenu::CombatRankNext || menuStage == RankMenu::ContestRankNext;
  // A page size of zero or less in the table falls back to 10, which keeps the place numbers below
  // advancing from page to page.
  const int perPage = cfg::Consts::RANK_COUNT_PER_PAGE > 0 ? cfg::Consts::RANK_COUNT_PER_PAGE : 10;
  // Overall rank of the page's first entry. mCurrentPage counts from 0, so with 10 to a page, page
  // 2 starts at 2 * 10 + 1 = 21.
  int n = mCurrentPage * perPage + 1;
  // The arena's players are held as one list and paged here, so numbering starts at 1 whatever
  // mCurrentPage says.
  if (menuStage == RankMenu::XuezhanRankNext) n = 1;
  // Inside a band the page comes from minpage, which counts from 1, hence the subtraction: minpage
  // 3 with 10 to a page starts at rank 21.
  if (inBand) n = (minpage - 1) * perPage + 1;
  const int bandType = menuStage == RankMenu::ContestRankNext ? cfg::RankType::contestRank
                                                              : cfg::RankType::combatRank;
  // Converted once for the first entry and then counted up with n, which relies on the listed
  // entries being consecutive and in one band. n stays the overall rank and looks up the title;
  // place is the number shown.
  int place = inBand ? RankManager::GetNewRank(n, bandType) : 0;
  // The exam board looks up titles for its first six places, the other boards for three.
  const int titled = menuStage == RankMenu::XiangShiRank ? 6 : 3;
  for (const RankManager::Entry& entry : mPlayerList) {
    std::string shown, spoken;
    if (inBand) {
      shown = std::to_string(place) + " " + getTitle(rankType, n, false) + " ";
      spoken = Spoken(TTS_RANKING, {Num(place)}) + "," + getTitle(rankType, n, true) + "|";
    } else {
      shown = std::to_string(n) + " ";
      spoken = Spoken(TTS_RANKING, {Num(n)}) + ",";
      // Arena players restart at 1 for their tier, so their numbers are not board ranks and must
      // not fetch titles. Elsewhere n passes the limit after the first few entries, and later
      // pages make no lookup.
      if (menuStage != RankMenu::XuezhanRankNext && n <= titled) {
        const std::string title = getTitle(rankType, n, false);
        if (!title.empty()) {
          shown += title + " ";
          spoken += getTitle(rankType, n, true) + "|";
        }
      }
    }
    const EntryText body = Body(entry, rankType);
    // Both lists grow by one per record, even for an empty body. The selection index is shared by
    // the bars, the speech and mPlayerList, so skipping a record here would shift the later ones.
    mListMenuTxt.push_back(shown + body.shown);
    mListMenuTTS.push_back(spoken + body.spoken);
    ++n;
    ++place;
  }
}

// Loads every band name of the board, not just the page on show; tips therefore adds the page
// offset when it speaks one.
void RankPanel::fillRankName(int index, int rankType) {
  mListRanknameTxt.clear();
  mListRanknameTTS.clear();
  for (const cfg::RankNameCfg* row : cfg::RankNameCfg::OfType(rankType)) {
    mListRanknameTxt.push_back(row->rankname);
    mListRanknameTTS.push_back(Utils::GetTTSText(row->rankname, row->ranknamepinyin));
  }
  if (rankType == cfg::RankType::xuezhanRank) {
    // The arena's tiers are one page: its first ten, tier 9 down.
    const std::size_t count = std::min<std::size_t>(mListRanknameTxt.size(), ListCol());
    // Both lists are cut to the same length so that a bar and its spoken name keep the same index.
    mListRanknameTxt.resize(count);
    mListRanknameTTS.resize(count);
    // Reset before FillListPage, since a page left over from a longer band list would point past
    // this single page.
    mPage = 0;
  }
  mPageNum = FillListPage(mListRanknameTxt, mPage, index);
}

void RankPanel::fillXuezhanrank(int index) {
  mPageNum = FillListPage(mListMenuTxt, mPage, index);
}

void RankPanel::addRewardLine(int from, int to, int drop) {
  const int level = hub::Role().Level();
  // A row covering a single place gets the one-number wording: 1 to 1 reads as one rank, 4 to 10
  // as a range.
  const bool one = from == to;
  const std::string shownPlace =
      one ? Shown(TTS_RANK_ONE, {from}) : Shown(TTS_RANK_TWO, {from, to});
  const std::string spokenPlace =
      one ? Spoken(TTS_RANK_ONE, {Num(from)}) : Spoken(TTS_RANK_TWO, {Num(from), Num(to)});
  // The reward is described for the player's present level, so the lines are rebuilt on each entry
  // to a reward list and should not be kept across a level change.
  mRewardTxt.push_back(shownPlace + "|\n" + Shown(TTS_THE_REWARD) + ":\n" +
                       Utils::GetDropInfo(drop, level, false, false, true));
  mRewardTTS.push_back(spokenPlace + "," + Spoken(TTS_THE_REWARD) + "," +
                       Utils::GetDropInfo(drop, level, true, false, true));
}

void RankPanel::getRewardList(int rankmin, int rankmax) {
  mRewardTxt.clear();
  mRewardTTS.clear();
  for (const auto& band : cfg::CombatRankRewardCfg::ForDivision(rankmin, rankmax))
    addRewardLine(band.firstPlace, band.lastPlace, band.row->rankReward.dropMainCfgId);
}

void RankPanel::getKejuRewardList(int rankmin, int rankmax) {
  mRewardTxt.clear();
  mRewardTTS.clear();
  const auto* rows = cfg::AnswerRankReward::GetAllList();
  if (rows == nullptr) return;
  // A row is taken when its whole range lies inside the limits; one that merely overlaps is left
  // out. For limits 1 to 100, a row 51 to 100 is listed and a row 91 to 110 is not.
  for (const auto& row : *rows)
    if (row->rankmin >= rankmin && row->rankmax <= rankmax)
      addRewardLine(row->rankmin, row->rankmax, row->dropid);
}

void RankPanel::getXuezhanRewardList(int bigrank) {
  mRewardTxt.clear();
  mRewardTTS.clear();
  const auto* rows = cfg::BloodyRankReward::GetAllList();
  if (rows == nullptr) return;
  // Rows are matched on the tier alone and keep their table order, which becomes the order of the
  // list.
  for (const auto& row : *rows)
    if (row->bigrank == bigrank) addRewardLine(row->rankmin, row->rankmax, row->dropid);
}

void RankPanel::fillRewardList(int index, int type) {
  // All four lists are emptied first, so a missing table or an index outside the bands leaves an
  // empty list, not the rewards of the previous choice.
  mListMenuTxt.clear();
  mListMenuTTS.clear();
  mRewardTxt.clear();
  mRewardTTS.clear();
  if (type == cfg::RankType::kejuXiangRank) {
    const auto* rows = cfg::AnswerRankReward::GetAllList();
    // The upper limit is read from the last row, which relies on the table ending with its largest
    // rankmax. The empty test has to come before back().
    if (rows != nullptr && !rows->empty()) getKejuRewardList(1, rows->back()->rankmax);
  } else if (type == cfg::RankType::xuezhanRank) {
    // The tier list shows the first ten tiers from tier 9 down.
    getXuezhanRewardList(9 - index);
  } else {
    const auto bands = cfg::RankNameCfg::OfType(cfg::RankType::combatRank);
    // index is the position on the page, so the pages before it are added: with ten to a page,
    // position 3 of page 1 (the second page) is band 13.
    const int b = index + ListCol() * mPage;
    if (b >= 0 && b < static_cast<int>(bands.size()))
      getRewardList(bands[b]->rankmin, bands[b]->rankmax);
  }
  // Copied into the general lists because tips and the bars read reward lines from there, as they
  // do player entries.
  mListMenuTxt = mRewardTxt;
  mListMenuTTS = mRewardTTS;
  // Each new reward list opens on its first page; without the reset, a page turned in an earlier
  // list would carry over.
  mrewardPage = 0;
  mrewardPageNum = FillListPage(mListMenuTxt, mrewardPage, 0);
}

// --- The selection spoken ------------------------------------------------------------------

std::string RankPanel::openingWords() const {
  // Own standing, spoken once before the first entry of a server-paged list. Each non-empty result
  // ends with a comma, since the page tip or the entry is appended straight after it.
  hub::IRole& role = hub::Role();
  hub::ITrade& trade = hub::Trade();
  const std::string own = getMyRank(Mgr().CurrentRank, false, true);
  switch (kind()) {
    case Kind::Level:
      return own + "," + Spoken(TTS_YOUR_LEVEL) + Num(role.Level()) + Spoken(TTS_LEVEL) + ",";
    case Kind::Gold:
      return own + "," + Spoken(TTS_YOUR_HAVE) + Num(role.Gold()) +
             trade.GetCurrencyType(kGoldCurrency, true) + ",";
    case Kind::Silver:
      return own + "," + Spoken(TTS_YOUR_HAVE) + Num(role.Silver()) +
             trade.GetCurrencyType(kSilverCurrency, true) + ",";
    case Kind::Ladder:
      // The ladder rank comes from the PvP hub, not from CurrentRank, and is passed as a ladder
      // rank so that 3001 is heard as not ranked.
      return getMyRank(hub::Pvp().LadderRank(), true, true) + ",";
    case Kind::Faction: {
      hub::IFaction& faction = hub::Faction();
      // Without a faction there is neither a rank nor an activity to tell, so the list opens
      // directly with its page.
      if (faction.FactionId() == 0) return {};
      const int rank = faction.FactionRank();
      std::string text = rank != 0 ? Spoken(TTS_YOUER_FACTION_RANK, {Num(rank)}) + ","
                                   : Spoken(TTS_YOUER_FACTION_NO_UP);
      return text + Spoken(TTS_YOUR_BANGGONG) + Num(faction.FactionActivity()) + ",";
    }
    default:
      return {};
  }
}

// Speaks the current selection. Entries held one server page at a time are indexed directly; lists
// held whole and paged here add w times the page. Line gives an empty string for an index outside
// its list.
void RankPanel::tips() {
  const int w = ListCol();
  std::string text;
  // Gives the page phrase once, then nothing until mFirstTime2 is set again, so moving along a
  // page does not repeat its number.
  auto pageTip = [this](int page) {
    if (!mFirstTime2) return std::string();
    mFirstTime2 = false;
    return ProjectUtils::GetPageTips(page) + ",";
  };
  switch (menuStage) {
    case RankMenu::FirstMenu:
      if (mFirstTime) text = Spoken(TTS_RANK_MENU) + ",";
      text += Line(mListMenuTTS, mFirstMenuIndex);
      break;
    case RankMenu::SecondMenu:
      // Kinds that open a sub-menu have no own rank or page to announce at this level; just their
      // entry is spoken.
      if (!isSubMenuKind()) {
        if (mFirstTime) text = openingWords();
        text += pageTip(mCurrentPage);
      }
      text += Line(mListMenuTTS, mSecondMenuIndex);
      break;
    case RankMenu::ThirdMenu:
      if (kind() == Kind::Menpai) {
        // Schools count from 1 and menu positions from 0, so position 2 is school 3. The opening
        // with rank and combat power is given for the player's own school alone.
        if (mFirstTime && hub::Role().MenPai() == mSecondMenuIndex + 1)
          text = getMyRank(Mgr().CurrentRank, false, true) + "," + Spoken(TTS_YOUR_COMBAT) +
                 Num(hub::Role().Combat()) + ",";
        text += pageTip(mCurrentPage);
        text += Line(mListMenuTTS, mThirdMenuIndex);
      } else {
        // For the other kinds this level is already the small player grid; the schools have their
        // board here and reach that grid at FourthMenu.
        text = Line(mListPlayerMenuTTS, mThirdMenuIndex);
      }
      break;
    case RankMenu::FourthMenu:
      text = Line(mListPlayerMenuTTS, mFourthMenuIndex);
      break;
    case RankMenu::CombatRank:
    case RankMenu::CombatRankReward:
    case RankMenu::ContestRank:
      text = Line(mListRanknameTTS, mranknameindex + w * mPage);
      break;
    case RankMenu::XuezhanRank:
    case RankMenu::XuezhanRankRewad:
      // The arena's tiers fit on one page, so the position is the line index and no offset is
      // added.
      text = Line(mListRanknameTTS, mranknameindex);
      break;
    case RankMenu::CombatRankNext:
      text = pageTip(readpage) + Line(mListMenuTTS, combatranknextindex);
      break;
    case RankMenu::ContestRankNext:
      text = pageTip(readpage) + Line(mListMenuTTS, contestranknextindex);
      break;
    case RankMenu::XiangShiRank:
      text = pageTip(readpage) + Line(mListMenuTTS, mXiangshiRankindex);
      break;
    case RankMenu::XuezhanRankNext:
      // The page phrase uses readpage, but the line is found through mPage, because this list is
      // paged here and not by the server.
      text = pageTip(readpage) + Line(mListMenuTTS, xuezhanranknextindex + w * mPage);
      break;
    case RankMenu::CombatRankRewardNext:
      text = Line(mListMenuTTS, mrewardindex + w * mrewardPage);
      break;
    case RankMenu::XuezhanRankRewadNext:
      text = Line(mListMenuTTS, mxuezhanrewardindex + w * mrewardPage);
      break;
    case RankMenu::KejuRankReward:
      text = Line(mListMenuTTS, mkejurewardindex + w * mrewardPage);
      break;
    case RankMenu::ThirdKejuMenu:
      text = Line(mListMenuTTS, mKejuThirdMenuIndex);
      break;
  }
  // Cleared after any selection is spoken, whatever the level, so the opening words must be armed
  // again before the list that should begin with them.
  mFirstTime = false;
  SpeakTip(text);
}

}  // namespace rankings
