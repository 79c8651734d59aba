#pragma once

// The family a font of the given name is drawn in: the name itself where a
// font of that family is installed, else the first installed family of its
// substitutes (QFont::insertSubstitutions), else the name as given, for the
// platform to match. A font made by the installed family draws the same
// face as one made by the name; Qt, given a name it lacks, first looks it up
// in vain and sorts every installed font by likeness to it (a fontconfig
// sort for each such name, and one more for each font loaded through a
// substitute) before it turns to the substitutes.

#include <QString>

namespace tq::drawing {

QString InstalledFamily(const QString& family);

}  // namespace tq::drawing
