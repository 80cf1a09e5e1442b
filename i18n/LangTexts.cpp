/*
 * Resolves message texts by key: a text set from a language file wins, else the built-in English
 * of BuiltInTexts, else an empty string. The two-argument text() fills placeholders in whatever
 * pattern that lookup returns; set() and forget() change only the kept map, so the built-in table
 * stays the fallback.
 */
#include "LangTexts.h"

#include <utility>

namespace movrik {

namespace {

// Built-in English for the program's own messages, searched in order by text(); a key missing here
// and never set by a language file yields an empty string. Placeholders such as "%1" are filled by
// the two-argument text().
constexpr std::pair<std::string_view, std::string_view> BuiltInTexts[] = {
    {OwnText::PersonsNotLoaded,
     "A card file holds at most 1000 persons; %1 persons of this file were not loaded."},
    {OwnText::StoreFull, "The card file already holds 1000 persons; no more can be added."},
    {OwnText::CharsNotInCodePage,
     "These characters cannot be kept in the code page %2 of this card file and were left out: "
     "%1."},
    {OwnText::ConvertToUtf8,
     "This card file is kept in the code page %1, which cannot hold the letters just entered. "
     "Convert the card file to UTF-8 to keep them? Older programs that read only Windows-1251 "
     "show the non-Latin letters of a UTF-8 card file wrongly."},
    {OwnText::CardCodePageShown, "Code page of the card file: %1"},
    {OwnText::LettersLeftOut, "The code page of this card file cannot hold some letters of "
                              "these persons, so they were left out:"},
    {OwnText::EmptyName, "A person needs a name: an empty name is not taken."},
    {OwnText::NoPersonsInFile, "This file holds no persons that can be read: it is no card file, "
                               "or its lines are not ended as a card file's lines are."},
    {OwnText::ReplaceWithEmpty,
     "No persons are loaded, but the card file is not empty. Replace it with an empty card file?"},
    {OwnText::PersonsLeftOutOnSave,
     "The card file holds %1 persons that were not loaded, because a card file holds at most 1000 "
     "persons. Saving replaces the file without them. Save all the same?"},
    {OwnText::SettingsNotWritten, "The settings file cannot be read, so the program starts with "
                                  "its own settings and will not write over the file."},
    {OwnText::NameTooLong,
     "The name is longer than the file system allows for a file name, so no file was written."},
    {OwnText::AddressNotOpened, "This address is not opened: the web button opens only web "
                                "addresses (http, https, ftp) and mail addresses."},
    {OwnText::ManualFile, "help\\movrik-en.html"},
    {OwnText::PhotoNotCopied, "The picture could not be copied into the photo folder:"},
    {OwnText::LibraryLevelJump,
     "The library file is damaged at the line \"%2\": it lies %1 levels deep, more than one "
     "level below the line before it. Only the lines above it were read."},
    {OwnText::VCardFiles, "vCard files"},
    {OwnText::VCardSummary, "Persons imported: %1. Replaced: %2. Not replaced: %3."},
    {OwnText::VCardUnreadable, "Cards skipped because they are damaged or have no name: %1."},
    {OwnText::VCardNamesNotHeld,
     "Cards skipped because the card file's code page cannot hold their names: %1."},
    {OwnText::VCardLeftOut, "A card file holds at most 1000 persons; persons left out: %1."},
    {OwnText::VCardNotKept, "Values that could not be kept:"},
    {OwnText::VCardKeepCharacters,
     "To keep such characters, the card file must be in UTF-8: let the program convert it when "
     "it asks, or import with --convert-to-utf8 on the command line."},
    {OwnText::VCardReplaceFile, "This file already exists. Replace it?"},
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
    // The transparent comparator std::less<> lets find() take the string_view key without building
    // a std::string.
    if (const auto kept = texts_.find(key); kept != texts_.end())
        return kept->second;
    // A linear scan; the first matching entry counts.
    for (const auto& [ownKey, builtIn] : BuiltInTexts) {
        if (ownKey == key)
            return std::string(builtIn);
    }
    // Unknown keys give an empty text, which the filling overload then returns empty as well.
    return {};
}

std::string LangTexts::text(std::string_view key,
                            std::initializer_list<std::string_view> values) const {
    const std::string pattern = text(key);
    std::string filled;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // Past the end, next is '\0', so a trailing "%" is copied as it stands.
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        // For next outside '1' to '9' this wraps to a huge value, but it is tested only after the
        // digit checks succeed.
        const std::size_t index = static_cast<std::size_t>(next - '1');
        // Only one digit is read: with values {"5", "2"}, "Replaced: %2" becomes "Replaced: 2",
        // "%12" becomes "52", and "%3" finds no value and is copied literally.
        if (pattern[i] == '%' && next >= '1' && next <= '9' && index < values.size()) {
            filled.append(values.begin()[index]);
            // Skips the digit so it is not copied after the value.
            ++i;
        } else {
            filled += pattern[i];
        }
    }
    return filled;
}

void LangTexts::forget(std::string_view key) {
    // After forget, text() falls back to the built-in text again; an absent key is left alone.
    if (const auto kept = texts_.find(key); kept != texts_.end())
        texts_.erase(kept);
}

void LangTexts::set(std::string_view key, std::string text) {
    // insert_or_assign replaces an earlier text of the same key, so the last set() wins.
    texts_.insert_or_assign(std::string(key), std::move(text));
}

} // namespace movrik
