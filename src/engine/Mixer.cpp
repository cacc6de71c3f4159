/*
 * Builds a tree of volume groups from JSON and turns snapshot levels and exposed parameters into
 * linear gains. Parse checks the whole description and resolves names to Group pointers, which
 * stay valid because the groups are held by unique_ptr. TransitionToSnapshot records a start and a
 * target level per group, and Update blends between them. Gains are not cached: GroupGain walks up
 * the parents on each call, while mVersion tells users when a fresh look is needed.
 */
#include "engine/Mixer.h"

#include <cmath>

#include "engine/AudioSource.h"
#include "engine/FileSystem.h"
#include "engine/Json.h"
#include "engine/Log.h"

namespace engine {

std::unique_ptr<Mixer> Mixer::Parse(std::string_view json, std::string* error) {
  // Every rejected description leaves through here; the half-built mixer is freed by its
  // unique_ptr and the caller gets null.
  auto fail = [&](std::string why) -> std::unique_ptr<Mixer> {
    if (error) *error = std::move(why);
    return nullptr;
  };
  std::string parseError;
  auto doc = Json::Parse(json, &parseError);
  if (!doc || !doc->is_object()) return fail("not a JSON object: " + parseError);
  auto mixer = std::make_unique<Mixer>();
  mixer->mName = Json::Get<std::string>(*doc, "name");
  auto groups = doc->find("groups");
  if (groups == doc->end() || !groups->is_array() || groups->empty()) return fail("no groups");
  for (const auto& g : *groups) {
    std::string path = Json::Get<std::string>(g, "path");
    if (path.empty()) return fail("group without path");
    if (mixer->FindExact(path)) return fail("duplicate group " + path);
    auto group = std::make_unique<Group>();
    group->path = path;
    group->reverb = Json::Get<bool>(g, "reverb");
    auto slash = path.rfind('/');
    if (slash != std::string::npos) {
      // Only groups already read can be found, so parents must be listed before their children.
      // This also rules out cycles, which the walks along parent depend on to end.
      group->parent = mixer->FindExact(std::string_view(path).substr(0, slash));
      if (!group->parent) return fail("parent of " + path + " must come before it");
    }
    mixer->mGroups.push_back(std::move(group));
  }
  if (auto vols = doc->find("volumes"); vols != doc->end() && vols->is_object()) {
    for (auto it = vols->begin(); it != vols->end(); ++it) {
      Group* g = it->is_string() ? mixer->FindExact(it->get<std::string>()) : nullptr;
      if (!g) return fail("volume " + it.key() + " names no group");
      mixer->mVolumes[it.key()] = g;
    }
  }
  if (auto names = doc->find("reverbParams"); names != doc->end() && names->is_array()) {
    if (names->size() != 13) return fail("reverbParams must name 13 parameters");
    for (std::size_t i = 0; i < names->size(); ++i) {
      if (!(*names)[i].is_string()) return fail("reverb parameter name is not a text");
      // The position in the list is the index into mReverb.values, so the order of the names
      // matters, not just their presence.
      mixer->mReverbIndex[(*names)[i].get<std::string>()] = static_cast<int>(i);
    }
  }
  if (auto snaps = doc->find("snapshots"); snaps != doc->end() && snaps->is_array()) {
    for (const auto& s : *snaps) {
      std::string name = Json::Get<std::string>(s, "name");
      if (name.empty()) return fail("snapshot without name");
      // A repeated snapshot name adds to the same level table, and later levels replace earlier
      // ones for the same group.
      auto& levels = mixer->mSnapshots[name];
      if (auto lv = s.find("levels"); lv != s.end() && lv->is_object()) {
        for (auto it = lv->begin(); it != lv->end(); ++it) {
          if (!mixer->FindExact(it.key()))
            return fail("snapshot " + name + " names no group " + it.key());
          if (!it->is_number()) return fail("snapshot level is not a number");
          levels[it.key()] = it->get<float>();
        }
      }
      if (mixer->mSnapshot.empty()) mixer->mSnapshot = name;
    }
  }
  // The first snapshot is in force from the start.
  if (!mixer->mSnapshot.empty()) mixer->TransitionToSnapshot(mixer->mSnapshot, 0);
  return mixer;
}

Mixer::~Mixer() {
  // Runs before the members are destroyed, so the groups still exist during the call.
  AudioSource::DetachMixer(this);
}

std::unique_ptr<Mixer> Mixer::Load(const std::string& name) {
  std::string rel = "res/mixer/" + name + ".json";
  auto path = FileSystem::Resolve(rel);
  if (!path) {
    Log::Error("[Mixer.Load] missing " + rel);
    return nullptr;
  }
  auto text = FileSystem::ReadText(*path);
  std::string error;
  // Without readable text Parse is not called, and the line logged below ends with an empty
  // reason.
  auto mixer = text ? Parse(*text, &error) : nullptr;
  if (!mixer) Log::Error("[Mixer.Load] " + rel + " is not a mixer: " + error);
  return mixer;
}

Mixer::Group* Mixer::FindExact(std::string_view path) {
  for (auto& g : mGroups)
    if (g->path == path) return g.get();
  return nullptr;
}

const Mixer::Group* Mixer::FindGroup(std::string_view sub) const {
  if (sub.empty()) return nullptr;
  for (auto& g : mGroups) {
    std::string_view p = g->path;
    if (p == sub) return g.get();
    // The character before the match must be a slash: "Minor" matches "Master/Minor" but not
    // "Master/InMinor". The looser search below runs only after every group has failed this test.
    if (p.size() > sub.size() && p.ends_with(sub) && p[p.size() - sub.size() - 1] == '/')
      return g.get();
  }
  for (auto& g : mGroups)
    if (g->path.find(sub) != std::string::npos) return g.get();
  return nullptr;
}

bool Mixer::SetFloat(std::string_view name, float value) {
  // Volumes are looked up first, so a volume hides a reverb parameter of the same name.
  if (auto it = mVolumes.find(name); it != mVolumes.end()) {
    // Setting an unchanged value leaves mVersion alone, so repeated calls cause no needless
    // refresh.
    if (it->second->exposedDb != value) {
      it->second->exposedDb = value;
      ++mVersion;
    }
    return true;
  }
  if (auto it = mReverbIndex.find(name); it != mReverbIndex.end()) {
    if (mReverb.values[it->second] != value) {
      mReverb.values[it->second] = value;
      ++mVersion;
    }
    return true;
  }
  return false;
}

bool Mixer::GetFloat(std::string_view name, float& value) const {
  if (auto it = mVolumes.find(name); it != mVolumes.end()) {
    value = it->second->exposedDb;
    return true;
  }
  if (auto it = mReverbIndex.find(name); it != mReverbIndex.end()) {
    value = mReverb.values[it->second];
    return true;
  }
  return false;
}

bool Mixer::HasSnapshot(std::string_view name) const {
  return mSnapshots.count(name) > 0;
}

bool Mixer::TransitionToSnapshot(std::string_view name, float seconds) {
  auto it = mSnapshots.find(name);
  if (it == mSnapshots.end()) return false;
  mSnapshot = std::string(name);
  for (auto& g : mGroups) {
    auto lv = it->second.find(g->path);
    // Starts from the present level, so a transition that interrupts another continues without a
    // jump.
    g->fromDb = g->snapshotDb;
    g->toDb = lv == it->second.end() ? 0.f : lv->second;
  }
  mTransitionTime = std::max(0.f, seconds);
  mTransitionElapsed = 0;
  mTransitioning = true;
  // With zero seconds this applies the target levels at once; otherwise it leaves the levels where
  // they are and the blend begins with the next Update.
  Update(0);
  return true;
}

void Mixer::Update(float dt) {
  if (!mTransitioning) return;
  mTransitionElapsed += std::max(0.f, dt);
  // Zero duration counts as finished, which also avoids dividing by zero. From 0 to -6 dB over 2
  // s, 0.5 s gives t = 0.25 and a level of -1.5 dB.
  float t = mTransitionTime <= 0 ? 1.f : std::min(1.f, mTransitionElapsed / mTransitionTime);
  for (auto& g : mGroups) g->snapshotDb = g->fromDb + (g->toDb - g->fromDb) * t;
  if (t >= 1.f) mTransitioning = false;
  ++mVersion;
}

// Decibels add within a group and gains multiply along the path: -6 dB is about 0.5, and -6 dB on
// both parent and child gives about 0.25. A null group has gain 1.
float Mixer::GroupGain(const Group* group) const {
  float gain = 1.f;
  for (const Group* g = group; g; g = g->parent)
    gain *= std::pow(10.f, (g->snapshotDb + g->exposedDb) / 20.f);
  return gain;
}

// The flag is inherited: one marked ancestor is enough, and a child cannot opt out. Null gives
// false.
bool Mixer::SendsToReverb(const Group* group) const {
  for (const Group* g = group; g; g = g->parent)
    if (g->reverb) return true;
  return false;
}

}  // namespace engine
