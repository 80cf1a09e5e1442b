#include "CardFormat.h"

#include "PersonFields.h"
#include "platform/KeyValueLine.h"

#include <unordered_set>

namespace movrik::CardFormat {

namespace {

// A kept line is placed by the group of the furthest known key read before it: the key's
// 1-based position in the order a section lists them.
constexpr int LastGroup = static_cast<int>(CardFileOrder.size());
// The lines from a header line that heads no person on: always after every value, so that
// a value is never written below such a line, where no reader would see it.
constexpr int AfterEveryValue = LastGroup + 1;

// Reads a known value line into the person and returns its group; 0 for any other line.
int readValueLine(std::string_view line, TMovrik& person) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return 0;
    const std::string_view key = line.substr(0, equals);
    for (std::size_t i = 0; i < CardFileOrder.size(); ++i) {
        const PersonFieldInfo& field = personField(CardFileOrder[i]);
        if (key != field.cardKey)
            continue;
        const std::string_view value = quotedValue(line, equals);
        if (field.values != nullptr)
            (person.*field.values).emplace_back(value);
        else
            (person.*field.text).assign(value);
        return static_cast<int>(i) + 1;
    }
    return 0;
}

// Calls value(key, value) for each value line of the person's section in the order the
// program writes them, and kept(line) for each kept line in its place.
template <typename Value, typename Kept>
void forEachLine(const TMovrik& person, Value&& value, Kept&& kept) {
    auto keptLine = person.KeptLines.begin();
    auto keepUpTo = [&](int group) {
        for (; keptLine != person.KeptLines.end() && keptLine->afterGroup <= group; ++keptLine)
            kept(keptLine->line);
    };
    keepUpTo(0);
    for (std::size_t i = 0; i < CardFileOrder.size(); ++i) {
        const PersonFieldInfo& field = personField(CardFileOrder[i]);
        if (field.values != nullptr) {
            for (const std::string& entry : person.*field.values)
                value(field.cardKey, entry);
        } else if (const std::string& text = person.*field.text; !text.empty()) {
            value(field.cardKey, text);
        }
        keepUpTo(static_cast<int>(i) + 1);
    }
    // Lines placed after every value stay at the end.
    for (; keptLine != person.KeptLines.end(); ++keptLine)
        kept(keptLine->line);
}

// Whether the person's data are still what the bytes it was read from say, so that they
// can be written again as they are.
bool isAsRead(const TMovrik& person, LineEnding ending) {
    const SectionAsRead& read = person.AsRead;
    if (read.bytes.empty() || read.lineEnding != ending)
        return false;
    LineCursor cursor(read.bytes, ending);
    std::string_view header;
    if (!cursor.next(header) || !isPersonHeader(header))
        return false;
    // One record read into again and again keeps its lists' memory between persons.
    thread_local TMovrik fromBytes;
    fromBytes.clear(std::string(listedName(header)));
    readSectionBody(std::string_view(read.bytes).substr(cursor.position()), ending, fromBytes);
    return fromBytes == person;
}

// The person's section as the program writes it.
void appendWrittenSection(std::string& out, const TMovrik& person, LineEnding ending) {
    const std::string_view end = lineBreak(ending);
    out += '[';
    out.append(person.Name);
    out += ']';
    out.append(end);
    forEachLine(
        person,
        [&](std::string_view key, std::string_view value) {
            out.append(key);
            out.append("=\"");
            out.append(value);
            out += '"';
            out.append(end);
        },
        [&](std::string_view line) {
            out.append(line);
            out.append(end);
        });
}

} // namespace

bool isHeaderLine(std::string_view line) {
    return !line.empty() && line.front() == '[';
}

bool isPersonHeader(std::string_view line) {
    return line.size() >= 2 && line.front() == '[' && line.back() == ']' &&
           line.find('\n') == std::string_view::npos;
}

std::string_view listedName(std::string_view headerLine) {
    if (headerLine.size() < 2)
        return {};
    return headerLine.substr(1, headerLine.size() - 2);
}

std::vector<Section> sections(std::string_view text, LineEnding ending) {
    std::vector<Section> found;
    std::unordered_set<std::string_view> names;
    LineCursor cursor(text, ending);
    std::string_view line;
    for (std::size_t start = 0; cursor.next(line); start = cursor.position()) {
        if (!isPersonHeader(line) || !names.insert(listedName(line)).second)
            continue;
        if (!found.empty())
            found.back().end = start;
        found.push_back(Section{listedName(line), start, cursor.position(), text.size()});
    }
    return found;
}

std::vector<std::string_view> listedNames(std::string_view text) {
    std::vector<std::string_view> names;
    for (const Section& section : sections(text, lineEndingOf(text)))
        names.push_back(section.name);
    return names;
}

bool endsWithLineEnd(std::string_view text) {
    return movrik::endsWithLineEnd(text, lineEndingOf(text));
}

void readSectionBody(std::string_view body, LineEnding ending, TMovrik& person) {
    LineCursor cursor(body, ending);
    std::string_view line;
    int group = 0;
    bool readingValues = true;
    while (cursor.next(line)) {
        if (readingValues && isHeaderLine(line)) {
            readingValues = false;
            group = AfterEveryValue;
        }
        const int read = readingValues ? readValueLine(line, person) : 0;
        if (read == 0)
            person.KeptLines.push_back(KeptLine{group, std::string(line)});
        else if (read > group)
            group = read;
    }
}

void appendSection(std::string& out, const TMovrik& person, LineEnding ending) {
    const std::size_t start = out.size();
    appendWrittenSection(out, person, ending);
    // Mostly the person is written as it was read; a section that the file gave in a form of
    // its own (other spacing, quotes or line ends) keeps its bytes while its data are the same.
    const std::string& read = person.AsRead.bytes;
    if (read.empty() || std::string_view(out).substr(start) == read)
        return;
    if (isAsRead(person, ending)) {
        out.resize(start);
        out.append(read);
    }
}

std::size_t sectionSize(const TMovrik& person) {
    // key="value" and a line end around a value; a header's brackets and line end.
    constexpr std::size_t ValueLineExtra = 2 + 1 + 2;
    std::size_t size = person.Name.size() + 2 + 2;
    forEachLine(
        person,
        [&size](std::string_view key, std::string_view value) {
            size += key.size() + value.size() + ValueLineExtra;
        },
        [&size](std::string_view line) { size += line.size() + 2; });
    return std::max(size, person.AsRead.bytes.size());
}

} // namespace movrik::CardFormat
