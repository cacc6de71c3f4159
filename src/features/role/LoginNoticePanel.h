#pragma once
// LoginNoticePanel: the spoken summary right after the role enters the game: the channel, the
// role's name, level and combat power, its map, how many fights separate it from the next
// level, whether a main task waits, and its team. It is a pop-up of the pop-up queue: the
// real-name step queues a LoginNoticeViewContext at the front of the queue (and sets
// RoleMgr::IsShowingLoginNotice), the queue shows the panel when the player is free, and the
// panel reads the summary once and hides itself when the reading ends, which releases the queue.
//
// The summary is built twice from the same pieces: as speech (names in their spoken forms,
// numbers spelled) and as display text (plain names and numbers) for the label txt_content.
// A piece whose data is missing is left out with a log line, never spoken as nonsense: a
// channel without a ChannelCfg row, a map without its MapCfg row, a drop that gives no
// experience per fight (the fights would be a division by zero), a level without its
// RoleUpgradeCfg row, or no experience left to gain.
//
// Names that other players chose (the team's leader) are spoken as text: their "#id#" sound
// markers are neutralised first.
//
// The main tasks, the team and the siege and faction-fight states are asked through the hub
// (hub::Tasks(), hub::Team(), hub::Pvp()); until their subsystems are built the answers are "no
// main task", "no team" and "not there". The summary is an unasked line (shell/Turn):
// it waits for the line being said, holds neither the player's keys nor the role, and the answer
// to his next key cuts it (it stays in the spoken history); the panel hides when the reading
// ends, cut or whole. A panel hidden while it reads (every panel closing) stops its reading.
//
// Main thread only.

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "audio/TTSInfo.h"
#include "shell/SpokenPanel.h"
#include "shell/ViewQueue.h"

class TTSController;

// The pop-up of the login notice: no data of its own.
class LoginNoticeViewContext : public ViewContext {
 public:
  Type GetType() const override { return Type::LoginNotice; }
  // A line the player did not ask for: his keys act while it is read.
  bool HoldsKeys() const override { return false; }
};

class LoginNoticePanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "LoginNoticePanel";

  static constexpr int TTS_WELCOME_BACK = 67;
  static constexpr int TTS_COMBAT_RANK = 68;
  static constexpr int TTS_MAP_INFO = 69;
  static constexpr int TTS_HAVE_CAN_GET_TASK = 70;
  static constexpr int TTS_HAVE_IN_PROGRESS_TASK = 71;
  static constexpr int TTS_ACTIVITY = 72;
  static constexpr int TTS_NEED_BATTLE = 1431;
  static constexpr int TTS_LEADER = 88;
  static constexpr int TTS_MEMBER = 89;
  static constexpr int TTS_CHANNAL = 92;

  // Task states of the task subsystem that offer a main task to take.
  static constexpr int kTaskStateCanGet = 0;
  static constexpr int kTaskStateCanAccept = 5;

  struct Summary {
    std::string speech;
    std::string display;
  };
  // The summary of the role as it stands now.
  static Summary tips();

  bool CanHide() const { return mCanHide; }

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}

 private:
  engine::Routine read(std::string speech);
  void StopReading();

  bool mCanHide = false;
  engine::SceneObject* txt_content = nullptr;
  TTSInfoPtr mSpeech;
};
