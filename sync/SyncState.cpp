/*
 * Writes a sync state as line-based text and reads it back strictly. text() writes a format line,
 * then the link's values as escaped key=value lines, with the certificate and plain-HTTP lines
 * only when set. Then comes one CARD…END-CARD block per entry, whose vCard is a length line
 * followed by the raw bytes, and a closing line. parse() walks the same order through StateReader,
 * which keeps a single read position; a key out of order, a bad escape, a wrong length or text
 * after the closing line gives nothing. read() turns that nothing into a FileError, and write()
 * hands the whole text to replaceFile.
 */
#include "SyncState.h"

#include "platform/BinaryFile.h"
#include "platform/FileError.h"
#include "platform/TextFile.h"

#include <charconv>

namespace movrik {

namespace {

// The first line names the format; the last one shows the file is whole.
constexpr std::string_view FirstLine = "MOVRIK-SYNC 1";
// Without this closing line, a cut-off file would parse as a state with fewer cards; parse accepts
// a text only when this line is its very last.
constexpr std::string_view LastLine = "END-OF-SYNC";
constexpr std::string_view CardLine = "CARD";
constexpr std::string_view CardEndLine = "END-CARD";
// The state of 1000 cards with photos stays far below this.
constexpr std::size_t MaxStateFileBytes = 512 * 1024 * 1024;

// A value on one line: a backslash, CR and LF are written as \\, \r and \n.
std::string escaped(std::string_view value) {
    // Only these three bytes change. For example, the value "a" LF "b" is written as a\nb, which
    // keeps it on one line that StateReader::line can split at LF.
    std::string out;
    out.reserve(value.size());
    for (const char c : value) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

// Undoes escaped. A backslash at the end, or before anything other than a backslash, r or n, makes
// the whole value damaged, so only texts that escaped could have produced come back.
std::optional<std::string> unescaped(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\') {
            out += value[i];
            continue;
        }
        if (++i == value.size())
            return std::nullopt;
        if (value[i] == '\\')
            out += '\\';
        else if (value[i] == 'r')
            out += '\r';
        else if (value[i] == 'n')
            out += '\n';
        else
            return std::nullopt;
    }
    return out;
}

// Each value ends with LF alone, the only line end StateReader splits at.
void addValue(std::string& text, std::string_view key, std::string_view value) {
    text.append(key).append("=").append(escaped(value)).append("\n");
}

// Reads the text line by line; any line out of place makes the whole text damaged.
class StateReader {
public:
    explicit StateReader(std::string_view text) : text_(text) {}

    // Gives the text up to the next LF, without it, and moves past the LF. A CR stays in the line,
    // so a file with CR LF ends fails the exact comparisons in parse.
    bool line(std::string_view& line) {
        if (at_ >= text_.size())
            return false;
        const std::size_t end = text_.find('\n', at_);
        if (end == std::string_view::npos)
            return false; // the last line always ends with LF
        line = text_.substr(at_, end - at_);
        at_ = end + 1;
        return true;
    }

    // A line "key=value"; false when the next line is something else.
    bool value(std::string_view key, std::string& value) {
        // The key must be followed directly by '=', so "URLX=a" is not read as URL. An empty value
        // such as "TOKEN=" is accepted, because its line is one byte longer than the key.
        std::string_view next;
        if (!line(next) || !next.starts_with(key) || next.size() <= key.size() ||
            next[key.size()] != '=')
            return false;
        auto read = unescaped(next.substr(key.size() + 1));
        if (!read)
            return false;
        value = std::move(*read);
        return true;
    }

    // "key=<length>" LF, then exactly that many bytes and an LF.
    bool block(std::string_view key, std::string& value) {
        // The vCard is not escaped: its byte count comes first so that any bytes, LF included, can
        // follow. For example, VCARD=5 followed by "ab" LF "cd" and an LF reads those five bytes
        // and moves past the final LF.
        std::string length;
        if (!this->value(key, length))
            return false;
        std::size_t size = 0;
        const auto [end, error] =
            std::from_chars(length.data(), length.data() + length.size(), size);
        // Every character must be a digit. The size is checked against the bytes left before at_ +
        // size is formed, so a huge length cannot overflow, and the byte right after the block
        // must be the LF that text() writes.
        if (error != std::errc() || end != length.data() + length.size() ||
            size > text_.size() - at_ || at_ + size >= text_.size() || text_[at_ + size] != '\n')
            return false;
        value.assign(text_.substr(at_, size));
        at_ += size + 1;
        return true;
    }

