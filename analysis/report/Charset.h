#pragma once

// The report's 8-bit text: the locale's texts turned from UTF-8 into the
// character set of the user's locale.

#include <string>
#include <string_view>

namespace tq::analysis {

// utf8 in the named character set (an iconv name such as "ISO-8859-7"); a
// character the set lacks becomes "?". A set iconv does not know leaves the
// text as it is.
std::string EncodeInCharset(std::string_view utf8, const char* charset);

}  // namespace tq::analysis
