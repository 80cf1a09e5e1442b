#include "RadicaleServer.h"

#include "LoopbackSocket.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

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

} // namespace

RadicaleServer::RadicaleServer() {
    folder_.write("users", user_ + ":" + password_ + "\n");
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
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    const int failed = ::posix_spawnp(&pid_, "radicale", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        pid_ = -1;
        throw std::runtime_error("cannot run radicale (is the Debian package installed?)");
    }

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
    return request({.method = "OPTIONS", .path = "/"}).status != 0;
}

void RadicaleServer::createAddressBook() const {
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
    return "http://127.0.0.1:" + std::to_string(port_);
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
