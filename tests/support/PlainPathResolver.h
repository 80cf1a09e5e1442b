#pragma once

#include "platform/PathResolver.h"

#include <algorithm>
#include <filesystem>
#include <string>

namespace movrik::test {

// Resolves stored paths against a folder, reading "\" as "/"; enough for the core's tests.
class PlainPathResolver : public PathResolver {
public:
    explicit PlainPathResolver(std::filesystem::path base) : base_(std::move(base)) {}

    std::filesystem::path resolve(std::string_view storedPath) const override {
        std::string path(storedPath);
        std::replace(path.begin(), path.end(), '\\', '/');
        return !path.empty() && path.front() == '/' ? std::filesystem::path(path) : base_ / path;
    }

private:
    std::filesystem::path base_;
};

} // namespace movrik::test
