/*
 * Turns an HttpRequest into raw HTTP/1.1 bytes, sends them over a fresh loopback connection and
 * reads until the server closes it or the time runs out. The bytes are then split into status,
 * head and body. Every failure (no connection, a failed send, no reply or a malformed reply) comes
 * back as an HttpReply with status 0 instead of an error.
 */
#include "LoopbackHttp.h"

#include "LoopbackSocket.h"
#include "data/Base64.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>

namespace movrik::test {

namespace {

// Lowers each byte on its own, so the result is as long as the input and positions found in it
// hold in the original text too.
std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string requestBytes(int port, const HttpRequest& request) {
    // "Connection: close" asks the server to close after its reply, which is how receiveAll knows
    // the reply is complete.
    std::string bytes = request.method + " " + request.path + " HTTP/1.1\r\n";
    bytes += "Host: 127.0.0.1:" + std::to_string(port) + "\r\n";
    bytes += "Connection: close\r\n";
    bytes += "Content-Length: " + std::to_string(request.body.size()) + "\r\n";
    // The user and password are joined with ":" and then Base64-encoded, as Basic authentication
    // requires.
    if (!request.user.empty())
        bytes +=
            "Authorization: Basic " + encodeBase64(request.user + ":" + request.password) + "\r\n";
    for (const auto& [name, value] : request.headers)
        bytes += name + ": " + value + "\r\n";
    return bytes + "\r\n" + request.body;
}

bool sendAll(int fd, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL makes a send to a closed connection fail with an error instead of raising
        // SIGPIPE, which would end the test process.
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

std::string receiveAll(int fd, int timeoutSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    std::string bytes;
    char buffer[16384];
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd waiting{fd, POLLIN, 0};
        // The short poll lets the loop check the deadline at least every 100 ms even while nothing
        // arrives.
        if (::poll(&waiting, 1, 100) <= 0)
            continue;
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        // A recv of 0 means the server closed the connection, so the reply is complete. A negative
        // result ends the loop too.
        if (n <= 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
}

HttpReply parseReply(const std::string& bytes) {
    HttpReply reply;
    const std::size_t headEnd = bytes.find("\r\n\r\n");
    // Anything without a blank line ending the head, or not starting with "HTTP/", leaves the
    // reply at status 0.
    if (headEnd == std::string::npos || bytes.compare(0, 5, "HTTP/") != 0)
        return reply;
    reply.head = bytes.substr(0, headEnd);
    reply.body = bytes.substr(headEnd + 4);
    const std::size_t space = reply.head.find(' ');
    if (space != std::string::npos)
        reply.status = std::atoi(reply.head.c_str() + space + 1);
    return reply;
}

} // namespace

std::string HttpReply::header(const std::string& name) const {
    // The leading "\r\n" keeps the status line from ever matching. For "Content-Type" it looks for
    // "\r\ncontent-type:" and gives "text/vcard" from "...\r\nContent-Type: text/vcard".
    const std::string wanted = "\r\n" + lowered(name) + ":";
    const std::string lowHead = lowered(head);
    const std::size_t at = lowHead.find(wanted);
    if (at == std::string::npos)
        return {};
    std::size_t begin = at + wanted.size();
    const std::size_t end = head.find("\r\n", begin);
    while (begin < head.size() && head[begin] == ' ')
        ++begin;
    return head.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

HttpReply sendHttpRequest(int port, const HttpRequest& request, int timeoutSeconds) {
    const int fd = connectLoopback(port);
    if (fd < 0)
        return {};
    HttpReply reply;
    if (sendAll(fd, requestBytes(port, request)))
        reply = parseReply(receiveAll(fd, timeoutSeconds));
    ::close(fd);
    return reply;
}

} // namespace movrik::test
