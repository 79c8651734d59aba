/*
 * Checks the naming rules of a save dialog: which kind of file a typed name stands for, how the
 * shown name changes when the filter is switched, and how an extension is taken from a filter's
 * text. The first two rules share the list kImages, whose indices serve both as filter and as
 * resulting kind. The tests are tables whose rows say what they prove or show the filter on
 * failure.
 */
#include <gtest/gtest.h>

#include <array>

#include "analysis/text/FileNames.h"

using namespace tq::analysis;

namespace {

constexpr std::array<std::string_view, 2> kImages = {".png", ".svg"};
// Positions in kImages; they must change together with its order.
constexpr std::size_t kPng = 0, kSvg = 1;

struct TypedName {
  const char* proves;
  const char* typed;
  // The index of the chosen filter, which counts only when the typed name has no known extension.
  std::size_t filter;
  const char* written;
  std::size_t kind;
};

TEST(NameOfKind, ATypedImageExtensionChoosesTheKindElseTheFilterAddsItsOwn) {
  // Only the end of the last path part is matched, without regard to case, and the typed spelling
  // is kept. So a.svg.bak has no known extension and the svg filter makes it a.svg.bak.svg.
  const TypedName cases[] = {
      {"svg typed under the png filter is an svg", "m2.svg", kPng, "m2.svg", kSvg},
      {"png typed under the svg filter is a png", "i1.png", kSvg, "i1.png", kPng},
      {"upper case counts", "m2.SVG", kPng, "m2.SVG", kSvg},
      {"mixed case counts", "i1.PnG", kSvg, "i1.PnG", kPng},
      {"no extension: the png filter's", "mohr", kPng, "mohr.png", kPng},
      {"no extension: the svg filter's", "mohr", kSvg, "mohr.svg", kSvg},
      {"another extension is part of the name", "plot.jpg", kPng, "plot.jpg.png", kPng},
      {"only the last extension counts", "a.svg.bak", kSvg, "a.svg.bak.svg", kSvg},
      {"a name that is only the extension", ".svg", kPng, ".svg", kSvg},
      {"the extension without its dot is no extension", "svg", kPng, "svg.png", kPng},
      {"a dot in the folder is not an extension", "/tmp/x.svg/mohr", kSvg, "/tmp/x.svg/mohr.svg", kSvg},
      {"blanks in the name stay", "/home/u/Mohr's Circle", kPng, "/home/u/Mohr's Circle.png", kPng},
  };
  for (const TypedName& c : cases) {
    const NamedFile file = NameOfKind(c.typed, kImages, c.filter);
    EXPECT_EQ(file.name, c.written) << c.proves;
    EXPECT_EQ(file.kind, c.kind) << c.proves;
  }
}

TEST(NameForFilter, SwitchingTheFilterSwapsAKnownExtensionOnly) {
  // Unlike NameOfKind, this adds nothing to a name without a known extension. An extension already
  // of the wanted kind keeps its case, as m.PNG does under the png filter.
  const std::tuple<const char*, const char*, std::size_t, const char*> cases[] = {
      {"png to svg", "Mohr's Circle.png", kSvg, "Mohr's Circle.svg"},
      {"svg to png", "m.svg", kPng, "m.png"},
      {"upper case is replaced too", "m.PNG", kSvg, "m.svg"},
      {"the same kind stays as typed", "m.PNG", kPng, "m.PNG"},
      {"a name without one stays", "mohr", kSvg, "mohr"},
      {"another extension stays", "mohr.jpg", kSvg, "mohr.jpg"},
      {"an empty field stays empty", "", kSvg, ""},
  };
  for (auto [proves, shown, kind, after] : cases) EXPECT_EQ(NameForFilter(shown, kImages, kind), after) << proves;
}

TEST(FilterExtension, TheFirstPatternsExtension) {
  // The extension runs from the dot after the star to the blank or closing bracket, so *.tar.gz
  // gives both parts. A lone star, no pattern or an unfinished one gives an empty text.
  const std::pair<const char*, const char*> cases[] = {
      {"PNG image (*.png)", ".png"},
      {"SVG image (*.svg)", ".svg"},
      {"Text files (*.txt)", ".txt"},
      {"Images (*.png *.svg)", ".png"},
      {"Archives (*.tar.gz)", ".tar.gz"},
      {"All files (*)", ""},
      {"No pattern", ""},
      {"Broken (*.", ""},
  };
  for (auto [filter, extension] : cases) EXPECT_EQ(FilterExtension(filter), extension) << filter;
}

}  // namespace
