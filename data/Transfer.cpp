#include "Transfer.h"

#include "CardFileSections.h"
#include "CardFileState.h"
#include "CardFormat.h"
#include "CardTextConversion.h"
#include "FirstPersonIndex.h"
#include "PersonList.h"
#include "PersonStore.h"
#include "ReplaceQuestion.h"
#include "SectionMerge.h"
#include "TMovrik.h"
#include "i18n/LangTexts.h"
#include "platform/Dialogs.h"
#include "platform/PathResolver.h"
#include "platform/TextEncoding.h"
#include "platform/TextFile.h"

#include <optional>
#include <vector>

namespace movrik {

namespace {

constexpr std::string_view LineBreak = "\r\n";

} // namespace

// One transfer over TransferFilePath: loads read the file once, on the first person that
// needs it; saves collect the sections and write them once, at the end.
class Transfer::Pass {
public:
    // wholeFile, for a whole card file written anew, lays it out and learns what is on
    // disk afterwards; a new file of its own is laid out the program's way.
    Pass(Transfer& transfer, Target target, CardFileState* wholeFile = nullptr)
        : transfer_(transfer), store_(transfer.store_), index_(transfer.store_), target_(target),
          wholeFile_(wholeFile),
          replacing_(transfer.dialogs_, transfer.texts_, transfer.list_.selectedCount() > 1) {}

    void apply(TransferMode mode, std::string_view name) {
        switch (mode) {
        case DeleteMode:
            store_.DeletePerson(name);
            break;
        case LoadMode:
            load(name);
            break;
        case SaveMode:
            save(name);
            break;
        default:
            break;
        }
    }

    // Writes what the saves collected and tells about persons the store had no room for.
    void finish() {
        const std::filesystem::path file = transfer_.paths_.resolve(transfer_.transferFilePath_);
        if (target_ == Target::ReplaceFile)
            writeWholeFile(file);
        else if (saved_)
            saveIntoFile(file);
        transfer_.personsLeftOut_ = notLoaded_;
        transfer_.personsLoaded_ = loaded_;
        if (notLoaded_ > 0)
            reportNotLoaded();
        if (!lettersLost_.empty())
            reportLettersLost();
    }

private:
    void load(std::string_view name) {
        bool nameLost = false;
        const std::string inStore = transfer_.nameInStore(name, nameLost);
        const int existing = index_.find(inStore);
        if (existing != 0 && !replacing_.replace(inStore))
            return;
        const CardFileSections& file = sections();
        if (!file.hasPerson(name))
            return;
        int number = existing;
        if (number == 0) {
            number = store_.appendPerson(inStore);
            if (number == 0) {
                ++notLoaded_;
                return;
            }
            index_.appended(number);
        }
        TMovrik& person = store_.person(number);
        person.clearData();
        file.readPerson(name, person);
        ++loaded_;
        if (!transfer_.convertIntoStore(person) || nameLost)
            lettersLost_.push_back(transfer_.lettersLostLine(name, inStore, nameLost));
    }

    void save(std::string_view name) {
        saved_ = true;
        const int number = index_.find(name);
        if (number == 0)
            return;
        savedNumbers_.push_back(number);
    }

    // The saved persons' sections, made in one piece of memory.
    std::string sectionsText(LineEnding ending) const {
        std::size_t size = 0;
        for (const int number : savedNumbers_)
            size += CardFormat::sectionSize(store_.person(number));
        std::string text;
        text.reserve(size);
        for (const int number : savedNumbers_) {
            // A section read without a line end at the file's end is followed by one now.
            if (!endsWithLineEnd(text, ending))
                text.append(lineBreak(ending));
            CardFormat::appendSection(text, store_.person(number), ending);
        }
        return text;
    }

    void writeWholeFile(const std::filesystem::path& file) {
        CardFileState ownLayout;
        CardFileState& layout = wholeFile_ != nullptr ? *wholeFile_ : ownLayout;
        layout.onDisk = replaceFile(file, layout.fileBytes(sectionsText(layout.lineEnding)));
    }

