#pragma once

// The names files are written under: the name the user chose, with the
// extension of its kind appended unless the name already ends in it, in
// any letter case.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace tq::analysis {

// extension with its dot (".txt"); "result" gives "result.txt", "result.TXT"
// stays, "result.text" gives "result.text.txt".
std::string WithExtension(std::string_view chosen, std::string_view extension);

// A name chosen in a save box that offers several kinds of file, one
// extension each (".png", ".svg"), and the kind it is written as.
struct NamedFile {
  std::string name;
  std::size_t kind;
};

// As in an image editor, a typed extension of one of the kinds, in any
// letter case, chooses that kind and stays as typed ("m2.SVG" is an SVG
// whatever the filter); a name with none gets the chosen filter's.
NamedFile NameOfKind(std::string_view chosen, std::span<const std::string_view> extensions, std::size_t filterKind);

// What the save box's name field shows once the filter of kind is chosen: a
// name ending in another kind's extension takes this kind's; any other name
// stays.
std::string NameForFilter(std::string_view shown, std::span<const std::string_view> extensions, std::size_t kind);

// The extension a filter's first pattern names: "PNG image (*.png)" gives
// ".png"; empty when its pattern names none ("All files (*)").
std::string FilterExtension(std::string_view filter);

}  // namespace tq::analysis
