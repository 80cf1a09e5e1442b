#pragma once

#include <string>

namespace movrik {

// How a call to the secret store went.
struct SecretAnswer {
    enum class Status {
        Done,
        NotFound,    // nothing is kept for this link
        Unavailable, // no secret store runs on this desktop: ask for the password each time
        Failed,      // the store runs but refused or failed; reason says why
    };
    Status status = Status::Failed;
    std::string password; // what read found
    std::string reason;   // one line when not done
};

// The passwords of sync links, kept by the desktop's secret store, never in a file of the
// program. A password belongs to an address book's URL and a user name.
class SecretStore {
public:
    virtual ~SecretStore() = default;

    virtual SecretAnswer read(const std::string& url, const std::string& user) = 0;
    virtual SecretAnswer write(const std::string& url, const std::string& user,
                               const std::string& password) = 0;
    // Forgets the password; one that was not kept counts as forgotten.
    virtual SecretAnswer remove(const std::string& url, const std::string& user) = 0;
};

} // namespace movrik
