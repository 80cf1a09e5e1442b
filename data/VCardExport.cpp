#include "VCardExport.h"

#include "CardFileSections.h"
#include "CardFormat.h"
#include "TMovrik.h"
#include "VCardConversion.h"
#include "platform/TextFile.h"

#include <vector>

namespace movrik {

void VCardExport::add(const TMovrik& person) {
    writer_.add(contactFromPerson(person, encoding_, paths_));
}

int VCardExport::addCardFile(std::string text) {
    std::vector<std::string> names;
    for (const std::string_view name : CardFormat::listedNames(text))
        names.emplace_back(name);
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
