/*
 * Runs the options that need no window. runCommandLine takes --convert-to-utf8 out of the
 * arguments, then prints the usage, passes --sync to runSync, or checks the two file names and
 * calls Options::exportVCard or Options::importVCard. Options owns the code pages and stored
 * picture paths, and writes its reports to the output stream in the terminal's local 8-bit
 * encoding. Failures travel as Refusal, FileError, CardDavError or SyncRefused exceptions. Each
 * becomes one line on the error stream and exit status 1, while wrong arguments give status 2.
 */
#include "CommandLine.h"

#include "data/CardFormat.h"
#include "data/CardTextConversion.h"
#include "data/PhotoFolder.h"
#include "data/VCardCodePage.h"
#include "data/VCardExport.h"
#include "data/VCardImport.h"
#include "i18n/LangTexts.h"
#include "platform/BinaryFile.h"
#include "platform/CardDavServer.h"
#include "platform/Dialogs.h"
#include "platform/FileError.h"
#include "platform/ProgramLocation.h"
#include "platform/TextFile.h"
#include "platform/qt/CodePages.h"
#include "platform/qt/QtCardDavServer.h"
#include "platform/qt/QtSecretStore.h"
#include "platform/qt/StoredPaths.h"
#include "sync/SyncSession.h"
#include "ui/main/SyncLogin.h"

#include <QCoreApplication>
#include <QString>

#include <cstdlib>
#include <memory>

#include <algorithm>
#include <filesystem>

namespace movrik {

namespace {

// Printed whole by --help. The exit statuses it lists are Done, FileFailed and WrongArguments
// below.
constexpr const char* Usage =
    "Usage: movrik [CARDS.KVE]\n"
    "       movrik --export-vcard CARDS.KVE OUT.vcf\n"
    "       movrik --import-vcard IN.vcf CARDS.KVE\n"
    "       movrik --import-vcard --convert-to-utf8 IN.vcf CARDS.KVE\n"
    "       movrik --sync CARDS.KVE [--url URL] [--user NAME]\n"
    "       movrik --help\n"
    "\n"
    "Without an option Movrik opens its window on the card file given, or on the one\n"
    "it used last.\n"
    "\n"
    "  --export-vcard  writes every person of the card file into a vCard file\n"
    "                  (vCard 3.0, UTF-8), replacing that file; a file that is no\n"
    "                  vCard file is never replaced\n"
    "  --import-vcard  adds the persons of a vCard file to the card file, creating it\n"
    "                  when it is missing; a person already in the card file is not\n"
    "                  replaced, and is reported; a new card file is made UTF-8 when\n"
    "                  a letter of the cards needs it\n"
    "  --convert-to-utf8  with --import-vcard: converts a Windows-1251 card file to\n"
    "                  UTF-8 when a letter of the cards needs it (older programs that\n"
    "                  read only Windows-1251 show its non-Latin letters wrongly)\n"
    "  --sync          syncs the card file both ways with the CardDAV address book it\n"
    "                  is linked to (the link is kept in CARDS.KVE.sync); --url links\n"
    "                  it first, to an address book or a server that has one, as the\n"
    "                  user --user. The password comes from the desktop's secret store,\n"
    "                  or from the environment variable MOVRIK_SYNC_PASSWORD. A sync\n"
    "                  that would delete many persons is refused: run it in the window.\n"
    "  --help          shows this text\n"
    "\n"
    "Exit status: 0 done, 1 a file could not be read or written or the sync failed,\n"
    "2 wrong arguments.\n";

// A file the options will not touch, with the reason for the one line of the message.
struct Refusal {
    // Empty when the refusal concerns no file, such as a missing sync password. runSync then
    // prints the reason without a path prefix, but runCommandLine always prints the path.
    std::filesystem::path path;
    std::string reason;
};

// Searched for from the second argument on, so it may stand before or after the file names. As the
// very first argument it is read as an unknown option.
constexpr std::string_view ConvertToUtf8 = "--convert-to-utf8";

// Returned as the process exit status, and matching the list at the end of Usage.
constexpr int Done = 0;
constexpr int FileFailed = 1;
constexpr int WrongArguments = 2;

// The messages for people at a terminal: the code page's text in the terminal's.
std::string forTerminal(const CodePage& codePage, std::string_view text) {
    // The text is decoded from the card file's code page into Unicode, then re-encoded for the
    // terminal with toLocal8Bit.
    QString shown = codePage.decode(text);
    // Card texts may end lines with CR LF, and a terminal wants LF alone.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown.toLocal8Bit().toStdString();
}

// Works with files named on the command line, relative to the current folder.
class Options {
public:
    // paths_ is built from codePages_.program(), which works only because codePages_ is declared
    // before paths_ and so is constructed first.
    Options(const ProgramLocation& location, std::ostream& out)
        : paths_(location.ProgramDir, codePages_.program()), out_(out) {}

