#pragma once

#include "LoopbackHttp.h"
#include "SelfSignedCertificate.h"
#include "TempDir.h"

#include <optional>
#include <string>
#include <sys/types.h>

namespace movrik::test {

// A Radicale CardDAV server of its own for one test: on 127.0.0.1 with a free port, its
// storage and users file in a temporary folder, one user with a password and an empty
// address book. Started by the constructor (which waits until the server answers, and
// throws when it cannot start), stopped by the destructor, leaving nothing behind.
//
// With Https it speaks TLS only, with a self-signed certificate for 127.0.0.1 of its own. Its cards
// are then reached only through the program (the test's plain HTTP requests cannot speak TLS).
class RadicaleServer {
public:
    enum class Transport { Http, Https };

    explicit RadicaleServer(Transport transport = Transport::Http);
    ~RadicaleServer();
    RadicaleServer(const RadicaleServer&) = delete;
    RadicaleServer& operator=(const RadicaleServer&) = delete;

    int port() const { return port_; }
    const std::string& user() const { return user_; }
    const std::string& password() const { return password_; }
    // "http://127.0.0.1:PORT", or https
    std::string rootUrl() const;
    // The SHA-256 fingerprint of the server's certificate in lower-case hex, as openssl
    // gives it; empty without Https.
    std::string certificateFingerprint() const {
        return certificate_ ? certificate_->fingerprint : std::string();
    }
    // The path of the user's address book, "/anna/contacts/", and its whole URL.
    std::string addressBookPath() const;
    std::string addressBookUrl() const;

    // A request as the user; the path is taken from the server's root.
    HttpReply request(HttpRequest request) const;
    // A card of the address book by its name ("anna.vcf"), as another client would touch it.
    HttpReply putCard(const std::string& name, const std::string& vcard) const;
    HttpReply getCard(const std::string& name) const;
    HttpReply deleteCard(const std::string& name) const;

    // Stops the server at once, as a server that went away.
    void stop();

private:
    bool start();
    bool answers() const;
    void createAddressBook() const;

    TempDir folder_;
    Transport transport_;
    std::optional<SelfSignedCertificate> certificate_;
    std::string user_ = "anna";
    std::string password_ = "Pa55-word";
    int port_ = 0;
    pid_t pid_ = -1;
};

} // namespace movrik::test
