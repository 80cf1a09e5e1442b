#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <thread>

namespace movrik::test {

// A proxy on 127.0.0.1 in front of a server on another loopback port, standing in for a
// network that goes away: it passes the bytes of every connection on both ways until, all
// connections together, cutAfterBytes have passed; then it cuts (closes) or stalls (keeps
// open without passing anything more) the connection in flight and every later one.
class CuttingProxy {
public:
    enum class Cut { Close, Stall };

    CuttingProxy(int serverPort, std::size_t cutAfterBytes, Cut cut = Cut::Close);
    ~CuttingProxy();
    CuttingProxy(const CuttingProxy&) = delete;
    CuttingProxy& operator=(const CuttingProxy&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:PORT" followed by the path.
    std::string url(const std::string& path = "") const;
    // The bytes passed on so far, both ways together.
    std::size_t bytesPassed() const { return passed_; }
    bool hasCut() const { return passed_ >= cutAfter_; }

private:
    void run();

    int serverPort_;
    std::size_t cutAfter_;
    Cut cut_;
    int port_ = 0;
    int listener_ = -1;
    int wakePipe_[2] = {-1, -1};
    std::atomic<std::size_t> passed_ = 0;
    std::thread thread_;
};

} // namespace movrik::test
