#pragma once
// AudioEvent: the hub through which the audio and speech layer hears about the listener's
// place and the progress of speech. Static callback lists, no state of their own: raisers call
// a list (an engine::Event), and every handler joined to it runs at once, in joining order.
//
//   OnEnterAudioZone / OnExitAudioZone     the zone (AudioZone*), raised by audio zones
//   OnTTSStart                             utterance id, raised by the built-in synthesiser only
//   OnTTSFinish                            utterance id: the synthesiser's end, the speech
//                                          controller's stop, the host's "OnSpeechFinish"
//   OnTTSProgressChanged                   the host's text: utterance id + "_" + percent
//   OnEnterAudioRoom / OnExitAudioRoom     the room or portal and the kind (1 room, 2 portal)
//
// The host's two speech reports reach these lists through the receiver "SdkMessager":
// JoinHostSpeechReports registers "OnSpeechFinish" and "OnSpeechProgressChanged" there.

#include <any>
#include <string>

#include "engine/Event.h"
#include "engine/Resets.h"

class AudioEvent {
 public:
  static engine::Event<const std::any&> OnEnterAudioZone;
  static engine::Event<const std::any&> OnExitAudioZone;
  static engine::Event<const std::string&> OnTTSStart;
  static engine::Event<const std::string&> OnTTSFinish;
  static engine::Event<const std::string&> OnTTSProgressChanged;
  static engine::Event<const std::any&, int> OnEnterAudioRoom;
  static engine::Event<const std::any&, int> OnExitAudioRoom;

  // Registers the host's speech reports on the receiver "SdkMessager" of the host.
  static void JoinHostSpeechReports();
  // Empties every list (tests).
  static void Reset();
};
