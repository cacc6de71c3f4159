/*
 * Turns one queued ContestReward into two labels and one speech, then hands the turn back to the
 * pop-up queue. onShow unpacks the reward, picks the join or the win texts and ties hiding to the
 * end of the speech; onHide reports the finished pop-up through EndQueuedPopUp.
 */
#include "features/pvp/ContestRewardPanel.h"

#include <memory>

#include "app/Utils.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "shell/ProjectUtils.h"
#include "ui/ViewManager.h"

namespace pvp {

namespace {

// Gives each comma-separated part its own row by overwriting the commas: "a,b" becomes two rows.
// The length stays the same, so the search can go on from at + 1 even after a closing comma.
std::string Lines(std::string text) {
  for (std::size_t at = text.find(','); at != std::string::npos; at = text.find(',', at + 1))
    text[at] = '\n';
  return text;
}

}  // namespace

void ContestRewardPanel::OnCreated() {
  View::OnCreated();
  txt_reward_menu_name = Owner().Find("m_contest_reward_menu/txt_reward_menu_name");
  txt_reward_menu_info = Owner().Find("m_contest_reward_menu/txt_reward_menu_info");
  if (txt_reward_menu_name == nullptr || txt_reward_menu_info == nullptr)
    engine::Log::Error("[ContestRewardPanel.OnCreated] the layout lacks the reward labels");
  ViewManager::GetInstance().addView(this);
}

void ContestRewardPanel::onShow(const std::any& param, ui::ViewType, ui::ViewType) {
  // The pointer form of any_cast yields null for an empty or differently typed param instead of
  // throwing, so that case and a null reward both end in Hide.
  const auto* reward = std::any_cast<std::shared_ptr<ContestReward>>(&param);
  if (reward == nullptr || *reward == nullptr) {
    engine::Log::Warning("[ContestRewardPanel.onShow] shown without a reward: hidden");
    Hide();
    return;
  }
  const ContestReward& r = **reward;
  const bool join = r.type == ContestReward::Type::Join;
  const int label = join ? TTS_JOIN_REWARD : TTS_WIN_REWARD;
  HoldRoleControl();
  SetLabelText(txt_reward_menu_name, Utils::GetString(label));
  SetLabelText(txt_reward_menu_info, Lines(Utils::GetDropInfo(r.dropInfo, false, true, false)));
  tts_ =
      Utils::GetTTSText(label) +
      Utils::GetTTSText(join ? TTS_JOIN_TIEMS : TTS_WIN_TIMES, {Utils::GetNumberTTSText(r.times)}) +
      Utils::GetDropInfo(r.dropInfo, true, true, false);
  // A refused speech hides at once.
  HideWhenSpoken("speech", Say(tts_));
  ProjectUtils::PlayAudioUIOpen();
}

void ContestRewardPanel::onHide(ui::ViewType) {
  EndQueuedPopUp();
}

}  // namespace pvp
