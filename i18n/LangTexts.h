#pragma once

#include <initializer_list>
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
    // The text of key with "%1", "%2", ... replaced by the values in their order.
    std::string text(std::string_view key, std::initializer_list<std::string_view> values) const;

    void set(std::string_view key, std::string text);
    // Drops the kept text of key: its built-in text, or none, counts again.
    void forget(std::string_view key);

private:
    std::map<std::string, std::string, std::less<>> texts_;
};

// Keys of the program's own messages.
namespace OwnText {
// "%1" stands for the number of persons that were not loaded.
inline constexpr std::string_view PersonsNotLoaded = "PersonsNotLoaded";
// The new-person command when the store is full.
inline constexpr std::string_view StoreFull = "StoreFull";
// Follows the web address that the web button does not open.
inline constexpr std::string_view AddressNotOpened = "AddressNotOpened";
// The user manual in this language, a path relative to the program folder.
inline constexpr std::string_view ManualFile = "ManualFile";

// "%1" stands for the refused characters, "%2" for the code page's name.
inline constexpr std::string_view CharsNotInCodePage = "CharsNotInCodePage";
// The offer to convert the card file in use to UTF-8: "%1" stands for its code page.
inline constexpr std::string_view ConvertToUtf8 = "ConvertToUtf8";
// The code page of the card file in use, shown with the card: "%1" stands for its name.
inline constexpr std::string_view CardCodePageShown = "CardCodePageShown";
// Persons loaded from a card file of another code page lost letters; their names follow.
inline constexpr std::string_view LettersLeftOut = "LettersLeftOut";
// A person's name was left empty.
inline constexpr std::string_view EmptyName = "EmptyName";
// A file that is not empty but holds no section a card file reader can find.
inline constexpr std::string_view NoPersonsInFile = "NoPersonsInFile";
// Saving an empty store over a card file that is not empty.
inline constexpr std::string_view ReplaceWithEmpty = "ReplaceWithEmpty";
// "%1" stands for the number of persons of the file that the store could not hold.
inline constexpr std::string_view PersonsLeftOutOnSave = "PersonsLeftOutOnSave";
// The settings file exists but cannot be read.
inline constexpr std::string_view SettingsNotWritten = "SettingsNotWritten";
// Quick export of a person whose name makes a file name too long for the file system.
inline constexpr std::string_view NameTooLong = "NameTooLong";
// A picture could not be copied into the photo folder; the reason follows.
inline constexpr std::string_view PhotoNotCopied = "PhotoNotCopied";
// A library file's line lies more than one level below the line before it: "%1" stands
// for its depth, "%2" for its text.
inline constexpr std::string_view LibraryLevelJump = "LibraryLevelJump";

// The vCard commands, the birthdays panel and the birthday notice at start-up.
inline constexpr std::string_view VCardFiles = "VCardFiles";
// "%1" imported, "%2" replaced, "%3" not replaced.
inline constexpr std::string_view VCardSummary = "VCardSummary";
inline constexpr std::string_view VCardUnreadable = "VCardUnreadable";
inline constexpr std::string_view VCardNamesNotHeld = "VCardNamesNotHeld";
inline constexpr std::string_view VCardLeftOut = "VCardLeftOut";
inline constexpr std::string_view VCardNotKept = "VCardNotKept";
// After the notes: how characters the code page cannot hold are kept.
inline constexpr std::string_view VCardKeepCharacters = "VCardKeepCharacters";
// Export vCard into a file that exists: the question before it is replaced.
inline constexpr std::string_view VCardReplaceFile = "VCardReplaceFile";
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

inline constexpr std::string_view All[] = {
    PersonsNotLoaded,
    StoreFull,
    CharsNotInCodePage,
    ConvertToUtf8,
    CardCodePageShown,
    LettersLeftOut,
    EmptyName,
    NoPersonsInFile,
    ReplaceWithEmpty,
    PersonsLeftOutOnSave,
    SettingsNotWritten,
    NameTooLong,
    AddressNotOpened,
    ManualFile,
    PhotoNotCopied,
    LibraryLevelJump,
    VCardFiles,
    VCardSummary,
    VCardUnreadable,
    VCardNamesNotHeld,
    VCardLeftOut,
    VCardNotKept,
    VCardKeepCharacters,
    VCardReplaceFile,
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
    BirthdaysToday,
};
} // namespace OwnText

} // namespace movrik
