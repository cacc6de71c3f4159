#pragma once
// Playing a voice clip that came from the server (a friend's message, a voice mail): the social
// panels start it here and wait for its end on VoiceEvent::OnPlaySucceed or OnPlayFail.
//
// The voice-message controller reports no end for a clip it never queued (no controller, no
// kit, no focus, an id that is not the voice service's): StartVoicePlay answers false for those.
// A clip it queued but cannot fetch or play is reported at once as a failed playback; a panel
// that waits for the end still gives up after PlayWaitSeconds(), should the kit never answer.
// Clip ids stay out of the log. Main thread only.

#include <string>

namespace social {

// Asks the voice-message controller to play the clip. True when the playback is under way (an
// end will be reported); false when it cannot start, logged with `where` ("Class.Method") as
// the line's head where the controller itself says nothing.
bool StartVoicePlay(const std::string& fileId, const std::string& where);

// How long a playback may take before it counts as failed: the download's limit, the longest
// clip a player can record (cfg::Consts RECORD_MAX_TIME) and a grace of kPlayGraceSeconds.
double PlayWaitSeconds();
inline constexpr double kPlayGraceSeconds = 5;

// What a panel says around a clip it plays, so that the player knows a voice is coming and when
// it is over: before the clip starts (the clip waits for the line) and once it played to its end.
inline constexpr const char* kClipBegins = "正在播放语音";
inline constexpr const char* kClipEnded = "语音播放完毕";
// Said when the player's own key stops a clip that plays or is still being fetched.
inline constexpr const char* kClipStopped = "语音播放已停止";

}  // namespace social
