// Animation: the clip player of a scene object, as data.
//
// An object's model would play named clips; here a clip is a name and a length in seconds, and
// Play records which one runs, so code that waits for a clip to end and tests that check which
// clip plays behave as with a real player. Nothing is animated.
//
// Main thread only.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/Component.h"

namespace engine {

class Animation : public Component {
 public:
  // Adds or replaces a clip.
  void AddClip(std::string name, float length) { clips_[std::move(name)] = length; }
  bool HasClip(std::string_view name) const { return clips_.find(name) != clips_.end(); }
  // The clip's length in seconds; 0 for a clip the player does not have.
  float ClipLength(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? 0.0f : it->second;
  }
  // Starts the clip; false (nothing changes) when the player does not have it.
  bool Play(std::string_view name) {
    if (!HasClip(name)) return false;
    playing_ = std::string(name);
    ++plays_;
    return true;
  }
  // The clip last started ("" before any).
  const std::string& Playing() const { return playing_; }
  int PlayCount() const { return plays_; }

 private:
  std::map<std::string, float, std::less<>> clips_;
  std::string playing_;
  int plays_ = 0;
};

}  // namespace engine
