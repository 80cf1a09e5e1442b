#pragma once

#include "platform/Dialogs.h"
#include "platform/PathResolver.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace movrik::bench {

// A clean card file asks nothing; a question would mean the benchmark measures the wrong
// thing.
class NoDialogs : public Dialogs {
public:
    Answer askYesNo(const std::string&, const std::string&) override { return fail(); }
    Answer askYesNoCancel(const std::string&, const std::string&) override { return fail(); }
    void showMessage(const std::string&, const std::string&) override { fail(); }
    void showInformation(const std::string&, const std::string&) override { fail(); }
    std::optional<std::string> inputText(const std::string&, const std::string&,
                                         const std::string&) override {
        fail();
        return std::nullopt;
    }
    std::optional<std::string> openFileName(const FileDialogSetup&) override {
        fail();
        return std::nullopt;
    }
    std::optional<std::string> saveFileName(const FileDialogSetup&) override {
        fail();
        return std::nullopt;
    }

private:
    static Answer fail() {
        std::cerr << "unexpected dialog during the benchmark\n";
        std::abort();
    }
};

class FolderResolver : public PathResolver {
public:
    explicit FolderResolver(std::filesystem::path folder) : folder_(std::move(folder)) {}
    std::filesystem::path resolve(std::string_view path) const override { return folder_ / path; }

private:
    std::filesystem::path folder_;
};

} // namespace movrik::bench
