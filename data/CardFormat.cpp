#include "CardFormat.h"

#include "platform/KeyValueLine.h"
#include "platform/LineCursor.h"

#include <unordered_set>

namespace movrik::CardFormat {

namespace {

constexpr std::string_view LineEnd = "\r\n";

// Calls line(key, value) for each value line of the person's section, in the order the
// program writes them.
template <typename Line> void forEachValueLine(const TMovrik& person, Line&& line) {
    const std::pair<std::string_view, const std::vector<std::string>*> lists[] = {
        {"Address", &person.AddressLines}, {"Phone", &person.Phones},     {"EMail", &person.EMails},
        {"HTTP", &person.WebAddresses},    {"Picture", &person.Pictures},
    };
    for (const auto& [key, values] : lists) {
        for (const std::string& value : *values)
            line(key, value);
    }
    if (!person.Birthday.empty())
        line("Birthday", person.Birthday);
    // Last, so that older readers, which pass over keys they do not know, lose nothing else.
    if (!person.Uid.empty())
        line("UID", person.Uid);
}

// key="value" and the line end around a value.
constexpr std::size_t ValueLineExtra = 2 + 1 + LineEnd.size();

} // namespace

bool isHeaderLine(std::string_view line) {
    return !line.empty() && line.front() == '[';
}

std::string_view listedName(std::string_view headerLine) {
    if (headerLine.size() < 2)
        return {};
    return headerLine.substr(1, headerLine.size() - 2);
}

void forEachHeader(std::string_view text, const std::function<void(const Header&)>& each) {
    std::unordered_set<std::string_view> listed;
    LineCursor cursor(text);
    std::string_view line;
    while (cursor.next(line)) {
        if (!isHeaderLine(line))
            continue;
        const std::string_view name = listedName(line);
        each(Header{line, name, cursor.position(), listed.insert(name).second});
    }
}

std::vector<std::string_view> listedNames(std::string_view text) {
    std::vector<std::string_view> names;
    forEachHeader(text, [&](const Header& header) {
        if (header.firstOfItsName)
            names.push_back(header.name);
    });
    return names;
}

bool endsWithLineEnd(std::string_view text) {
    return text.empty() || text.back() == '\r' || text.ends_with("\r\n");
}

void readValueLine(std::string_view line, TMovrik& person) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return;
    const std::string_view key = line.substr(0, equals);
    const std::string_view value = quotedValue(line, equals);
    if (key == "Address")
        person.AddressLines.emplace_back(value);
    else if (key == "Phone")
        person.Phones.emplace_back(value);
    else if (key == "HTTP")
        person.WebAddresses.emplace_back(value);
    else if (key == "EMail")
        person.EMails.emplace_back(value);
    else if (key == "Picture")
        person.Pictures.emplace_back(value);
    else if (key == "Birthday")
        person.Birthday.assign(value);
    else if (key == "UID")
        person.Uid.assign(value);
}

void appendSection(std::string& out, const TMovrik& person) {
    out += '[';
    out.append(person.Name);
    out += ']';
    out.append(LineEnd);
    forEachValueLine(person, [&out](std::string_view key, std::string_view value) {
        out.append(key);
        out.append("=\"");
        out.append(value);
        out += '"';
        out.append(LineEnd);
    });
}

std::size_t sectionSize(const TMovrik& person) {
    std::size_t size = person.Name.size() + 2 + LineEnd.size();
    forEachValueLine(person, [&size](std::string_view key, std::string_view value) {
        size += key.size() + value.size() + ValueLineExtra;
    });
    return size;
}

} // namespace movrik::CardFormat
