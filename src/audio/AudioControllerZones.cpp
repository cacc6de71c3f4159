// AudioController: audio zones, rooms and portals, 2D zones, reverb zones, containers and the
// built-in syllable synthesiser's playback.
#include <algorithm>
#include <cmath>

#include "app/LoadMgr.h"
#include "app/Utils.h"
#include "audio/Audio2DZone.h"
#include "audio/AudioController.h"
#include "audio/AudioEvent.h"
#include "audio/AudioListener.h"
#include "audio/AudioRoom.h"
#include "audio/AudioZone.h"
#include "audio/TTSController.h"
#include "config/Consts.h"
#include "config/TextEnums.h"
#include "config/TextTables.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/PolygonFuncs.h"

namespace {

// Seconds of real time in single precision, the time base in which AudioZoneInfo::stopTime is
// written.
float Now() {
  return static_cast<float>(engine::Clock::RealTime());
}

// Removes the first equal element and keeps the order of the rest. An absent value only gives
// false, so callers may call this without looking first.
template <class T>
bool EraseValue(std::vector<T>& v, const T& x) {
  auto it = std::find(v.begin(), v.end(), x);
  if (it == v.end()) return false;
  v.erase(it);
  return true;
}

// The any must hold exactly a T*: a pointer to a derived or const type does not match and gives
// null, as does an empty any. A stored null pointer comes back as null too, so handlers need a
// single test.
template <class T>
T* AnyAs(const std::any& obj) {
  if (auto* p = std::any_cast<T*>(&obj)) return *p;
  return nullptr;
}

// Fills the parameters by position: entry i of the row goes to values[i] and its paramName is not
// looked at. A null row gives neutral values, a short row leaves the rest neutral, and surplus
// entries are ignored.
engine::ReverbParams RowParams(const cfg::ReverbPreset* row) {
  engine::ReverbParams p = engine::ReverbParams::Neutral();
  if (!row) return p;
  for (std::size_t i = 0; i < row->listParam.size() && i < p.values.size(); ++i)
    p.values[i] = row->listParam[i].paramValue;
  return p;
}

}  // namespace

// --- Audio zones ----------------------------------------------------------------------------

std::string AudioController::MusicGroupFor(const std::map<Level, std::string>& m, int level) {
  // An empty string means the level has no group of its own; changeAudioZone then skips the
  // rerouting.
  auto it = m.find(static_cast<Level>(level));
  return it == m.end() ? std::string() : it->second;
}

// A zone that is entered but does not become current is only recorded, without sounds.
// OnExitAudioZone may pick it later, once the current zone is left.
void AudioController::OnEnterAudioZone(const std::any& obj) {
  AudioZone* zone = AnyAs<AudioZone>(obj);
  if (!zone) return;
  AudioZoneInfoPtr reused;
  // A zone entered again before its stop deadline gets its old info back, so the sounds it already
  // has go on instead of being created a second time. The match is by zoneKey, which needs no live
  // handle.
  for (auto& info : mSetAboutToStopAudioZoneInfo) {
    if (info->zoneKey == zone) {
      reused = info;
      break;
    }
  }
  if (reused) EraseValue(mSetAboutToStopAudioZoneInfo, reused);
  if (mCurrentAudioZoneInfo && mCurrentAudioZoneInfo->zoneKey == zone) return;
  AudioZone* current = mCurrentAudioZoneInfo ? mCurrentAudioZoneInfo->audioZone.Get() : nullptr;
  // The smaller number ranks higher and a tie goes to the newcomer: with a current priority of 2,
  // an entering 2 or 1 takes over while a 3 waits. A current zone whose object is gone gives way
  // to anyone.
  bool becomesCurrent = !mCurrentAudioZoneInfo || !current || current->priority >= zone->priority;
  AudioZoneInfoPtr info = reused;
  if (!info) {
    info = std::make_shared<AudioZoneInfo>();
    info->audioZone = zone;
    info->zoneKey = zone;
  }
  // A reused info still carries its sounds; only a fresh one needs them created.
  if (becomesCurrent) changeAudioZone(info, !reused);
  if (std::find(mSetEnteredAudioZoneInfo.begin(), mSetEnteredAudioZoneInfo.end(), info) ==
      mSetEnteredAudioZoneInfo.end())
    mSetEnteredAudioZoneInfo.push_back(info);
  mDicAudioZone2Info[zone] = info;
}

