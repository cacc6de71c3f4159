/*
 * Both tests run on UTF-16 units, so three Chinese characters count as 3, not as their nine UTF-8
 * bytes; with an empty pinyin table, a name of valid length yields kNameBadCharacter.
 */
#include "audio/NameCheck.h"

#include "audio/Pinyin.h"
#include "engine/Text.h"

namespace audio {

int CheckName(std::string_view name) {
  const std::u16string units = engine::text::ToUtf16(name);
  const auto length = units.size();
  if (length < static_cast<std::size_t>(kNameMinChars) ||
      length > static_cast<std::size_t>(kNameMaxChars))
    return kNameBadLength;
  const Pinyin& pinyin = Pinyin::Instance();
  for (char16_t c : units)
    if (!pinyin.txtFileContainHanzi(c)) return kNameBadCharacter;
  return kNameValid;
}

}  // namespace audio