    void exportVCard(const std::filesystem::path& cardFile, const std::filesystem::path& vcf) {
        // A file that is no vCard file (a card file named in the wrong place, say) is never
        // written over.
        if (fileExists(vcf) && !mayBeReplacedByVCards(readFileBytes(vcf, MaxVCardFileBytes)))
            throw Refusal(vcf, "not a vCard file, not written over");
        const std::string text = readTextFile(cardFile);
        // The code page is detected from the text itself. It then chooses both the encoding of the
        // vCards and the code page the picture paths are kept in.
        const CardCodePage codePage = detectCodePage(text);
        const TextEncoding& encoding = codePages_.encodingOf(codePage);
        const StoredPaths pictures = picturePaths(codePage);
        VCardExport vcards(encoding, pictures, cardFile.string());
        // addCardFile returns the number of persons added. On zero the vCard file is never opened
        // for writing, so an existing one stays as it was.
        if (vcards.addCardFile(text) == 0)
            throw Refusal(cardFile, "no person in this card file, nothing written");
        vcards.writeTo(vcf);
        // What did not come through is told; an export that carried everything is silent.
        if (!vcards.report().notCarried.empty()) {
            // A default-constructed LangTexts supplies the wording of the report.
            const LangTexts builtInTexts;
            out_ << forTerminal(codePages_.of(codePage),
                                vcards.report().summary(builtInTexts, encoding))
                 << '\n';
        }
    }

    // Returns whether the file held any vCard.
    bool importVCard(const std::filesystem::path& vcf, const std::filesystem::path& cardFile,
                     bool convertToUtf8) {
        // Remembered before anything is written, because a card file that did not exist must be
        // created even when no person is imported.
        const bool existed = fileExists(cardFile);
        // A missing card file is read as empty parts, which the checks below treat as a new card
        // file.
        const TextFileParts parts = existed ? readTextFileParts(cardFile) : TextFileParts();
        std::string text = parts.text;
        // Only a card file takes persons: text without any person is something else.
        if (!text.empty() && CardFormat::listedNames(text).empty())
            throw Refusal(cardFile, "no person in this file, not a card file, not written over");
        // An empty card file is taken as a new one.
        CardCodePage codePage = codePageOf(parts);
        // The vCards are decoded with the encoding of the card file's own code page, and the read
        // is limited to MaxVCardFileBytes.
        VCardFile file = VCardReader(codePages_.encodingOf(codePage))
                             .read(readFileBytes(vcf, MaxVCardFileBytes));
        // A file with neither contacts nor unreadable cards holds no vCard. Nothing is written,
        // and the caller reports that and returns status 1.
        if (file.contacts.empty() && file.unreadableCards == 0)
            return false;
        bool converted = false;
        // Only a single-byte card file whose incoming vCards need UTF-8 is considered here. An
        // empty one simply becomes UTF-8, a filled one is converted only with --convert-to-utf8,
        // and otherwise it stays single-byte.
        if (codePage == CardCodePage::SingleByte &&
            vcardsNeedUtf8(file, codePages_.singleByteEncoding())) {
            if (text.empty()) {
                codePage = CardCodePage::Utf8;
                out_ << "The card file is made in UTF-8 to keep every letter of the cards.\n";
            } else if (convertToUtf8) {
                bool lost = false;
                // Forces the write below even when every person turns out to be a duplicate, so
                // that the converted text is saved.
                converted = true;
                text = CardTextConversion(CardCodePage::SingleByte, CardCodePage::Utf8,
                                          codePages_.singleByteEncoding())
                           .convertCardFile(text, lost);
                codePage = CardCodePage::Utf8;
                out_ << "The card file is converted to UTF-8 to keep every letter of the cards.\n";
            }
        }
        // Taken after the code page may have changed to UTF-8, so the imported persons and their
        // picture paths use the final code page.
        const TextEncoding& encoding = codePages_.encodingOf(codePage);
        const StoredPaths pictures = picturePaths(codePage);
        PhotoFolder photos(pictures);
        // The report gives the count imported, the photos added and the names cut, which are used
        // below.
        const VCardImportReport report =
            VCardImport(encoding, photos, cardFile.string()).intoCardFile(std::move(file), text);
        // The whole file is written anew, so that a failure leaves the old one whole; its
        // byte-order mark and what follows its end mark stay, and the photos written for it
        // go again with it.
        if (report.imported > 0 || !existed || converted) {
            try {
                replaceFile(cardFile, parts.bytesWith(text));
            } catch (const FileError&) {
                // Photos written for this import are removed when the card file cannot be
                // replaced, and the rethrown FileError then gives status 1.
                photos.removeAdded(report.photosAdded);
                throw;
            }
        }

        const LangTexts builtInTexts;
        out_ << forTerminal(codePages_.of(codePage), report.summary(builtInTexts, encoding))
             << '\n';
        // Each cut name is read by QString::fromStdString as UTF-8 and printed on its own line in
        // the terminal's encoding.
        for (const std::string& name : report.namesCut)
            out_ << QString::fromStdString(name).toLocal8Bit().toStdString() << '\n';
        return true;
    }

