#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace movrik {

struct ProgramLocation;

// The options that work without any window, for scripts and backups:
//   --export-vcard CARDS.KVE OUT.vcf   every person of the card file into a vCard file
//   --import-vcard IN.vcf CARDS.KVE    the persons of a vCard file into the card file
//   --sync CARDS.KVE [--url URL [--user NAME]]  the card file both ways with its address book
//   --help                             what the options are
// Returns nothing when the arguments name no option, so that the program starts as usual;
// otherwise the exit status: 0 when the work is done, 1 when a file fails (one line on
// errors saying which and why), 2 when the arguments are wrong.
std::optional<int> runCommandLine(const std::vector<std::string>& arguments,
                                  const ProgramLocation& location, std::ostream& out,
                                  std::ostream& errors);

} // namespace movrik
