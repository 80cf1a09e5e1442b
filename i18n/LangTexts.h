#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

namespace movrik {

// The message and dialog texts of the applied language file, kept by their language keys
// for the moment they are shown. A text no language file has given is the built-in
// English one.
//
// A few messages exist only in this program's own language files (the limit of the
// person store, for example); for those a language file that lacks the key leaves the
// built-in English text in place.
class LangTexts {
public:
    // The kept text of key; else the built-in English text; empty for an unknown key.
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
// Persons saved into another card file whose code page cannot hold their letters: the offer
// to convert that file to UTF-8; their names follow.
inline constexpr std::string_view ConvertFileToUtf8 = "ConvertFileToUtf8";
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
// Saving over a card file that changed on the disk since it was read or saved: Yes writes
// over it, No saves under another name, Cancel saves nothing.
inline constexpr std::string_view ChangedOnDisk = "ChangedOnDisk";
// The card file changed on the disk while the window holds unsaved changes.
inline constexpr std::string_view ChangedOnDiskNotice = "ChangedOnDiskNotice";
// The settings file exists but cannot be read.
inline constexpr std::string_view SettingsNotWritten = "SettingsNotWritten";
// Quick export of a person whose name makes a file name too long for the file system.
inline constexpr std::string_view NameTooLong = "NameTooLong";
// A picture could not be copied into the photo folder; the reason follows.
inline constexpr std::string_view PhotoNotCopied = "PhotoNotCopied";
// A library file's line lies more than one level below the line before it: "%1" stands
// for its depth, "%2" for its text.
inline constexpr std::string_view LibraryLevelJump = "LibraryLevelJump";
// A library file with text after an end mark (byte 26).
inline constexpr std::string_view LibraryTextAfterEndMark = "LibraryTextAfterEndMark";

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
// Heads the names that lost letters, each shown as the card gave it and as it is kept.
inline constexpr std::string_view VCardNamesCut = "VCardNamesCut";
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
inline constexpr std::string_view VCardSameAgain = "VCardSameAgain";
inline constexpr std::string_view VCardNotReplacedNames = "VCardNotReplacedNames";
inline constexpr std::string_view VCardRenamed = "VCardRenamed";
inline constexpr std::string_view VCardWithoutName = "VCardWithoutName";
inline constexpr std::string_view VCardPropertyNotKept = "VCardPropertyNotKept";
inline constexpr std::string_view VCardPictureNotRead = "VCardPictureNotRead";
inline constexpr std::string_view VCardPictureTooLarge = "VCardPictureTooLarge";
inline constexpr std::string_view VCardExported = "VCardExported";
inline constexpr std::string_view VCardNotCarried = "VCardNotCarried";
inline constexpr std::string_view BirthdaysHeading = "BirthdaysHeading";
inline constexpr std::string_view BirthdaysNone = "BirthdaysNone";
inline constexpr std::string_view BirthdaysAge = "BirthdaysAge";
inline constexpr std::string_view BirthdaysToday = "BirthdaysToday";
// New card file under the name of a file that exists: "%1" stands for its persons.
inline constexpr std::string_view NewFileExists = "NewFileExists";
// Saving into a card file that exists: "%1" stands for its persons, "%2" for those of
// them that the persons saved replace.
inline constexpr std::string_view SaveIntoExisting = "SaveIntoExisting";
// Deleting a group: "%1" stands for the number of persons.
inline constexpr std::string_view DeleteGroup = "DeleteGroup";
// The window title and the status after a card file could not be read.
inline constexpr std::string_view CardFileNotRead = "CardFileNotRead";
inline constexpr std::string_view CardFileNotReadStatus = "CardFileNotReadStatus";

// The sync with an address book. SyncServerCopy: "%1" the name of a person changed on both
// sides; the server's version comes in under this name. SyncSummary: "%1" to "%3" the new,
// changed and deleted cards of the address book, "%4" to "%6" those of the card file.
// SyncMassDeletion: "%1" persons and "%2" cards a sync would delete. The lists of the
// summary follow SyncConflicts, SyncLettersLost and SyncProblems.
inline constexpr std::string_view SyncServerCopy = "SyncServerCopy";
inline constexpr std::string_view SyncSummary = "SyncSummary";
inline constexpr std::string_view SyncConflicts = "SyncConflicts";
inline constexpr std::string_view SyncLettersLost = "SyncLettersLost";
inline constexpr std::string_view SyncProblems = "SyncProblems";
inline constexpr std::string_view SyncCancelled = "SyncCancelled";
inline constexpr std::string_view SyncMassDeletion = "SyncMassDeletion";

// Titles of a question and of a notice that reports how a command went.
inline constexpr std::string_view Question = "Question";
inline constexpr std::string_view Information = "Information";
// The modem dialler. DialConfirm: "%1" the number. DialPortNotOpened: "%1" the port
// (COM1 to COM4), "%2" its device, "%3" the system's reason.
inline constexpr std::string_view DialConfirm = "DialConfirm";
inline constexpr std::string_view DialPortNotOpened = "DialPortNotOpened";
inline constexpr std::string_view DialPickUp = "DialPickUp";
inline constexpr std::string_view DialFailed = "DialFailed";
// The search panel: its case choice, the number of hits ("%1") and the closing notice.
inline constexpr std::string_view MatchCase = "MatchCase";
inline constexpr std::string_view SearchHits = "SearchHits";
inline constexpr std::string_view SearchComplete = "SearchComplete";
// The library's Test: "%1" the number of removed entries, whose texts follow.
inline constexpr std::string_view LibraryRemoved = "LibraryRemoved";
inline constexpr std::string_view LibraryNothingRemoved = "LibraryNothingRemoved";
// Follows an address that no program of the desktop opens.
inline constexpr std::string_view NoProgramForAddress = "NoProgramForAddress";
// Follows the path of the manual, missing from the program folder.
inline constexpr std::string_view ManualMissing = "ManualMissing";
// The About panel's scrolling text: a paragraph of eight lines, the thanks to the testers
// and the thanks to the translator.
inline constexpr std::string_view AboutLines[] = {
    "AboutLine1", "AboutLine2", "AboutLine3", "AboutLine4",
    "AboutLine5", "AboutLine6", "AboutLine7", "AboutLine8",
};
inline constexpr std::string_view AboutThanks = "AboutThanks";
inline constexpr std::string_view AboutTranslation = "AboutTranslation";
// The sync with a CardDAV address book: the settings dialog's captions, what linking says,
// and why talking to the server failed ("%1" the server; SyncProtocolError "%2" its answer).
// SyncLinked, SyncNoSecretStore: "%1" the address book; SyncPasswordNotKept "%2" the reason.
inline constexpr std::string_view SyncAddress = "SyncAddress";
inline constexpr std::string_view SyncUser = "SyncUser";
inline constexpr std::string_view SyncPassword = "SyncPassword";
inline constexpr std::string_view SyncSaveFirst = "SyncSaveFirst";
inline constexpr std::string_view SyncIncomplete = "SyncIncomplete";
// The questions before a connection the program would otherwise refuse: SyncAllowPlainHttp
// "%1" the server; SyncTrustCertificate "%1" the server, "%2" its certificate's fingerprint.
inline constexpr std::string_view SyncAllowPlainHttp = "SyncAllowPlainHttp";
inline constexpr std::string_view SyncTrustCertificate = "SyncTrustCertificate";
inline constexpr std::string_view SyncFinding = "SyncFinding";
inline constexpr std::string_view SyncLinked = "SyncLinked";
inline constexpr std::string_view SyncNoSecretStore = "SyncNoSecretStore";
inline constexpr std::string_view SyncPasswordNotKept = "SyncPasswordNotKept";
inline constexpr std::string_view SyncNetworkError = "SyncNetworkError";
inline constexpr std::string_view SyncAuthenticationError = "SyncAuthenticationError";
inline constexpr std::string_view SyncCertificateError = "SyncCertificateError";
inline constexpr std::string_view SyncUnencryptedError = "SyncUnencryptedError";
inline constexpr std::string_view SyncProtocolError = "SyncProtocolError";
// The status bar while a sync runs: "%1" the server, "%2" requests done of "%3".
inline constexpr std::string_view SyncRunning = "SyncRunning";
inline constexpr std::string_view SyncProgress = "SyncProgress";

// What a screen reader tells about controls whose own text does not say what they are:
// the photo slider and the photo ("%1" the photo's place, "%2" the number of photos, "%3"
// its file), the position in the card file ("%1" of "%2"), the numbers of entries ("%1")
// beside the lists, and the lists and fields of the auxiliary dialog.
inline constexpr std::string_view PhotoChoice = "PhotoChoice";
inline constexpr std::string_view PhotoName = "PhotoName";
inline constexpr std::string_view PhotoShown = "PhotoShown";
inline constexpr std::string_view PersonPosition = "PersonPosition";
inline constexpr std::string_view PhoneCount = "PhoneCount";
inline constexpr std::string_view EMailCount = "EMailCount";
inline constexpr std::string_view WebCount = "WebCount";
inline constexpr std::string_view EntryList = "EntryList";
inline constexpr std::string_view EntryField = "EntryField";
inline constexpr std::string_view SearchResults = "SearchResults";
inline constexpr std::string_view PersonChoice = "PersonChoice";
// What a command wrote, after the path of the file: quick export, and the group export
// ("%1" the number of persons).
inline constexpr std::string_view QuickExported = "QuickExported";
// How many persons an import of a group brought into the card file.
inline constexpr std::string_view GroupImported = "GroupImported";
inline constexpr std::string_view GroupExported = "GroupExported";

inline constexpr std::string_view All[] = {
    PersonsNotLoaded,
    StoreFull,
    CharsNotInCodePage,
    ConvertToUtf8,
    ConvertFileToUtf8,
    CardCodePageShown,
    LettersLeftOut,
    EmptyName,
    NoPersonsInFile,
    ReplaceWithEmpty,
    PersonsLeftOutOnSave,
    ChangedOnDisk,
    ChangedOnDiskNotice,
    SettingsNotWritten,
    NameTooLong,
    AddressNotOpened,
    ManualFile,
    PhotoNotCopied,
    LibraryLevelJump,
    LibraryTextAfterEndMark,
    VCardFiles,
    VCardSummary,
    VCardUnreadable,
    VCardNamesNotHeld,
    VCardLeftOut,
    VCardNotKept,
    VCardKeepCharacters,
    VCardNamesCut,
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
    VCardSameAgain,
    VCardNotReplacedNames,
    VCardRenamed,
    VCardWithoutName,
    VCardPropertyNotKept,
    VCardPictureNotRead,
    VCardPictureTooLarge,
    VCardExported,
    VCardNotCarried,
    BirthdaysHeading,
    BirthdaysNone,
    BirthdaysAge,
    BirthdaysToday,
    NewFileExists,
    SaveIntoExisting,
    DeleteGroup,
    CardFileNotRead,
    CardFileNotReadStatus,
    SyncServerCopy,
    SyncSummary,
    SyncConflicts,
    SyncLettersLost,
    SyncProblems,
    SyncCancelled,
    SyncMassDeletion,
    Question,
    Information,
    DialConfirm,
    DialPortNotOpened,
    DialPickUp,
    DialFailed,
    MatchCase,
    SearchHits,
    SearchComplete,
    LibraryRemoved,
    LibraryNothingRemoved,
    NoProgramForAddress,
    ManualMissing,
    AboutLines[0],
    AboutLines[1],
    AboutLines[2],
    AboutLines[3],
    AboutLines[4],
    AboutLines[5],
    AboutLines[6],
    AboutLines[7],
    AboutThanks,
    AboutTranslation,
    PhotoChoice,
    PhotoName,
    PhotoShown,
    PersonPosition,
    PhoneCount,
    EMailCount,
    WebCount,
    EntryList,
    EntryField,
    SearchResults,
    PersonChoice,
    QuickExported,
    GroupExported,
    GroupImported,
    SyncAddress,
    SyncUser,
    SyncPassword,
    SyncSaveFirst,
    SyncIncomplete,
    SyncAllowPlainHttp,
    SyncTrustCertificate,
    SyncFinding,
    SyncLinked,
    SyncNoSecretStore,
    SyncPasswordNotKept,
    SyncNetworkError,
    SyncAuthenticationError,
    SyncCertificateError,
    SyncUnencryptedError,
    SyncProtocolError,
    SyncRunning,
    SyncProgress,
};
} // namespace OwnText

} // namespace movrik
