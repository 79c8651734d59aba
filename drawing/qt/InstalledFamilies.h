#pragma once

// The families a font of the given name is drawn in: the name itself where
// a font of that family is installed, else its installed substitutes
// (QFont::insertSubstitutions) in their order, else the name as given, for
// the platform to match. A font made by these families draws what one made
// by the name draws, the first for what it has and the next ones before
// any other for what it lacks; Qt, given a name it lacks, first looks it up
// in vain and sorts every installed font by likeness to it (a fontconfig
// sort for each such name) before it turns to the substitutes.

#include <QString>
#include <QStringList>

namespace tq::drawing {

QStringList InstalledFamilies(const QString& family);

}  // namespace tq::drawing
