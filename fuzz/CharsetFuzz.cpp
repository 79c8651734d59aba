// The report's character-set encoder on any bytes, in every character set a
// Debian locale may name. Properties:
//  - the bytes written always read back in that set without a fault;
//  - from well-formed UTF-8, every character comes back as itself or as
//    "?", one for one and in order, so nothing is lost, doubled or moved;
//  - into UTF-8 itself, well-formed text comes back unchanged;
//  - a set iconv does not know leaves the text as it is.
#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>

#include "analysis/report/Charset.h"

using namespace tq::analysis;

namespace {

// The character sets of /usr/share/i18n/SUPPORTED, the C locale's, and one
// no iconv knows.
constexpr const char* kCharsets[] = {
    "UTF-8",       "ANSI_X3.4-1968", "ISO-8859-1",  "ISO-8859-2",  "ISO-8859-3", "ISO-8859-5",
    "ISO-8859-6",  "ISO-8859-7",     "ISO-8859-8",  "ISO-8859-9",  "ISO-8859-10", "ISO-8859-13",
    "ISO-8859-14", "ISO-8859-15",    "KOI8-R",      "KOI8-U",      "KOI8-T",     "CP1251",
    "CP1255",      "PT154",          "RK1048",      "ARMSCII-8",   "GEORGIAN-PS", "TIS-620",
    "GB2312",      "GBK",            "GB18030",     "BIG5",        "BIG5-HKSCS", "EUC-JP",
    "EUC-KR",      "EUC-TW",         "NO-SUCH-CHARSET"};

// Sets whose decoder joins a base letter and a combining mark into one
// precomposed character (or splits one), so characters need not come back
// one for one although nothing is lost.
bool Composes(std::string_view charset) { return charset == "CP1255" || charset == "BIG5-HKSCS"; }

[[noreturn]] void Broken(const char* what, const char* charset, std::string_view input) {
  std::fprintf(stderr, "property broken in %s: %s (input", charset, what);
  for (const unsigned char c : input) std::fprintf(stderr, " %02X", c);
  std::fprintf(stderr, ")\n");
  std::abort();
}

// Code points of UTF-8 text; false at the first malformed sequence (as
// glibc judges it: no overlong forms, surrogates or values past U+10FFFF).
bool DecodeUtf8(std::string_view text, std::u32string& out) {
  out.clear();
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    int length = 0;
    char32_t c = 0;
    if (lead < 0x80) {
      length = 1, c = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2, c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3, c = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4, c = lead & 0x07;
    } else {
      return false;
    }
    if (i + length > text.size()) return false;
    for (int k = 1; k < length; ++k) {
      const unsigned char next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      c = (c << 6) | (next & 0x3F);
    }
    if ((length == 3 && c < 0x800) || (length == 4 && (c < 0x10000 || c > 0x10FFFF)) || (c >= 0xD800 && c <= 0xDFFF))
      return false;
    out += c;
    i += length;
  }
  return true;
}

// bytes read back from charset into UTF-8 by iconv itself; false when a
// byte sequence is not a character of that set.
bool ReadBack(const std::string& bytes, const char* charset, std::string& utf8) {
  const iconv_t cd = iconv_open("UTF-8", charset);
  if (cd == reinterpret_cast<iconv_t>(-1)) std::abort();
  utf8.clear();
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  bool clean = true;
  char chunk[512];
  while (inLeft > 0) {
    char* out = chunk;
    std::size_t outLeft = sizeof chunk;
    const std::size_t done = iconv(cd, &in, &inLeft, &out, &outLeft);
    utf8.append(chunk, static_cast<std::size_t>(out - chunk));
    if (done == static_cast<std::size_t>(-1) && errno != E2BIG) {
      clean = false;
      break;
    }
  }
  char* out = chunk;
  std::size_t outLeft = sizeof chunk;
  if (iconv(cd, nullptr, nullptr, &out, &outLeft) == static_cast<std::size_t>(-1)) clean = false;
  utf8.append(chunk, static_cast<std::size_t>(out - chunk));
  iconv_close(cd);
  return clean;
}

bool Known(const char* charset) {
  const iconv_t cd = iconv_open(charset, "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  iconv_close(cd);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const char* charset = kCharsets[data[0] % std::size(kCharsets)];
  const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string encoded = EncodeInCharset(input, charset);

  if (!Known(charset)) {
    if (encoded != input) Broken("an unknown set changed the text", charset, input);
    return 0;
  }
  std::string back;
  if (!ReadBack(encoded, charset, back)) Broken("the bytes written do not read back", charset, input);

  std::u32string before, after;
  if (!DecodeUtf8(input, before)) return 0;  // malformed input: reading back cleanly is all
  if (!DecodeUtf8(back, after)) Broken("iconv read back malformed UTF-8", charset, input);
  if (std::string_view(charset) == "UTF-8" && encoded != input) Broken("UTF-8 into UTF-8 changed", charset, input);
  if (Composes(charset)) return 0;
  if (after.size() != before.size()) Broken("not one character for one", charset, input);
  for (std::size_t i = 0; i < before.size(); ++i)
    if (after[i] != before[i] && after[i] != U'?') Broken("a character came back as another", charset, input);
  return 0;
}
