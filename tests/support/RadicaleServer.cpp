#include "RadicaleServer.h"

#include "LoopbackSocket.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

extern char** environ;

namespace movrik::test {

namespace {

constexpr auto startTimeout = std::chrono::seconds(30);
constexpr auto stopTimeout = std::chrono::seconds(5);

bool exited(pid_t pid) {
    int status = 0;
    return ::waitpid(pid, &status, WNOHANG) == pid;
}

// Starts a program with its output (both streams) going to the file output, and no input.
pid_t spawn(std::vector<std::string> arguments, const std::string& output) {
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    const int failed = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0)
        throw std::runtime_error("cannot run " + arguments[0] +
                                 " (is its Debian package installed?)");
    return pid;
}

// Runs a program to its end; whether it ended with status 0.
bool run(std::vector<std::string> arguments, const std::string& output) {
    const pid_t pid = spawn(std::move(arguments), output);
    int status = 0;
    return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

RadicaleServer::RadicaleServer(Transport transport) : transport_(transport) {
    folder_.write("users", user_ + ":" + password_ + "\n");
    if (transport_ == Transport::Https)
        makeCertificate();
    // Another program may take the free port between choosing it and the server binding it.
    for (int attempt = 0; attempt < 3; ++attempt) {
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
    port_ = freeLoopbackPort();
    const std::string hosts = "127.0.0.1:" + std::to_string(port_);
    const std::string storage = (folder_ / "storage").string();
    const std::string users = (folder_ / "users").string();
    const std::string log = (folder_ / "radicale.log").string();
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
                                           (folder_ / "cert.pem").string(), "--server-key",
                                           (folder_ / "key.pem").string()});
    pid_ = spawn(std::move(arguments), log);

    const auto deadline = std::chrono::steady_clock::now() + startTimeout;
    while (std::chrono::steady_clock::now() < deadline) {
        if (exited(pid_)) {
            pid_ = -1;
            return false;
        }
        if (answers())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    stop();
    return false;
}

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
    if (reply.status != 201)
        throw std::runtime_error("Radicale did not create the address book: status " +
                                 std::to_string(reply.status));
}

void RadicaleServer::makeCertificate() {
    const std::string log = (folder_ / "openssl.log").string();
    if (!run({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt",
              "ec_paramgen_curve:prime256v1", "-nodes", "-days", "2", "-subj", "/CN=127.0.0.1",
              "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", (folder_ / "key.pem").string(),
              "-out", (folder_ / "cert.pem").string()},
             log))
        throw std::runtime_error("openssl made no certificate; see " + log);
    const std::string output = (folder_ / "fingerprint.txt").string();
    if (!run({"openssl", "x509", "-noout", "-fingerprint", "-sha256", "-in",
              (folder_ / "cert.pem").string()},
             output))
        throw std::runtime_error("openssl gave no fingerprint; see " + output);
    // "sha256 Fingerprint=AB:CD:..."
    const std::string text = readBytes(output);
    for (std::size_t at = text.find('=') + 1; at > 0 && at < text.size(); ++at)
        if (std::isxdigit(static_cast<unsigned char>(text[at])))
            fingerprint_ += static_cast<char>(std::tolower(static_cast<unsigned char>(text[at])));
        else if (text[at] != ':')
            break;
    if (fingerprint_.size() != 64)
        throw std::runtime_error("openssl gave no fingerprint; see " + output);
}

void RadicaleServer::stop() {
    if (pid_ < 0)
        return;
    ::kill(pid_, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + stopTimeout;
    while (!exited(pid_)) {
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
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

HttpReply RadicaleServer::request(HttpRequest request) const {
    request.user = user_;
    request.password = password_;
    return sendHttpRequest(port_, request);
}

HttpReply RadicaleServer::putCard(const std::string& name, const std::string& vcard) const {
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
