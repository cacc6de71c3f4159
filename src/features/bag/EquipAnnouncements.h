#pragma once
// EquipAnnouncements: how the equipment's panels announce two server results: an automatic
// change to better equipment and a gem embedding. Each announcement is a sound cue played to its
// end, then a shown text and a spoken one that ends with the role's change of combat power.
//
// The texts are built here once for every panel that announces (the equipment panel with its
// own text ids, the bag with its own); EquipAnnouncer is the part of the equipment panel that
// joins the two events and runs the announcements as its routines, handing control back through
// OnEquipChanged and OnEmbedGemEnd once the speech has finished (also when it is refused).
//
// Main thread only.

#include <functional>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "shell/SpokenPanel.h"

namespace engine {
class SceneObject;
}

namespace bag {

// What an announcement shows and what it says.
struct EquipAnnouncement {
  std::string shown;
  std::string spoken;
};

// The text ids of an automatic change's announcement and the class that logs a missing piece.
struct AutoChangeTexts {
  int quality;    // the word for quality
  int succeeded;  // the change succeeded
  const char* where;
};

// The pieces newly worn, in list order, each with its quality, then the success text; the
// spoken form ends with "," and the role's combat change. A piece the equipment manager does
// not know, or whose config is missing, is logged under `texts.where` and left out.
EquipAnnouncement AutoChangeAnnouncement(const std::vector<int>& instanceIds,
                                         const AutoChangeTexts& texts);

// A gem embedded (gemCfgId) into a free slot (emptySlot) or raising an embedded one. Both texts
// are empty for a gem kind other than normal (0) and advanced (1) and for a gem without a row
// (logged under `where`). The spoken form does not yet carry the combat change.
EquipAnnouncement EmbedGemAnnouncement(int gemCfgId, bool emptySlot, const char* where);

// Plays the sound cue audioCfgId once to its end, stopping the current speech first when
// stopSpeech is set. tipEnd is told when the panel's own tips may speak again: the cue's end
// while it plays, then now. A cue without a controller, or one that fails to load, passes at
// once.
engine::Routine PlayAnnouncementCue(int audioCfgId, bool stopSpeech,
                                    std::function<void(double)> tipEnd);

class EquipAnnouncer : public shell::SpokenPanel {
 public:
  static constexpr int TTS_EQUIP_ZIZHI = 409;
  static constexpr int TTS_BAOYU = 445;
  static constexpr int TTS_TIP_XIANGQIAN = 475;
  static constexpr int TTS_TIP_EQUIPMENT_CHANGE_SUCCEED = 489;
  static constexpr int TTS_TIP_GEM_UPGRADE_SUCCEED = 495;
  static constexpr int TTS_TIP_UPGRADE = 496;

 protected:
  // In onShow: the automatic change and the embedding start their announcements.
  void JoinAnnouncements();
  // The handlers of EquipmentEvent.OnAutoChangeEquipment and OnEmbedGem.
  void OnAutoChangeEquipment(const std::vector<int>& instanceIds);
  void OnEmbedGem(int gemCfgId);

  engine::Routine OnEquipAudioChanged(std::vector<int> instanceIds);
  engine::Routine embedGem(int gemCfgId);

  // When an announcement's speech has finished: the menu comes back, double taps act again and
  // a running guide goes on.
  virtual void OnEquipChanged() {}
  virtual void OnEmbedGemEnd() {}

  // The automatic change's pending flag, cleared when its answer comes.
  bool mEquipChange = false;
  engine::SceneObject* txt_info = nullptr;
  engine::SceneObject* txt_tip = nullptr;
};

}  // namespace bag
