#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tandrel {

// The value of `key` in `section` of a settings file in the Windows profile format, read as
// the system's profile call reads it:
// - lines end at CR or LF; blanks and tabs around lines, names and values do not count;
// - "[name]" starts a section; a line starting with ";" is a comment;
// - section and key names compare without regard to case (ASCII letters);
// - the first line of the key in a section of that name wins;
// - one pair of matching quotes (" or ') around a value is taken off;
// - no other syntax: backslashes, "@"-forms and commas are plain characters;
// - a value is cut at 199 bytes, as the call's buffer of 200 characters holds;
// - a UTF-8 byte order mark at the start is skipped.
// Nothing when the section or the key is missing; a key without "=" gives an empty value.
std::optional<std::string> ProfileValue(std::string_view contents, std::string_view section,
                                        std::string_view key);

}  // namespace tandrel
