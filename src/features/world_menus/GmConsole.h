// GmConsole: the typed console of game masters and testers, drawn over the scene on layer
// LAYER_ALERT ("GmConsole" in the view registry).
//
// It opens only while the connection is Online (hub::Connection()) and the account is a GM or
// the platform is the test platform (hub::Platform()); otherwise it hides itself at once. Its
// header shows the account's user id, the role's name and id, and the role's map and position
// (hub::Role(); blank while no role is logged in). A typed line (the input field "inp_cmd", whose
// value is the line) is submitted by Return, by the confirm button or, on the terminal host, by
// Enter: a line whose first word (split at single spaces, compared in lower case) is a local
// command is handled here; every other line goes to the server exactly as typed as one
// gm::msg::CGMCommand, awaiting nothing (the server decides what it means), through the connection
// (hub::Connection().Send). Either way the line enters the history: the last History_Size distinct
// lines, oldest first, walked from the newest by the Up arrow or a swipe up and from the oldest by
// the Down arrow or a swipe down (one shared position). The close button, or giving up the typing
// where there is no button to click (the input field's cancel: the terminal host's Escape, which
// then is not the back key too), hides the console.
//
// Local commands: getvoice, skipguide, startguide <id>, skipplot, skiptree, testtree <id>,
// reloads (nothing), checkshow, reload <panel class> [modal], testtts <word>. A command whose
// argument is missing or not a decimal number does nothing; one whose subsystem is not built
// answers "not available" (engine::NotAvailable). It says that it opened and what it takes
// (kOpened), or that it may not open here, that it closed, and the word of testtts, each once
// (the spoken-panel base's Say: no tip to repeat); the terminal host says each typed character
// back. Its swipes end with its showing.
//
// A server command that puts an item into the bag ("item ID [N]", N from 1, default 1) is
// answered when the bag's count of that item next changes (hub ItemEvent), also after the
// console has closed: "获得" the count, the unit and the item's name (text 3549), so that the
// player hears what was given. A line sent to the server is answered at once with kSent and the
// line; a command the server refuses changes no count, and the server's notice says why.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Gestures.h"
#include "shell/SpokenPanel.h"

class GmConsole : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "GmConsole";
  static constexpr int History_Size = 10;
  // What it says as it opens (and what it expects), when it may not open, and as it closes.
  static constexpr const char* kOpened =
      "GM控制台已打开，请输入命令，回车键发送，上下方向键选择历史命令，返回键关闭";
  static constexpr const char* kNotOpen = "GM控制台只在GM账号在线时开放";
  static constexpr const char* kClosed = "GM控制台已关闭";
  // What Enter says of a line sent to the server, before the line.
  static constexpr const char* kSent = "已发送：";
  // What an item command gave: count, unit, name.
  static constexpr int TTS_GOT_ITEMS = 3549;

  // Whether the console may be shown now (Online, and a GM account or the test platform).
  static bool Allowed();

  void submit();
  void up();
  void down();
  std::optional<std::string> GetNextHistory();
  std::optional<std::string> GetPrevHistory();
  // True when the line was a local command (handled here, not sent).
  bool clientCmd(const std::string& cmd);
  void AddToHostory(const std::string& cmd);
  // Refreshes the map label (the world calls it when the role enters a map or moves).
  void fillMapInfo();
  void OnClickConfirm();
  void OnClickClose();

  // --- Read-outs (tests) ---------------------------------------------------------------------
  const std::vector<std::string>& History() const { return history; }
  int CurIndex() const { return curIndex; }
  // The typed line (the input field's value).
  std::string Typed() const;
  void SetTyped(const std::string& line);

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void OnDestroyed() override;
  void Tick() override;

 private:
  void OnSwipeEnd(const engine::Gesture& g);
  // Puts a recalled line into the text label and the input field (which takes the focus).
  void Recall(const std::optional<std::string>& line);
  void FocusInput();

  // Notes an item command sent to the server, answered by OnItemChanged.
  void AwaitItem(const std::string& cmd);
  void OnItemChanged(int itemCfgId, int count);

  struct AwaitedItem {
    int itemCfgId = 0;
    int count = 0;
  };
  std::vector<std::string> history;
  int curIndex = -1;
  std::optional<AwaitedItem> awaitedItem;
  std::uint64_t itemListener = 0;
  engine::SceneObject* txt_user_id = nullptr;
  engine::SceneObject* txt_role_name = nullptr;
  engine::SceneObject* txt_map_name = nullptr;
  engine::SceneObject* inp_cmd = nullptr;
  engine::SceneObject* txt_content = nullptr;
  engine::SceneObject* btn_confirm = nullptr;
  engine::SceneObject* btn_close = nullptr;
};
