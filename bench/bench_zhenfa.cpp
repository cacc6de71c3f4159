// The formations' share of the role's property totals: the totals ask both formation bonuses
// (the eyes' flat bonus and the buddies' percent bonus of the formation in use) for every
// property type they sum (2 to 12, 163 and 164), so one refresh of the totals is 26 questions.
//
// The set is a late-game one: 8 formations of 6 eyes each, every eye opened (levels 1 to 10 of
// 11 rows per eye: a table of 528 eye rows), the formation in use holding a buddy in each of its
// 6 eyes; 30 buddies with 5 star rows and 10 wish-step rows each (150 and 300 rows), the buddies
// answered by a fake of the hub's buddies that keeps them in a map.
//
// Two ways are measured on the same set:
//   - the reference: the questions answered from the formations as they are held, each one
//     walking every formation and eye and finding each eye's row by a walk over the eye table in
//     file order (and, for the percent bonus, the formation in use by a walk and each buddy's
//     properties from its star and wish rows);
//   - the manager (ZhenFaMgr): rows indexed once per table load, the flat sums and the eyes of
//     the formation in use kept until a message or a table load changes them, each buddy's
//     properties kept until the buddies answer another star, level or step for it.
// Both must give the same 26 answers (checked before the timing). Printed after the run: the
// CPU time of one refresh of the totals (26 questions) each way, the best of the runs.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "Measured.h"
#include "common/TableWriter.h"
#include "config/BattleTables.h"
#include "config/BuddyTables.h"
#include "config/RoleEnums.h"
#include "config/TableQuery.h"
#include "engine/Log.h"
#include "features/battle/ZhenFaMgr.h"
#include "hub/Hub.h"
#include "hub/IBuddies.h"

namespace {

using namespace zhenfa::msg;
using battle::ZhenFaMgr;

double ThreadSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

constexpr int kFormations = 8;
constexpr int kEyes = 6;
constexpr int kLevels = 11;  // 0 to 10
constexpr int kBuddies = 30;
constexpr int kFirstBuddy = 1000;
const std::vector<int> kPropTypes = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 163, 164};

struct Buddies : hub::IBuddies {
  std::map<int, BuddyInfo> owned;
  std::optional<BuddyInfo> GetBuddyInfo(int id) override {
    auto it = owned.find(id);
    if (it == owned.end()) return std::nullopt;
    return it->second;
  }
};

int EyeId(int formation, int eye) {
  return formation * 100 + eye;
}

// The tables and the formations of the set; the manager holds them as the server sent them.
struct Set {
  std::vector<ZhenFaInfo> formations;

