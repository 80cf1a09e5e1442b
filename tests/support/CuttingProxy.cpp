/*
 * Runs the proxy on its own thread. The constructor opens the loopback listener and a wake pipe
 * before starting the thread; the destructor writes one byte to the pipe, joins the thread, and
 * only then closes the descriptors. Each poll round watches the pipe, the listener and both
 * sockets of every link, copies whatever one side sends to the other, and adds the bytes to
 * passed_. Once passed_ reaches the limit, links are either closed or moved to the stalled list,
 * where they stay open and unpolled until the loop ends.
 */
#include "CuttingProxy.h"

#include "LoopbackSocket.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace movrik::test {

namespace {

// One connection through the proxy: the client's socket and the one to the server.
struct Link {
    int client;
    int server;
};

void closeLink(const Link& link) {
    ::close(link.client);
    if (link.server >= 0)
        ::close(link.server);
}

} // namespace

CuttingProxy::CuttingProxy(int serverPort, std::size_t cutAfterBytes, Cut cut)
    : serverPort_(serverPort), cutAfter_(cutAfterBytes), cut_(cut) {
    listener_ = listenLoopback(port_);
    if (::pipe2(wakePipe_, O_CLOEXEC) != 0) {
        ::close(listener_);
        throw std::runtime_error("cannot create a pipe");
    }
    thread_ = std::thread([this] { run(); });
}

CuttingProxy::~CuttingProxy() {
    const char stop = 's';
    [[maybe_unused]] const ssize_t written = ::write(wakePipe_[1], &stop, 1);
    thread_.join();
    ::close(wakePipe_[0]);
    ::close(wakePipe_[1]);
    ::close(listener_);
}

std::string CuttingProxy::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void CuttingProxy::run() {
    std::vector<Link> links;
    std::vector<Link> stalled; // kept open, never read, until the proxy ends
    char buffer[16384];
    for (;;) {
        // The poll list is rebuilt every round. Entries 2+2i and 3+2i belong to links[i], and the
        // indexing below relies on that layout.
        std::vector<pollfd> waiting = {{wakePipe_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
        for (const Link& link : links) {
            waiting.push_back({link.client, POLLIN, 0});
            waiting.push_back({link.server, POLLIN, 0});
        }
        // A failed poll, such as one interrupted by a signal, simply retries.
        if (::poll(waiting.data(), waiting.size(), -1) < 0)
            continue;
        if (waiting[0].revents != 0)
            break;
        std::vector<Link> kept;
        for (std::size_t i = 0; i < links.size(); ++i) {
            const Link link = links[i];
            const pollfd& fromClient = waiting[2 + 2 * i];
            const pollfd& fromServer = waiting[3 + 2 * i];
            bool open = true;
            for (const pollfd* from : {&fromClient, &fromServer}) {
                if (!open || from->revents == 0)
                    continue;
                const int to = from->fd == link.client ? link.server : link.client;
                // The budget is what is left before the cut, and the min keeps the subtraction
                // from wrapping around. For example, with a limit of 100 and 90 bytes passed, recv
                // reads at most 10 bytes, so the total lands exactly on 100. A budget of 0 is
                // treated as a closed side.
                const std::size_t budget = cutAfter_ - std::min(cutAfter_, passed_.load());
                const ssize_t n =
                    budget == 0 ? 0 : ::recv(from->fd, buffer, std::min(sizeof buffer, budget), 0);
                // A peer that closed, a read error, or a short send marks the link as closed and
                // skips its other side for this round.
                if (n <= 0 || ::send(to, buffer, static_cast<std::size_t>(n), MSG_NOSIGNAL) != n) {
                    open = false;
                    break;
                }
                passed_ += static_cast<std::size_t>(n);
            }
            // In Stall mode, a link that is still open when the limit is reached is kept open
            // without polling, so neither peer ever sees a close.
            if (open && hasCut() && cut_ == Cut::Stall) {
                stalled.push_back(link);
                continue;
            }
            if (!open || hasCut())
                closeLink(link);
            else
                kept.push_back(link);
        }
        links = std::move(kept);
        if (waiting[1].revents & POLLIN) {
            const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            // After the cut, no server connection is made. In Stall mode the client is kept with
            // server -1, which closeLink skips; otherwise it is closed at once.
            const int server = client < 0 || hasCut() ? -1 : connectLoopback(serverPort_);
            if (server >= 0)
                links.push_back({client, server});
            else if (client >= 0 && hasCut() && cut_ == Cut::Stall)
                stalled.push_back({client, -1});
            else if (client >= 0)
                ::close(client);
        }
    }
    for (const Link& link : links)
        closeLink(link);
    for (const Link& link : stalled)
        closeLink(link);
}

} // namespace movrik::test