// Leaving a zone that is not current only removes its records. Leaving the current one hands over
// to the best zone still entered, or to none.
void AudioController::OnExitAudioZone(const std::any& obj) {
  AudioZone* zone = AnyAs<AudioZone>(obj);
  if (!zone) return;
  auto it = mDicAudioZone2Info.find(zone);
  if (it == mDicAudioZone2Info.end()) return;
  AudioZoneInfoPtr info = it->second;
  mDicAudioZone2Info.erase(it);
  EraseValue(mSetEnteredAudioZoneInfo, info);
  if (info != mCurrentAudioZoneInfo) return;
  AudioZoneInfoPtr choice;
  for (auto& e : mSetEnteredAudioZoneInfo) {
    AudioZone* z = e->audioZone.Get();
    if (!z) continue;
    // Strictly smaller, so on equal priorities the zone entered first is kept. The handle of
    // choice can be dereferenced because only entries with a live zone are ever chosen.
    if (!choice || z->priority < choice->audioZone->priority) choice = e;
  }
  if (choice) {
    // An overtaken zone stays in the entered set while it also waits in the about-to-stop list. If
    // it is still waiting there, its sounds can be taken over as they are; if not, they must be
    // created anew.
    bool needCreateNew = true;
    for (auto& a : mSetAboutToStopAudioZoneInfo)
      if (a->zoneKey == choice->zoneKey) needCreateNew = false;
    // Has to come off the list before it becomes current again, or its old deadline would still
    // apply to it.
    EraseValue(mSetAboutToStopAudioZoneInfo, choice);
    changeAudioZone(choice, needCreateNew);
  } else {
    changeAudioZone(nullptr, false);
  }
}

// Makes info the current zone; null means no zone. needCreateNew tells whether the info lacks
// sounds. The outgoing zone is not stopped here but listed with a deadline, which leaves time for
// OnEnterAudioZone or OnExitAudioZone to take it back.
void AudioController::changeAudioZone(AudioZoneInfoPtr info, bool needCreateNew) {
  bool fromNone = false;
  if (mCurrentAudioZoneInfo) {
    // DELAY_STOP_TIME is in milliseconds, stopTime in seconds: a delay of 2000 would set the
    // deadline 2 seconds from now.
    mCurrentAudioZoneInfo->stopTime = Now() + cfg::Consts::DELAY_STOP_TIME / 1000.f;
    if (std::find(mSetAboutToStopAudioZoneInfo.begin(), mSetAboutToStopAudioZoneInfo.end(),
                  mCurrentAudioZoneInfo) == mSetAboutToStopAudioZoneInfo.end())
      mSetAboutToStopAudioZoneInfo.push_back(mCurrentAudioZoneInfo);
    mCurrentAudioZoneInfo = info;
    // With no zone to follow, the mixer goes back to preset 0 and the neutral snapshot, over the
    // normal transition time.
    if (!info) {
      changeReverbPreset(0);
      changeSnapshot(cfg::Consts::SNAPSHOT_NAME_NONE, false);
      return;
    }
  } else {
    if (!info) {
      changeReverbPreset(0);
      changeSnapshot(cfg::Consts::SNAPSHOT_NAME_NONE, false);
      return;
    }
    bool playing = (info->audioMusic && info->audioMusic->IsPlayed) ||
                   (info->audioAmbience && info->audioAmbience->IsPlayed);
    // Coming from no zone with nothing playing yet, the snapshot is applied at once. If the zone's
    // own sounds are still running, because it was re-entered before its deadline, the change is
    // timed like one between two zones.
    fromNone = !playing;
    mCurrentAudioZoneInfo = info;
  }
  AudioZone* zone = info->audioZone.Get();
  if (!zone) return;
  if (needCreateNew) {
    if (zone->musicId > 0) {
      // Each sound is stored in the info so that a later re-entry finds it. If Create yields
      // nothing, the field stays empty and the zone goes on without that sound.
      if (AudioPtr a = Create(zone->musicId, nullptr, {}, "")) {
        std::string path = MusicGroupFor(mDicLevel2MusicMixerGroupPath, zone->level);
        // Routed before Play, so the sound starts in the group of the zone's level.
        if (!path.empty()) SetAudioMixerGroup(a->audioSource.get(), path);
        info->audioMusic = a;
        a->Play();
      }
    }
    if (zone->ambienceId > 0) {
      if (AudioPtr a = Create(zone->ambienceId, nullptr, {}, "")) {
        std::string path = MusicGroupFor(mDicLevel2AmbienceMixerGroupPath, zone->level);
        if (!path.empty()) SetAudioMixerGroup(a->audioSource.get(), path);
        info->audioAmbience = a;
        a->Play();
      }
    }
  }
  changeReverbPreset(zone->audioReverbPreset);
  changeSnapshot(zone->snapshot, fromNone);
}

