// What each stage of the buddy panel says (tips) and shows in its information box
// (fillBuddyInfo). Spoken numbers are spelled, shown ones are plain integers; names, intros and
// descriptions are said as the tables hold them.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "app/Utils.h"
#include "config/BattleTables.h"
#include "config/BuddyTables.h"
#include "config/Consts.h"
#include "config/ItemTables.h"
#include "config/RoleTables.h"
#include "config/SkillTables.h"
#include "config/TaskEnums.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "features/buddies/BuddyMgr.h"
#include "features/buddies/BuddyPanel.h"
#include "hub/IBag.h"
#include "hub/IBuddies.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "hub/ISkills.h"
#include "shell/ProjectUtils.h"

namespace buddies {

namespace {

using M = BuddyPanel::Menu;
using P = BuddyPanel;

BuddyMgr& Mgr() {
  return BuddyMgr::Instance();
}

// A number for speech (a negative one, which speech cannot say, as 0).
std::string N(long long v) {
  return Utils::GetNumberTTSText(std::to_string(v < 0 ? 0 : v));
}

// Text `id` with one number, spoken or shown.
std::string Num(int id, long long v, bool tts) {
  return tts ? Utils::GetTTSText(id, {N(v)}) : Utils::GetString(id, {v});
}

// The counterpart of Num for texts without a number.
std::string Txt(int id, bool tts) {
  return tts ? Utils::GetTTSText(id) : Utils::GetString(id);
}

// One line of the box ("\n" after it) or one part of the speech (`sep` after it).
struct Parts {
  // Fixed for the whole text and decides how the pieces are joined: Add("A", ",") appends "A," to
  // speech, but "A" and a line break to the box.
  bool tts;
  std::string out;
  // Returns the object itself so calls can be chained. An empty text still leaves its separator or
  // line break behind. Without sep, speech runs straight on into the next piece.
  Parts& Add(const std::string& text, const char* sep = "") {
    out += text;
    out += tts ? sep : "\n";
    return *this;
  }
};

// Everything the panel tells of one owned buddy.
struct Figures {
  // FiguresOf hands out a Figures only with this set, so the text methods use it without a null
  // check.
  const cfg::BuddyCfg* row = nullptr;
  int star = 0, level = 0, step = 0, exp = 0, wishexp = 0;
  int hp = 0, patk = 0, matk = 0, pdef = 0, mdef = 0;
  long long needExp = 0;
  long long combat = 0;
  std::string quality;
  BuddyPanel::Tokens tokens;
};

// A quality without a table row yields an empty name, and the text around it is still built.
std::string QualityName(int quality) {
  const cfg::BuddyQualityCfg* q = cfg::BuddyQualityCfg::Get(quality);
  return q ? q->name : std::string();
}

std::string Defend(const cfg::BuddyCfg& row, bool tts) {
  return hub::Buddies().DefendTypeName(row.homeDefendType, tts);
}

// Rounds halves up: 12.4 becomes 12 and 12.5 becomes 13. AfterWishExp uses the same formula, so
// the gain it tells agrees with the combat figures given here.
long long RoundedCombat(int buddy, int star, int level, int step) {
  return static_cast<long long>(std::floor(Mgr().GetBuddyCombat(buddy, star, level, step) + 0.5));
}

// Collects a buddy's record, table values and computed figures in one place, so the box and the
// speech draw on the same numbers. Without a table row or an owned record it logs the reason under
// the caller's name and gives nothing; the callers then return an empty text.
std::optional<Figures> FiguresOf(int buddy, const char* where) {
  const cfg::BuddyCfg* row = cfg::BuddyCfg::Get(buddy);
  const BuddyMgr::BuddyInfo* info = Mgr().GetBuddyInfo(buddy);
  if (row == nullptr || info == nullptr) {
    engine::Log::Error(std::string("[BuddyPanel.") + where + "] buddy " + std::to_string(buddy) +
                       (row == nullptr ? " has no BuddyCfg row" : " is not owned"));
    return std::nullopt;
  }
  Figures f;
  f.row = row;
  f.star = info->star;
  f.level = info->level;
  f.step = info->steplevel;
  f.exp = info->exp;
  f.wishexp = info->wishexp;
  const cfg::BuddyStarCfg* starRow = cfg::BuddyStarCfg::Get(Mgr().GetBuddyStarCfgId(buddy, f.star));
  // An id below 1 means there is no wish row for this step, and the properties then come from the
  // star row alone.
  const int wishId = Mgr().GetBuddyWishCfgId(buddy, f.step);
  const cfg::BuddyWishCfg* wish = wishId >= 1 ? cfg::BuddyWishCfg::Get(wishId) : nullptr;
  // Adds up one property from two tables, both evaluated at the buddy's level; the member pointers
  // choose the coefficients. A star value of 120 and a wish value of 15 give 135, and a missing
  // row simply adds 0.
  auto prop = [&](cfg::QuadraticCoef cfg::BuddyStarCfg::*s,
                  cfg::QuadraticCoef cfg::BuddyWishCfg::*w) {
    int v = starRow ? Utils::GetQuadraticValue(starRow->*s, f.level) : 0;
    if (wish) v += Utils::GetQuadraticValue(wish->*w, f.level);
    return v;
  };
  f.hp = prop(&cfg::BuddyStarCfg::healthCoef, &cfg::BuddyWishCfg::healthCoef);
  f.patk = prop(&cfg::BuddyStarCfg::physicalAttackCoef, &cfg::BuddyWishCfg::physicalAttackCoef);
  f.matk = prop(&cfg::BuddyStarCfg::magicAttackCoef, &cfg::BuddyWishCfg::magicAttackCoef);
  f.pdef = prop(&cfg::BuddyStarCfg::physicalDefenceCoef, &cfg::BuddyWishCfg::physicalDefenceCoef);
  f.mdef = prop(&cfg::BuddyStarCfg::magicDefenceCoef, &cfg::BuddyWishCfg::magicDefenceCoef);
  const cfg::RoleUpgradeCfg* up = cfg::RoleUpgradeCfg::Get(f.level);
  // What is still lacking, not the full requirement: a level that needs 500 with 120 already
  // gained gives 380.
  f.needExp = (up ? static_cast<long long>(up->buddyNeedExp) : 0) - f.exp;
  f.combat = RoundedCombat(buddy, f.star, f.level, f.step);
  f.quality = QualityName(row->quality);
  f.tokens = BuddyPanel::TokensOf(buddy);
  return f;
}

// The five properties, each followed by its separator.
void Properties(Parts& p, const Figures& f) {
  // FightFigures, UpStarOk and WishFigures share this block, so the properties come in the same
  // order in each of them.
  p.Add(Num(P::TTS_HP, f.hp, p.tts), ",")
      .Add(Num(P::TTS_PHY_ATK, f.patk, p.tts), ",")
      .Add(Num(P::TTS_MAG_ATK, f.matk, p.tts), ",")
      .Add(Num(P::TTS_PHY_DEF, f.pdef, p.tts), ",")
      .Add(Num(P::TTS_MAG_DEF, f.mdef, p.tts), ",");
}

std::string DefendText(const cfg::BuddyCfg& row, bool tts) {
  return tts ? Utils::GetTTSText(P::TTS_SHUXING, {Defend(row, true)})
             : Utils::GetString(P::TTS_SHUXING, {Defend(row, false)});
}

// The combat gained from level 1 to level 2 at a star, with one decimal.
std::string Growth(int buddy, int star, int step) {
  // Always compares levels 1 and 2, whatever the buddy's own level, so the result depends only on
  // star and step.
  const double g =
      Mgr().GetBuddyCombat(buddy, star, 2, step) - Mgr().GetBuddyCombat(buddy, star, 1, step);
  char buf[32];
  // Combat values of 10.0 and 12.34 give "2.3"; a negative difference is written as "0.0".
  std::snprintf(buf, sizeof buf, "%.1f", g < 0 ? 0.0 : g);
  return buf;
}

}  // namespace

// Pairs the token items in the bag with the number the next star costs. An unknown or not-owned
// buddy gets the default Tokens.
BuddyPanel::Tokens BuddyPanel::TokensOf(int buddy) {
  Tokens t;
  const cfg::BuddyCfg* row = cfg::BuddyCfg::Get(buddy);
  const BuddyMgr::BuddyInfo* info = Mgr().GetBuddyInfo(buddy);
  if (row == nullptr || info == nullptr) return t;
  t.held = hub::Bag().GetItemNum(row->tokenItemCfgId);
  // need is filled only when the quality has a row and that row names a price for the star after
  // the present one. UpStarBefore reads an empty need as a buddy that cannot rise.
  if (const cfg::BuddyQualityCfg* q = cfg::BuddyQualityCfg::Get(row->quality))
    if (const auto need = cfg::BuddyQualityCfg::TokensForNextStar(*q, info->star)) t.need = *need;
  return t;
}

// --- Tips --------------------------------------------------------------------------------

void BuddyPanel::tips(const std::string& before) {
  // In most stages this speaks the stage's text with `before` in front of it. The cases below
  // either have no text of their own or start something that outlasts the call.
  switch (mMenu) {
    case M::BuddyRecruit:
    case M::BuddyAcupoint:
      if (!before.empty()) SpeakTip(before);
      return;
    case M::ChangeFighting:
      // The first chosen buddy's own voice is this stage's tip.
      stopTextAndAudio();
      // Set after the stop above, which puts the state back to 0 when it cuts off a voice.
      playTextAndAudioState = 1;
      StartRoutine("playBuddyAudio", playBuddyAudio());
      return;
    case M::BuddyUpStarOK: {
      // The upgrade is told once; then the next star's info of the selected buddy.
      SpeakThen(before + StageTip(), [this] {
        // Runs after the speech, or at once if it was refused. The stage has to change before the
        // two calls below, as both read it. The inner tips() does not come back here, because
        // BuddyUpStarInfo falls under the default case.
        ReleaseAudio();
        mMenu = M::BuddyUpStarInfo;
        fillBuddyInfo();
        tips();
      });
      return;
    }
    default:
      SpeakTip(before + StageTip());
      return;
  }
}

// Gives the words that go before a list entry: the list's heading and page on first entering it,
// the page alone after a page change, otherwise nothing. It also clears mFirstInPage, so it should
// run once per tip.
std::string BuddyPanel::PagePrefix() {
  std::string p;
  if (mFirstTimeInbuddy) {
    switch (mMenu) {
      case M::ChangeFight:
        p = Utils::GetTTSText(TTS_FIGHT_ONE) + Utils::GetTTSText(TTS_BUDDY_LIST);
        break;
      case M::FightOne:
        p = Utils::GetTTSText(TTS_FIGHT_TWO) + Utils::GetTTSText(TTS_BUDDY_LIST);
        break;
      // The wish list has no heading, so only the page is told.
      case M::BuddyWish:
        break;
      default:
        p = Utils::GetTTSText(TTS_BUDDY_LIST);
        break;
    }
    // Unlike the page change below, the first entry passes the number of pages as well as the
    // current one.
    p += ProjectUtils::GetPageTips(mPageNum, mPage);
  } else if (mFirstInPage) {
    p = ProjectUtils::GetPageTips(mPage);
  }
  // The page is told once.
  mFirstInPage = false;
  return p;
}

// Picks the spoken text for the current stage; fillBuddyInfo makes the matching choice for the
// box. A stage without a case gives an empty text, so tips() then speaks only its `before`.
std::string BuddyPanel::StageTip() {
  switch (mMenu) {
    case M::Menu: {
      std::string t = mFirstTimeInbuddy ? Utils::GetTTSText(TTS_BUDDY_MENU) : std::string();
      // An index without a menu entry leaves just the heading, or nothing when the menu was
      // entered before.
      const auto it = mDicIdx2MenuType.find(mMenuTypeIndex);
      if (it == mDicIdx2MenuType.end()) return t;
      // Relies on each key of mDicIdx2MenuType also being a valid position in mMenuTypeList.
      t += Utils::GetTTSText(mMenuTypeList[static_cast<std::size_t>(mMenuTypeIndex)]);
      // The wish entry also tells the wishes left, the total first and then the free ones: 2 free
      // and 5 paid are told as 7 and 2.
      if (it->second == MenuType::BuddyWish)
        t += Utils::GetTTSText(
            TTS_WISH_SHENGYU_NUM,
            {N(static_cast<long long>(Mgr().WishFreeTimes()) + Mgr().WishCostTimes()),
             N(Mgr().WishFreeTimes())});
      else if (it->second == MenuType::BuddyAcupoint)
        t += Utils::GetTTSText(TTS_SHENGYU_NUM, {N(Mgr().Times())});
      return t;
    }
    case M::BuddyExplain: {
      // The order must match mExplainTypeList, as one index picks both the title and the
      // introduction.
      static constexpr int kTopics[] = {
          cfg::FunctionExplainType::BuddyPlay, cfg::FunctionExplainType::huobanshengxing,
          cfg::FunctionExplainType::huobanshuangxiu, cfg::FunctionExplainType::BuddyWish};
      // Keeps the index within the four topics; a title list that is not empty needs at least as
      // many entries.
      const int i = std::clamp(mExplainTypeIndex, 0, 3);
      return Utils::GetTTSText(
                 mExplainTypeList.empty() ? 0 : mExplainTypeList[static_cast<std::size_t>(i)]) +
             "。" + hub::Guide().GetIntro(kTopics[i]) + "。";
    }
    case M::ChangeFight:
    case M::FightOne: {
      // Called in a statement of its own because it changes mFirstInPage while the text is being
      // built.
      const std::string p = PagePrefix();
      return p + FightFigures(SelectedBuddy(), true);
    }
    case M::BuddyUpStar: {
      const std::string p = PagePrefix();
      return p + UpStarList(SelectedBuddy(), true);
    }
    case M::BuddyQunXia: {
      const std::string p = PagePrefix();
      return p + Catalogue(SelectedBuddy(), true);
    }
    case M::BuddyStar: {
      const std::string p = PagePrefix();
      // Turns the place on the page into a place in the whole list: index 2 on page 1 with 4 to a
      // page gives 6. Outside the list the id becomes 0.
      const int k = mBuddyStarIndex + mPage * ListCol();
      const int id = k >= 0 && k < static_cast<int>(mBuddyStarCfgList.size())
                         ? mBuddyStarCfgList[static_cast<std::size_t>(k)]
                         : 0;
      return p + StarRow(id, true);
    }
    case M::BuddyWish: {
      const std::string p = PagePrefix();
      return p + WishList(SelectedBuddy(), true);
    }
    case M::BuddyUpStarInfo:
      return UpStarInfo(SelectedBuddy(), true);
    case M::BuddyUpStarNo:
      return UpStarNo(SelectedBuddy(), true);
    // Tells of the buddy the upgrade answer named, while the other upgrade stages follow the
    // selection.
    case M::BuddyUpStarOK:
      return UpStarOk(mBuddyCfgId, true);
    case M::SelectWishNum:
      return SelectWishTip();
    default:
      return {};
  }
}

// Tells free and paid wishes as one sum, so (2, 3) is heard as 5. The swiping hint is added only
// until a swipe has been accepted.
std::string BuddyPanel::SelectWishTip() const {
  std::string t =
      Utils::GetTTSText(TTS_BUDDYWISH_TIMES, {N(static_cast<long long>(mFreetimes) + mCosttimes)});
  if (mFirstTimeInbuddy) t += "," + Utils::GetTTSText(TTS_BUDDYWISH_LEFT_RIGHT);
  return t;
}

// --- The information box -----------------------------------------------------------------

void BuddyPanel::SetInfo(const std::string& headline, const std::string& body) {
  SetLabelText(txt_headline, headline);
  SetLabelText(txt_info, body);
}

// Takes the same text methods as StageTip, with tts false. The list stages set body and go on to
// the shared end, which also places the box. The upgrade stages write their own headline and
// return without moving it, and other stages leave the box as it is.
void BuddyPanel::fillBuddyInfo() {
  std::string body;
  switch (mMenu) {
    case M::ChangeFight:
    case M::FightOne:
      body = FightFigures(SelectedBuddy(), false);
      break;
    case M::BuddyUpStar:
      body = UpStarList(SelectedBuddy(), false);
      break;
    case M::BuddyQunXia:
      body = Catalogue(SelectedBuddy(), false);
      break;
    case M::BuddyStar: {
      const int k = mBuddyStarIndex + mPage * ListCol();
      body = k >= 0 && k < static_cast<int>(mBuddyStarCfgList.size())
                 ? StarRow(mBuddyStarCfgList[static_cast<std::size_t>(k)], false)
                 : std::string();
      break;
    }
    case M::BuddyWish:
      body = WishList(SelectedBuddy(), false);
      break;
    case M::BuddyUpStarInfo:
      SetInfo(Utils::GetString(TTS_UP_STAR_INFO), UpStarInfo(SelectedBuddy(), false));
      return;
    case M::BuddyUpStarNo:
      SetInfo(Utils::GetString(TTS_BUDDY_INFO), UpStarNo(SelectedBuddy(), false));
      return;
    case M::BuddyUpStarOK:
      SetInfo(Utils::GetString(TTS_BUDDY_INFO), UpStarOk(mBuddyCfgId, false));
      return;
    default:
      return;
  }
  // A stage without a selection field places the box as for the first entry.
  const int* field = SelectionField();
  setBuddyInfoPos(field ? *field : 0);
  SetInfo(Utils::GetString(TTS_BUDDY_INFO), body);
}

// --- One buddy's texts -------------------------------------------------------------------

std::string BuddyPanel::FightFigures(int buddy, bool tts) const {
  const std::optional<Figures> f = FiguresOf(buddy, "FightFigures");
  if (!f) return {};
  Parts p{tts, {}};
  p.Add(f->row->name, ",")
      .Add(tts ? Utils::GetTTSText(TTS_PINGZHI, {f->quality})
               : Utils::GetString(TTS_PINGZHI, {f->quality}),
           ",")
      .Add(Num(TTS_STEPLEVEL, f->step, tts), ",")
      .Add(Num(TTS_ZHANLI, f->combat, tts), ",")
      .Add(Num(TTS_LEVEL, f->level, tts), ",")
      .Add(Num(TTS_NEED_EXP, f->needExp, tts), ",");
  Properties(p, *f);
  // The introduction comes last and takes no separator in speech.
  p.Add(DefendText(*f->row, tts), ",").Add(f->row->intro);
  return p.out;
}

std::string BuddyPanel::UpStarList(int buddy, bool tts) const {
  const std::optional<Figures> f = FiguresOf(buddy, "UpStarList");
  if (!f) return {};
  Parts p{tts, {}};
  p.Add(f->row->name, "。").Add(Num(TTS_BUDDY_STAR, f->star, tts), "。");
  // Below the highest star the line says whether the tokens are enough; at the highest there is no
  // price to compare, so another text takes its place.
  if (f->star < cfg::Consts::MAX_BUDDY_STAR)
    p.Add(Txt(f->tokens.Enough() ? TTS_CAN_UP_STAR : TTS_NO_CAN_UP_STAR, tts), "。");
  else
    p.Add(Txt(TTS_MAX_STAR, tts));
  p.Add(Txt(Mgr().isBuddyFight(buddy) ? TTS_YICHUZHAN : TTS_WEICHUZHAN, tts), "。");
  return p.out;
}

std::string BuddyPanel::Catalogue(int buddy, bool tts) const {
  // The catalogue needs no record: not-owned buddies are listed too.
  const cfg::BuddyCfg* row = cfg::BuddyCfg::Get(buddy);
  if (row == nullptr) return {};
  const std::string quality = QualityName(row->quality);
  Parts p{tts, {}};
  // Name and quality get no separator and run together in speech, while the box still puts them on
  // separate lines.
  p.Add(row->name)
      .Add(tts ? Utils::GetTTSText(TTS_PINGZHI, {quality})
               : Utils::GetString(TTS_PINGZHI, {quality}))
      .Add(DefendText(*row, tts), ",")
      .Add(Txt(Mgr().GetBuddyInfo(buddy) ? TTS_YIYONGYOU : TTS_WEIYONGYOU, tts), "。")
      .Add(row->intro, "。");
  return p.out;
}

// Lists what one star of a buddy offers: the tricks of its skill, its living skills and the
// introduction. An unknown star row gives an empty text.
std::string BuddyPanel::StarRow(int starCfgId, bool tts) const {
  const cfg::BuddyStarCfg* starRow = cfg::BuddyStarCfg::Get(starCfgId);
  if (starRow == nullptr) return {};
  const cfg::BuddyCfg* row = cfg::BuddyCfg::Get(starRow->buddyCfgId);
  Parts p{tts, {}};
  p.Add(Num(TTS_STAR, starRow->star, tts));
  // Without the buddy's row only the tricks and the introduction drop out; the living skills come
  // from the star row and are still listed.
  if (row != nullptr) {
    const int upgradeId = hub::Skills().GetUpgradeCfgId(row->skillCfgIdLevel.id, 1);
    if (const cfg::SkillUpgradeCfg* up = cfg::SkillUpgradeCfg::Get(upgradeId)) {
      for (const auto& t : up->listTrickCfgIdLevels) {
        const cfg::TrickCfg* trick = cfg::TrickCfg::Get(t.id);
        if (trick == nullptr) {
          // One missing trick is logged and passed over, and the rest of the skill is still told.
          engine::Log::Error("[BuddyPanel.StarRow] no TrickCfg row " + std::to_string(t.id));
          continue;
        }
        p.Add(tts ? Utils::GetTTSText(TTS_SKILL, {N(t.level), trick->name})
                  : Utils::GetString(TTS_SKILL, {t.level, trick->name}),
              "。")
            .Add(trick->desc, "。");
      }
    }
  }
  for (const auto& living : starRow->listLivingCfgIdLevel)
    p.Add(tts ? Utils::GetTTSText(TTS_LIVING_SKILL, {N(living.level), living.name})
              : Utils::GetString(TTS_LIVING_SKILL, {living.level, living.name}),
          "。")
        .Add(living.desc, "。");
  if (row != nullptr) p.Add(row->intro);
  return p.out;
}

std::string BuddyPanel::WishList(int buddy, bool tts) const {
  const std::optional<Figures> f = FiguresOf(buddy, "WishList");
  if (!f) return {};
  Parts p{tts, {}};
  p.Add(f->row->name, ",")
      .Add(Num(TTS_LEVEL, f->level, tts), ",")
      .Add(Num(TTS_STEPLEVEL, f->step, tts), ",")
      .Add(Num(TTS_BUDDY_WISH_EXP, f->wishexp, tts), ",");
  // The experience still needed is told only when another step can be reached and the buddy's row
  // allows wishes.
  if (f->step < cfg::Consts::BUDDY_WISH_MAXLEVEL && f->row->canbuddywish) {
    const int wishId = Mgr().GetBuddyWishCfgId(buddy, f->step);
    const cfg::BuddyWishCfg* wish = wishId >= 1 ? cfg::BuddyWishCfg::Get(wishId) : nullptr;
    // A requirement of 300 with 120 gained gives 180. A surplus would make it negative, and the
    // next line turns that into 0 for both speech and box.
    const long long need = (wish ? wish->needexp : 0) - static_cast<long long>(f->wishexp);
    p.Add(Num(TTS_NEED_WISHEXP, need < 0 ? 0 : need, tts), "。");
  }
  return p.out;
}

std::string BuddyPanel::UpStarInfo(int buddy, bool tts) const {
  const std::optional<Figures> f = FiguresOf(buddy, "UpStarInfo");
  if (!f) return {};
  Parts p{tts, {}};
  // Leaving here at the highest star means the code below asks for star + 1 only where a further
  // star is allowed.
  if (f->star >= cfg::Consts::MAX_BUDDY_STAR) {
    p.Add(Txt(TTS_MAX_STAR, tts));
    return p.out;
  }
  // Both growth values use the present step, so the difference between them comes from the star
  // alone.
  const std::string now = Growth(buddy, f->star, f->step);
  const std::string next = Growth(buddy, f->star + 1, f->step);
  p.Add(tts ? Utils::GetTTSText(TTS_ZHANLI_TISHENG,
                                {N(f->star), N(f->star + 1), Utils::GetNumberTTSText(now),
                                 Utils::GetNumberTTSText(next)})
            : Utils::GetString(TTS_ZHANLI_TISHENG, {f->star, f->star + 1, now, next}),
        "。")
      .Add(Txt(TTS_BUDDY_ZENGYI, tts), "。");
  const cfg::BuddyStarCfg* cur = cfg::BuddyStarCfg::Get(Mgr().GetBuddyStarCfgId(buddy, f->star));
  // May be null; the living skills below then keep their present level.
  const cfg::BuddyStarCfg* up = cfg::BuddyStarCfg::Get(Mgr().GetBuddyStarCfgId(buddy, f->star + 1));
  if (cur != nullptr) {
    // The entries of the two star rows are paired by position, and the name is taken from the
    // present star.
    for (std::size_t i = 0; i < cur->listLivingCfgIdLevel.size(); ++i) {
      const cfg::LivingCfgIdLevel& e = cur->listLivingCfgIdLevel[i];
      // A row of the next star without this entry keeps its level.
      const int nextLevel =
          up && i < up->listLivingCfgIdLevel.size() ? up->listLivingCfgIdLevel[i].level : e.level;
      p.Add(e.name, ",");
      // An unchanged level is told as one number, a changed one as two: 2 and 2 use the first
      // text, 2 and 3 the second.
      if (nextLevel == e.level)
        p.Add(tts ? Utils::GetTTSText(TTS_LIVING_LEVEL, {N(e.level)})
                  : Utils::GetString(TTS_LIVING_LEVEL, {e.level}),
              ",");
      else
        p.Add(tts ? Utils::GetTTSText(TTS_LIVINGSKILL_LEVEL, {N(e.level), N(nextLevel)})
                  : Utils::GetString(TTS_LIVINGSKILL_LEVEL, {e.level, nextLevel}),
              ",");
    }
  }
  // The gesture hint belongs to speech only and is not written into the box.
  if (tts) p.Add(Utils::GetTTSText(TTS_DOUBLE_UP_STAR));
  return p.out;
}

std::string BuddyPanel::UpStarNo(int buddy, bool tts) const {
  const std::optional<Figures> f = FiguresOf(buddy, "UpStarNo");
  if (!f) return {};
  // This opening sentence is spoken only; the box starts directly with the numbers.
  std::string out = tts ? Utils::GetTTSText(TTS_NOT_HAVE_XINWU) : std::string();
  // An empty need counts as 0, so nothing is reported as lacking and the item's description is
  // left out too.
  const long long need = f->tokens.need.value_or(0);
  const long long held = f->tokens.held;
  if (held < need) {
    Parts p{tts, {}};
    const cfg::ItemCfg* item = cfg::ItemCfg::Get(f->row->tokenItemCfgId);
    // Tells the price and the shortfall, not the tokens held: a need of 30 with 12 held gives 30
    // and 18.
    p.Add(tts ? Utils::GetTTSText(TTS_XINWU_BUZHU, {N(need), N(need - held)})
              : Utils::GetString(TTS_XINWU_BUZHU, {need, need - held}),
          "。")
        .Add(item ? item->desc : std::string(), "。");
    out += p.out;
  }
  return out;
}

std::string BuddyPanel::UpStarOk(int buddy, bool tts) const {
  const std::optional<Figures> f = FiguresOf(buddy, "UpStarOk");
  if (!f) return {};
  Parts p{tts, {}};
  p.Add(f->row->name, ",").Add(Num(TTS_STEPLEVEL, f->step, tts), ",");
  // Only the spoken text refreshes the role's combat power and tells the star and the change;
  // filling the box leaves that power untouched.
  if (tts) {
    // The raised star counts in the role's combat power before its change is told.
    hub::Role().UpdateCombat();
    p.Add(Num(TTS_UP_START, f->star, true), ",")
        .Add(hub::Role().GetCombatChangeTTSText())
        .Add(Utils::GetTTSText(TTS_NOW));
  }
  p.Add(Num(TTS_LEVEL, f->level, tts), ",").Add(Num(TTS_ZHANLI, f->combat, tts), ",");
  Properties(p, *f);
  p.Add(DefendText(*f->row, tts), ",");
  return p.out;
}

// Made for speech only, so it takes no tts flag. If the buddy is not owned the text is empty, and
// SpeakThen then continues at once, so UpBuddyWishLevel still reaches the menu.
std::string BuddyPanel::WishFigures(int buddy) const {
  const std::optional<Figures> f = FiguresOf(buddy, "WishFigures");
  if (!f) return {};
  Parts p{true, {}};
  p.Add(f->row->name, ",")
      .Add(Num(TTS_STEPLEVEL, f->step, true), ",")
      .Add(Num(TTS_ZHANLI, f->combat, true), ",")
      .Add(Num(TTS_LEVEL, f->level, true), ",");
  Properties(p, *f);
  p.Add(DefendText(*f->row, true), ",");
  return p.out;
}

}  // namespace buddies
