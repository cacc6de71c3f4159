/*
 * Takes a typed line and either runs it locally or sends it to the server, then stores it in a
 * short history for recall. Return, the confirm button and the field's cancel end in the same few
 * methods, with submit as the only path that carries out a line. The input field holds the line
 * and a text label mirrors it, so both are written together. Two pieces of state outlast a line:
 * the history position, which submitting and hiding reset, and the awaited item, which is kept
 * through hiding so that the bag's change can still be announced.
 */
#include "features/world_menus/GmConsole.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "app/Utils.h"
#include "audio/VoiceMessageController.h"
#include "config/ItemTables.h"
#include "config/MapTables.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/NotAvailable.h"
#include "engine/Resets.h"
#include "engine/Text.h"
#include "engine/ui/UIControls.h"
#include "features/world_menus/MistPanel.h"
#include "hub/IConnection.h"
#include "hub/IPlatform.h"
#include "hub/IPlot.h"
#include "hub/IRole.h"
#include "hub/ItemEvent.h"
#include "net/GmMsg.h"
#include "shell/ProjectUtils.h"
#include "ui/ViewManager.h"

namespace {

// What the header shows of the role; none while no role is logged in (blank labels).
struct RoleInfo {
  std::string name;
  std::int64_t id = 0;
  int mapCfgId = 0;
  float x = 0;
  float z = 0;
};

std::optional<RoleInfo> CurrentRole() {
  hub::IRole& role = hub::Role();
  // An id of zero or less counts as not logged in; both header fills then blank their labels
  // instead of showing stale values.
  if (role.RoleId() <= 0) return std::nullopt;
  return RoleInfo{role.Name(), role.RoleId(), role.MapCfgId(), role.PosX(), role.PosZ()};
}

}  // namespace

namespace {

// Split at every single space: two spaces give an empty word, a leading space an empty first.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  size_t start = 0;
  for (;;) {
    size_t sp = line.find(' ', start);
    words.push_back(line.substr(start, sp == std::string::npos ? std::string::npos : sp - start));
    // The last piece is pushed before this return, so even an empty line yields one word and
    // clientCmd can read words[0] without a check.
    if (sp == std::string::npos) return words;
    start = sp + 1;
  }
}

// The whole word as a decimal int; nothing otherwise.
std::optional<int> Decimal(const std::string& word) {
  int value = 0;
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, value);
  // The end pointer must reach the end of the word: "12" gives 12 and "-3" gives -3, while "12a",
  // "+5" and a number too large for int give nothing.
  if (word.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::string OneDecimal(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(v));
  return buf;
}

}  // namespace

bool GmConsole::Allowed() {
  if (!hub::Connection().IsOnline()) return false;
  return hub::Platform().IsGmAccount() || hub::Platform().PlatformId() == 0;
}

// --- Life cycle ------------------------------------------------------------------------------

void GmConsole::OnCreated() {
  View::OnCreated();
  SetLayer(LAYER_ALERT);  // drawn over the scene and the other panels
  engine::SceneObject& root = Owner();
  txt_user_id = root.Find("info/user_id/txt_user_id");
  txt_role_name = root.Find("info/role_name/txt_role_name");
  txt_map_name = root.Find("info/map_name/txt_map_name");
  inp_cmd = root.Find("inp_cmd");
  txt_content = root.Find("inp_cmd/txt_content");
  btn_confirm = root.Find("btn_confirm");
  btn_close = root.Find("btn_close");
  // Joined for the console's life, not its showing: the confirm button sends and closes, and the
  // bag's answer comes after.
  itemListener = ItemEvent::OnItemChangedEvent.Add(
      WhileAlive<int, int>([this](int itemCfgId, int count) { OnItemChanged(itemCfgId, count); }));
  ViewManager::GetInstance().addView(this);
}

void GmConsole::OnDestroyed() {
  // The listener was joined in OnCreated and not in onShow, so it is removed here and not in
  // onHide.
  ItemEvent::OnItemChangedEvent.Remove(itemListener);
  SpokenPanel::OnDestroyed();
}

void GmConsole::onInit() {
  mHideSceneOnShow = false;
  SetLabelText(txt_content, std::string());
  if (inp_cmd) {
    // The text label mirrors what is typed into the field.
    auto& field = inp_cmd->GetOrAddComponent<engine::ui::UIInput>();
    field.onChange = [this](const std::string& v) { SetLabelText(txt_content, v); };
    // The terminal host has no close button to click: giving up the typing (its Escape) closes
    // the console, and that alone (the key is not the back key then).
    field.onCancel = [this] { OnClickClose(); };
  }
  Bind(btn_confirm, [this](engine::SceneObject&) { OnClickConfirm(); });
  Bind(btn_close, [this](engine::SceneObject&) { OnClickClose(); });
}

