/*
 * Keeps passwords in a map keyed by the pair of url and user. Each of read, write and remove first
 * checks available; when it is false, the method gives the Unavailable answer from none() without
 * touching the map.
 */
#pragma once

#include "platform/SecretStore.h"

#include <map>
#include <string>
#include <utility>

namespace movrik::test {

// A secret store in memory, or none at all (available false): every call then answers
// that no secret store runs.
class ScriptedSecretStore : public SecretStore {
public:
    bool available = true;
    std::map<std::pair<std::string, std::string>, std::string> passwords; // (url, user)

    SecretAnswer read(const std::string& url, const std::string& user) override {
        if (!available)
            return none();
        const auto found = passwords.find({url, user});
        // A missing pair is NotFound with the reason "none", not an error.
        if (found == passwords.end())
            return {.status = SecretAnswer::Status::NotFound, .password = {}, .reason = "none"};
        return {.status = SecretAnswer::Status::Done, .password = found->second, .reason = {}};
    }
    SecretAnswer write(const std::string& url, const std::string& user,
                       const std::string& password) override {
        if (!available)
            return none();
        // Writing a pair again replaces its password.
        passwords[{url, user}] = password;
        return {.status = SecretAnswer::Status::Done, .password = {}, .reason = {}};
    }
    SecretAnswer remove(const std::string& url, const std::string& user) override {
        if (!available)
            return none();
        // Removing a pair that is not there still answers Done.
        passwords.erase({url, user});
        return {.status = SecretAnswer::Status::Done, .password = {}, .reason = {}};
    }

private:
    static SecretAnswer none() {
        return {.status = SecretAnswer::Status::Unavailable,
                .password = {},
                .reason = "No secret store runs here."};
    }
};

} // namespace movrik::test
