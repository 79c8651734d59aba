// The input's texts as messages show them: nothing that a terminal takes
// for a control gets through raw, and well-formed UTF-8 beyond the controls
// stays as it is.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "programs/batch/BatchRows.h"

namespace {

using tq::batch::EscapedText;
using tq::batch::QuotedText;

struct EscapeCase {
  const char* name;
  std::string text;
  std::string shown;  // by EscapedText
};

void PrintTo(const EscapeCase& c, std::ostream* os) { *os << c.name; }

class EscapedTextOf : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(EscapedTextOf, ShowsNoControlRaw) {
  const EscapeCase& c = GetParam();
  EXPECT_EQ(EscapedText(c.text), c.shown);
  EXPECT_EQ(QuotedText(c.text), "\"" + c.shown + "\"");
}

const EscapeCase kEscapeCases[] = {
    {"Plain", "S11", "S11"},
    {"C0AndDelete", std::string("a\x1b[31m\x7f\0z", 9), "a\\x1b[31m\\x7f\\x00z"},
    {"LineEndsAndTab", "a\r\nb\tc\\", "a\\r\\nb\\tc\\\\"},
    // U+009B CONTROL SEQUENCE INTRODUCER, the first and last C1 controls.
    {"C1Controls", "\xc2\x9b" "31m \xc2\x80 \xc2\x9f", "\\u009b31m \\u0080 \\u009f"},
    // The first character past them, and letters of two, three and four bytes.
    {"NoControlsBeyondC1", "\xc2\xa0\xc3\xa9\xcf\x83\xe2\x82\xac\xf0\x9f\x98\x80",
     "\xc2\xa0\xc3\xa9\xcf\x83\xe2\x82\xac\xf0\x9f\x98\x80"},
    // A C1 byte alone (Latin-1's CSI), a stray continuation byte, bytes that never start one.
    {"LoneBytes", "a\x9b" "b\x80" "c\xff\xfe\xc0\xc1", "a\\x9bb\\x80c\\xff\\xfe\\xc0\\xc1"},
    // Cut short: at the end, and by an ASCII byte (kept, as it is a character of its own).
    {"CutShort", "\xe2\x82" "x\xf0\x9f\x98", "\\xe2\\x82x\\xf0\\x9f\\x98"},
    // U+009B spelt in three bytes (overlong), a surrogate, past U+10FFFF.
    {"IllFormed", "\xe0\x82\x9b|\xed\xa0\x80|\xf4\x90\x80\x80",
     "\\xe0\\x82\\x9b|\\xed\\xa0\\x80|\\xf4\\x90\\x80\\x80"},
};

INSTANTIATE_TEST_SUITE_P(Cases, EscapedTextOf, ::testing::ValuesIn(kEscapeCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