  Set() {
    std::vector<cfg::ZhenYanUpgradeCfg> eyes;
    for (int f = 1; f <= kFormations; ++f)
      for (int e = 1; e <= kEyes; ++e)
        for (int level = 0; level < kLevels; ++level) {
          cfg::ZhenYanUpgradeCfg r;
          r.id = static_cast<int>(eyes.size()) + 1;
          r.zhenyanid = EyeId(f, e);
          r.zhenfaid = f;
          r.level = level;
          r.addPatk = r.addMatk = 12 * level;
          r.addPdef = r.addMdef = 9 * level;
          r.addHp = 120 * level;
          r.addPatkPercent = r.addMatkPercent = r.addPdefPercent = r.addMdefPercent = 150 * level;
          r.addHpPercent = 200 * level;
          eyes.push_back(r);
        }
    cfg::ZhenYanUpgradeCfg::Load(tools::TableWriter::Write(eyes));
    std::vector<cfg::BuddyStarCfg> stars;
    std::vector<cfg::BuddyWishCfg> wishes;
    for (int b = 0; b < kBuddies; ++b) {
      for (int star = 1; star <= 5; ++star) {
        cfg::BuddyStarCfg s;
        s.id = static_cast<int>(stars.size()) + 1;
        s.buddyCfgId = kFirstBuddy + b;
        s.star = star;
        for (cfg::QuadraticCoef* c : {&s.healthCoef, &s.physicalAttackCoef, &s.magicAttackCoef,
                                      &s.physicalDefenceCoef, &s.magicDefenceCoef}) {
          c->coef2 = 0.05f * static_cast<float>(star);
          c->coef1 = 3.0f + static_cast<float>(b % 7);
          c->coef0 = 40.0f * static_cast<float>(star);
        }
        stars.push_back(s);
      }
      for (int step = 1; step <= 10; ++step) {
        cfg::BuddyWishCfg w;
        w.id = static_cast<int>(wishes.size()) + 1;
        w.buddycfgid = kFirstBuddy + b;
        w.level = step;
        w.healthCoef.coef1 = 2.0f * static_cast<float>(step);
        w.physicalAttackCoef.coef1 = 0.5f * static_cast<float>(step);
        wishes.push_back(w);
      }
    }
    cfg::BuddyStarCfg::Load(tools::TableWriter::Write(stars));
    cfg::BuddyWishCfg::Load(tools::TableWriter::Write(wishes));

    auto buddies = std::make_shared<Buddies>();
    for (int b = 0; b < kBuddies; ++b)
      buddies->owned[kFirstBuddy + b] = {kFirstBuddy + b, 1 + b % 5, 40 + b, 1 + b % 10};
    hub::Hub::Install<hub::IBuddies>(buddies, "buddies");

    for (int f = 1; f <= kFormations; ++f) {
      ZhenFaInfo info;
      info.zhenfaid = f;
      info.zhenfalevel = 5;
      info.status = f == 3 ? 1 : -1;  // the third one in use
      for (int e = 1; e <= kEyes; ++e) {
        ZhenYanInfo eye;
        eye.zhenyanid = EyeId(f, e);
        eye.zhenyanlevel = 1 + (f * 3 + e) % (kLevels - 1);
        eye.buddyCfgid = f == 3 ? kFirstBuddy + e * 4 : -1;
        info.zhenyanid2zhenfa[eye.zhenyanid] = eye;
      }
      formations.push_back(info);
    }
    ZhenFaMgr::Instance().Reset();
    SZhenFa push;
    push.zhenfainfos = formations;
    ZhenFaMgr::Instance().OnSZhenFa(push);
  }
};

Set& TheSet() {
  static Set set;
  return set;
}

// --- The reference: the questions answered by walks -------------------------------------------

int RowIdByWalk(int zhenyanId, int level) {
  const auto* row =
      cfg::query::FirstWhere<cfg::ZhenYanUpgradeCfg>([&](const cfg::ZhenYanUpgradeCfg& r) {
        return r.zhenyanid == zhenyanId && r.level == level;
      });
  return row != nullptr ? row->id : 0;
}

int Field(const cfg::ZhenYanUpgradeCfg& r, int p, bool percent) {
  switch (p) {
    case 2:
      return percent ? r.addHpPercent : r.addHp;
    case 3:
      return percent ? r.addPatkPercent : r.addPatk;
    case 4:
      return percent ? r.addMatkPercent : r.addMatk;
    case 5:
      return percent ? r.addPdefPercent : r.addPdef;
    case 6:
      return percent ? r.addMdefPercent : r.addMdef;
    default:
      return 0;
  }
}

int ReferenceZhenYanProp(const std::vector<ZhenFaInfo>& formations, int p) {
  std::set<int> rows;
  for (const ZhenFaInfo& f : formations)
    for (const auto& [id, eye] : f.zhenyanid2zhenfa)
      if (eye.zhenyanlevel >= 1) rows.insert(RowIdByWalk(eye.zhenyanid, eye.zhenyanlevel));
  long long sum = 0;
  for (int id : rows)
    if (id >= 1)
      if (const auto* r = cfg::query::FirstWhere<cfg::ZhenYanUpgradeCfg>(
              [&](const cfg::ZhenYanUpgradeCfg& x) { return x.id == id; }))
        sum += Field(*r, p, false);
  return static_cast<int>(sum);
}