    // The file is written anew, as a whole, also when persons are only added to it: a save
    // that is cut short leaves the old file as it was. Its byte-order mark, its line ends
    // and what follows its end mark stay.
    void saveIntoFile(const std::filesystem::path& file) {
        const bool existed = fileExists(file);
        TextFileParts existing = existed ? readTextFileParts(file) : TextFileParts();
        const LineEnding ending = lineEndingOf(existing.text);
        // The persons go into the file in its own code page.
        const CardCodePage fileCodePage =
            existed ? transfer_.codePageOf(existing) : transfer_.storeCodePage();
        std::vector<TMovrik> persons = inCodePage(fileCodePage);
        if (!losing_.empty() && askToConvertFile()) {
            bool lost = false; // UTF-8 holds every letter
            existing.text = transfer_.conversion(fileCodePage, CardCodePage::Utf8)
                                ->convertCardFile(existing.text, lost);
            persons = inCodePage(CardCodePage::Utf8);
        }
        std::vector<SavedSection> pending;
        for (const TMovrik& person : persons) {
            SavedSection& section = pending.emplace_back();
            section.name = person.Name;
            CardFormat::appendSection(section.text, person, ending);
            // A section that ended its old file without a line end may stand inside this one.
            if (!endsWithLineEnd(section.text, ending))
                section.text.append(lineBreak(ending));
        }
        std::string merged = mergeSections(existing.text, pending, ending);
        if (!existed || merged != existing.text)
            replaceFile(file, existing.bytesWith(merged));
    }

    // The saved persons in the code page of the file they go into; the persons whose letters
    // it cannot all hold are left out and named in losing_.
    std::vector<TMovrik> inCodePage(CardCodePage fileCodePage) {
        losing_.clear();
        const std::optional<CardTextConversion> conversion =
            transfer_.conversion(transfer_.storeCodePage(), fileCodePage);
        std::vector<TMovrik> persons;
        persons.reserve(savedNumbers_.size());
        for (const int number : savedNumbers_) {
            TMovrik person = store_.person(number);
            if (conversion && !conversion->convert(person))
                losing_.push_back(store_.person(number).Name);
            else
                persons.push_back(std::move(person));
        }
        return persons;
    }

    // The file's code page cannot hold letters of the persons in losing_: converting the
    // file to UTF-8 keeps them, otherwise they are not saved into it.
    bool askToConvertFile() {
        const LangTexts& texts = transfer_.texts_;
        std::string text = transfer_.transferFilePath_;
        text.append(LineBreak).append(texts.text(OwnText::ConvertFileToUtf8));
        for (const std::string& name : losing_)
            text.append(LineBreak).append(name);
        return transfer_.dialogs_.askYesNo(texts.text("Attention"), text, Answer::Yes) ==
               Answer::Yes;
    }

    const CardFileSections& sections() {
        if (!sections_)
            sections_ = transfer_.readSections(transfer_.transferFilePath_);
        return *sections_;
    }

    void reportNotLoaded() {
        const LangTexts& texts = transfer_.texts_;
        std::string text = transfer_.transferFilePath_;
        text.append(LineBreak).append(
            texts.text(OwnText::PersonsNotLoaded, {std::to_string(notLoaded_)}));
        transfer_.dialogs_.showMessage(texts.text("Attention"), text);
    }

    // Persons loaded from a card file of another code page whose letters the store's code
    // page could not all hold, named as that file names them.
    void reportLettersLost() {
        const LangTexts& texts = transfer_.texts_;
        std::string text = transfer_.transferFilePath_;
        text.append(LineBreak).append(texts.text(OwnText::LettersLeftOut));
        transfer_.dialogs_.showMessageWithUtf8Lines(texts.text("Attention"), text, lettersLost_);
    }

