#include "VCardImport.h"

#include "CardFileSections.h"
#include "CardFormat.h"
#include "FirstPersonIndex.h"
#include "PersonFields.h"
#include "PersonFileName.h"
#include "PersonStore.h"
#include "PersonUid.h"
#include "PhotoFolder.h"
#include "ReplaceQuestion.h"
#include "Utf8.h"
#include "VCardConversion.h"
#include "i18n/LangTexts.h"
#include "platform/Dialogs.h"
#include "platform/FileError.h"
#include "platform/TextEncoding.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace movrik {

namespace {

// Long enough to tell persons apart, short enough for any file system.
constexpr std::size_t PhotoNameBytes = 60;

enum class Placement { Taken, SameAgain, Replacing, NotReplaced, NoRoom };

// The first entry of the first list that has one.
const std::string* firstOf(std::initializer_list<const std::vector<std::string>*> lists) {
    for (const std::vector<std::string>* list : lists) {
        if (!list->empty())
            return &list->front();
    }
    return nullptr;
}

// Whether two persons of one name hold the same values: their pictures aside, which a card
// gives as pictures and a card file as file names, and their UIDs, which like the name say
// who a person is, not what is known of it.
bool sameValues(const TMovrik& one, const TMovrik& other) {
    return std::ranges::all_of(PersonFields, [&](const PersonFieldInfo& field) {
        if (field.field == PersonField::Name || field.field == PersonField::Uid ||
            field.kind == FieldKind::Pictures)
            return true;
        return field.values != nullptr ? one.*field.values == other.*field.values
                                       : one.*field.text == other.*field.text;
    });
}

} // namespace

class VCardImport::Destination {
public:
    explicit Destination(std::string_view cardFilePath)
        : cardFileName_(cardFileNameOf(cardFilePath)) {}
    virtual ~Destination() = default;

    // Decides where the person goes, and under which name: a person renamed gets a name of
    // its own, and given the name the card gave (which stays empty otherwise).
    Placement place(TMovrik& person, std::string& given) {
        for (int number = 2;; ++number) {
            const TMovrik* held = find(person.Name);
            if (held == nullptr)
                return isFull() ? Placement::NoRoom : Placement::Taken;
            if (sameValues(*held, person))
                return Placement::SameAgain;
            if (!person.Uid.empty() && person.Uid == uidOf(*held)) {
                // The card of a person held already, changed since.
                if (!given.empty())
                    return Placement::SameAgain;
                return replaces(person.Name) ? Placement::Replacing : Placement::NotReplaced;
            }
            if (given.empty())
                given = person.Name;
            person.Name = given + " (" + std::to_string(number) + ")";
        }
    }

    // The record to build the next person in: where it stays when it is taken in, if that
    // place is known, or else one kept for the purpose. It may hold another person.
    virtual TMovrik& nextRecord() = 0;
    // Takes in the person placed last, built in nextRecord(), as place() said; the record
    // may be left empty.
    virtual void put(TMovrik& person, Placement placement) = 0;

protected:
    // The person of this name the destination holds, or nothing.
    virtual const TMovrik* find(const std::string& name) = 0;
    virtual bool isFull() const = 0;
    // Whether the changed card replaces the person of this name; asks where that is the rule.
    virtual bool replaces(const std::string& name) = 0;

private:
    std::string uidOf(const TMovrik& person) const {
        return person.Uid.empty() ? derivedUid(cardFileName_, person.Name) : person.Uid;
    }

    std::string cardFileName_;
};

namespace {

// The store: a new person at the end, or the person of that name replaced on Yes.
class StoreDestination : public VCardImport::Destination {
public:
    // several: the import brings more than one card.
    StoreDestination(std::string_view cardFilePath, PersonStore& store, Dialogs& dialogs,
                     const LangTexts& texts, bool several)
        : Destination(cardFilePath), store_(store), questions_(dialogs, texts, several),
          index_(store) {}

    // The store's next slot while there is one.
    TMovrik& nextRecord() override { return store_.isFull() ? spare_ : store_.nextSlot(); }

    void put(TMovrik& person, Placement placement) override {
        if (placement != Placement::Replacing) {
            index_.appended(store_.appendNextSlot());
            return;
        }
        const int replacing = index_.find(person.Name);
        index_.forget(person.Name);
        store_.setCurrentPerson(0);
        store_.person(replacing) = std::move(person);
        index_.appended(replacing);
    }

protected:
    const TMovrik* find(const std::string& name) override {
        const int number = index_.find(name);
        return number == 0 ? nullptr : &store_.person(number);
    }

    bool isFull() const override { return store_.isFull(); }