void GmConsole::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  // The check comes before the swipes are joined and the field takes the focus, so a refused show
  // sets up neither.
  if (!Allowed()) {
    engine::Log::Info("[GmConsole.onShow] not a GM account online, or not the test platform");
    Say(kNotOpen);
    Hide();
    return;
  }
  JoinSwipe([this](const engine::Gesture& g) { OnSwipeEnd(g); });
  FocusInput();
  SetLabelText(txt_user_id, hub::Connection().UserId());
  std::optional<RoleInfo> role = CurrentRole();
  SetLabelText(txt_role_name, role ? role->name + " " + std::to_string(role->id) : std::string());
  fillMapInfo();
  engine::Log::Info("[GmConsole.onShow] open for commands");
  Say(kOpened);
}

void GmConsole::onHide(ui::ViewType) {
  // -1 means that no recall is under way: the next Up starts at the newest line, the next Down at
  // the oldest.
  curIndex = -1;
  SetTyped(std::string());
  if (inp_cmd)
    if (auto* field = inp_cmd->GetComponent<engine::ui::UIInput>()) field->Blur();
}

void GmConsole::Tick() {
  if (!IsShow()) return;
  // At most one key acts in a tick, Up before Down before Return. Return submits and leaves the
  // console open, unlike the confirm button.
  if (engine::Input::GetKeyDown(engine::Key::UpArrow))
    up();
  else if (engine::Input::GetKeyDown(engine::Key::DownArrow))
    down();
  else if (engine::Input::GetKeyDown(engine::Key::Return))
    submit();
  SpokenPanel::Tick();
}

void GmConsole::OnSwipeEnd(const engine::Gesture& g) {
  if (g.swipe == engine::SwipeDirection::Up)
    up();
  else if (g.swipe == engine::SwipeDirection::Down)
    down();
}

void GmConsole::OnClickConfirm() {
  // Submitting must come first, because onHide empties the typed line.
  submit();
  Hide();
}

void GmConsole::OnClickClose() {
  Say(kClosed);
  Hide();
}

// --- Header ----------------------------------------------------------------------------------

void GmConsole::fillMapInfo() {
  std::optional<RoleInfo> role = CurrentRole();
  if (!role) {
    SetLabelText(txt_map_name, std::string());
    return;
  }
  const std::string pos = "(" + OneDecimal(role->x) + "," + OneDecimal(role->z) + ")";
  const cfg::MapCfg* map = cfg::MapCfg::Get(role->mapCfgId);
  // A map missing from the table still shows its id and the position.
  SetLabelText(txt_map_name,
               (map ? map->name + " " : std::string()) + std::to_string(role->mapCfgId) + pos);
}

// --- Typing ----------------------------------------------------------------------------------

std::string GmConsole::Typed() const {
  // The field's value counts; the label is read only when there is no input field.
  if (inp_cmd)
    if (auto* field = inp_cmd->GetComponent<engine::ui::UIInput>()) return field->value();
  return GetLabelText(txt_content);
}

void GmConsole::SetTyped(const std::string& line) {
  SetLabelText(txt_content, line);
  SetUIInput(inp_cmd, line);
}

void GmConsole::FocusInput() {
  if (inp_cmd) inp_cmd->GetOrAddComponent<engine::ui::UIInput>().Focus();
}

void GmConsole::submit() {
  // Takes a copy, since the field is cleared below while the line is still needed for sending, the
  // spoken answer and the history.
  const std::string cmd = Typed();
  if (!cmd.empty()) {
    // A local command with a missing or bad argument still counts as handled, so it is not sent to
    // the server but does enter the history.
    if (!clientCmd(cmd)) {
      gm::msg::CGMCommand msg;
      msg.cmd = cmd;
      hub::Connection().Send(msg);
      AwaitItem(cmd);
      // Enter is answered at once; what the server did follows (its refusal is a notice that
      // waits for this line).
      Say(kSent + cmd);
    }
    AddToHostory(cmd);
  }
  SetTyped(std::string());
  FocusInput();
  // The history may just have been reordered or trimmed, so an old position would point at another
  // line.
  curIndex = -1;
}

