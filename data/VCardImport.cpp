#include "VCardImport.h"

#include "CardFormat.h"
#include "FirstPersonIndex.h"
#include "PersonFileName.h"
#include "PersonStore.h"
#include "PhotoFolder.h"
#include "ReplaceQuestion.h"
#include "TextEncoding.h"
#include "Utf8.h"
#include "VCardConversion.h"
#include "i18n/LangTexts.h"
#include "platform/Dialogs.h"
#include "platform/FileError.h"

#include <unordered_set>

namespace movrik {

namespace {

// Long enough to tell persons apart, short enough for any file system.
constexpr std::size_t PhotoNameBytes = 60;

enum class Placement { Taken, Replacing, NotReplaced, NoRoom };

// The first entry of the first list that has one.
const std::string* firstOf(std::initializer_list<const std::vector<std::string>*> lists) {
    for (const std::vector<std::string>* list : lists) {
        if (!list->empty())
            return &list->front();
    }
    return nullptr;
}

} // namespace

class VCardImport::Destination {
public:
    virtual ~Destination() = default;
    // Decides where the person of this name goes; asks the user when that is the rule.
    virtual Placement place(const std::string& name) = 0;
    // Takes in the person placed last.
    virtual void put(TMovrik person) = 0;
};

namespace {

// The store: a new person at the end, or the person of that name replaced on Yes.
class StoreDestination : public VCardImport::Destination {
public:
    StoreDestination(PersonStore& store, Dialogs& dialogs, const LangTexts& texts)
        : store_(store), dialogs_(dialogs), texts_(texts), index_(store) {}

    Placement place(const std::string& name) override {
        replacing_ = index_.find(name);
        if (replacing_ != 0)
            return askToReplacePerson(dialogs_, texts_, name) ? Placement::Replacing
                                                              : Placement::NotReplaced;
        return store_.isFull() ? Placement::NoRoom : Placement::Taken;
    }

    void put(TMovrik person) override {
        if (replacing_ == 0) {
            index_.appended(store_.appendPerson(std::move(person)));
            return;
        }
        index_.forget(person.Name);
        store_.setCurrentPerson(0);
        store_.person(replacing_) = std::move(person);
        index_.appended(replacing_);
    }

private:
    PersonStore& store_;
    Dialogs& dialogs_;
    const LangTexts& texts_;
    FirstPersonIndex index_;
    int replacing_ = 0;
};

// A card file's text: new sections at its end; names it holds already stay as they are.
class CardFileDestination : public VCardImport::Destination {
public:
    explicit CardFileDestination(std::string& text) : text_(text), ending_(lineEndingOf(text)) {
        for (const std::string_view name : CardFormat::listedNames(text))
            names_.emplace(name);
        // The first new header must start a line of its own.
        if (!endsWithLineEnd(text_, ending_))
            text_.append(lineBreak(ending_));
    }

    Placement place(const std::string& name) override {
        if (names_.count(name) != 0)
            return Placement::NotReplaced;
        return names_.size() >= static_cast<std::size_t>(PersonStore::Capacity) ? Placement::NoRoom
                                                                                : Placement::Taken;
    }

    void put(TMovrik person) override {
        names_.insert(person.Name);
        CardFormat::appendSection(text_, person, ending_);
    }

private:
    std::string& text_;
    // New sections end their lines as the file does.
    LineEnding ending_;
    std::unordered_set<std::string> names_;
};

} // namespace

VCardImportReport VCardImport::intoStore(VCardFile file, PersonStore& store, Dialogs& dialogs,
                                         const LangTexts& texts) const {
    StoreDestination destination(store, dialogs, texts);
    return importAll(file, destination);
}

VCardImportReport VCardImport::intoCardFile(VCardFile file, std::string& cardFileText) const {
    CardFileDestination destination(cardFileText);
    return importAll(file, destination);
}

VCardImportReport VCardImport::importAll(VCardFile& file, Destination& destination) const {
    VCardImportReport report;
    report.unreadableCards = file.unreadableCards;
    for (VCardContact& contact : file.contacts) {
        std::vector<VCardNote> notes = std::move(contact.notes);
        const std::optional<VCardPhoto> photo = std::move(contact.photo);
        std::string photoStem;
        if (photo) {
            bool lost = false;
            photoStem =
                personFileName(encoding_.fromUtf8(utf8Prefix(contact.name, PhotoNameBytes), lost));
        }
        TMovrik person = personFromContact(std::move(contact), encoding_, notes);
        if (person.Name.empty()) {
            ++report.namesNotHeld;
            if (const std::string* other =
                    firstOf({&person.EMails, &person.Phones, &person.WebAddresses}))
                report.namesNotHeldCards.push_back(*other);
            continue;
        }
        const Placement placement = destination.place(person.Name);
        if (placement == Placement::NotReplaced) {
            ++report.notReplaced;
            report.notReplacedNames.push_back(person.Name);
            continue;
        }
        if (placement == Placement::NoRoom) {
            ++report.leftOut;
            continue;
        }
        if (photo) {
            try {
                person.Pictures.push_back(
                    photos_.add(photoStem.empty() ? "photo" : photoStem, *photo));
            } catch (const FileError& error) {
                notes.push_back({VCardProblem::PhotoNotSaved, error.reason()});
            }
        }
        ++(placement == Placement::Replacing ? report.replaced : report.imported);
        if (!notes.empty())
            report.notKept.push_back({person.Name, std::move(notes)});
        destination.put(std::move(person));
    }
    return report;
}

} // namespace movrik
