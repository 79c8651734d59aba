/*
 * Prepares user text for display inside a message: long text is cut in the middle, then quoted and
 * wrapped in Unicode directional isolates so that its writing direction does not disturb the words
 * around it. The cut can count bytes or characters and keeps UTF-8 characters whole in both cases.
 * Isolate marks are balanced after the cut, because the cut may remove one half of a pair. A
 * separate decoder reads one UTF-8 character at a given offset and checks it strictly.
 */
#include "analysis/text/QuotedText.h"

namespace tq::analysis {

namespace {

constexpr std::string_view kFirstStrongIsolate = "\xE2\x81\xA8";   // U+2068
constexpr std::string_view kPopDirectionalIsolate = "\xE2\x81\xA9";  // U+2069
constexpr std::string_view kEllipsis = "\xE2\x80\xA6";             // U+2026
constexpr std::string_view kIsolateInitiators[] = {"\xE2\x81\xA6", "\xE2\x81\xA7", "\xE2\x81\xA8"};  // LRI, RLI, FSI

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Characters, not bytes: what the user sees.
std::size_t CharacterCount(std::string_view text) {
  // A UTF-8 character has exactly one byte that is not a continuation byte, so counting those
  // needs no decoding.
  std::size_t count = 0;
  for (char c : text) count += IsContinuationByte(c) ? 0 : 1;
  return count;
}

// The byte offset where character number n starts (text.size() past the end).
std::size_t OffsetOfCharacter(std::string_view text, std::size_t n) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsContinuationByte(text[i])) continue;
    if (seen == n) return i;
    ++seen;
  }
  return text.size();
}

std::string Shortened(std::string_view text, std::size_t maxCharacters) {
  const MiddleCut kept = CutInMiddle(text, maxCharacters, 1, CutUnit::kCharacters);
  if (!kept.cut) return std::string(text);
  std::string shortened(kept.head);
  shortened += kEllipsis;
  shortened += kept.tail;
  return shortened;
}

}  // namespace

std::size_t Utf8CharacterAt(std::string_view text, std::size_t at, char32_t& code) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  // The first byte is read before any length check, so at must lie inside the text. A return of 0
  // means no valid character, and code may then hold a partial value.
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  char32_t lowest = 0;
  if (lead < 0x80) {
    code = lead;
    return 1;
  }
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2, lowest = 0x80, code = lead & 0x1fu;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3, lowest = 0x800, code = lead & 0x0fu;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4, lowest = 0x10000, code = lead & 0x07u;
  } else {
    return 0;
  }
  if (text.size() - at < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xc0) != 0x80) return 0;
    code = (code << 6) | (byte(i) & 0x3fu);
  }
  // Refuses overlong forms, surrogates and values past the Unicode range, which the lead byte
  // alone does not rule out. E2 81 A8 passes: 2, then 0x81, then 0x2068, above the lowest value
  // 0x800.
  if (code < lowest || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return 0;
  return length;
}

MiddleCut CutInMiddle(std::string_view text, std::size_t most, std::size_t markUnits, CutUnit unit) {
  const std::size_t count = unit == CutUnit::kBytes ? text.size() : CharacterCount(text);
  // When most leaves fewer than two units beside the mark, the text comes back whole, even though
  // it is longer than most.
  if (count <= most || most < markUnits + 2) return {text, {}, false};
  // With most 10 and a mark of 1, the head gets 5 and the tail 4, so the joined text is 10 units
  // long.
  const std::size_t head = most / 2;
  const std::size_t tail = most - markUnits - head;
  if (unit == CutUnit::kCharacters)
    return {text.substr(0, OffsetOfCharacter(text, head)), text.substr(OffsetOfCharacter(text, count - tail)), true};
  // Back to a character's start for the head, on to one for the tail.
  std::size_t headEnd = head, tailStart = count - tail;
  while (headEnd > 0 && IsContinuationByte(text[headEnd])) --headEnd;
  while (tailStart < count && IsContinuationByte(text[tailStart])) ++tailStart;
  return {text.substr(0, headEnd), text.substr(tailStart), true};
}

std::string QuotedUserText(std::string_view text, std::size_t maxCharacters) {
  // The limit applies to the text alone; the ellipsis counts towards it, the quotes and isolates
  // do not.
  const std::string shown = Shortened(text, maxCharacters);
  // Isolates the text opens and leaves open, and closings of isolates it
  // never opened: a closing would end our isolate early, an opening would
  // take our closing mark for its own.
  std::size_t open = 0, strayClosings = 0;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    // The marks looked for are three bytes long. Stepping by single bytes cannot match inside
    // another character, as each mark starts with a lead byte.
    const std::string_view at = std::string_view(shown).substr(i, 3);
    bool initiator = false;
    for (std::string_view mark : kIsolateInitiators) initiator = initiator || at == mark;
    if (initiator) {
      ++open;
    } else if (at == kPopDirectionalIsolate) {
      if (open > 0)
        --open;
      else
        ++strayClosings;
    }
  }
  std::string quoted = "\"";
  // One opening is ours and one more goes in for each stray closing. Text with a single stray
  // closing gets two openings, so that closing ends the inner isolate and ours still holds.
  for (std::size_t i = 0; i <= strayClosings; ++i) quoted += kFirstStrongIsolate;
  quoted += shown;
  // Likewise one closing is ours and the others end what the text left open.
  for (std::size_t i = 0; i <= open; ++i) quoted += kPopDirectionalIsolate;
  quoted += '"';
  return quoted;
}

std::string IllegalValueWarning(std::string_view text) {
  return QuotedUserText(text, kWarningTextCharacters) + " is an illegal value!";
}

}  // namespace tq::analysis
