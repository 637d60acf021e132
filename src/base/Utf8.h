#pragma once

#include <string>
#include <string_view>

// Text by characters (code points) instead of bytes. Every function is safe on any bytes: what is not
// valid UTF-8 counts as U+FFFD.
namespace base {

bool IsValidUtf8(std::string_view text);
std::string ReplaceInvalidUtf8(std::string_view text);
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view characters);
std::size_t CountCharacters(std::string_view text);

// Control characters (C0, DEL, C1), line and paragraph separators, and the marks that embed, override or
// isolate the writing direction.
bool HasControlCharacters(std::string_view text);
// Also removes line breaks, tabs and the marks that turn the writing direction around.
std::string StripControlCharacters(std::string_view text);
// A name that others are shown holds no control characters, and none of the invisible letters that format
// text (zero-width spaces and joiners, byte order marks, Arabic letter marks and the like), by which one
// name could pass for another.
bool IsNameLetter(char32_t letter);
// Unless it is empty, which is no name at all, a name is refused if it holds a letter that is not a name's,
// or shows as blank: only spaces and fillers.
bool IsShownName(std::string_view name);
std::string TruncateCharacters(std::string_view text, std::size_t count);
void PopLastCharacter(std::string& text);
// Without the ASCII white space at both ends.
std::string_view Trim(std::string_view text);

}  // namespace base