    bool replaces(const std::string& name) override { return questions_.replace(name); }

private:
    PersonStore& store_;
    ReplaceQuestions questions_;
    FirstPersonIndex index_;
    // A person that replaces another while the store is full is built here.
    TMovrik spare_;
};

// A card file's text: new sections at its end; the persons it holds stay as they are.
class CardFileDestination : public VCardImport::Destination {
public:
    CardFileDestination(std::string_view cardFilePath, std::string& text)
        : Destination(cardFilePath), text_(text), sections_(text), ending_(lineEndingOf(text)) {
        for (const std::string_view name : sections_.listedNames())
            names_.emplace(name);
        // The first new header must start a line of its own.
        if (!endsWithLineEnd(text_, ending_))
            text_.append(lineBreak(ending_));
    }

    TMovrik& nextRecord() override { return next_; }

    void put(TMovrik& person, Placement) override {
        names_.insert(person.Name);
        CardFormat::appendSection(text_, person, ending_);
        added_.insert_or_assign(person.Name, std::move(person));
    }

protected:
    const TMovrik* find(const std::string& name) override {
        if (const auto taken = added_.find(name); taken != added_.end())
            return &taken->second;
        if (names_.count(name) == 0)
            return nullptr;
        read_.clear(name);
        sections_.readPerson(name, read_);
        return &read_;
    }

    bool isFull() const override {
        return names_.size() >= static_cast<std::size_t>(PersonStore::Capacity);
    }

    bool replaces(const std::string&) override { return false; }

private:
    std::string& text_;
    const CardFileSections sections_;
    // New sections end their lines as the file does.
    LineEnding ending_;
    std::unordered_set<std::string> names_;
    std::unordered_map<std::string, TMovrik> added_;
    TMovrik read_;
    TMovrik next_;
};

} // namespace

VCardImportReport VCardImport::intoStore(VCardFile file, PersonStore& store, Dialogs& dialogs,
                                         const LangTexts& texts) const {
    StoreDestination destination(cardFilePath_, store, dialogs, texts, file.contacts.size() > 1);
    return importAll(file, destination);
}

VCardImportReport VCardImport::intoCardFile(VCardFile file, std::string& cardFileText) const {
    CardFileDestination destination(cardFilePath_, cardFileText);
    return importAll(file, destination);
}

namespace {

bool lostLetters(const std::vector<VCardNote>& notes) {
    return std::ranges::any_of(notes, [](const VCardNote& note) {
        return note.problem == VCardProblem::CharactersDropped;
    });
}

} // namespace

VCardImportReport VCardImport::importAll(VCardFile& file, Destination& destination) const {
    VCardImportReport report;
    report.unreadableCards = file.unreadableCards;
    // The name as the card gave it, in one buffer for every card.
    std::string givenUtf8;
    for (VCardContact& contact : file.contacts) {
        std::vector<VCardNote> notes = std::move(contact.notes);
        const std::vector<VCardPhoto> photos = std::move(contact.photos);
        const bool named = !contact.name.empty();
        std::string photoStem;
        if (!photos.empty()) {
            bool lost = false;
            photoStem =
                personFileName(encoding_.fromUtf8(utf8Prefix(contact.name, PhotoNameBytes), lost));
        }
        givenUtf8.assign(contact.name);
        TMovrik& person = destination.nextRecord();
        personFromContact(std::move(contact), encoding_, notes, person);
        if (person.Name.empty()) {
            // Told apart by what else the card holds.
            ++(named ? report.namesNotHeld : report.withoutName);
            if (const std::string* other =
                    firstOf({&person.EMails, &person.Phones, &person.WebAddresses}))
                (named ? report.namesNotHeldCards : report.withoutNameCards).push_back(*other);
            continue;
        }
        std::string givenName;
        const Placement placement = destination.place(person, givenName);
        if (placement == Placement::SameAgain) {
            ++report.sameAgain;
            continue;
        }
        if (placement == Placement::NotReplaced) {
            ++report.notReplaced;
            report.notReplacedNames.push_back(person.Name);
            continue;
        }
        if (placement == Placement::NoRoom) {
            ++report.leftOut;
            continue;
        }
        const bool renamed = !givenName.empty();
        if (renamed)
            report.renamed.push_back(person.Name);
        for (const VCardPhoto& photo : photos) {
            try {
                std::string entry = photos_.add(photoStem.empty() ? "photo" : photoStem, photo);
                report.photosAdded.push_back(entry);
                person.Pictures.push_back(std::move(entry));
            } catch (const FileError& error) {
                notes.push_back({VCardProblem::PhotoNotSaved, error.reason()});
            }
        }
        if (lostLetters(notes) && encoding_.toUtf8(renamed ? givenName : person.Name) != givenUtf8)
            report.namesCut.push_back(givenUtf8 + " \u2192 " + encoding_.toUtf8(person.Name));
        ++(placement == Placement::Replacing ? report.replaced : report.imported);
        report.notKept.add(person.Name, std::move(notes));
        destination.put(person, placement);
    }
    return report;
}

} // namespace movrik
