#pragma once

// The maker's data, built in: shown in the About box and the status bar and
// written into the report.

#include <string_view>

namespace tq::analysis {

// Host name only; the links add the scheme.
inline constexpr std::string_view WebsiteAddress = "tquad.example";

// The developer's name in Chinese characters, as UTF-8 for the screen and as
// its GBK bytes for the report, whose line 4 is 60 bytes wide with them.
inline constexpr std::string_view kDeveloperNameUtf8 = "\xE6\x98\x86\xE7\x93\xA6\xE7\x9D\xBF";  // 昆瓦睿
inline constexpr std::string_view kDeveloperNameGbk = "\xC0\xA5\xCD\xDF\xEE\xA3";

inline constexpr std::string_view kAffiliationUtf8 =
    "Northfield University of Technology (\xE5\x8C\x97\xE7\x94\xB0\xE7\x90\x86\xE5\xB7\xA5\xE5\xA4\xA7\xE5\xAD\xA6)";
inline constexpr std::string_view kEmailAddress = "quenvaril@tquad.example";
inline constexpr std::string_view kMessengerNumber = "20261215";
inline constexpr std::string_view kNoticeLine = "Version 1.0  2026-12-15";

// The title of the application, and the caption of its error boxes.
inline constexpr std::string_view kApplicationTitle = "MOHR";

}  // namespace tq::analysis
