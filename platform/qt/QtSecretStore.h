#pragma once

#include "platform/SecretStore.h"

#include <chrono>

namespace movrik {

// The desktop's secret store (the Secret Service of GNOME or KDE) through Qt Keychain,
// never falling back to a file. Each call waits for the store, at most the time limit: a
// store that does not answer counts as none running.
class QtSecretStore : public SecretStore {
public:
    explicit QtSecretStore(std::chrono::milliseconds timeout = std::chrono::seconds(20))
        : timeout_(timeout) {}

    SecretAnswer read(const std::string& url, const std::string& user) override;
    SecretAnswer write(const std::string& url, const std::string& user,
                       const std::string& password) override;
    SecretAnswer remove(const std::string& url, const std::string& user) override;

    // The name the password is kept under: the user at the address book.
    static std::string keyOf(const std::string& url, const std::string& user);

private:
    std::chrono::milliseconds timeout_;
};

} // namespace movrik
