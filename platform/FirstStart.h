#pragma once

#include <ostream>

namespace movrik {

struct ProgramLocation;

// The folder of the installed program's data that holds what a user starts with: the
// sample card file, its library, its photo folder and the settings that name them.
inline constexpr char SampleFolder[] = "sample";

// Gets the user's folders ready for an installed program (nothing for a program folder of
// its own): the folder of the settings file, and, at the first start (while the user's data
// folder does not exist yet), that folder with a copy of the sample card file, library and
// photos, and the sample settings unless the user has settings already. Nothing the user
// has is written over. A file that cannot be copied is told on errors, naming it; the
// start goes on without it.
void prepareUserFolders(const ProgramLocation& location, std::ostream& errors);

} // namespace movrik
