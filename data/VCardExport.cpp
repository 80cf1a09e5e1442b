#include "VCardExport.h"

#include "CardFileSections.h"
#include "CardFormat.h"
#include "TMovrik.h"
#include "VCardConversion.h"
#include "platform/LineCursor.h"
#include "platform/TextFile.h"

#include <unordered_set>
#include <vector>

namespace movrik {

void VCardExport::add(const TMovrik& person) {
    writer_.add(contactFromPerson(person, encoding_, paths_));
}

int VCardExport::addCardFile(std::string text) {
    std::vector<std::string> names;
    std::unordered_set<std::string> seen;
    LineCursor cursor(text);
    std::string_view line;
    while (cursor.next(line)) {
        if (!CardFormat::isHeaderLine(line))
            continue;
        std::string name(CardFormat::listedName(line));
        if (seen.insert(name).second)
            names.push_back(std::move(name));
    }
    const CardFileSections sections(std::move(text));
    int added = 0;
    for (const std::string& name : names) {
        TMovrik person;
        person.clear(name);
        if (sections.readPerson(name, person)) {
            add(person);
            ++added;
        }
    }
    return added;
}

void VCardExport::writeTo(const std::filesystem::path& path) const {
    replaceFile(path, writer_.text());
}

} // namespace movrik
