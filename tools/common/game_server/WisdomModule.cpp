// WisdomModule: book study (wisdom.msg).
//   the role's login    SAllBooks: every book of tables/BookCfg.json in id order, with the
//                       role's level and state (a book not bought: NoBuy at level 1)
//   CCheckWisdom        SCheckWisdom: the role's wisdom level by its experience ("levelExp")
//                       and the experience still needed for the next, -1 at the highest
//   CBuyBook            SBuyBook: WisdomLevelIsLow with the level needed (the book's
//                       "needwisdomlevel" of the rules, else 1), ItemIsLow when the bags'
//                       keeper cannot take the book's itemnum of its itemid, else Success after
//                       SChangeBookInfo (NoStudy)
//   CPreStudy           SPreStudy: OtherIsStudy while another book is studied, MaxLevel when
//                       the book has no level row above its level, else Success; a book not
//                       bought or being studied is logged and answered -1
//   CStartStudy         the checks of CPreStudy (a refusal is logged, not answered); the study
//                       of the book's level runs its row's needtime on the server's clock:
//                       SChangeBookInfo (IsStuding), then SStartStudy
//   CLeftStudyTime      SLeftStudyTime: the whole seconds left, rounded up (0 for a book that
//                       is not studied)
//   CKillTime           SKillTime: NoStuding for a book not studied; NumIsMany (nothing taken)
//                       when more items are offered than the time left needs (each takes
//                       WISDOM_ONEITEM_REDUCETIME seconds off); NoItem when they cannot be taken
//                       (or are not the book's item); else the items are taken and the time
//                       taken off: NoUpLevel while time is left, Success once the study ended
//   CTwiceKillTime      the confirmed shortening: only the items the time left needs are taken
//                       and the study ends; STwiceKillTime (NoItem is logged and not answered)
// A study that ends (its time run out, seen at any request of the role and at each tick, or
// shortened to nothing) raises the book's level by one and gives the role
// needtime / WISDOM_ONEEXP_SECONDS wisdom experience, told by SChangeBookInfo (NoStudy).
// The wisdom levels and the books' purchase levels are the server's own: "wisdom.json" beside
// world.json ("levelExp": the experience each level starts at, level 1 first; "books":
// bookid, needwisdomlevel). A study runs on the server's clock (GameServerOptions::clock, else
// the system's) and is stored, so it outlasts a restart. Its section of the stored role:
// "wisdom", the books bought with their levels, the study running and the experience.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/game_server/BossFights.h"
#include "common/game_server/ContentFiles.h"
#include "common/game_server/FeatureModule.h"
#include "common/game_server/GameCore.h"
#include "config/MinigameTables.h"
#include "engine/Fields.h"
#include "features/minigames/wisdom/WisdomMsg.h"

namespace tools {

namespace {

namespace fs = std::filesystem;
using namespace wisdom::msg;

constexpr std::int32_t kNoBuy = 1, kNoStudy = 2, kIsStuding = 3;  // cfg::BookState

struct BookRule {
  std::int32_t bookid = 0;
  std::int32_t needwisdomlevel = 1;
  static constexpr auto fields = engine::FieldList<&BookRule::bookid, &BookRule::needwisdomlevel>{};
};

struct WisdomRules {
  std::vector<std::int32_t> levelExp;
  std::vector<BookRule> books;
  static constexpr auto fields = engine::FieldList<&WisdomRules::levelExp, &WisdomRules::books>{};
};

struct WisdomState {
  std::map<std::int32_t, std::int32_t> levels;  // bought book -> its level
  std::int32_t studying = 0;                    // the book studied, 0: none
  double studyEnd = 0;                          // seconds on the module's clock
  std::int32_t exp = 0;
  static constexpr auto fields = engine::FieldList<&WisdomState::levels, &WisdomState::studying,
                                                   &WisdomState::studyEnd, &WisdomState::exp>{};
};

class WisdomModule final : public FeatureModule {
 public:
  WisdomModule() : FeatureModule("WisdomModule") {}