// Writes the row to the mixer by parameter name, unlike RowParams, which goes by position. An
// unknown id changes nothing, so the previous zone's values stay.
void AudioController::changeReverbPreset(int reverbPresetId) {
  const cfg::ReverbPreset* row = cfg::ReverbPreset::Get(reverbPresetId);
  if (!row) return;
  for (const auto& p : row->listParam) SetFloat(p.paramName, p.paramValue);
}

void AudioController::changeSnapshot(const std::string& snapshotName, bool changeFromNone) {
  // The constant is in milliseconds and the mixer takes seconds; 0 means no transition.
  SnapshotTransitionTo(snapshotName,
                       changeFromNone ? 0.f : cfg::Consts::SNAPSHOT_TRANSITION_TIME / 1000.f);
}

// --- Rooms and portals ----------------------------------------------------------------------

AudioRoom* AudioController::CurrentRoom() const {
  return curRoom.Get();
}

// Records where the listener is for changeAudioByRoom. curPostals maps a room's index to the
// indices of its portals that were entered and not yet left; entering the same portal twice has no
// further effect.
void AudioController::OnEnterAudioRoom(const std::any& obj, int param) {
  if (param == AudioRoom::PORTAL) {
    if (AudioPortal* p = AnyAs<AudioPortal>(obj); p && p->room)
      curPostals[p->room->index].insert(p->index);
  } else if (param == AudioRoom::ROOM) {
    if (AudioRoom* r = AnyAs<AudioRoom>(obj)) curRoom = r;
  }
}

void AudioController::OnExitAudioRoom(const std::any& obj, int param) {
  if (param == AudioRoom::PORTAL) {
    AudioPortal* p = AnyAs<AudioPortal>(obj);
    if (!p || !p->room) return;
    auto it = curPostals.find(p->room->index);
    if (it == curPostals.end()) return;
    it->second.erase(p->index);
    // Empty sets are removed because changeAudioByRoom reads a missing entry as "no portal of this
    // room entered" and does not test for an empty set.
    if (it->second.empty()) curPostals.erase(it);
  } else if (param == AudioRoom::ROOM) {
    curRoom = nullptr;
  }
}

void AudioController::updateAudioByRoom() {
  for (auto* set : {&mSet3DSoundAudio, &mSet2DSoundAudio})
    forEachSound(*set, [this](Audio& a) {
      // Sounds whose row is not marked keep their room volume and low-pass untouched.
      if (a.audioCfg && a.audioCfg->effectedByRoom) changeAudioByRoom(a);
    });
}

