#include "LangTexts.h"

#include <utility>

namespace movrik {

namespace {

constexpr std::pair<std::string_view, std::string_view> BuiltInTexts[] = {
    {OwnText::PersonsNotLoaded,
     "A card file holds at most 1000 persons; %1 persons of this file were not loaded."},
    {OwnText::StoreFull, "The card file already holds 1000 persons; no more can be added."},
    {OwnText::ImportVCardCaption, "Import &vCard..."},
    {OwnText::ExportVCardCaption, "Expor&t vCard..."},
    {OwnText::BirthdaysCaption, "&Birthdays"},
    {OwnText::VCardFiles, "vCard files"},
    {OwnText::VCardSummary, "Persons imported: %1. Replaced: %2. Not replaced: %3."},
    {OwnText::VCardUnreadable, "Cards skipped because they are damaged or have no name: %1."},
    {OwnText::VCardNamesNotHeld,
     "Cards skipped because the card file's code page cannot hold their names: %1."},
    {OwnText::VCardLeftOut, "A card file holds at most 1000 persons; persons left out: %1."},
    {OwnText::VCardNotKept, "Values that could not be kept:"},
    {OwnText::VCardMorePersons, "...and %1 more persons."},
    {OwnText::VCardNoCards, "The file holds no vCards; nothing was imported."},
    {OwnText::VCardBirthdayWithoutYear, "birthday without a year"},
    {OwnText::VCardBirthdayUnreadable, "birthday that is no date"},
    {OwnText::VCardPhotoLink, "photo given only as a link"},
    {OwnText::VCardPhotoDamaged, "damaged photo"},
    {OwnText::VCardPhotoTooLarge, "photo larger than 10 MB"},
    {OwnText::VCardPhotoNotSaved, "photo that could not be saved in the photo folder"},
    {OwnText::VCardNotUtf8, "text not in UTF-8, read in the card file's code page"},
    {OwnText::VCardValueTooLong, "value longer than 64 KB"},
    {OwnText::VCardCharactersDropped, "characters the card file's code page cannot hold"},
    {OwnText::BirthdaysHeading, "Birthdays in the next 30 days:"},
    {OwnText::BirthdaysNone, "No birthdays in the next 30 days."},
    {OwnText::BirthdaysAge, "Age"},
    {OwnText::BirthdaysToday, "Birthday today:"},
};

} // namespace

std::string LangTexts::text(std::string_view key) const {
    if (const auto kept = texts_.find(key); kept != texts_.end())
        return kept->second;
    for (const auto& [ownKey, builtIn] : BuiltInTexts) {
        if (ownKey == key)
            return std::string(builtIn);
    }
    return {};
}

void LangTexts::set(std::string_view key, std::string text) {
    texts_.insert_or_assign(std::string(key), std::move(text));
}

} // namespace movrik
