#pragma once

#include <map>
#include <string>
#include <string_view>

namespace movrik {

// The message and dialog texts of the applied language file, kept by their language keys
// for the moment they are shown. Until a language file has been applied every text is
// empty.
//
// A few messages exist only in this program's own language files (the limit of the
// person store, for example); for those a language file that lacks the key leaves the
// built-in English text in place.
class LangTexts {
public:
    // The kept text of key; the built-in text for the program's own keys; empty otherwise.
    std::string text(std::string_view key) const;

    void set(std::string_view key, std::string text);

private:
    std::map<std::string, std::string, std::less<>> texts_;
};

// Keys of the program's own messages.
namespace OwnText {
// "%1" stands for the number of persons that were not loaded.
inline constexpr std::string_view PersonsNotLoaded = "PersonsNotLoaded";
// The new-person command when the store is full.
inline constexpr std::string_view StoreFull = "StoreFull";

// The vCard commands, the birthdays panel and the birthday notice at start-up.
inline constexpr std::string_view ImportVCardCaption = "MFileImportVCard";
inline constexpr std::string_view ExportVCardCaption = "MFileExportVCard";
inline constexpr std::string_view BirthdaysCaption = "MMovrikBirthdays";
inline constexpr std::string_view VCardFiles = "VCardFiles";
// "%1" imported, "%2" replaced, "%3" not replaced.
inline constexpr std::string_view VCardSummary = "VCardSummary";
inline constexpr std::string_view VCardUnreadable = "VCardUnreadable";
inline constexpr std::string_view VCardNamesNotHeld = "VCardNamesNotHeld";
inline constexpr std::string_view VCardLeftOut = "VCardLeftOut";
inline constexpr std::string_view VCardNotKept = "VCardNotKept";
inline constexpr std::string_view VCardMorePersons = "VCardMorePersons";
inline constexpr std::string_view VCardNoCards = "VCardNoCards";
inline constexpr std::string_view VCardBirthdayWithoutYear = "VCardBirthdayWithoutYear";
inline constexpr std::string_view VCardBirthdayUnreadable = "VCardBirthdayUnreadable";
inline constexpr std::string_view VCardPhotoLink = "VCardPhotoLink";
inline constexpr std::string_view VCardPhotoDamaged = "VCardPhotoDamaged";
inline constexpr std::string_view VCardPhotoTooLarge = "VCardPhotoTooLarge";
inline constexpr std::string_view VCardPhotoNotSaved = "VCardPhotoNotSaved";
inline constexpr std::string_view VCardNotUtf8 = "VCardNotUtf8";
inline constexpr std::string_view VCardValueTooLong = "VCardValueTooLong";
inline constexpr std::string_view VCardCharactersDropped = "VCardCharactersDropped";
inline constexpr std::string_view BirthdaysHeading = "BirthdaysHeading";
inline constexpr std::string_view BirthdaysNone = "BirthdaysNone";
inline constexpr std::string_view BirthdaysAge = "BirthdaysAge";
inline constexpr std::string_view BirthdaysToday = "BirthdaysToday";

inline constexpr std::string_view All[] = {PersonsNotLoaded,
                                           StoreFull,
                                           ImportVCardCaption,
                                           ExportVCardCaption,
                                           BirthdaysCaption,
                                           VCardFiles,
                                           VCardSummary,
                                           VCardUnreadable,
                                           VCardNamesNotHeld,
                                           VCardLeftOut,
                                           VCardNotKept,
                                           VCardMorePersons,
                                           VCardNoCards,
                                           VCardBirthdayWithoutYear,
                                           VCardBirthdayUnreadable,
                                           VCardPhotoLink,
                                           VCardPhotoDamaged,
                                           VCardPhotoTooLarge,
                                           VCardPhotoNotSaved,
                                           VCardNotUtf8,
                                           VCardValueTooLong,
                                           VCardCharactersDropped,
                                           BirthdaysHeading,
                                           BirthdaysNone,
                                           BirthdaysAge,
                                           BirthdaysToday};
} // namespace OwnText

// Main-window captions that only this program's own language files give, by control.
struct OwnCaption {
    std::string_view key;
    std::string_view control;
};
inline constexpr OwnCaption OwnCaptions[] = {
    {OwnText::ImportVCardCaption, "file_import_vcard"},
    {OwnText::ExportVCardCaption, "file_export_vcard"},
    {OwnText::BirthdaysCaption, "movrik_birthdays"},
};

} // namespace movrik
