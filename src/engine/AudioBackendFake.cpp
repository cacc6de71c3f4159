/*
 * Simulates playback by arithmetic on the injected clock. Play and Queue note a start time, and
 * nothing runs in the background: a source that reaches its end is marked as finished only when
 * IsPlaying is asked. PlaybackTime, Queue and the Stop of a stream therefore go through IsPlaying
 * first. A source holds either a clip or a stream of pieces, and switching between them discards
 * the other.
 */
#include "engine/AudioBackendFake.h"

#include <cmath>

namespace engine {

AudioBackendFake::AudioBackendFake(std::function<double()> now) : mNow(std::move(now)) {}

AudioBackendFake::Source* AudioBackendFake::Get(SourceId id) {
  if (id < 1 || static_cast<std::size_t>(id) > mSources.size()) return nullptr;
  return mSources[id - 1].get();
}

const AudioBackendFake::Source* AudioBackendFake::Find(SourceId id) const {
  return const_cast<AudioBackendFake*>(this)->Get(id);
}

std::size_t AudioBackendFake::LiveSources() const {
  std::size_t n = 0;
  for (const auto& s : mSources) n += s ? 1 : 0;
  return n;
}

// Ids are the new size of the list, so they start at 1. Destroyed slots stay as null and are not
// reused, so an old id cannot reach a newer source.
AudioBackend::SourceId AudioBackendFake::CreateSource() {
  mSources.push_back(std::make_unique<Source>());
  return static_cast<SourceId>(mSources.size());
}

void AudioBackendFake::DestroySource(SourceId id) {
  if (Get(id)) mSources[id - 1].reset();
}

void AudioBackendFake::EndStream(Source& s) {
  if (!s.streaming) return;
  s.streaming = false;
  s.pieces.clear();
  s.streamPlayed = s.runStart = s.runLength = 0;
  s.playing = false;
}

void AudioBackendFake::SetClip(SourceId id, AudioClipPtr clip) {
  if (auto* s = Get(id)) {
    EndStream(*s);
    s->playing = false;
    s->clip = std::move(clip);
  }
}

// Queue drops the clip, so Play on a streamed source just ends the stream until SetClip gives it a
// clip again.
void AudioBackendFake::Play(SourceId id) {
  auto* s = Get(id);
  if (s) EndStream(*s);
  if (!s || !s->clip) return;
  s->playing = true;
  s->startTime = mNow();
  ++s->playCount;
  mCalls.push_back("Play " + s->clip->name);
}

void AudioBackendFake::Stop(SourceId id) {
  auto* s = Get(id);
  if (!s) return;
  if (s->streaming) {
    // Asks IsPlaying, not the flag, so a stream that ran dry logs no Stop. The name is that of the
    // stream's first piece, whichever is being heard.
    if (IsPlaying(id)) mCalls.push_back("Stop " + s->pieces.front()->name);
    EndStream(*s);
    return;
  }
  if (s->playing && s->clip) mCalls.push_back("Stop " + s->clip->name);
  s->playing = false;
}

bool AudioBackendFake::IsPlaying(SourceId id) {
  auto* s = Get(id);
  if (s && s->streaming) {
    if (s->playing && mNow() - s->runStart >= s->runLength) s->playing = false;
    return s->playing;
  }
  if (!s || !s->playing || !s->clip) return false;
  if (s->loop) return true;
  // A 3 s clip at pitch 1.5 ends after 2 s. The floor of 0.01 avoids a division by zero at pitch
  // 0.
  double len = s->clip->Length() / std::max(0.01f, std::fabs(s->pitch));
  if (mNow() - s->startTime >= len) s->playing = false;
  return s->playing;
}

float AudioBackendFake::PlaybackTime(SourceId id) {
  auto* s = Get(id);
  if (!s || !IsPlaying(id)) return 0.f;
  if (s->streaming) return static_cast<float>(s->streamPlayed + (mNow() - s->runStart));
  double t = (mNow() - s->startTime) * std::fabs(s->pitch);
  double len = s->clip->Length();
  // A looped 2 s clip at pitch 1 reads 1 s when 5 s have passed. An empty clip skips the fmod,
  // which would give NaN.
  if (s->loop && len > 0) t = std::fmod(t, len);
  return static_cast<float>(t);
}

void AudioBackendFake::SetGain(SourceId id, float gain) {
  if (auto* s = Get(id)) s->gain = gain;
}
void AudioBackendFake::SetPitch(SourceId id, float pitch) {
  if (auto* s = Get(id)) s->pitch = pitch;
}
void AudioBackendFake::SetLoop(SourceId id, bool loop) {
  if (auto* s = Get(id)) s->loop = loop;
}
void AudioBackendFake::SetSpatial(SourceId id, bool spatial) {
  if (auto* s = Get(id)) s->spatial = spatial;
}
void AudioBackendFake::SetStereoPan(SourceId id, float pan) {
  if (auto* s = Get(id)) s->pan = pan;
}
void AudioBackendFake::SetPosition(SourceId id, AudioVec3 pos) {
  if (auto* s = Get(id)) s->position = pos;
}
void AudioBackendFake::SetRolloff(SourceId id, float minDistance, float maxDistance) {
  if (auto* s = Get(id)) {
    s->minDistance = minDistance;
    s->maxDistance = maxDistance;
  }
}
void AudioBackendFake::SetDopplerLevel(SourceId id, float level) {
  if (auto* s = Get(id)) s->doppler = level;
}
void AudioBackendFake::SetLowPass(SourceId id, bool enabled, float cutoffHz, float q) {
  if (auto* s = Get(id)) {
    s->lowPass = enabled;
    s->lowPassCutoff = cutoffHz;
    s->lowPassQ = q;
  }
}
void AudioBackendFake::SetReverb(SourceId id, const ReverbParams* params) {
  if (auto* s = Get(id)) {
    s->hasReverb = params != nullptr;
    // With null the old values stay stored; hasReverb alone tells whether they apply.
    if (params) s->reverb = *params;
  }
}
// Pieces of 1 s and 2 s queued at time 0 form one run of 3 s. Another piece at time 5 starts a new
// run with streamPlayed at 3, so at 5.5 PlaybackTime gives 3.5: the silent gap is not counted.
void AudioBackendFake::Queue(SourceId id, AudioClipPtr piece) {
  auto* s = Get(id);
  if (!s || !piece) return;
  if (!s->streaming) {
    s->playing = false;
    s->clip.reset();
    s->streaming = true;
  }
  s->pieces.push_back(piece);
  mCalls.push_back("Queue " + piece->name);
  // Must be asked before runLength grows, or a run already over would be extended across the gap.
  if (IsPlaying(id)) {
    s->runLength += piece->Length();
    return;
  }
  // Not started yet, or ran dry: what was queued has been heard, the piece starts a new run.
  s->streamPlayed += s->runLength;
  s->runStart = mNow();
  s->runLength = piece->Length();
  s->playing = true;
  ++s->playCount;
}

void AudioBackendFake::SetListener(AudioVec3 pos, AudioVec3, AudioVec3) {
  mListener = pos;
}

}  // namespace engine