  void Install(GameCore& core) override {
    core_ = &core;
    core.Speaks(wisdom::msg::Register);
    Load();
    state_ = core.Accounts().AddSection<WisdomState>(
        "wisdom", [] { return WisdomState{}; },
        [this](const GameRole&, WisdomState& s) {
          // A book the table no longer has is forgotten.
          std::erase_if(s.levels, [this](const auto& b) { return books_.count(b.first) == 0; });
          if (s.levels.count(s.studying) == 0) s.studying = 0;
        });
    core.OnRoleLogin([this](GameConnection& c, const GameRole& role) { Login(c, role); });
    core.OnTick([this](GameConnection& c, GameRole& role) { EndStudy(c, role); });
    Serve<CCheckWisdom>("CheckWisdom", &WisdomModule::CheckWisdom);
    Serve<CBuyBook>("Buy", [this](GameConnection& c, GameRole& role, const CBuyBook& m) {
      Buy(c, role, m.bookid);
    });
    Serve<CPreStudy>("PreStudy", [this](GameConnection& c, GameRole& role, const CPreStudy& m) {
      PreStudy(c, role, m.bookid);
    });
    Serve<CStartStudy>("Start", [this](GameConnection& c, GameRole& role, const CStartStudy& m) {
      Start(c, role, m.bookid);
    });
    Serve<CLeftStudyTime>("LeftTime",
                          [this](GameConnection& c, GameRole& role, const CLeftStudyTime& m) {
                            LeftTime(c, role, m.bookid);
                          });
    Serve<CKillTime>("KillTime", [this](GameConnection& c, GameRole& role, const CKillTime& m) {
      KillTime(c, role, m.bookid, m.itemId, m.num, false);
    });
    Serve<CTwiceKillTime>("TwiceKillTime",
                          [this](GameConnection& c, GameRole& role, const CTwiceKillTime& m) {
                            KillTime(c, role, m.bookid, m.itemId, m.num, true);
                          });
  }

 private:
  void Load() {
    const fs::path dir = core_->ServerOptions().worldDir;
    const content::Log log = ContentLog();
    const char* where = "WisdomModule.Load";
    books_ = content::ReadTable<cfg::BookCfg>(dir / "tables" / "BookCfg.json", where, log);
    levels_ =
        content::ReadTable<cfg::BookLevelCfg>(dir / "tables" / "BookLevelCfg.json", where, log);
    rules_ = content::ReadRules<WisdomRules>(dir / "wisdom.json", where, log,
                                             "every role stays at wisdom level 1");
    oneExpSeconds_ =
        content::ReadIntConst(dir / "tables" / "Consts.json", "WISDOM_ONEEXP_SECONDS", where, log);
    oneItemSeconds_ = content::ReadIntConst(dir / "tables" / "Consts.json",
                                            "WISDOM_ONEITEM_REDUCETIME", where, log);
    if (oneItemSeconds_ < 1) {
      log("[WisdomModule.Load] WISDOM_ONEITEM_REDUCETIME is below 1; an item takes 1 second off");
      oneItemSeconds_ = 1;
    }
  }

  // Each request finds its role's ended study told first.
  void BringUpToDate(GameConnection& c, GameRole& role) override { EndStudy(c, role); }

  double Now() const { return WallSeconds(*core_); }

  // The level row of a book's level, or null.
  const cfg::BookLevelCfg* LevelRow(std::int32_t bookid, std::int32_t level) const {
    for (const auto& [id, row] : levels_)
      if (row.bookid == bookid && row.booklevel == level) return &row;
    return nullptr;
  }

  BookInfo Info(const WisdomState& s, const cfg::BookCfg& book) const {
    auto bought = s.levels.find(book.id);
    if (bought == s.levels.end()) return {book.category, book.id, 1, kNoBuy};
    return {book.category, book.id, bought->second, s.studying == book.id ? kIsStuding : kNoStudy};
  }