// Recomputes the room effect from scratch. The sound is first set to full volume without effect,
// so each early return that sets nothing leaves it unmuffled. Four cases follow, by whether the
// listener is in a room (curRoom) and whether the sound is.
void AudioController::changeAudioByRoom(Audio& audio) {
  audio.setAudioRoomVolume(1);
  audio.removeAudioRoomEffect();
  if (!audio.audioCfg) return;
  engine::Vector3 p = audio.GetPosition();
  // Where rooms overlap, the first in the order of audioRooms counts.
  auto firstRoomWith = [&](engine::Vector3 pos) -> AudioRoom* {
    for (auto& h : audioRooms)
      if (AudioRoom* r = h.Get(); r && r->inRoom(pos)) return r;
    return nullptr;
  };
  auto earPortals = [&](AudioRoom* r) -> const std::set<int>* {
    auto it = curPostals.find(r->index);
    return it == curPostals.end() ? nullptr : &it->second;
  };
  // Gives null for an index outside the room's list; callers must also expect null entries.
  auto portalAt = [](AudioRoom* r, int i) -> AudioPortal* {
    return i >= 0 && i < static_cast<int>(r->portals.size()) ? r->portals[i] : nullptr;
  };
  float maxDistance = audio.audioCfg->maxDistance;
  AudioRoom* c = curRoom.Get();
  if (!c) {
    // Listener outside any room. A sound that is outside too needs no change; one inside a room is
    // heard only through the portals of that room the listener has entered, and is silent without
    // one.
    AudioRoom* r = firstRoomWith(p);
    if (!r) return;
    const std::set<int>* qs = earPortals(r);
    if (!qs) {
      audio.setAudioRoomVolume(0);
      return;
    }
    // The shares of the entered portals add up and are then capped: 0.5 and 0.25 give 0.75, unless
    // MAX_ROOM_VOLUME is lower. A single open portal is enough to keep the low-pass off.
    float sum = 0;
    bool allClosed = true;
    for (int q : *qs) {
      sum += r->getAudioRoomVolume(q, AudioRoom::OUTSIDE);
      if (AudioPortal* pq = portalAt(r, q); pq && pq->isOpen) allClosed = false;
    }
    if (allClosed) audio.setLowPass(r->lowPassCutOffFrequency, r->lowPassResonance);
    audio.setAudioRoomVolume(std::min(sum, Audio::MAX_ROOM_VOLUME));
    return;
  }
  // Listener and sound share the room, so the sound stays at full volume. This test comes before
  // the search because firstRoomWith could name another, overlapping room.
  if (c->inRoom(p)) return;
  AudioRoom* r = firstRoomWith(p);
  const std::set<int>* cs = earPortals(c);
  if (r) {
    const std::set<int>* rs = earPortals(r);
    // Sound and listener are in different rooms: the sound has to pass a portal of each, so the
    // listener must have entered portals of both.
    if (!rs || !cs) {
      audio.setAudioRoomVolume(0);
      return;
    }
    AudioPortal* P = nullptr;
    int pIndex = -1;
    // Takes the first open portal, in ascending index, that lies within the sound's maxDistance.
    for (int i : *cs) {
      AudioPortal* cand = portalAt(c, i);
      if (cand && cand->isOpen &&
          engine::Vector3::Distance(cand->Owner().Position(), p) <= maxDistance) {
        P = cand;
        pIndex = i;
        break;
      }
    }
    if (!P) {
      audio.setAudioRoomVolume(0);
      return;
    }
    float v = c->getAudioRoomVolume(pIndex, AudioRoom::INSIDE);
    for (int q : *rs) {
      AudioPortal* Q = portalAt(r, q);
      if (!Q) continue;
      // Two portals count as connected when their centres are closer than the radius of the one on
      // the sound's side. The losses multiply: 0.8 into the listener's room and 0.5 out of the
      // sound's give 0.4.
      if (engine::Vector3::Distance(P->Owner().Position(), Q->Owner().Position()) < Q->radius)
        audio.setAudioRoomVolume(v * r->getAudioRoomVolume(q, AudioRoom::OUTSIDE));
    }
    return;
  }
  // Listener inside, sound in the open: every open entered portal within the sound's maxDistance
  // contributes.
  float sum = 0;
  // Kept apart from the sum, since an open portal in reach may contribute 0 and must still not be
  // treated as a closed room.
  bool counted = false;
  if (cs) {
    for (int i : *cs) {
      AudioPortal* P = portalAt(c, i);
      if (P && P->isOpen && engine::Vector3::Distance(P->Owner().Position(), p) <= maxDistance) {
        sum += c->getAudioRoomVolume(i, AudioRoom::INSIDE);
        counted = true;
      }
    }
  }
  if (counted) {
    audio.setAudioRoomVolume(std::min(sum, Audio::MAX_ROOM_VOLUME));
  } else {
    // No open way in: what comes through the walls is the room's fixed closeSoundProof volume,
    // muffled by its low-pass.
    audio.setAudioRoomVolume(c->closeSoundProof);
    audio.setLowPass(c->lowPassCutOffFrequency, c->lowPassResonance);
  }
}

