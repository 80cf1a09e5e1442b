/*
 * Starts a Radicale server as a child process on a loopback port for one test, with a users file
 * and storage in its own temporary folder. The constructor tries start up to three times, each
 * time on a newly chosen port. start polls until the server answers, then createAddressBook makes
 * the user's address book. Over HTTP this is done with MKCOL; over HTTPS the collection is written
 * into storage directly. stop sends SIGTERM and then SIGKILL. It sets pid_ to -1 and returns early
 * when pid_ is already -1, so an explicit stop followed by the destructor signals the process only
 * once.
 */
#include "RadicaleServer.h"

#include "ChildProcess.h"
#include "LoopbackSocket.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace movrik::test {

namespace {

constexpr auto startTimeout = std::chrono::seconds(30);
constexpr auto stopTimeout = std::chrono::seconds(5);

bool exited(pid_t pid) {
    int status = 0;
    return ::waitpid(pid, &status, WNOHANG) == pid;
}

} // namespace

RadicaleServer::RadicaleServer(Transport transport) : transport_(transport) {
    // One "user:password" line. The server reads it with plain (unhashed) htpasswd encryption.
    folder_.write("users", user_ + ":" + password_ + "\n");
    if (transport_ == Transport::Https)
        certificate_.emplace(folder_.path());
    // Another program may take the free port between choosing it and the server binding it.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // A failed start already leaves pid_ at -1, so the next attempt begins with a fresh port
        // and process.
        if (start()) {
            createAddressBook();
            return;
        }
    }
    throw std::runtime_error("Radicale did not start; see its log in " +
                             (folder_ / "radicale.log").string());
}

RadicaleServer::~RadicaleServer() {
    stop();
}

bool RadicaleServer::start() {
    // A new free port on each attempt. A port taken in the meantime makes the server exit, which
    // the loop below detects.
    port_ = freeLoopbackPort();
    const std::string hosts = "127.0.0.1:" + std::to_string(port_);
    const std::string storage = (folder_ / "storage").string();
    const std::string users = (folder_ / "users").string();
    const std::string log = (folder_ / "radicale.log").string();
    // An auth delay of 0 avoids a wait after failed logins. The warning logging level keeps the
    // log short.
    std::vector<std::string> arguments = {"radicale", "--config",
                                          "",         "--server-hosts",
                                          hosts,      "--storage-filesystem-folder",
                                          storage,    "--auth-type",
                                          "htpasswd", "--auth-htpasswd-filename",
                                          users,      "--auth-htpasswd-encryption",
                                          "plain",    "--auth-delay",
                                          "0",        "--logging-level",
                                          "warning"};
    if (transport_ == Transport::Https)
        arguments.insert(arguments.end(), {"--server-ssl", "True", "--server-certificate",
                                           certificate_->certificate.string(), "--server-key",
                                           certificate_->key.string()});
    pid_ = spawnProgram(std::move(arguments), log);

    const auto deadline = std::chrono::steady_clock::now() + startTimeout;
    while (std::chrono::steady_clock::now() < deadline) {
        // A process that has already exited has been reaped by exited. Setting pid_ to -1 keeps
        // stop from signalling a process that is gone.
        if (exited(pid_)) {
            pid_ = -1;
            return false;
        }
        if (answers())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // The server never answered within 30 s, so it is stopped before the caller retries.
    stop();
    return false;
}

// A connection only shows that something is listening. Over HTTP, an OPTIONS request with any
// status also shows that the server handles requests.
bool RadicaleServer::answers() const {
    const int fd = connectLoopback(port_);
    if (fd < 0)
        return false;
    ::close(fd);
    // Over TLS, a server that takes connections is up.
    return transport_ == Transport::Https ||
           request({.method = "OPTIONS", .path = "/"}).status != 0;
}

void RadicaleServer::createAddressBook() const {
    if (transport_ == Transport::Https) {
        // Made in the storage itself, as the test cannot speak TLS to the server.
        folder_.write("storage/collection-root/" + user_ + "/contacts/.Radicale.props",
                      R"({"D:displayname": "Contacts", "tag": "VADDRESSBOOK"})");
        return;
    }
    HttpRequest mkcol{.method = "MKCOL", .path = addressBookPath()};
    mkcol.headers = {{"Content-Type", "application/xml; charset=utf-8"}};
    mkcol.body = R"(<?xml version="1.0" encoding="utf-8"?>
<D:mkcol xmlns:D="DAV:" xmlns:C="urn:ietf:params:xml:ns:carddav">
  <D:set><D:prop>
    <D:resourcetype><D:collection/><C:addressbook/></D:resourcetype>
    <D:displayname>Contacts</D:displayname>
  </D:prop></D:set>
</D:mkcol>)";
    const HttpReply reply = request(mkcol);
    // MKCOL answers 201 Created when the collection was made. Any other status, including 0 for no
    // answer, throws.
    if (reply.status != 201)
        throw std::runtime_error("Radicale did not create the address book: status " +
                                 std::to_string(reply.status));
}

void RadicaleServer::stop() {
    if (pid_ < 0)
        return;
    ::kill(pid_, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + stopTimeout;
    // Polls every 20 ms and reaps the child once it ends. After 5 s it sends SIGKILL and waits for
    // the child, so no zombie is left.
    while (!exited(pid_)) {
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Clears the pid, so a second stop returns at once.
    pid_ = -1;
}

std::string RadicaleServer::rootUrl() const {
    return std::string(transport_ == Transport::Https ? "https" : "http") +
           "://127.0.0.1:" + std::to_string(port_);
}

std::string RadicaleServer::addressBookPath() const {
    return "/" + user_ + "/contacts/";
}

std::string RadicaleServer::addressBookUrl() const {
    return rootUrl() + addressBookPath();
}

// The request is taken by value, so adding the credentials leaves the caller's copy unchanged.
HttpReply RadicaleServer::request(HttpRequest request) const {
    request.user = user_;
    request.password = password_;
    return sendHttpRequest(port_, request);
}

HttpReply RadicaleServer::putCard(const std::string& name, const std::string& vcard) const {
    // The card's name is appended to the address book path, so "anna.vcf" becomes
    // "/anna/contacts/anna.vcf".
    return request({.method = "PUT",
                    .path = addressBookPath() + name,
                    .body = vcard,
                    .headers = {{"Content-Type", "text/vcard; charset=utf-8"}}});
}

HttpReply RadicaleServer::getCard(const std::string& name) const {
    return request({.method = "GET", .path = addressBookPath() + name});
}

HttpReply RadicaleServer::deleteCard(const std::string& name) const {
    return request({.method = "DELETE", .path = addressBookPath() + name});
}

} // namespace movrik::test
