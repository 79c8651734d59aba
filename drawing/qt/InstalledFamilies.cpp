/*
 * Resolves a font name against one snapshot of the font database, ignoring case, and always
 * returns at least one family.
 */
#include "drawing/qt/InstalledFamilies.h"

#include <QFont>
#include <QFontDatabase>
#include <algorithm>

namespace tq::drawing {

QStringList InstalledFamilies(const QString& family) {
  const QStringList installed = QFontDatabase::families();
  // The database's own spelling: substitutes are kept in lower case.
  const auto find = [&installed](const QString& name) {
    return std::find_if(installed.begin(), installed.end(),
                        [&name](const QString& each) { return each.compare(name, Qt::CaseInsensitive) == 0; });
  };
  if (find(family) != installed.end()) return {family};
  QStringList families;
  // With only "Bar" installed, the substitutes "foo" and "bar" give just "Bar": missing ones drop
  // out, the rest keep their order.
  for (const QString& substitute : QFont::substitutes(family))
    if (const auto at = find(substitute); at != installed.end()) families << *at;
  return families.isEmpty() ? QStringList{family} : families;
}

}  // namespace tq::drawing