    // Syncs the card file with its address book; link names one on first use.
    void sync(const std::filesystem::path& cardFile, SyncState link) {
        // Qt Network and the secret store wait for their answers in an event loop, which
        // needs an application.
        std::unique_ptr<QCoreApplication> application;
        // An application is created only when none exists yet. The unique_ptr destroys it when
        // sync returns.
        if (QCoreApplication::instance() == nullptr) {
            // QCoreApplication keeps references to argc and argv, so they are static and outlive
            // it.
            static int argc = 1;
            static char name[] = "movrik";
            static char* argv[] = {name, nullptr};
            application = std::make_unique<QCoreApplication>(argc, argv);
        }
        // The password is fetched before any connection is made. If it is missing, syncPassword
        // throws a Refusal and nothing is sent.
        QtCardDavServer server(link.url, syncLogin(link, syncPassword(link)));
        NoQuestions noQuestions;
        const LangTexts builtInTexts;
        // Gives the session the single-byte encoding, UTF-8 and the code page for new card files,
        // so it can handle a card file in either code page or create a new one.
        const CardEncodings encodings{codePages_.singleByteEncoding(),
                                      codePages_.encodingOf(CardCodePage::Utf8),
                                      codePages_.forNewCardFiles()};
        // The picture paths follow the existing card file's code page, or the one for new card
        // files when the file is missing.
        const StoredPaths pictures = picturePaths(
            codePageOf(fileExists(cardFile) ? readTextFileParts(cardFile) : TextFileParts()));
        SyncSession session(server, noQuestions, builtInTexts, encodings, pictures);
        // With Refuse the session throws SyncRefused instead of asking, and runSync turns that
        // into status 1 with advice to use the window.
        session.setManyDeletionsRule(SyncSession::ManyDeletionsRule::Refuse);
        // Read before run, because link is moved into run.
        const bool plainHttpAway = isPlainHttpAway(link.url) && !link.plainHttpAllowed;
        SyncSummary summary;
        try {
            summary = session.run(cardFile, std::move(link));
        } catch (const CardDavError& error) {
            // The command line trusts nothing on its own: the window asks, and remembers.
            const QByteArray refused = server.connection().refusedCertificate();
            // Only two errors get a hint: a certificate error with the refused certificate at
            // hand, or unencrypted HTTP to a remote host that the link has not allowed. Every
            // other CardDavError is rethrown unchanged.
            const bool askable =
                (error.kind() == CardDavError::Kind::Certificate && !refused.isEmpty()) ||
                (error.kind() == CardDavError::Kind::Unencrypted && plainHttpAway);
            if (!askable)
                throw;
            const std::string what = error.kind() == CardDavError::Kind::Unencrypted
                                         ? " Sync now in the window asks whether to allow it."
                                         : " Its SHA-256 fingerprint is " +
                                               fingerprintShown(refused) +
                                               "; Sync now in the window offers to trust it.";
            // The error is rethrown with the same kind and its message extended by the hint, so
            // runSync prints it as one line.
            throw CardDavError(error.kind(), error.what() + what);
        }
        // decodeMixed is used because the summary may carry text in more than one code page.
        QString shown = codePages_.decodeMixed(summary.text(builtInTexts));
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        out_ << shown.toLocal8Bit().toStdString() << '\n';
    }

private:
    // The code page of a card file's text; an empty one is a new card file.
    CardCodePage codePageOf(const TextFileParts& parts) const {
        // Empty parts give forNewCardFiles(), which is how a missing or empty card file is treated
        // as a new one.
        return detectCodePage(parts, codePages_.forNewCardFiles());
    }