// --- 2D zones, reverb zones, containers -----------------------------------------------------

bool AudioController::inSphereZone(engine::Vector3 p, engine::Vector3 center, float radius,
                                   float fadeOutDistance, float& ratio) {
  float d = engine::Vector3::Distance(p, center);
  if (d > radius + fadeOutDistance) return false;
  // Full inside the radius, then falling in a straight line: radius 10, fade 5 and distance 12
  // give (15 - 12) / 5 = 0.6. With a fade of 0 the division is not reached, since anything beyond
  // the radius has already returned. ratio is left unwritten when the point is out.
  ratio = d <= radius ? 1.f : (radius + fadeOutDistance - d) / fadeOutDistance;
  return true;
}

// Works on a ground polygon plus a height range. Pitch and roll of the object are ignored, and
// extents are full edge lengths, not half ones.
bool AudioController::inBoxZone(engine::Vector3 p, const engine::SceneObject& trans,
                                engine::Vector3 extents, float fadeOutDistance, float& ratio) {
  engine::Vector3 c = trans.Position();
  // The footprint: the box's corners turned by the zone's yaw only.
  float yaw = trans.EulerAngles().y * engine::Mathf::Deg2Rad;
  float cs = std::cos(yaw), sn = std::sin(yaw);
  float hx = extents.x / 2, hz = extents.z / 2;
  std::vector<engine::Vector2> poly;
  for (auto [x, z] : {std::pair{-hx, -hz}, {hx, -hz}, {hx, hz}, {-hx, hz}}) {
    // Rotation about y in a left-handed world: x' = x cos + z sin, z' = -x sin + z cos.
    poly.push_back({c.x + x * cs + z * sn, c.z - x * sn + z * cs});
  }
  engine::Vector2 q{p.x, p.z};
  float top = c.y + extents.y / 2, bottom = c.y - extents.y / 2;
  if (engine::PolygonFuncs::IsInPolyGon(q, poly) && p.y >= bottom && p.y <= top) {
    ratio = 1;
    return true;
  }
  // The horizontal gap g is 0 for a point straight above or below the box; v is the vertical gap,
  // 0 within the height range.
  float g = engine::PolygonFuncs::IsInPolyGon(q, poly)
                ? 0.f
                : engine::PolygonFuncs::Distance2Polygon(q, poly);
  float v = p.y > top ? p.y - top : (p.y < bottom ? bottom - p.y : 0.f);
  float distance = g;
  // Gaps at right angles combine by Pythagoras. Once v alone reaches the fade distance the point
  // is out anyway, so the plain sum will do.
  if (v > 0) distance = v < fadeOutDistance ? std::sqrt(g * g + v * v) : g + v;
  // A fade of 5 with g = 0 and v = 2 gives 0.6; g = 3 and v = 4 give a distance of 5, which is
  // already out. The strict comparison also keeps a fade of 0 from dividing by zero.
  if (distance < fadeOutDistance) {
    ratio = (fadeOutDistance - distance) / fadeOutDistance;
    return true;
  }
  return false;
}

