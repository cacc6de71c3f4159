/*
 * Turns two equipment results into a sound cue, a label text and speech. An event handler starts a
 * routine, which waits for the cue to finish, builds its texts, sets the label and speaks; the end
 * of the speech calls the panel's hook. The text builders read managers and config but touch no
 * panel. The routines suspend, so they take their arguments by value and see manager state as it
 * is after the cue.
 */
#include "features/bag/EquipAnnouncements.h"

#include "app/Utils.h"
#include "audio/Audio.h"
#include "audio/AudioController.h"
#include "config/Consts.h"
#include "config/ItemTables.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "features/bag/EquipmentMgr.h"
#include "hub/EquipmentEvent.h"
#include "hub/IRole.h"
#include "ui/View.h"

namespace bag {

// With an empty list, or when every piece is skipped, the result is still the success text and the
// combat change.
EquipAnnouncement AutoChangeAnnouncement(const std::vector<int>& instanceIds,
                                         const AutoChangeTexts& texts) {
  EquipAnnouncement out;
  const EquipmentMgr& equipment = EquipmentMgr::Instance();
  for (int id : instanceIds) {
    const equipment::msg::EquipmentInfo* info = equipment.GetEquipmentInfo(id);
    const cfg::EquipmentCfg* row = info ? cfg::EquipmentCfg::Get(info->equipmentCfgId) : nullptr;
    // A null row covers both an unknown instance and a missing config, so past this check info is
    // not null either.
    if (row == nullptr) {
      engine::Log::Error(std::string("[") + texts.where +
                         "] unknown piece, instanceId=" + std::to_string(id));
      continue;
    }
    // A piece named Sword of quality 3 adds "Sword,", the quality word, "3" and a line break; the
    // spoken form puts a colon before the number and ends with a comma.
    out.shown +=
        row->name + "," + Utils::GetString(texts.quality) + std::to_string(info->quality) + "\n";
    out.spoken += Utils::GetTTSText(row->name, row->pinyin) + "," +
                  Utils::GetTTSText(texts.quality) + ":" + Utils::GetNumberTTSText(info->quality) +
                  ",";
  }
  out.shown += Utils::GetString(texts.succeeded);
  out.spoken += Utils::GetTTSText(texts.succeeded) + "," + hub::Role().GetCombatChangeTTSText();
  return out;
}

EquipAnnouncement EmbedGemAnnouncement(int gemCfgId, bool emptySlot, const char* where) {
  using P = EquipAnnouncer;
  const cfg::GemCfg* gem = cfg::GemCfg::Get(gemCfgId);
  if (gem == nullptr) {
    engine::Log::Error(std::string("[") + where +
                       "] no gem row, gemCfgId=" + std::to_string(gemCfgId));
    return {};
  }
  const std::string spokenName = Utils::GetTTSText(gem->name, gem->pinyin);
  // Text 495 is shown with three arguments for an advanced gem raised and with two otherwise.
  // Every use passes a third (empty where it is not told), so that a row that names it never
  // makes the format fail.
  auto texts = [&](int what, const std::string& third) {
    return EquipAnnouncement{
        Utils::GetString(P::TTS_TIP_GEM_UPGRADE_SUCCEED,
                         {gem->name, Utils::GetString(what), third}),
        Utils::GetTTSText(P::TTS_TIP_GEM_UPGRADE_SUCCEED,
                          {spokenName, Utils::GetTTSText(what), std::string()})};
  };
  // The free slot is tested first, so the two cases below deal only with raising a gem. For type 1
  // with emptySlot false, the text gets the name, text 496 and text 445.
  if ((gem->type == 0 || gem->type == 1) && emptySlot) return texts(P::TTS_TIP_XIANGQIAN, "");
  if (gem->type == 0) return texts(P::TTS_TIP_UPGRADE, "");
  // An advanced gem raised shows its kind too; the speech does not name it.
  if (gem->type == 1) return texts(P::TTS_TIP_UPGRADE, Utils::GetString(P::TTS_BAOYU));
  return {};
}

// Returns without calling tipEnd when there is no controller or no sound could be created.
// Otherwise tipEnd is called last with the current time, even after a failed load.
engine::Routine PlayAnnouncementCue(int audioCfgId, bool stopSpeech,
                                    std::function<void(double)> tipEnd) {
  AudioController* ac = AudioController::Instance();
  if (ac == nullptr) co_return;
  if (stopSpeech) ac->StopSynthesis();
  AudioPtr sound = ac->Create(audioCfgId, nullptr, {}, "");
  if (!sound) co_return;
  // LoadFailed and the length are read only after this wait, once loading has been settled.
  co_await sound->WaitLoad();
  if (!sound->LoadFailed) {
    // Started at time 100, a cue of 2 seconds reports 102 before it plays.
    tipEnd(engine::Clock::RealTime() + sound->GetLength());
    sound->Play();
    co_await sound->WaitPlayOnce();
  }
  // Replaces the estimate with the real end.
  tipEnd(engine::Clock::RealTime());
  // The controller may have gone with its scene meanwhile.
  if (AudioController* live = AudioController::Instance()) live->Release(sound);
}

// Both callbacks capture the panel, so the subscriptions must not outlive it.
void EquipAnnouncer::JoinAnnouncements() {
  Join(EquipmentEvent::OnAutoChangeEquipment,
       [this](const std::vector<int>& ids) { OnAutoChangeEquipment(ids); });
  Join(EquipmentEvent::OnEmbedGem, [this](int gemCfgId) { OnEmbedGem(gemCfgId); });
}

// The pending flag drops before the routine starts, so it does not stay set while the cue and
// speech run.
void EquipAnnouncer::OnAutoChangeEquipment(const std::vector<int>& instanceIds) {
  mEquipChange = false;
  StartRoutine("OnEquipAudioChanged", OnEquipAudioChanged(instanceIds));
}

void EquipAnnouncer::OnEmbedGem(int gemCfgId) {
  StartRoutine("embedGem", embedGem(gemCfgId));
}

// The list is a copy because the event's own vector may be gone when the routine resumes after the
// cue.
engine::Routine EquipAnnouncer::OnEquipAudioChanged(std::vector<int> instanceIds) {
  co_await PlayAnnouncementCue(cfg::Consts::AUDIO_CHANGE_EQUIPMENT, true,
                               [this](double end) { SetTipEnd(end); });
  const EquipAnnouncement a = AutoChangeAnnouncement(
      instanceIds,
      {TTS_EQUIP_ZIZHI, TTS_TIP_EQUIPMENT_CHANGE_SUCCEED, "EquipPanel.OnEquipAudioChanged"});
  ui::View::SetLabelText(txt_info, a.shown);
  WhenSpoken(SpeakTip(a.spoken), [this] { OnEquipChanged(); });
}

engine::Routine EquipAnnouncer::embedGem(int gemCfgId) {
  co_await PlayAnnouncementCue(cfg::Consts::AUDIO_CHANGE_GEM, false,
                               [this](double end) { SetTipEnd(end); });
  // The slot question is asked after the cue, so the manager's answer must still refer to this
  // embedding by then.
  const EquipAnnouncement a = EmbedGemAnnouncement(
      gemCfgId, EquipmentMgr::Instance().IsEmbededInEmptySlot(), "EquipPanel.embedGem");
  ui::View::SetLabelText(txt_tip, a.shown);
  // The combat change is added here because the builder leaves it out; for a gem with empty texts
  // the speech is just the comma and that change.
  WhenSpoken(SpeakTip(a.spoken + "," + hub::Role().GetCombatChangeTTSText()),
             [this] { OnEmbedGemEnd(); });
}

}  // namespace bag
