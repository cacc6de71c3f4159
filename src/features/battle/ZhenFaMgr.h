#pragma once
// ZhenFaMgr: the player's formations as the server sends them, the three requests on them
// (put a formation in use, raise an eye, place a buddy in an eye) and the two bonuses the
// role's property totals add:
//   - the flat eye bonus: every distinct (eye, level) row of the opened eyes (level 1 or more)
//     of every formation, in use or not, counts once;
//   - the percent formation bonus: each buddy placed in an eye of the formation in use (the
//     first in receiving order whose status is 1 or more) adds its own property value times
//     the eye row's percent (ten-thousandths), truncated toward zero per eye.
// The server decides every change; the requests check nothing (the panel does), and a reply
// is applied as its result code says before ZhenFaEvent tells the panels.
//
// The role's totals ask both bonuses for every property type they sum, so nothing is searched
// per question: the (eye, level) and (formation, level) rows are indexed once per table load;
// the flat sums are kept until the formations or the eye table change; for the percent bonus
// the eyes of the formation in use that hold a buddy, with their rows' percents, are kept until
// the formations or the eye table change, and each buddy's properties until the buddies answer
// another star, level or step for it (they are asked at each question: they keep that state)
// or the buddy tables are loaded again.
//
// The formations belong to the role: ClearRoleState forgets them (logout, change of role).
// Main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/Event.h"
#include "features/battle/ZhenFaMsg.h"

namespace cfg {
struct ZhenFaCfg;
struct ZhenYanUpgradeCfg;
}  // namespace cfg

namespace battle {

// The server's answers, raised after the manager has applied them. Panels join while shown.
class ZhenFaEvent {
 public:
  static engine::Event<const zhenfa::msg::SUseZhenFa&> OnUseZhenFa;
  static engine::Event<const zhenfa::msg::SZhenYanUpgrade&> OnZhenYanUpgrade;
  static engine::Event<const zhenfa::msg::SAddZhenYanBuddy&> OnSAddZhenYanBuddy;
  // Empties the lists (tests).
  static void Reset();
};

class ZhenFaMgr {
 public:
  static ZhenFaMgr& Instance();

  // Orders two ids ascending (a strict weak order for std::sort).
  static bool ZhenFaIdComparer(int x, int y) { return x < y; }

  // Adds the handlers of the five server messages to their lists; a second call leaves the
  // earlier ones first, so each handler is joined once.
  void Init();
  // Leaves the handler lists Init joined.
  void Shutdown();
  // Forgets the role's formations (logout, change of role).
  void ClearRoleState();
  // Both of the above (a module reset, tests).
  void Reset();

  // --- Requests (no local check) --------------------------------------------------------------
  void UseZhenFa(int zhenfaId);
  void ZhenYanUpgrade(int zhenfaId, int zhenyanId);
  void AddZhenYanBuddy(int zhenfaId, int zhenyanId, int buddyCfgId);

  // --- Queries --------------------------------------------------------------------------------
  const zhenfa::msg::ZhenFaInfo* GetZhenFaInfo(int zhenfaId) const;
  const zhenfa::msg::ZhenYanInfo* GetZhenYanInfo(int zhenfaId, int zhenyanId) const;
  // All formation ids, in the order each was first received.
  std::vector<int> GetZhenFaIdList() const;
  // The formation's eye ids, ascending (empty for an unknown formation).
  std::vector<int> GetMyZhenYanIdList(int zhenfaId) const;
  // The formation's name and description (their spoken forms with tts); empty without a row.
  std::string GetZhenFaName(int zhenfaId, bool tts) const;
  std::string GetZhenFaDesc(int zhenfaId, bool tts) const;
  // The first row in file order of (eye, level) / (formation, level); 0 when none.
  int GetZhenYanInsId(int zhenyanId, int zhenyanLevel) const;
  int GetZhenFaInsId(int zhenfaId, int zhenfaLevel) const;
  // The top level of an eye: the level of that eye's last row (also for an eye at level 0); 0
  // when the eye has no row or zhenyanInsId is past the table.
  int GetZhenYanMaxLevel(int zhenyanId, int zhenyanLevel, int zhenyanInsId) const;
  // The player's buddies of the eye's buddy kind, without the one placed in it, in the
  // buddies' own order.
  std::vector<int> GetBuddiesTypeCfgIdList(int zhenfaId, int zhenyanId) const;
  // The first formation in use (status 1 or more); 0 when none.
  int CurrentZhenFaId() const;

  // --- Bonuses (cfg::PropType Health .. MagicDefence; any other type gives 0) -----------------
  int GetZhenYanProp(int proptype) const;
  int GetZhenFaProp(int proptype) const;
  // A buddy's own property value (star curve plus wish step curve) at its level.
  static double GetBuddyProp(int proptype, int buddyCfgId, int star, int level, int steplevel);

  // --- Handlers --------------------------------------------------------------------------------
  void OnSZhenFa(const zhenfa::msg::SZhenFa& msg);
  void OnSUseZhenFa(const zhenfa::msg::SUseZhenFa& msg);
  void OnSZhenYanUpgrade(const zhenfa::msg::SZhenYanUpgrade& msg);
  void OnSZhenFaUpgrade(const zhenfa::msg::SZhenFaUpgrade& msg);
  void OnSAddZhenYanBuddy(const zhenfa::msg::SAddZhenYanBuddy& msg);

  // Times the row index was built (tests and the benchmark: it is built once per table load).
  int IndexBuilds() const { return mIndexBuilds; }
  // Times a buddy's properties were computed for the percent bonus (tests and the benchmark:
  // once per buddy state, not per question).
  int BuddyPropBuilds() const { return mBuddyPropBuilds; }

 private:
  ZhenFaMgr() = default;
  zhenfa::msg::ZhenFaInfo* Find(int zhenfaId);
  zhenfa::msg::ZhenYanInfo* FindEye(int zhenfaId, int zhenyanId, const char* method);
  // The row index of the loaded tables (rebuilt when a table was loaded again).
  struct Index;
  const Index& Rows() const;
  const cfg::ZhenYanUpgradeCfg* EyeRow(int zhenyanId, int zhenyanLevel) const;

  // The formations changed: the kept sums and eyes are computed again at the next question.
  void Changed();
  // The eyes of the formation in use that hold a buddy, kept for the percent bonus.
  void CollectPercentEyes() const;

  std::map<int, zhenfa::msg::ZhenFaInfo> mDicZhenfaInfos;
  std::vector<int> mOrder;  // formation ids in the order first received
  // The flat sums by property (Health .. MagicDefence), kept until the formations or the eye
  // table change.
  mutable bool mFlatValid = false;
  mutable std::array<int, 5> mFlat{};
  // One eye of the formation in use holding a buddy: its row's percents, and the buddy's state
  // and properties as last computed (owned: the buddies know the buddy).
  struct PercentEye {
    int buddyCfgId = 0;
    std::array<int, 5> percent{};
    bool owned = false;
    int star = 0, level = 0, steplevel = 0;
    std::array<double, 5> value{};
  };
  mutable bool mPercentEyesValid = false;
  mutable std::vector<PercentEye> mPercentEyes;
  mutable bool mPercentValid = false;
  mutable std::array<int, 5> mPercent{};
  // The buddy tables the kept buddy properties were computed from.
  mutable const void* mStarList = nullptr;
  mutable const void* mWishList = nullptr;
  mutable int mBuddyPropBuilds = 0;
  mutable std::shared_ptr<const Index> mIndex;
  mutable int mIndexBuilds = 0;
  std::vector<std::function<void()>> mLeave;
};

}  // namespace battle
