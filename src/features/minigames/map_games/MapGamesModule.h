#pragma once
// The rows of the module table for the map games: MelodyMgr (minigame.melody.msg, the melody
// manager) and PoemMgr (minigame.poem.msg, the poem manager); each manager's
// state goes with a closed session.

namespace Net {
class MessageRegistry;
}

namespace minigames {

void RegisterMelodyMessages(Net::MessageRegistry& registry);
void MelodyMgrInit();
void ClearMelodyState();

void RegisterPoemMessages(Net::MessageRegistry& registry);
void PoemMgrInit();
void ClearPoemState();

}  // namespace minigames
