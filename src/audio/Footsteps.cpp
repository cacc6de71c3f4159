/*
 * Turns move events into play-list changes, with the work done in Tick. The handlers set mMove,
 * and a stop also asks the current list to wind down. Tick compares the surface index and mount id
 * with the stored pair and swaps lists when either differs. A list still sounding when swapped out
 * waits in mSetNeedStopPlayList, which Tick drains before it looks at mMove, so old lists are
 * given back even while the character stands still.
 */
#include "audio/Footsteps.h"

#include "audio/AudioController.h"
#include "audio/PlayList.h"
#include "config/MapTables.h"
#include "config/TextTables.h"
#include "hub/IMounts.h"
#include "hub/IWorld.h"

void Footsteps::OnFirstTick() {
  mStartToken = MoveStarted.Add([this](std::int64_t id, int type) { OnMoveStart(id, type); });
  mStopToken = MoveStopped.Add([this](std::int64_t id, int type) { OnMoveStop(id, type); });
}

void Footsteps::OnDestroyed() {
  MoveStarted.Remove(mStartToken);
  MoveStopped.Remove(mStopToken);
}

void Footsteps::OnMoveStart(std::int64_t id, int) {
  if (id == characterId) mMove = true;
}

void Footsteps::OnMoveStop(std::int64_t id, int) {
  if (id != characterId) return;
  mMove = false;
  if (PlayList* list = mPlayList.Get(); list && !list->IsAboutToStop) list->StopAfterCurPlay();
}

void Footsteps::Tick() {
  hub::IWorld& world = hub::World();
  if (!world.IsReady()) return;
  AudioController* ac = AudioController::Instance();
  std::vector<engine::Handle<PlayList>> keep;
  // A list's routine clears IsAboutToStop as it ends, so IsPlayed is what tells that the last step
  // is over. Destroyed or recycled lists are dropped without a second release.
  for (auto& h : mSetNeedStopPlayList) {
    PlayList* list = h.Get();
    if (!list || list->IsRecycled) continue;
    if (!list->IsAboutToStop) list->StopAfterCurPlay();
    if (!list->IsPlayed) {
      if (ac) ac->ReleasePlayList(list);
      continue;
    }
    keep.push_back(h);
  }
  mSetNeedStopPlayList = std::move(keep);
  if (!mMove) return;
  engine::Vector3 pos = Owner().Position();
  engine::Color c = world.GetColor(pos.x, pos.z);
  // Red 0.8, green 0.2 and blue 0.9 give 4 + 0 + 1 = 5.
  int index = (c.r > 0.5f ? 4 : 0) + (c.g > 0.5f ? 2 : 0) + (c.b > 0.5f ? 1 : 0);
  // The mount's list replaces the surface's (0: no mount ridden).
  const int ridden = hub::Mounts().GetAudioPlayListId();
  int mount = ridden > 0 ? ridden : -1;
  PlayList* current = mPlayList.Get();
  if (current && current->IsRecycled) {
    // Taken back by a scene change: start a list afresh.
    current = nullptr;
    mPlayList = nullptr;
    mCurIndex = -1;
    // `mount` is -1 or positive, so -2 matches nothing and the comparison below lets a new list be
    // made.
    mCurMountPlayListCfgId = -2;
  }
  if (index == mCurIndex && mount == mCurMountPlayListCfgId) {
    // Moving again on the same surface restarts the old list, once its last step has ended.
    if (current && !current->IsPlayed) current->Play();
    return;
  }
  // Stored before the lookup, so a surface without a list stays silent until the index or mount
  // changes.
  mCurIndex = index;
  mCurMountPlayListCfgId = mount;
  int playListId = -1;
  if (mount >= 0) {
    playListId = mount;
  } else {
    const cfg::MapCfg* map = cfg::MapCfg::Get(world.MapCfgId());
    if (map && index < static_cast<int>(map->listTerrainSurfaceCfgId.size())) {
      if (const auto* surface = cfg::TerrainSurfaceCfg::Get(map->listTerrainSurfaceCfgId[index]))
        playListId = surface->playListCfgId;
    }
  }
  if (current) {
    current->StopAfterCurPlay();
    if (current->IsPlayed)
      mSetNeedStopPlayList.push_back(current);
    else if (ac)
      ac->ReleasePlayList(current);
  }
  mPlayList = nullptr;
  if (!ac || playListId < 0) return;
  PlayList* next = ac->CreatePlayList(playListId, &Owner(), {}, "");
  mPlayList = next;
  if (next) next->Play();
}

engine::Event<std::int64_t, int> Footsteps::MoveStarted{"Footsteps.MoveStarted"};
engine::Event<std::int64_t, int> Footsteps::MoveStopped{"Footsteps.MoveStopped"};

void Footsteps::Reset() {
  MoveStarted.Clear();
  MoveStopped.Clear();
}

const engine::Resets::Entry kFootstepsResetEntry{"Footsteps", engine::Resets::kAudio,
                                                 &Footsteps::Reset};