  void Changed(GameConnection& c, const WisdomState& s, std::int32_t bookid) {
    SChangeBookInfo change;
    change.bookid = bookid;
    change.bookinfo = Info(s, books_.at(bookid));
    core_->Send(c, change);
  }

  void Login(GameConnection& c, const GameRole& role) {
    if (books_.empty()) return;
    SAllBooks all;
    for (const auto& [id, book] : books_) all.bookInfoList.push_back(Info(state_.Of(role), book));
    core_->Send(c, all);
  }

  std::int32_t WisdomLevel(std::int32_t exp) const {
    std::int32_t level = 1;
    for (std::size_t i = 1; i < rules_.levelExp.size(); ++i)
      if (exp >= rules_.levelExp[i]) level = static_cast<std::int32_t>(i) + 1;
    return level;
  }

  void CheckWisdom(GameConnection& c, GameRole& role, const CCheckWisdom&) {
    const std::int32_t exp = state_.Of(role).exp;
    SCheckWisdom reply;
    reply.level = WisdomLevel(exp);
    const auto next = static_cast<std::size_t>(reply.level);
    reply.needexp = next < rules_.levelExp.size() ? rules_.levelExp[next] - exp : -1;
    core_->Send(c, reply);
  }

  std::int32_t BuyLevel(std::int32_t bookid) const {
    for (const BookRule& b : rules_.books)
      if (b.bookid == bookid) return b.needwisdomlevel;
    return 1;
  }

  void Buy(GameConnection& c, GameRole& role, std::int32_t bookid) {
    auto book = books_.find(bookid);
    if (book == books_.end()) {
      core_->Log(Head(c, "Buy") + "no book " + std::to_string(bookid));
      return;
    }
    WisdomState& s = state_.Of(role);
    SBuyBook reply;
    reply.result = SBuyBook::Success;
    if (s.levels.count(bookid) != 0) {
      core_->Log(Head(c, "Buy") + "book " + std::to_string(bookid) + " is bought already");
    } else if (WisdomLevel(s.exp) < BuyLevel(bookid)) {
      reply.result = SBuyBook::WisdomLevelIsLow;
      reply.needwisdomlevel = BuyLevel(bookid);
    } else if (std::string why;
               !core_->TakeItems(c, role, {{book->second.itemid, book->second.itemnum}}, &why)) {
      reply.result = SBuyBook::ItemIsLow;
      core_->Log(Head(c, "Buy") + why);
    } else {
      s.levels[bookid] = 1;
      core_->Changed(GameCore::Write::Now);
      Changed(c, s, bookid);
    }
    core_->Send(c, reply);
  }

  // SPreStudy's result for the book; -1 (logged) for a book not bought or being studied.
  std::int32_t StudyCheck(GameConnection& c, const WisdomState& s, std::int32_t bookid,
                          const char* method) {
    auto bought = s.levels.find(bookid);
    if (bought == s.levels.end() || s.studying == bookid) {
      core_->Log(Head(c, method) + "book " + std::to_string(bookid) +
                 " is not bought or is being studied");
      return -1;
    }
    if (s.studying != 0) return SPreStudy::OtherIsStudy;
    if (LevelRow(bookid, bought->second + 1) == nullptr) return SPreStudy::MaxLevel;
    return SPreStudy::Success;
  }

  void PreStudy(GameConnection& c, GameRole& role, std::int32_t bookid) {
    SPreStudy reply;
    reply.result = StudyCheck(c, state_.Of(role), bookid, "PreStudy");
    core_->Send(c, reply);
  }

