#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace movrik::test {

// A named pipe for code that must not wait on it. Should the code open it and wait for a
// writer all the same, the watchdog opens it for writing after a while, which ends the
// wait: the test then fails on fired() instead of hanging.
class FifoWatchdog {
public:
    explicit FifoWatchdog(const std::filesystem::path& fifo) : fifo_(fifo) {
        if (::mkfifo(fifo.c_str(), 0600) != 0)
            throw std::runtime_error("cannot create the named pipe " + fifo.string());
        watcher_ = std::thread([this] { watch(); });
    }
    ~FifoWatchdog() {
        {
            const std::lock_guard lock(mutex_);
            stopped_ = true;
        }
        wake_.notify_all();
        watcher_.join();
    }
    FifoWatchdog(const FifoWatchdog&) = delete;
    FifoWatchdog& operator=(const FifoWatchdog&) = delete;

    // Whether a reader was found waiting on the pipe.
    bool fired() const { return fired_; }

private:
    void watch() {
        std::unique_lock lock(mutex_);
        if (wake_.wait_for(lock, std::chrono::seconds(5), [this] { return stopped_; }))
            return;
        // Opening for writing without waiting succeeds only while a reader has it open.
        while (!wake_.wait_for(lock, std::chrono::milliseconds(20), [this] { return stopped_; })) {
            const int fd = ::open(fifo_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                ::close(fd);
                fired_ = true;
            }
        }
    }

    std::filesystem::path fifo_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopped_ = false;
    std::atomic<bool> fired_ = false;
    std::thread watcher_;
};

} // namespace movrik::test
