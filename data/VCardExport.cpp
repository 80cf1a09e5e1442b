/*
 * Each person becomes a contact that is handed to the writer, counted and noted under its name; a
 * card file's text is read name by name into a fresh record first.
 */
#include "VCardExport.h"

#include "CardFileSections.h"
#include "TMovrik.h"
#include "VCardConversion.h"
#include "platform/TextFile.h"

namespace movrik {

void VCardExport::add(const TMovrik& person) {
    // A derived UID is passed for every person, but contactFromPerson uses it only when the person
    // has none of its own.
    VCardContact contact =
        contactFromPerson(person, encoding_, pictures_, derivedUid(cardFileName_, person.Name));
    writer_.add(contact);
    ++report_.exported;
    report_.notCarried.add(person.Name, std::move(contact.notes));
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