// Runs in two passes: the first finds the zones around the last known listener position and stops
// those left behind, the second sets the volume and starts the chosen ones.
void AudioController::updateAudio2DZone() {
  if (!mHas2DZones) return;
  engine::Vector3 p = mLastListenerPos;
  std::vector<std::pair<Audio2DZone*, float>> play;
  std::map<int, std::pair<Audio2DZone*, float>> candidates;
  std::vector<int> groupOrder;
  for (auto& h : mAudio2DZones) {
    Audio2DZone* z = h.Get();
    if (!z) continue;
    float ratio = 0;
    bool in = z->shape == Audio2DZone::Sphere
                  ? inSphereZone(p, z->Owner().Position(), z->radius, z->fadeOutDistance, ratio)
                  : inBoxZone(p, z->Owner(), z->extents, z->fadeOutDistance, ratio);
    if (!in) {
      // The sound is stopped but stays attached, so coming back replays it without another Create.
      if (z->attachedAudio && z->attachedAudio->IsPlayed) z->attachedAudio->Stop();
      continue;
    }
    // Zones of group 0 all play side by side. Of any other group only the one with the smallest
    // priority number is chosen, and on a tie the first in the list.
    if (z->group == 0) {
      play.emplace_back(z, ratio);
    } else {
      auto it = candidates.find(z->group);
      if (it == candidates.end()) {
        candidates[z->group] = {z, ratio};
        // Keeps the groups in the order they were first met, where the map would sort them by
        // number.
        groupOrder.push_back(z->group);
      } else if (z->priority < it->second.first->priority) {
        it->second = {z, ratio};
      }
    }
  }
  for (int g : groupOrder) play.push_back(candidates[g]);
  for (auto& [z, ratio] : play) {
    // An attached Audio without audioCfg counts as none, and a new one is created in its place.
    if (z->attachedAudio && z->attachedAudio->audioCfg) {
      z->attachedAudio->SetVolume(ratio);
      z->attachedAudio->Update();
      if (!z->attachedAudio->IsPlayed) z->attachedAudio->Play();
    } else if (z->attachAudioCfgId < 1) {
      engine::Log::Error("audio2DZone attachAudioCfgId <= 0, id=" +
                         std::to_string(z->attachAudioCfgId));
    } else if (AudioPtr a = Create(z->attachAudioCfgId, &z->Owner(), {}, "")) {
      a->SetVolume(ratio);
      a->Update();
      a->Play();
      z->attachedAudio = a;
    }
  }
}

// Tests the position of the sound, not of the listener. Just one zone acts on a sound: the
// smallest priority number, or the first in the list on a tie.
void AudioController::updateAudioInReverbZone(Audio& audio) {
  if (!mHasReverbZones) return;
  engine::Vector3 p = audio.GetPosition();
  AudioCustomReverbZone* best = nullptr;
  float bestRatio = 0;
  for (auto& h : mAudioCustomReverbZones) {
    AudioCustomReverbZone* z = h.Get();
    if (!z) continue;
    float ratio = 0;
    bool in = z->shape == AudioCustomReverbZone::Sphere
                  ? inSphereZone(p, z->Owner().Position(), z->radius, z->fadeOutDistance, ratio)
                  : inBoxZone(p, z->Owner(), z->extents, z->fadeOutDistance, ratio);
    if (in && (!best || z->priority < best->priority)) {
      best = z;
      bestRatio = ratio;
    }
  }
  if (!best) {
    // Clears what an earlier zone may have set once the sound is in none.
    audio.SetReverb(nullptr);
    return;
  }
  engine::ReverbParams zone = RowParams(cfg::ReverbPreset::Get(best->reverb));
  if (bestRatio >= 1.f) {
    audio.SetReverb(&zone);
    return;
  }
  // User-defined: each parameter between the neutral row 0 and the zone's row by the ratio.
  engine::ReverbParams neutral = RowParams(cfg::ReverbPreset::Get(0));
  engine::ReverbParams mix;
  // A neutral value of 0, a zone value of 10 and a ratio of 0.6 give 6, so the reverb grows evenly
  // from the edge of the fade inwards.
  for (std::size_t i = 0; i < mix.values.size(); ++i)
    mix.values[i] = neutral.values[i] + (zone.values[i] - neutral.values[i]) * bestRatio;
  audio.SetReverb(&mix);
}