int ReferenceZhenFaProp(const std::vector<ZhenFaInfo>& formations, int p) {
  if (p < 2 || p > 6) return 0;
  const ZhenFaInfo* inUse = nullptr;
  for (const ZhenFaInfo& f : formations)
    if (f.status >= 1) {
      inUse = f.zhenfaid >= 1 ? &f : nullptr;
      break;
    }
  if (inUse == nullptr) return 0;
  long long sum = 0;
  for (const auto& [id, eye] : inUse->zhenyanid2zhenfa) {
    if (eye.buddyCfgid < 0) continue;
    const auto buddy = hub::Buddies().GetBuddyInfo(eye.buddyCfgid);
    if (!buddy) continue;
    const int rowId = RowIdByWalk(eye.zhenyanid, eye.zhenyanlevel);
    const auto* r = cfg::query::FirstWhere<cfg::ZhenYanUpgradeCfg>(
        [&](const cfg::ZhenYanUpgradeCfg& x) { return x.id == rowId; });
    if (r == nullptr) continue;
    const double value =
        ZhenFaMgr::GetBuddyProp(p, eye.buddyCfgid, buddy->star, buddy->level, buddy->steplevel);
    sum += static_cast<long long>(std::trunc(value * Field(*r, p, true) / 10000.0));
  }
  return static_cast<int>(sum);
}

// One refresh of the totals' formation part, each way; the answers are summed so that no
// question is optimised away.
long long RefreshByReference() {
  const auto& formations = TheSet().formations;
  long long total = 0;
  for (int p : kPropTypes)
    total += ReferenceZhenFaProp(formations, p) + ReferenceZhenYanProp(formations, p);
  return total;
}

long long RefreshByManager() {
  const ZhenFaMgr& mgr = ZhenFaMgr::Instance();
  long long total = 0;
  for (int p : kPropTypes) total += mgr.GetZhenFaProp(p) + mgr.GetZhenYanProp(p);
  return total;
}

double gReference = 1e9, gManager = 1e9;
int gMismatches = -1;
long long gAnswered = 0;  // the sum of the 26 answers: zero when the set gives no bonus at all

void Check() {
  if (gMismatches >= 0) return;
  TheSet();
  gMismatches = 0;
  for (int p : kPropTypes) {
    const int a = ReferenceZhenFaProp(TheSet().formations, p);
    const int b = ZhenFaMgr::Instance().GetZhenFaProp(p);
    const int c = ReferenceZhenYanProp(TheSet().formations, p);
    const int d = ZhenFaMgr::Instance().GetZhenYanProp(p);
    if (a != b || c != d) {
      ++gMismatches;
      std::printf("type %d: percent %d (reference) vs %d, flat %d (reference) vs %d\n", p, a, b, c,
                  d);
    }
  }
  gAnswered = RefreshByManager();
}

template <long long (*Refresh)(), double* Best>
void BM_Refresh(benchmark::State& state) {
  Check();
  long long sink = 0;
  double total = 0;
  long long n = 0;
  for (auto _ : state) {
    const double t0 = ThreadSeconds();
    sink += Refresh();
    const double cpu = ThreadSeconds() - t0;
    state.SetIterationTime(cpu);
    total += cpu;
    ++n;
  }
  benchmark::DoNotOptimize(sink);
  if (n > 0) *Best = std::min(*Best, total / static_cast<double>(n));
}
BENCHMARK(BM_Refresh<&RefreshByReference, &gReference>)
    ->Name("BM_TotalsRefresh/reference")
    ->Repetitions(3)
    ->MinTime(0.2)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Refresh<&RefreshByManager, &gManager>)
    ->Name("BM_TotalsRefresh/manager")
    ->Repetitions(3)
    ->MinTime(0.2)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetMuted(true);
  return bench::Main(argc, argv, "bench_zhenfa", [](bench::Measured& m) {
    if (gMismatches >= 0)
      std::printf(
          "\nFormation bonuses in one refresh of the role's totals (%zu property types x 2 "
          "sources; %d formations of %d eyes, %d eye rows, %d buddies; answers %s)\n",
          kPropTypes.size(), kFormations, kEyes, kFormations * kEyes * kLevels, kBuddies,
          gMismatches == 0 ? "equal" : "DIFFER");
    if (gReference < 1e9) std::printf("  reference (walks): %.2f us CPU\n", gReference * 1e6);
    if (gManager < 1e9) std::printf("  manager (kept):    %.2f us CPU\n", gManager * 1e6);
    if (gReference < 1e9 && gManager < 1e9 && gManager > 0)
      std::printf("  %.0f times faster\n", gReference / gManager);
    if (gMismatches < 0) return;
    m.Holds("the manager gives the reference's answers", gMismatches == 0);
    m.Holds("the formations give a bonus (the answers sum to " + std::to_string(gAnswered) + ")",
            gAnswered != 0);
  });
}
