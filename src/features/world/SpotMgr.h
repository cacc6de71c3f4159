#pragma once
// SpotMgr: what the client knows about map spots on every map: the spots the player can reach
// (with the decoration placed on a home spot), the teleport spots of each map, the treasures
// already collected, the spots that give walking guidance and the one that guides the player
// now. It turns the spot.msg messages into that state, checks and sends the three spot
// requests, and raises SpotEvent (hub/SpotEvent.h) for the map manager, the spot objects, the
// task manager and the role controller.
//
// Init (at the first login, in the manager order) adds the handlers of the eight server
// messages; Install (the world row's) joins the role's position changes, which move the guide
// spot. ClearRoleState forgets everything the role that left knew about spots.
//
// A second spot list replaces the first: each spot the new list no longer names is announced as
// removed (SpotEvent.OnRemoveSpot) before the new list is announced, so that its scene object
// stops sounding and triggering. The local request checks answer their caller (false: nothing
// was sent and nothing awaits an answer); a treasure that was not collected is announced
// (SpotEvent.OnGetTreasureFailed), so that the spot waiting for it can be tried again.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace spot::msg {
struct SSpots;
struct STeleportSpots;
struct SAddSpot;
struct SRemoveSpot;
struct SStartSpotBattle;
struct SSpotTreeBattle;
struct SSpotGetTreasure;
struct SFailedInTreasureBattle;
}  // namespace spot::msg

// The spot that guides the player now and where the player stands relative to it.
struct GuideSpotData {
  enum class Status {
    None = 0,
    // The spot lies ahead: the player's z is below the spot's extent.
    Forward = 1,
    // The player stands level with the spot, inside its z extent.
    Inward = 2,
    // The spot lies behind: the player's z is above its extent.
    Backward = 3,
    // No guide spot covers the player, who stands left, respectively not left, of a gesture
    // guide spot.
    Left = 4,
    Right = 5,
  };
  int spotCfgId = 0;
  Status status = Status::None;
};

class SpotMgr {
 public:
  static constexpr int TXT_TREASURE_TITLE = 714;
  static constexpr int TTS_CANNOT_START_BATTLE_WHEN_IS_TEAM_MEMBER = 3637;
  static constexpr int TTS_CANNOT_START_BATTLE_WHEN_NO_ALLOW_TEAM = 3658;
  // The most spots held at once; spots beyond it are logged and left out.
  static constexpr std::size_t kMaxSpots = 4096;

  static SpotMgr& Instance();
  // The world row's Install: joins the role's position changes.
  static void Install();

  // Adds the handlers of the spot messages and fills the mute teleport spots from the constants.
  void Init();
  // Forgets the spots, teleport spots, treasures and guide spots of the role that left.
  void ClearRoleState();

  // Makes a spot known with decoration id `id` and raises SpotEvent.OnAddSpot; a known spot
  // stays as it is (decoration included) and raises nothing. A teleport spot (row type 2) joins
  // its map's teleport spots.
  void AddSpot(int spotCfgId, int id);
  // Forgets a spot (known or not, SpotEvent.OnRemoveSpot is raised) and drops a teleport spot
  // from its map's teleport spots.
  void RemoveSpot(int spotCfgId);
  std::set<int> GetSpotCfgIds() const;
  // The decoration stored for a known spot, -1 for any other.
  int GetSpotDecoId(int spotId) const;
  // The teleport spots of a map, none when the map has none; for a role without a faction the
  // mute teleport spots are left out of the copy.
  std::optional<std::set<int>> GetTeleportSpots(int mapCfgId) const;
  bool HaveGotTreasure(int spotCfgId) const;
  bool IsMuteTeleportSpot(int spotCfgId) const;

  // The three requests. Each checks what the server would refuse and, on a failed check, logs
  // it, sends nothing and returns false.
  bool StartSpotBattle(int spotCfgId);
  bool SpotGetTreasure(int spotCfgId);
  bool EnterSpotTreeBattle(int spotCfgId, int rootCfgId, int childCfgId);

  // Exchanges a spot for another after a change of school.
  void TranMenpai(int srcSpotCfgId, int destSpotCfgId);

  // Makes a spot with a guide sound a guide spot, respectively drops one; both recompute the
  // guide spot.
  void AddGuideSpotCfgId(int spotCfgId);
  void RemoveGuideSpotCfgId(int spotCfgId);
  const GuideSpotData& GetGuideSpotData() const { return mGuideSpotData; }
  const std::set<int>& GuideSpotCfgIds() const { return mSetGuideSpotCfgId; }
  // The role moved: recomputes the guide spot.
  void OnPosChanged();

  // The server messages.
  void OnSSpots(spot::msg::SSpots& msg);
  void OnSTeleportSpots(spot::msg::STeleportSpots& msg);
  void OnSAddSpot(spot::msg::SAddSpot& msg);
  void OnSRemoveSpot(spot::msg::SRemoveSpot& msg);
  void OnSStartSpotBattle(spot::msg::SStartSpotBattle& msg);
  void OnSSpotTreeBattle(spot::msg::SSpotTreeBattle& msg);
  void OnSSpotGetTreasure(spot::msg::SSpotGetTreasure& msg);
  void OnSFailedInTreasureBattle(spot::msg::SFailedInTreasureBattle& msg);

  // Back to the state at construction, handlers and listeners removed (tests).
  static void Reset();

 private:
  SpotMgr() = default;
  void updateGuideSpot();
  void addTeleportSpot(int spotCfgId);
  void speak(int textId);
  void removeHandlers();

  std::map<int, int> mSpotCfgId2ListAudio;
  std::map<int, std::set<int>> mDicMapCfgId2TeleportSpotCfgId;
  std::set<int> mSetGotTreasureSpots;
  std::set<int> mSetGuideSpotCfgId;
  GuideSpotData mGuideSpotData;
  std::set<int> mSetMuteTeleportSpotCfgId;

  // Each leaves one handler list again.
  std::vector<std::function<void()>> leaveHandlers_;
  std::uint64_t posToken_ = 0;
};