    // The pictures of a card file's persons are kept in its code page.
    StoredPaths picturePaths(CardCodePage codePage) const {
        // The lambda captures this, so the CodePage is looked up from codePages_ each time it is
        // called.
        return paths_.inCodePage(
            [this, codePage]() -> const CodePage& { return codePages_.of(codePage); });
    }

    // The command line asks nothing: a question is answered No, which destroys nothing.
    class NoQuestions : public Dialogs {
    public:
        Answer askYesNo(const std::string&, const std::string&, Answer) override {
            return Answer::No;
        }
        Answer askYesNoCancel(const std::string&, const std::string&, Answer) override {
            return Answer::Cancel;
        }
        Answer askYesNoToAll(const std::string&, const std::string&) override { return Answer::No; }
        void showMessage(const std::string&, const std::string&) override {}
        void showInformation(const std::string&, const std::string&) override {}
        void showMessageWithUtf8Lines(const std::string&, const std::string&,
                                      const std::vector<std::string>&) override {}
        void showInformationWithUtf8Lines(const std::string&, const std::string&,
                                          const std::vector<std::string>&) override {}
        std::optional<std::string> inputText(const std::string&, const std::string&,
                                             const std::string&) override {
            return std::nullopt;
        }
        std::optional<std::string> openFileName(const FileDialogSetup&) override {
            return std::nullopt;
        }
        std::optional<std::string> saveFileName(const FileDialogSetup&) override {
            return std::nullopt;
        }
    };

    // MOVRIK_SYNC_PASSWORD when it is set, else the password the secret store keeps for the
    // link; none for a link without a user.
    static std::string syncPassword(const SyncState& link) {
        // A variable that is set but empty still wins and gives an empty password. The secret
        // store is then not asked.
        if (const char* given = std::getenv("MOVRIK_SYNC_PASSWORD"))
            return given;
        // A link without a user needs no password, so the secret store is never opened.
        if (link.user.empty())
            return {};
        QtSecretStore store;
        const SecretAnswer answer = store.read(link.url, link.user);
        if (answer.status == SecretAnswer::Status::Done)
            return answer.password;
        // The store's own reason is used for any status other than NotFound and Unavailable.
        const std::string why =
            answer.status == SecretAnswer::Status::NotFound
                ? "the secret store keeps no password for " + link.user + " at " + link.url
            : answer.status == SecretAnswer::Status::Unavailable
                ? "no secret store runs on this desktop"
                : answer.reason;
        // The empty path makes runSync print only the reason.
        throw Refusal({}, why + "; give the password in MOVRIK_SYNC_PASSWORD");
    }

