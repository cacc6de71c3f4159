// Text helpers of the whole client: blanks, ASCII case, and UTF-8 against the UTF-16 units the
// speech rules count in (a character of a text is one UTF-16 unit, as the design counts them).
//
// Blanks are the white space of the C locale (space, \t, \n, \v, \f, \r); case changes touch
// ASCII letters only. UTF-8 is decoded one character at a time: a stray continuation byte, a
// byte that starts no sequence (F8..FF) or a sequence cut off by the end of the text becomes
// U+FFFD for that one byte, and decoding goes on with the next byte. Continuation bytes are not
// checked beyond that.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::text {

// `s` without leading and trailing blanks (a view into `s`).
std::string_view Trim(std::string_view s);
// True when `s` is empty or only blanks.
bool IsBlank(std::string_view s);
std::string ToLower(std::string_view s);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// The length of the sequence a UTF-8 lead byte announces: 4 from F0, 3 from E0, 2 from C0,
// otherwise 1.
std::size_t SequenceLength(unsigned char lead);
// Decodes the character at `i` and steps `i` past it (see above for malformed bytes).
char32_t DecodeUtf8(std::string_view s, std::size_t& i);
// UTF-8 to UTF-16 units; characters beyond U+FFFF become surrogate pairs.
std::u16string ToUtf16(std::string_view s);
// UTF-16 units to UTF-8; a surrogate pair becomes one character, a lone surrogate is encoded as
// it stands.
std::string ToUtf8(std::u16string_view s);
// The number of UTF-16 units of a UTF-8 text.
std::size_t Utf16Length(std::string_view s);

// Parses a decimal integer the way the content's ids are written: optional blanks (space, \t,
// \r, \n), an optional sign, digits, optional blanks. False for anything else or a value
// outside 32 bits.
bool ParseInt(std::u16string_view s, int& out);

// Text that other players chose (names, chat), made safe for speech: every "#" becomes the
// full-width "＃", so no "#" + id + "#" in it is taken for a sound marker. The rest is kept.
std::string NeutraliseSoundMarkers(std::string_view s);

}  // namespace engine::text
