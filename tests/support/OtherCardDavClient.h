#pragma once

#include "TempDir.h"

#include <string>
#include <vector>

namespace movrik::test {

// Another address book program of this machine on the same CardDAV address book, as a user
// of both would have it: vdirsyncer keeps a folder of vCards in step with the address book,
// and khard reads and edits that folder. Everything it keeps (configuration, status, the
// folder, its home) is in a temporary folder of its own. Each call runs the tools and throws,
// with their output, when one fails or takes longer than a minute.
class OtherCardDavClient {
public:
    // The Debian packages this needs that are not installed, or nothing.
    static std::vector<std::string> missingPackages();

    OtherCardDavClient(const std::string& addressBookUrl, const std::string& user,
                       const std::string& password);

    // Both ways between the address book and the folder.
    void sync();
    // khard's edit of the one contact found by search, with an editor that replaces the text
    // from by to in what khard offers to edit.
    void edit(const std::string& search, const std::string& from, const std::string& to);
    // The full names khard lists, in its order.
    std::vector<std::string> names();

private:
    std::string run(std::vector<std::string> arguments,
                    const std::vector<std::string>& environment = {});

    TempDir folder_;
};

} // namespace movrik::test
