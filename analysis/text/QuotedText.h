#pragma once

// The user's own text inside a message: quoted, kept apart from the
// message's direction, and shortened in the middle when it is too long to
// show whole.

#include <cstddef>
#include <string>
#include <string_view>

namespace tq::analysis {

// No shortening.
inline constexpr std::size_t kWholeText = std::string_view::npos;

// How many characters of an illegal text the warning shows at most: a box
// takes any amount of pasted text, a message box only a line's width.
inline constexpr std::size_t kWarningTextCharacters = 60;

// What a text cut in the middle keeps: its beginning and its end, never a
// UTF-8 character split. Counted in characters, what the user sees, or in
// bytes, what a line of a terminal holds.
enum class CutUnit { kCharacters, kBytes };
struct MiddleCut {
  std::string_view head;  // the whole text when it is not cut
  std::string_view tail;
  bool cut = false;
};

// A text of more than most units keeps most / 2 of them at its beginning
// and most - markUnits - most / 2 at its end, markUnits being what the mark
// put between them counts (in bytes, the head and the tail shrink to whole
// characters). A shorter text, or a most too small for a unit on each side
// of the mark, is kept whole.
MiddleCut CutInMiddle(std::string_view text, std::size_t most, std::size_t markUnits, CutUnit unit);

// The length of the well-formed UTF-8 character at text[at] (at before
// text's end) and its code point, or 0 when the bytes there are none (a stray continuation byte, a
// sequence cut short, an overlong form, a surrogate, past U+10FFFF).
std::size_t Utf8CharacterAt(std::string_view text, std::size_t at, char32_t& code);

// text (UTF-8) between double quotes. Right after the opening quote stands
// U+2068 FIRST STRONG ISOLATE and right before the closing one U+2069 POP
// DIRECTIONAL ISOLATE, so no direction mark or right-to-left letter in the
// text turns the quotes or the message around them: the text's own stray
// isolate marks are balanced by as many more of ours. A text of more than
// maxCharacters characters keeps its beginning and end around "…" in the
// middle, maxCharacters characters in all.
std::string QuotedUserText(std::string_view text, std::size_t maxCharacters = kWholeText);

// The warning for a box's text that is not a number: the text quoted whole
// or shortened, then " is an illegal value!".
std::string IllegalValueWarning(std::string_view text);

}  // namespace tq::analysis