    // A line "key=value" that may be left out: read when it is the next line.
    bool optionalValue(std::string_view key, std::string& value) {
        // Peeks at the next line and rewinds, so a missing optional key leaves that line for the
        // next read. When the key is present, the line is read again through value, which still
        // fails on a bad escape.
        const std::size_t at = at_;
        std::string_view next;
        const bool present = line(next) && next.starts_with(key) && next.size() > key.size() &&
                             next[key.size()] == '=';
        at_ = at;
        return !present || this->value(key, value);
    }

    // True only when every byte was used; parse relies on this to refuse anything after the
    // closing line.
    bool atEnd() const { return at_ == text_.size(); }

private:
    std::string_view text_;
    std::size_t at_ = 0;
};

} // namespace

// Appends to the whole name, so "Friends.KVE" gives "Friends.KVE.sync" instead of replacing the
// extension.
std::filesystem::path SyncState::pathFor(const std::filesystem::path& cardFile) {
    std::filesystem::path path = cardFile;
    path += ".sync";
    return path;
}

std::string SyncState::text() const {
    std::string text;
    text.append(FirstLine).append("\n");
    addValue(text, "URL", url);
    addValue(text, "USER", user);
    // Unset optional values are left out, and parse reads their absence back as an empty
    // fingerprint and false.
    if (!trustedCertificate.empty())
        addValue(text, "CERTIFICATE", trustedCertificate);
    if (plainHttpAllowed)
        addValue(text, "PLAINHTTP", "yes");
    addValue(text, "TOKEN", token);
    addValue(text, "CODEPAGE", codePage);
    for (const SyncEntry& entry : entries) {
        text.append(CardLine).append("\n");
        addValue(text, "UID", entry.uid);
        addValue(text, "HREF", entry.href);
        addValue(text, "ETAG", entry.etag);
        addValue(text, "HASH", entry.personHash);
        // The count is in bytes of the vCard, which follows raw on the next line; block reads
        // exactly that many bytes.
        addValue(text, "VCARD", std::to_string(entry.vcard.size()));
        text.append(entry.vcard).append("\n");
        text.append(CardEndLine).append("\n");
    }
    text.append(LastLine).append("\n");
    return text;
}

std::optional<SyncState> SyncState::parse(std::string_view text) {
    StateReader reader(text);
    SyncState state;
    std::string_view line;
    std::string plainHttp;
    // The header keys must come in the order text() writes them; only the two optional ones may be
    // missing.
    if (!reader.line(line) || line != FirstLine || !reader.value("URL", state.url) ||
        !reader.value("USER", state.user) ||
        !reader.optionalValue("CERTIFICATE", state.trustedCertificate) ||
        !reader.optionalValue("PLAINHTTP", plainHttp) || !reader.value("TOKEN", state.token) ||
        !reader.value("CODEPAGE", state.codePage))
        return std::nullopt;
    // A PLAINHTTP line with any value other than "yes" counts as damage, not as a no.
    if (!plainHttp.empty() && plainHttp != "yes")
        return std::nullopt;
    state.plainHttpAllowed = plainHttp == "yes";
    // Each pass reads either one CARD block or the closing line.
    while (reader.line(line)) {
        if (line == LastLine)
            return reader.atEnd() ? std::optional(std::move(state)) : std::nullopt;
        SyncEntry entry;
        std::string_view end;
        if (line != CardLine || !reader.value("UID", entry.uid) ||
            !reader.value("HREF", entry.href) || !reader.value("ETAG", entry.etag) ||
            !reader.value("HASH", entry.personHash) || !reader.block("VCARD", entry.vcard) ||
            !reader.line(end) || end != CardEndLine)
            return std::nullopt;
        state.entries.push_back(std::move(entry));
    }
    // Running out of lines before END-OF-SYNC means the file was cut short.
    return std::nullopt;
}

std::optional<SyncState> SyncState::read(const std::filesystem::path& path) {
    if (!fileExists(path))
        return std::nullopt;
    std::optional<SyncState> state = parse(readFileBytes(path, MaxStateFileBytes));
    // A file that exists but does not parse throws, because returning nothing would tell the
    // caller the card file is not linked.
    if (!state)
        throw FileError(path, "the sync state file is damaged; move it away to link the card "
                              "file anew (the next sync then pairs the persons again)");
    return state;
}

void SyncState::write(const std::filesystem::path& path) const {
    replaceFile(path, text());
}

} // namespace movrik
