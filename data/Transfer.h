#pragma once

#include "CardFileState.h"
#include "CardTextConversion.h"
#include "platform/TextFile.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace movrik {

class CardFileSections;
struct CardFileState;
class TextEncoding;
struct TMovrik;
class Dialogs;
class LangTexts;
class PathResolver;
class PersonList;
class PersonStore;

// What ProcessSelectedPersons does with each selected name.
enum TransferMode : int {
    DeleteMode = 0, // remove the person from the store
    LoadMode = 1,   // read the person from TransferFilePath into the store
    SaveMode = 2,   // append the person to TransferFilePath
};

// Moves persons between the store and card files, always by name: PersonList is filled
// with names, some of them are selected, and ProcessSelectedPersons applies one mode to
// every selected name. A transfer reads its card file at most once and writes it at most
// once, however many persons it moves.
//
// File errors are thrown as FileError; the command that started the transfer reports them.
class Transfer {
public:
    Transfer(PersonStore& store, PersonList& list, const PathResolver& paths, Dialogs& dialogs,
             const LangTexts& texts);

    // How the main window redraws the card after a transfer that leaves persons in the
    // store: the person its name box shows, or the first one.
    void setRedraw(std::function<void()> redraw) { redraw_ = std::move(redraw); }

    // Persons loaded from a card file of another code page are converted into the code page
    // of the store's card file (storeCodePage follows it); without this they move byte for
    // byte.
    void convertInto(const CardCodePage& storeCodePage, const TextEncoding& singleByte) {
        storeCodePage_ = &storeCodePage;
        singleByte_ = &singleByte;
    }
    // Whether the card file listed last holds a letter the store's code page lacks.
    bool listedNeedsWiderCodePage() const;

    // The card file that loading reads from and saving appends to.
    const std::string& TransferFilePath() const { return transferFilePath_; }
    void setTransferFilePath(std::string path) { transferFilePath_ = std::move(path); }

    // Fills PersonList with the name of every section of the card file at path, in file
    // order, each name once, none selected. The list is emptied first, also when the file
    // cannot be read.
    void LoadList(std::string_view path);
    // The names LoadList would list for the card file at path, leaving PersonList as it is.
    std::vector<std::string> namesInFile(std::string_view path);

    // Reads the first section named name from TransferFilePath into the store: a new
    // person at the end, or, after the user agrees, over the person who has that name.
    void LoadPerson(std::string_view name);

    // Saves the first person named name into TransferFilePath, which is created when it
    // does not exist: the person's section takes the place of the file's first section of
    // that name, or follows the file's readable text. The file is rewritten as a whole.
    void SavePerson(std::string_view name);

    void SelectAllPersons();

    // Applies mode to every selected entry of PersonList in list order and unselects it,
    // then redraws the card when the store holds persons. An error ends the transfer at
    // the entry it arose for: that entry and the later ones keep their selection.
    void ProcessSelectedPersons(TransferMode mode);

    // How many persons the last transfer could not load because the store was full.
    int personsLeftOut() const { return personsLeftOut_; }
    // How many persons the last transfer brought into the store.
    int personsLoaded() const { return personsLoaded_; }

    // Fills PersonList with the names of the store, in store order, none selected.
    void listStorePersons();

    // What the card file at path, as the last listing or loading read it, looks like:
    // its layout, its code page and its snapshot on disk.
    CardFileState cardFileState(std::string_view path);

    // Writes every person of the store, in store order, as the whole card file at path,
    // laid out as file says (byte-order mark, line ends, the lines before the first person,
    // the end mark and what follows it), and notes in file what is now on disk. The file
    // is replaced only once the complete new text has been written, so a failure leaves
    // the old file as it was. Sets TransferFilePath to path.
    void SaveCardFile(std::string path, CardFileState& file);

    // Writes the persons of PersonList's selected entries as the whole card file at path,
    // replacing it the same safe way, and unselects them. Sets TransferFilePath to path.
    void SaveSelectedPersonsAs(std::string path);

private:
    enum class Target { AppendToFile, ReplaceFile };
    class Pass;

    void process(TransferMode mode, Target target, CardFileState* wholeFile = nullptr);
    // A name of PersonList, and the texts of a person read from the listed card file, in the
    // store's code page; lost tells whether a letter could not be kept.
    std::string nameInStore(std::string_view listed, bool& lost) const;
    bool convertIntoStore(TMovrik& person) const;
    // How a person whose letters the store could not all hold is named to the user, in
    // UTF-8: the name as the listed card file gives it, and what the store keeps of it.
    std::string lettersLostLine(std::string_view listed, std::string_view inStore,
                                bool nameLost) const;
    // The code page of another card file's parts; plain ASCII counts as the store's.
    CardCodePage codePageOf(const TextFileParts& file) const;
    // Texts from one code page into another; none when nothing is to be converted.
    std::optional<CardTextConversion> conversion(CardCodePage from, CardCodePage to) const;
    CardCodePage storeCodePage() const {
        return storeCodePage_ ? *storeCodePage_ : CardCodePage::SingleByte;
    }
    // The sections of the card file at path, read anew unless the file is the one read
    // last and unchanged since.
    std::shared_ptr<const CardFileSections> readSections(std::string_view path);

    PersonStore& store_;
    PersonList& list_;
    const PathResolver& paths_;
    Dialogs& dialogs_;
    const LangTexts& texts_;
    std::function<void()> redraw_;
    std::string transferFilePath_;
    int personsLeftOut_ = 0;
    int personsLoaded_ = 0;
    const CardCodePage* storeCodePage_ = nullptr;
    const TextEncoding* singleByte_ = nullptr;
    std::shared_ptr<const CardFileSections> lastRead_;
    // The parts of the file read last, without its text (which lastRead_ holds).
    TextFileParts lastReadParts_;
    std::filesystem::path lastReadFile_;
    FileVersion lastReadVersion_;
};

} // namespace movrik
