#pragma once
// What both map games ask before they let the player go onto their map: the role in no team and
// standing on a normal map. The refusal is spoken (in a team before off a normal map).

namespace minigames {

// Text ids of the refusals.
inline constexpr int TTS_IN_TEAM = 4122;
inline constexpr int TTS_IN_NOT_NORMAL = 4123;

// The type (cfg::MapType) of the map the role stands on.
int CurrentMapType();
// True when the role may go onto a game's map; otherwise speaks the refusal at Normal priority
// and answers false.
bool CanEnterFromHere();

}  // namespace minigames
