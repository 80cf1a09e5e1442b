#pragma once

#include "platform/Dialogs.h"
#include "platform/PathResolver.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace movrik::bench {

// A clean card file asks nothing; a question would mean the benchmark measures the wrong
// thing.
class NoDialogs : public Dialogs {
public:
    Answer askYesNo(const std::string&, const std::string&, Answer) override { return fail(); }
    Answer askYesNoCancel(const std::string&, const std::string&, Answer) override {
        return fail();
    }
    Answer askYesNoToAll(const std::string&, const std::string&) override { return fail(); }
    void showMessage(const std::string&, const std::string&) override { fail(); }
    void showInformation(const std::string&, const std::string&) override { fail(); }
    void showMessageWithUtf8Lines(const std::string&, const std::string&,
                                  const std::vector<std::string>&) override {
        fail();
    }
    void showInformationWithUtf8Lines(const std::string&, const std::string&,
                                      const std::vector<std::string>&) override {
        fail();
    }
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

// The whole file, read plainly: its size, then its bytes in one read, as any reader that
// knows its file does (reading it character by character costs several times as much).
inline std::string readPlainly(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    std::string text(static_cast<std::size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    return text;
}

// What reading any text file costs at the least: its bytes read and split into lines.
inline std::vector<std::string> readLines(const std::filesystem::path& file) {
    const std::string text = readPlainly(file);
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.emplace_back(text, start, end - start);
    return lines;
}

class FolderResolver : public PathResolver {
public:
    explicit FolderResolver(std::filesystem::path folder) : folder_(std::move(folder)) {}
    std::filesystem::path resolve(std::string_view path) const override { return folder_ / path; }

private:
    std::filesystem::path folder_;
};

// A folder of its own for one benchmark, in parent, removed with what it holds when it
// goes.
struct TempFolder {
    std::filesystem::path path;
    explicit TempFolder(
        const std::filesystem::path& parent = std::filesystem::temp_directory_path()) {
        std::string pattern = (parent / "movrik-bench-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
    }
    ~TempFolder() { std::filesystem::remove_all(path); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
};
// The bytes written plainly over the file.
inline void writePlainly(const std::filesystem::path& file, std::string_view bytes) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
}

// What any save that cannot lose the old file must do: the bytes into a new file, synced,
// renamed over the old one, and the folder synced so that the rename lasts. False when that
// failed.
inline bool writeDurably(const std::filesystem::path& file, std::string_view bytes) {
    const std::filesystem::path fresh = file.string() + ".new";
    const int fd = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd < 0)
        return false;
    const bool written =
        ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
        ::fsync(fd) == 0;
    if (::close(fd) != 0 || !written || ::rename(fresh.c_str(), file.c_str()) != 0)
        return false;
    const int folder = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
    const bool synced = folder >= 0 && ::fsync(folder) == 0;
    if (folder >= 0)
        ::close(folder);
    return synced;
}

} // namespace movrik::bench
