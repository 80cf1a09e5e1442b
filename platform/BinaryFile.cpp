/*
 * Creates, fills, copies and deletes files through descriptors, never overwriting an existing
 * file. createNewFile makes the file with O_EXCL, and fillNewFile runs the writing step, closes
 * the file and removes it again on any exception. So writeNewFile and copyToNewFile leave either a
 * complete file or none.
 */
#include "BinaryFile.h"

#include "FileDescriptor.h"
#include "FileError.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace movrik {

namespace {

// A new file for writing; nothing when something of that name exists.
Descriptor createNewFile(const std::filesystem::path& path) {
    Descriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    // EEXIST is not an error here: the invalid descriptor goes back and each caller decides,
    // writeNewFile by returning false and copyToNewFile by throwing.
    if (file.get() < 0 && errno != EEXIST)
        throw FileError::fromErrno(path, errno);
    return file;
}

// Runs fill on the new file, removing the file again when fill or closing fails.
template <typename Fill>
void fillNewFile(const std::filesystem::path& path, Descriptor& file, Fill&& fill) {
    try {
        fill();
        // The close result is checked, since a write error can first show when the file is closed.
        if (file.close() != 0)
            throw FileError::fromErrno(path, errno);
    } catch (...) {
        ::unlink(path.c_str());
        throw;
    }
}

} // namespace

std::string readFileBytes(const std::filesystem::path& path, std::size_t maxBytes) {
    return readAll(path, openRegularFile(path), maxBytes);
}

bool writeNewFile(const std::filesystem::path& path, std::string_view bytes) {
    Descriptor file = createNewFile(path);
    if (file.get() < 0)
        return false;
    fillNewFile(path, file, [&] { writeAll(path, file.get(), bytes); });
    return true;
}

void copyToNewFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    // The source opens first, so a missing source never leaves an empty target behind.
    const Descriptor source = openRegularFile(from);
    Descriptor target = createNewFile(to);
    if (target.get() < 0)
        throw FileError::fromErrno(to, EEXIST);
    fillNewFile(to, target, [&] {
        std::array<char, 64 * 1024> block{};
        while (const std::size_t got = readSome(from, source.get(), block.data(), block.size()))
            writeAll(to, target.get(), std::string_view(block.data(), got));
        if (::fsync(target.get()) != 0)
            throw FileError::fromErrno(to, errno);
    });
}

void deleteFile(const std::filesystem::path& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        throw FileError::fromErrno(path, errno);
}

} // namespace movrik