bool GmConsole::clientCmd(const std::string& cmd) {
  const std::vector<std::string> words = Words(cmd);
  // Only the command word is lowered; arguments keep their case, which matters for the panel names
  // of reload.
  const std::string word = engine::text::ToLower(words[0]);
  const bool hasArg = words.size() > 1;
  if (word == "getvoice") {
    if (hasArg) {
      if (VoiceMessageController* voice = ProjectUtils::GetVoiceMessageController())
        voice->Play(words[1]);
      else
        engine::NotAvailable("VoiceMessageController.Play");
    }
  } else if (word == "skipguide") {
    engine::NotAvailable("GuideController.SkipGuide");
  } else if (word == "startguide") {
    if (hasArg && Decimal(words[1])) engine::NotAvailable("GuideController.Play");
  } else if (word == "skipplot") {
    hub::Plot().SkipPlot();
  } else if (word == "skiptree") {
    engine::NotAvailable("LogicTreeController.SkipTree");
  } else if (word == "testtree") {
    if (hasArg && Decimal(words[1])) engine::NotAvailable("LogicTreeController.Play");
  } else if (word == "reloads") {
    // consumed: nothing happens
  } else if (word == "checkshow") {
    if (MistPanel::OnCheckShow.Count() > 0)
      MistPanel::OnCheckShow.Raise();
    else
      engine::NotAvailable("MistPanel.OnCheckShow");
  } else if (word == "reload") {
    // An unknown panel name is dropped before anything is destroyed.
    if (hasArg && ViewManager::Name2Type(words[1])) {
      ViewManager& vm = ViewManager::GetInstance();
      vm.Destroy(words[1]);
      // The third word's presence decides, not its text: "reload GeneralPanel" shows the plain
      // view, "reload GeneralPanel x" the modal one.
      if (words.size() == 2)
        vm.ShowView(words[1], -1, {}, false, true);
      else
        vm.ShowModalView(words[1], -1);
    }
  } else if (word == "testtts") {
    if (hasArg) Say(words[1]);
  } else {
    // Tells submit that the line belongs to the server.
    return false;
  }
  return true;
}

// --- The bag's answer to an item command ----------------------------------------------------

void GmConsole::AwaitItem(const std::string& cmd) {
  // The words as the server reads them: runs of spaces between them.
  std::vector<std::string> words;
  for (const std::string& w : Words(cmd))
    if (!w.empty()) words.push_back(w);
  // At most one item is awaited. This runs for every line sent to the server, so a later line ends
  // the earlier wait even when it is no item command.
  awaitedItem.reset();
  if (words.empty() || engine::text::ToLower(words[0]) != "item") return;
  if (words.size() < 2 || words.size() > 3) return;
  const std::optional<int> id = Decimal(words[1]);
  // "item 1001 3" waits for 1001 with count 3 and "item 1001" for count 1; "item 1001 x" is sent
  // all the same but sets up no wait.
  const std::optional<int> count = words.size() == 3 ? Decimal(words[2]) : std::optional<int>(1);
  if (!id || !count || *id < 1 || *count < 1) return;
  awaitedItem = AwaitedItem{*id, *count};
}

// The event's count goes unused: the number spoken is the one typed in the command.
void GmConsole::OnItemChanged(int itemCfgId, int) {
  if (!awaitedItem || awaitedItem->itemCfgId != itemCfgId) return;
  const AwaitedItem given = *awaitedItem;
  // Cleared before the table lookup, so one command gets at most one answer and an item missing
  // from the table does not keep the wait alive.
  awaitedItem.reset();
  const cfg::ItemCfg* item = cfg::ItemCfg::Get(itemCfgId);
  if (item == nullptr) {
    engine::Log::Error("[GmConsole.OnItemChanged] item " + std::to_string(itemCfgId) +
                       " is not in the item table");
    return;
  }
  Say(Utils::GetTTSText(TTS_GOT_ITEMS, {Utils::GetNumberTTSText(given.count),
                                        Utils::GetTTSText(item->unit, item->unitPinyin),
                                        Utils::GetTTSText(item->name, item->namePinyin)}));
}

// --- History ---------------------------------------------------------------------------------

void GmConsole::AddToHostory(const std::string& cmd) {
  // A repeated line moves to the newest place instead of appearing twice: a, b, c followed by a
  // becomes b, c, a. Only a line that is new can push the oldest one out.
  auto it = std::find(history.begin(), history.end(), cmd);
  if (it != history.end()) history.erase(it);
  history.push_back(cmd);
  while (static_cast<int>(history.size()) > History_Size) history.erase(history.begin());
}

std::optional<std::string> GmConsole::GetNextHistory() {
  if (history.empty()) return std::nullopt;
  const int n = static_cast<int>(history.size());
  // Walks from newest to oldest and wraps round: with three lines and the position at -1 the calls
  // return indexes 2, 1, 0 and then 2 again. curIndex holds the line to return next, not the one
  // last returned.
  if (curIndex < 0) curIndex = n - 1;
  if (curIndex >= n) curIndex = 0;
  std::string line = history[curIndex];
  --curIndex;
  return line;
}

std::optional<std::string> GmConsole::GetPrevHistory() {
  if (history.empty()) return std::nullopt;
  const int n = static_cast<int>(history.size());
  if (curIndex < 0) curIndex = 0;
  // The increment below can leave the position at n, one past the newest line; the next call wraps
  // it to the oldest. With three lines the calls return indexes 0, 1, 2, 0.
  if (curIndex >= n) curIndex = 0;
  std::string line = history[curIndex];
  ++curIndex;
  return line;
}

void GmConsole::Recall(const std::optional<std::string>& line) {
  // With an empty history the line being typed is left as it is.
  if (!line) return;
  SetTyped(*line);
  FocusInput();
}

void GmConsole::up() {
  Recall(GetNextHistory());
}

void GmConsole::down() {
  Recall(GetPrevHistory());
}
