#pragma once
// The rows of the module table for the map games: MelodyMgr (minigame.melody.msg, the melody
// manager and panel) and PoemMgr (minigame.poem.msg, the poem manager and panel); each manager's
// state goes with a closed session.

namespace Net {
class MessageRegistry;
}
namespace ui {
class ViewRegistry;
}

namespace minigames {

void RegisterMelodyMessages(Net::MessageRegistry& registry);
void RegisterMelodyViews(ui::ViewRegistry& registry);
void MelodyMgrInit();
void ClearMelodyState();

void RegisterPoemMessages(Net::MessageRegistry& registry);
void RegisterPoemViews(ui::ViewRegistry& registry);
void PoemMgrInit();
void ClearPoemState();

}  // namespace minigames