    // Declared before paths_, whose constructor reads it.
    const CodePages codePages_;
    const StoredPaths paths_;
    std::ostream& out_;
};

// --sync CARDS.KVE [--url URL] [--user NAME]
int runSync(const std::vector<std::string>& arguments, const ProgramLocation& location,
            std::ostream& out, std::ostream& errors) {
    std::optional<std::string> url;
    std::optional<std::string> user;
    std::optional<std::filesystem::path> cardFile;
    // Starts after --sync itself. Options and the card file may come in any order.
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        std::optional<std::string>* value = arguments[i] == "--url"    ? &url
                                            : arguments[i] == "--user" ? &user
                                                                       : nullptr;
        // A value is taken only when one follows and the option has not been given before. A
        // repeated --url, or a --user at the end, falls to the error branch.
        if (value != nullptr && i + 1 < arguments.size() && !*value) {
            *value = arguments[++i];
        } else if (value == nullptr && !cardFile && !arguments[i].starts_with("--")) {
            cardFile = arguments[i];
        } else {
            errors << "movrik: --sync takes one card file, --url URL and --user NAME "
                      "(see movrik --help)\n";
            return WrongArguments;
        }
    }
    // --user without --url is refused, because a user is only stored when a new link is made.
    if (!cardFile || (user && !url)) {
        errors << "movrik: --sync needs a card file, and --user goes only with --url "
                  "(see movrik --help)\n";
        return WrongArguments;
    }
    try {
        std::optional<SyncState> link = SyncState::read(SyncState::pathFor(*cardFile));
        // An unlinked card file can be synced only when --url makes a link.
        if (!link && !url) {
            errors << "movrik: " << cardFile->string()
                   << ": not linked to an address book; link it with --url URL [--user NAME]\n";
            return WrongArguments;
        }
        // Another address book starts anew: its cards are paired with the persons again.
        if (url && (!link || link->url != *url || (user && link->user != *user))) {
            link.emplace();
            link->url = *url;
            link->user = user.value_or("");
        }
        // link holds a value here: it was either read or emplaced above.
        Options(location, out).sync(*cardFile, std::move(*link));
    } catch (const Refusal& refusal) {
        errors << "movrik: " << (refusal.path.empty() ? "" : refusal.path.string() + ": ")
               << refusal.reason << '\n';
        return FileFailed;
    } catch (const FileError& error) {
        errors << "movrik: " << error.path().string() << ": " << error.reason() << '\n';
        return FileFailed;
    } catch (const CardDavError& error) {
        errors << "movrik: " << error.what() << '\n';
        return FileFailed;
    } catch (const SyncRefused&) {
        // cardFile is always set here, because the argument checks returned earlier otherwise.
        errors << "movrik: " << cardFile->string() << ": not synced, as it would delete many "
               << "persons; sync in the window, which asks first\n";
        return FileFailed;
    }
    return Done;
}

} // namespace

// Returns nothing when there are no arguments or the first does not start with "--", so a plain
// card file name opens the window.
std::optional<int> runCommandLine(const std::vector<std::string>& given,
                                  const ProgramLocation& location, std::ostream& out,
                                  std::ostream& errors) {
    if (given.empty() || !given[0].starts_with("--"))
        return std::nullopt;
    // Copied so that --convert-to-utf8 can be erased without touching the caller's vector.
    std::vector<std::string> arguments = given;
    // Only the first occurrence is removed. A second one stays in the arguments and fails the
    // count check below.
    const auto convertOption = std::find(arguments.begin() + 1, arguments.end(), ConvertToUtf8);
    const bool convertToUtf8 = convertOption != arguments.end();
    if (convertToUtf8)
        arguments.erase(convertOption);
    // Taken after the erase, which never removes index 0, so the reference stays valid.
    const std::string& option = arguments[0];
    if (option == "--help") {
        out << Usage;
        return Done;
    }
    if (option == "--sync")
        return runSync(arguments, location, out, errors);
    const bool exportVCard = option == "--export-vcard";
    const bool importVCard = option == "--import-vcard";
    if (!exportVCard && !importVCard) {
        errors << "movrik: unknown option " << option << " (see movrik --help)\n";
        return WrongArguments;
    }
    if (convertToUtf8 && !importVCard) {
        errors << "movrik: " << ConvertToUtf8 << " goes only with --import-vcard\n";
        return WrongArguments;
    }
    // The option plus exactly two file names, e.g. "--import-vcard IN.vcf CARDS.KVE".
    if (arguments.size() != 3) {
        errors << "movrik: " << option << " needs two files (see movrik --help)\n";
        return WrongArguments;
    }
    // Writing one over the other would lose the file that was read.
    if (sameExistingFile(arguments[1], arguments[2])) {
        errors << "movrik: " << arguments[1] << " and " << arguments[2] << " are the same file\n";
        return WrongArguments;
    }
    try {
        Options options(location, out);
        if (exportVCard) {
            options.exportVCard(arguments[1], arguments[2]);
        } else if (!options.importVCard(arguments[1], arguments[2], convertToUtf8)) {
            errors << "movrik: " << arguments[1] << ": no vCard in this file\n";
            return FileFailed;
        }
    } catch (const Refusal& refusal) {
        errors << "movrik: " << refusal.path.string() << ": " << refusal.reason << '\n';
        return FileFailed;
    } catch (const FileError& error) {
        errors << "movrik: " << error.path().string() << ": " << error.reason() << '\n';
        return FileFailed;
    }
    return Done;
}

} // namespace movrik