void AudioController::updateAudioContainer() {
  if (!mHasContainers) return;
  engine::Vector3 p = mLastListenerPos;
  for (auto& h : mAudioContainers) {
    AudioContainer* c = h.Get();
    if (!c) continue;
    const cfg::AudioCfg* row = cfg::AudioCfg::Get(c->attachedAudioCfgId);
    // Only fully spatial sounds are started and dropped by distance.
    if (!row || row->spatialBlend < 1) continue;
    float d = engine::Vector3::Distance(p, c->Owner().Position());
    auto it = mDicPlayedAudioContainer2Audio.find(c);
    if (it != mDicPlayedAudioContainer2Audio.end()) {
      // The release distance is larger than the start distance, so a listener moving around the
      // border does not create and release the sound over and over. With a maxDistance of 20 and a
      // margin of, say, 5, it starts at 20 and is kept up to 25.
      if (d > row->maxDistance + cfg::Consts::AUDIO_UNLOAD_RADIUS) {
        // Must precede the erase, because Release takes the pointer by reference from the map
        // entry.
        Release(it->second);
        mDicPlayedAudioContainer2Audio.erase(it);
        // A released Audio goes to the pool and may serve another sound, so the container must let
        // go of it.
        c->attachedAudio = nullptr;
      }
    } else if (d <= row->maxDistance) {
      if (AudioPtr a = Create(c->attachedAudioCfgId, &c->Owner(), {}, "")) {
        a->Play();
        c->attachedAudio = a;
        mDicPlayedAudioContainer2Audio[c] = a;
      }
    }
  }
}

// --- Built-in syllable synthesiser ------------------------------------------------------------

int AudioController::Analyze(const std::string& text) {
  // Has to run before Synthesis, which plays the list stored here. Returns the estimated length in
  // milliseconds: two syllables and a comma give twice SYNTHESIS_SYLLABLE_TIME plus
  // SYNTHESIS_COMMA_TIME, plus the addtionalTime of each element. Empty text returns 0 and keeps
  // the earlier list; a failed analysis clears it.
  if (text.empty()) return 0;
  mListElement = SpellAnalyser::Analyze(text);
  if (!mListElement) return 0;
  int total = 0;
  for (const auto& e : *mListElement) {
    total += e.addtionalTime;
    switch (e.type) {
      case SpellAnalyser::Element::Syllable:
        total += cfg::Consts::SYNTHESIS_SYLLABLE_TIME;
        break;
      case SpellAnalyser::Element::Pause:
        total += cfg::Consts::SYNTHESIS_PAUSE_TIME;
        break;
      case SpellAnalyser::Element::Comma:
        total += cfg::Consts::SYNTHESIS_COMMA_TIME;
        break;
      case SpellAnalyser::Element::Period:
        total += cfg::Consts::SYNTHESIS_PERIOD_TIME;
        break;
      case SpellAnalyser::Element::Effect:
        break;
    }
  }
  return total;
}

// The text is only tested for being empty; what is spoken is the list from the last Analyze. The
// routine gets its own copy, so a new analysis during playback does not disturb it.
void AudioController::Synthesis(const std::string& text, const std::string& utteranceId) {
  if (text.empty() || !mListElement) return;
  EnsureChildren();
  StartRoutine("synthesis", SynthesisRoutine(*mListElement, utteranceId));
}

