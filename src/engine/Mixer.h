// Mixer: our mixing layer over the audio backend, which has no buses of its own.
//
// A mixer is a tree of groups named by path ("Master/Minor/Music1"). Each group has a level in
// dB set by the current snapshot, and may have an exposed volume parameter in dB on top; a
// group's gain is the product of its own and its ancestors' levels. Sources routed to a group
// (AudioSource::SetOutput) play at their own volume times that gain. The mixer also carries the
// thirteen reverb parameters of one environmental reverb, exposed by name, which sources of the
// groups marked "reverb" are sent through.
//
// Snapshots name a level for some groups; a transition moves every group from where it is now
// to the snapshot's level (0 dB for groups the snapshot does not name) linearly in dB over the
// given time, advanced by Update. Exposed parameters are not part of snapshots.
//
// The description is JSON:
//   { "name": "MainMixer",
//     "groups": [ { "path": "Master" }, { "path": "Master/Minor", "reverb": true }, ... ],
//     "volumes": { "MinorVolume": "Master/Minor", ... },          exposed volume -> group
//     "reverbParams": [ "Room", "RoomHF", ... ],                   the 13 names, in order
//     "snapshots": [ { "name": "None", "levels": { "Master/Minor/Ambience": -6 } }, ... ] }
// A group's parent is the group whose path is its path without the last "/" piece.
// Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AudioBackend.h"

namespace engine {

class Mixer {
 public:
  struct Group {
    std::string path;
    Group* parent = nullptr;
    float snapshotDb = 0;  // level from the snapshots, moved by transitions
    float exposedDb = 0;   // exposed volume parameter, 0 when none
    bool reverb = false;   // sources of this group (or below) are sent to the mixer reverb
    // transition state
    float fromDb = 0, toDb = 0;
  };

  // Parses a description; null and the reason in *error when it is not valid.
  static std::unique_ptr<Mixer> Parse(std::string_view json, std::string* error = nullptr);
  // Loads "res/mixer/" + name + ".json" from the package (data folder copy first).
  static std::unique_ptr<Mixer> Load(const std::string& name);
  Mixer() = default;
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  const std::string& Name() const { return mName; }
  // The first group, in description order, whose path equals subPath or ends with "/" +
  // subPath; else the first whose path contains subPath. Null when none.
  const Group* FindGroup(std::string_view subPath) const;
  const std::vector<std::unique_ptr<Group>>& Groups() const { return mGroups; }

  // Exposed parameters: the volumes (dB) and the reverb parameters, by name. False when the
  // mixer has no such parameter.
  bool SetFloat(std::string_view name, float value);
  bool GetFloat(std::string_view name, float& value) const;

  // Starts the transition to the named snapshot over seconds (0: at once). False for a name
  // the mixer does not have.
  bool TransitionToSnapshot(std::string_view name, float seconds);
  const std::string& CurrentSnapshot() const { return mSnapshot; }
  bool HasSnapshot(std::string_view name) const;

  // Advances a running transition by dt seconds.
  void Update(float dt);

  // Linear gain of a group: 10^(dB/20) of its level plus exposed volume, times its parent's.
  float GroupGain(const Group* group) const;
  // True when sources of the group are sent through the mixer reverb.
  bool SendsToReverb(const Group* group) const;
  const ReverbParams& Reverb() const { return mReverb; }

  // Changes whenever a gain or the reverb changes, so sources know to refresh.
  std::uint64_t Version() const { return mVersion; }

 private:
  Group* FindExact(std::string_view path);
  std::string mName;
  std::vector<std::unique_ptr<Group>> mGroups;
  std::map<std::string, Group*, std::less<>> mVolumes;
  std::map<std::string, int, std::less<>> mReverbIndex;
  std::map<std::string, std::map<std::string, float>, std::less<>> mSnapshots;
  std::string mSnapshot;
  float mTransitionTime = 0, mTransitionElapsed = 0;
  bool mTransitioning = false;
  ReverbParams mReverb = ReverbParams::Neutral();
  std::uint64_t mVersion = 1;
};

}  // namespace engine