  void Start(GameConnection& c, GameRole& role, std::int32_t bookid) {
    WisdomState& s = state_.Of(role);
    if (const std::int32_t check = StudyCheck(c, s, bookid, "Start"); check != SPreStudy::Success) {
      core_->Log(Head(c, "Start") + "refused: " + std::to_string(check));
      return;
    }
    const cfg::BookLevelCfg* row = LevelRow(bookid, s.levels[bookid]);
    s.studying = bookid;
    s.studyEnd = Now() + (row != nullptr ? row->needtime : 0);
    core_->Changed(GameCore::Write::Now);
    Changed(c, s, bookid);
    core_->Send(c, SStartStudy{});
    core_->Log(Head(c, "Start") + "book " + std::to_string(bookid) + " is studied");
  }

  std::int32_t Left(const WisdomState& s) const {
    return static_cast<std::int32_t>(std::max(0.0, std::ceil(s.studyEnd - Now())));
  }

  void LeftTime(GameConnection& c, GameRole& role, std::int32_t bookid) {
    const WisdomState& s = state_.Of(role);
    SLeftStudyTime reply;
    reply.lefttime = s.studying == bookid ? Left(s) : 0;
    core_->Send(c, reply);
  }

  // Ends the role's study once its time has run out: the level rises, the experience is given.
  void EndStudy(GameConnection& c, GameRole& role) {
    WisdomState& s = state_.Of(role);
    if (s.studying == 0 || s.studyEnd > Now()) return;
    const std::int32_t bookid = s.studying;
    std::int32_t& level = s.levels[bookid];
    if (const cfg::BookLevelCfg* row = LevelRow(bookid, level);
        row != nullptr && oneExpSeconds_ > 0)
      s.exp += row->needtime / oneExpSeconds_;
    ++level;
    s.studying = 0;
    core_->Changed(GameCore::Write::Now);
    if (books_.count(bookid) != 0) Changed(c, s, bookid);
    core_->Log(Head(c, "EndStudy") + "book " + std::to_string(bookid) + " reached level " +
               std::to_string(level));
  }

  void KillTime(GameConnection& c, GameRole& role, std::int32_t bookid, std::int32_t itemId,
                std::int32_t num, bool confirmed) {
    const char* method = confirmed ? "TwiceKillTime" : "KillTime";
    WisdomState& s = state_.Of(role);
    SKillTime reply;
    auto book = books_.find(bookid);
    const std::int32_t left = Left(s);
    const std::int32_t needed = (left + oneItemSeconds_ - 1) / oneItemSeconds_;
    std::string why = "not the book's item";
    if (s.studying != bookid || book == books_.end()) {
      reply.result = SKillTime::NoStuding;
    } else if (!confirmed && num > needed) {
      reply.result = SKillTime::NumIsMany;
    } else if (num < 1 || itemId != book->second.itemid ||
               !core_->TakeItems(c, role, {{itemId, std::min(num, needed)}}, &why)) {
      reply.result = SKillTime::NoItem;
      core_->Log(Head(c, method) + why);
    } else {
      s.studyEnd -= static_cast<double>(std::min(num, needed)) * oneItemSeconds_;
      core_->Changed(GameCore::Write::Now);
      EndStudy(c, role);
      reply.result = s.studying == 0 ? SKillTime::Success : SKillTime::NoUpLevel;
    }
    if (!confirmed) {
      core_->Send(c, reply);
    } else if (reply.result == SKillTime::Success || reply.result == SKillTime::NoUpLevel) {
      core_->Send(c, STwiceKillTime{});
    } else {
      core_->Log(Head(c, method) + "refused: " + std::to_string(reply.result));
    }
  }

  RoleSection<WisdomState> state_;
  WisdomRules rules_;
  std::map<std::int32_t, cfg::BookCfg> books_;
  std::map<std::int32_t, cfg::BookLevelCfg> levels_;
  std::int32_t oneExpSeconds_ = 0;
  std::int32_t oneItemSeconds_ = 1;
};

}  // namespace

std::unique_ptr<GameModule> MakeWisdomModule() {
  return std::make_unique<WisdomModule>();
}

}  // namespace tools