// Parameters are taken by value because the coroutine outlives the call that starts it. Elements
// are spoken strictly one after another. If the routine is stopped midway, the lines after the
// loop do not run and no finish event is raised.
engine::Routine AudioController::SynthesisRoutine(std::vector<SpellAnalyser::Element> elements,
                                                  std::string id) {
  AudioEvent::OnTTSStart.Raise(id);
  mCurTTSId = id;
  TTSInfoPtr info = TTSController::Instance() ? TTSController::Instance()->GetTTSInfo(id) : nullptr;
  // An utterance without info is treated as MajorTTS.
  int type = info && info->sole ? cfg::AudioType::SoleTTS : cfg::AudioType::MajorTTS;
  if (const auto* t = cfg::AudioTypeCfg::Get(type))
    SetAudioMixerGroup(mAudioSourceSynthesis.get(), t->mixerGroup);
  for (const auto& e : elements) {
    switch (e.type) {
      case SpellAnalyser::Element::Syllable: {
        // Taken before loading, so load time counts towards the syllable's slot: with a slot of
        // 300 ms and a load of 80 ms, 220 ms remain to wait.
        double t0 = engine::Clock::RealTime();
        std::string path =
            "res/platform/audio/sound/synthesis/" + e.syllable + ".ab|" + e.syllable + ".wav";
        std::shared_ptr<LoadTask> task;
        if (ClipLoader) {
          task = ClipLoader(path);
        } else {
          task = LoadTask::Make(path, LoadTask::ResType::AssetBundle);
          task->cache = false;
          task->reuse = false;
          task->instantiate = false;
          LoadMgr::Instance().Load(task);
        }
        while (!task->finished) co_await engine::NextFrame();
        engine::AudioClipPtr clip;
        // The data may be a ready clip or an asset whose bytes still have to be decoded. If
        // neither is there, clip stays null and the syllable passes in silence, keeping its time.
        if (task->success) {
          if (auto* c = std::any_cast<engine::AudioClipPtr>(&task->data))
            clip = *c;
          else if (auto* tpl = std::any_cast<std::shared_ptr<AssetTemplate>>(&task->data);
                   tpl && *tpl && (*tpl)->Exists())
            clip = engine::AudioClip::Decode((*tpl)->Bytes(), path);
        }
        if (mAudioSourceSynthesis) {
          // Set even when null, so a failed load does not leave the previous syllable's clip on
          // the source.
          mAudioSourceSynthesis->SetClip(clip);
          if (clip) mAudioSourceSynthesis->Play();
        }
        double until = t0 + (e.addtionalTime + cfg::Consts::SYNTHESIS_SYLLABLE_TIME) / 1000.0;
        double left = until - engine::Clock::RealTime();
        // When loading used up the whole slot, the routine still gives way for one frame before
        // the next element.
        if (left > 0)
          co_await engine::RealSeconds(left);
        else
          co_await engine::NextFrame();
        break;
      }
      case SpellAnalyser::Element::Pause:
        co_await engine::RealSeconds((e.addtionalTime + cfg::Consts::SYNTHESIS_PAUSE_TIME) /
                                     1000.0);
        break;
      case SpellAnalyser::Element::Comma:
        co_await engine::RealSeconds((e.addtionalTime + cfg::Consts::SYNTHESIS_COMMA_TIME) /
                                     1000.0);
        break;
      case SpellAnalyser::Element::Period:
        co_await engine::RealSeconds((e.addtionalTime + cfg::Consts::SYNTHESIS_PERIOD_TIME) /
                                     1000.0);
        break;
      case SpellAnalyser::Element::Effect:
        // The effect plays as a sound of its own, not on the synthesis source. The routine waits a
        // comma's length, not for the effect to end.
        PlayAudio(e.audioCfgId, 1, 0, "");
        co_await engine::RealSeconds((e.addtionalTime + cfg::Consts::SYNTHESIS_COMMA_TIME) /
                                     1000.0);
        break;
    }
  }
  // Cleared before the event, so a handler that asks for the current utterance finds none.
  mCurTTSId.clear();
  AudioEvent::OnTTSFinish.Raise(id);
}

// Clears the id itself because the stopped routine no longer gets to do so. The source may not
// exist yet if nothing was ever spoken.
void AudioController::StopSynthesis() {
  mCurTTSId.clear();
  StopRoutine("synthesis");
  if (mAudioSourceSynthesis) {
    mAudioSourceSynthesis->Stop();
    mAudioSourceSynthesis->SetClip(nullptr);
  }
}

void AudioController::SetTTSStereoPan(float pan) {
  // The pan can be set before the first utterance, so the source has to be created first; the next
  // line uses it without a test.
  EnsureChildren();
  mAudioSourceSynthesis->SetStereoPan(pan);
}
