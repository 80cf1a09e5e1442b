#include "VCardExport.h"

#include "CardFileSections.h"
#include "TMovrik.h"
#include "VCardConversion.h"
#include "platform/TextFile.h"

namespace movrik {

void VCardExport::add(const TMovrik& person) {
    writer_.add(contactFromPerson(person, encoding_, paths_));
}

int VCardExport::addCardFile(std::string text) {
    const CardFileSections sections(std::move(text));
    int added = 0;
    for (const std::string_view name : sections.listedNames()) {
        TMovrik person;
        person.clear(std::string(name));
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
