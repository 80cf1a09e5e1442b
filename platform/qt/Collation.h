#pragma once

#include <QString>

namespace movrik {

// Compares two texts in the alphabetical order of the program's locale (the one the
// language file names), as the system's string comparison does: letter case and accents
// count less than the letters (alice, Bob, Zed). Without a locale of its own (the C
// locale) English rules serve. Negative, zero or positive, as strcmp.
int alphabeticalCompare(const QString& one, const QString& other);

} // namespace movrik
