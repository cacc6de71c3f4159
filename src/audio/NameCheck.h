#pragma once
// The check of a name the player types for a role or a faction: 2 to 7 characters (UTF-16
// units), each a Chinese character the pinyin table lists. The length is tested first, so a name
// that is too long and holds a Latin letter fails on its length.
//
// Main thread only (it reads the loaded pinyin table).

#include <string_view>

namespace audio {

inline constexpr int kNameValid = 0;
inline constexpr int kNameBadCharacter = 2;  // a character the pinyin table does not list
inline constexpr int kNameBadLength = 3;     // fewer than 2 or more than 7 characters
inline constexpr int kNameMinChars = 2;
inline constexpr int kNameMaxChars = 7;

// kNameValid, kNameBadLength or kNameBadCharacter.
int CheckName(std::string_view name);

}  // namespace audio