    Transfer& transfer_;
    PersonStore& store_;
    FirstPersonIndex index_;
    Target target_;
    std::shared_ptr<const CardFileSections> sections_;
    CardFileState* wholeFile_;
    std::vector<int> savedNumbers_;
    bool saved_ = false;
    int notLoaded_ = 0;
    int loaded_ = 0;
    ReplaceQuestions replacing_;
    std::vector<std::string> lettersLost_; // UTF-8
    std::vector<std::string> losing_;
};

Transfer::Transfer(PersonStore& store, PersonList& list, const PathResolver& paths,
                   Dialogs& dialogs, const LangTexts& texts)
    : store_(store), list_(list), paths_(paths), dialogs_(dialogs), texts_(texts) {}

void Transfer::LoadList(std::string_view path) {
    list_.clear();
    const std::shared_ptr<const CardFileSections> file = readSections(path);
    list_.setCodePage(file->codePage());
    for (const std::string_view name : file->listedNames())
        list_.add(name);
}

std::vector<std::string> Transfer::namesInFile(std::string_view path) {
    const std::shared_ptr<const CardFileSections> file = readSections(path);
    return {file->listedNames().begin(), file->listedNames().end()};
}

std::shared_ptr<const CardFileSections> Transfer::readSections(std::string_view path) {
    const std::filesystem::path file = paths_.resolve(path);
    // The loading that follows a listing finds the file as it was listed, read once.
    const FileVersion version = fileVersion(file);
    if (lastRead_ && lastReadFile_ == file && lastReadVersion_ == version &&
        version != FileVersion{})
        return lastRead_;
    lastRead_.reset();
    TextFileParts parts = readTextFileParts(file);
    auto sections = std::make_shared<const CardFileSections>(std::move(parts.text));
    parts.text.clear();
    lastReadParts_ = std::move(parts);
    lastRead_ = sections;
    lastReadFile_ = file;
    lastReadVersion_ = version;
    return sections;
}

CardFileState Transfer::cardFileState(std::string_view path) {
    const std::shared_ptr<const CardFileSections> sections = readSections(path);
    TextFileParts parts = lastReadParts_;
    parts.text = sections->text();
    return CardFileState::read(parts, *sections);
}

void Transfer::LoadPerson(std::string_view name) {
    Pass pass(*this, Target::AppendToFile);
    pass.apply(LoadMode, name);
    pass.finish();
}

void Transfer::SavePerson(std::string_view name) {
    Pass pass(*this, Target::AppendToFile);
    pass.apply(SaveMode, name);
    pass.finish();
}

std::string Transfer::nameInStore(std::string_view listed, bool& lost) const {
    lost = false;
    if (!singleByte_ || list_.codePage() == storeCodePage())
        return std::string(listed);
    return CardTextConversion(list_.codePage(), storeCodePage(), *singleByte_)
        .convert(listed, lost);
}

std::string Transfer::lettersLostLine(std::string_view listed, std::string_view inStore,
                                      bool nameLost) const {
    const auto utf8 = [this](CardCodePage codePage, std::string_view text) {
        return codePage == CardCodePage::Utf8 || singleByte_ == nullptr ? std::string(text)
                                                                        : singleByte_->toUtf8(text);
    };
    std::string line = utf8(list_.codePage(), listed);
    if (nameLost)
        line.append(" \u2192 ").append(utf8(storeCodePage(), inStore));
    return line;
}

bool Transfer::convertIntoStore(TMovrik& person) const {
    if (!singleByte_ || list_.codePage() == storeCodePage())
        return true;
    // The name is already in the store's code page.
    const std::string name = person.Name;
    const bool kept =
        CardTextConversion(list_.codePage(), storeCodePage(), *singleByte_).convert(person);
    person.Name = name;
    return kept;
}

CardCodePage Transfer::codePageOf(const TextFileParts& file) const {
    // Plain ASCII reads the same in both: it takes the persons as the store holds them.
    return detectCodePage(file, storeCodePage());
}

std::optional<CardTextConversion> Transfer::conversion(CardCodePage from, CardCodePage to) const {
    if (!singleByte_ || from == to)
        return std::nullopt;
    return CardTextConversion(from, to, *singleByte_);
}

bool Transfer::listedNeedsWiderCodePage() const {
    if (!lastRead_ || !singleByte_ || lastRead_->codePage() == storeCodePage() ||
        storeCodePage() == CardCodePage::Utf8)
        return false;
    bool lost = false;
    CardTextConversion(lastRead_->codePage(), storeCodePage(), *singleByte_)
        .convertCardFile(lastRead_->text(), lost);
    return lost;
}

void Transfer::SelectAllPersons() {
    list_.selectAll();
}

void Transfer::ProcessSelectedPersons(TransferMode mode) {
    process(mode, Target::AppendToFile);
}

void Transfer::listStorePersons() {
    list_.clear();
    list_.setCodePage(storeCodePage());
    for (int number = 1; number <= store_.PersonCount(); ++number)
        list_.add(store_.person(number).Name);
}

void Transfer::SaveCardFile(std::string path, CardFileState& file) {
    listStorePersons();
    SelectAllPersons();
    transferFilePath_ = std::move(path);
    process(SaveMode, Target::ReplaceFile, &file);
}

void Transfer::SaveSelectedPersonsAs(std::string path) {
    transferFilePath_ = std::move(path);
    process(SaveMode, Target::ReplaceFile);
}

void Transfer::process(TransferMode mode, Target target, CardFileState* wholeFile) {
    Pass pass(*this, target, wholeFile);
    // Saved entries are unselected only once their sections are in the file.
    std::vector<int> written;
    const int count = list_.count();
    for (int i = 0; i < count && i < list_.count(); ++i) {
        if (!list_.isSelected(i))
            continue;
        pass.apply(mode, list_.name(i));
        if (mode == SaveMode)
            written.push_back(i);
        else
            list_.setSelected(i, false);
    }
    pass.finish();
    for (const int i : written)
        list_.setSelected(i, false);
    if (store_.PersonCount() > 0 && redraw_)
        redraw_();
}

} // namespace movrik
