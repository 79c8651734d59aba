#pragma once

// The names files are written under: the name the user chose, with the
// extension of its kind appended unless the name already ends in it, in
// any letter case.

#include <string>
#include <string_view>

// extension with its dot (".txt"); "result" gives "result.txt", "result.TXT"
// stays, "result.text" gives "result.text.txt".
std::string WithExtension(std::string_view chosen, std::string_view extension);
