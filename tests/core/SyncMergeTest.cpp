// The merge of a person and a card of the address book: each side keeps what the other has
// no place for.
#include "sync/SyncMerge.h"
#include "data/VCardConversion.h"
#include "support/Latin1Encoding.h"
#include "support/PlainPathResolver.h"

#include <gtest/gtest.h>

#include <functional>

namespace movrik {
namespace {

// The code page through which card text is read into persons and written back.
const test::Latin1Encoding Latin1;

// A card as a phone keeps it: an organisation, a note, typed phones and e-mail, an X-
// property, a photo given as a link, a name the code page cannot hold whole.
constexpr std::string_view PhoneCard = "BEGIN:VCARD\r\n"
                                       "VERSION:3.0\r\n"
                                       "PRODID:-//Phone//EN\r\n"
                                       "UID:anna-1\r\n"
                                       "FN:Anna Petrova\r\n"
                                       "N:Petrova;Anna;;;\r\n"
                                       "ORG:Hermitage\r\n"
                                       "TEL;TYPE=CELL:+7 900 111\r\n"
                                       "TEL;TYPE=WORK:+7 812 222\r\n"
                                       "item1.EMAIL;TYPE=INTERNET:anna@example.ru\r\n"
                                       "item1.X-ABLabel:private\r\n"
                                       "NOTE:met in Moscow\\, 2019\r\n"
                                       "PHOTO;VALUE=uri:http://example.ru/anna.jpg\r\n"
                                       "BDAY:1985-03-14\r\n"
                                       "X-SOCIAL:anna\r\n"
                                       "END:VCARD\r\n";

// The text with the lines of from replaced by the lines of to.
std::string replaced(std::string_view text, std::string_view from, std::string_view to) {
    std::string result(text);
    const std::size_t at = result.find(from);
    // If from is missing, the EXPECT fails and the text comes back unchanged, so the case also
    // fails on its own comparison.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        result.replace(at, from.size(), to);
    return result;
}

struct UploadCase {
    const char* what;
    // Applied to a person that already holds the values of PhoneCard.
    std::function<void(TMovrik&)> edit;
    std::string expected;
};

TEST(SyncMergeTest, APersonChangesOnlyWhatItHoldsOfTheServersCard) {
    // Only values the person changed alter the card, each in place. A changed phone or e-mail
    // keeps its group and parameters, and a removed one loses its line. An added phone goes after
    // the last TEL, and other new properties go just before END:VCARD. Reordered phones count as
    // no change. A new name rewrites FN and puts the whole name into the given-name part of N. A
    // birthday is written as a dashed date: clearing it removes BDAY, and a text that is no date
    // leaves BDAY as it was.
    const std::vector<UploadCase> cases = {
        {"nothing changed", [](TMovrik&) {}, std::string(PhoneCard)},
        {"a phone changed keeps its type", [](TMovrik& p) { p.Phones[1] = "+7 812 333"; },
         replaced(PhoneCard, "TEL;TYPE=WORK:+7 812 222", "TEL;TYPE=WORK:+7 812 333")},
        {"a phone removed", [](TMovrik& p) { p.Phones.erase(p.Phones.begin()); },
         replaced(PhoneCard, "TEL;TYPE=CELL:+7 900 111\r\n", "")},
        {"a phone added after the last one", [](TMovrik& p) { p.Phones.push_back("+7 495 444"); },
         replaced(PhoneCard, "TEL;TYPE=WORK:+7 812 222\r\n",
                  "TEL;TYPE=WORK:+7 812 222\r\nTEL:+7 495 444\r\n")},
        {"phones reordered stay as they are",
         [](TMovrik& p) { std::swap(p.Phones[0], p.Phones[1]); }, std::string(PhoneCard)},
        {"the e-mail changed keeps its group and type",
         [](TMovrik& p) { p.EMails[0] = "anna@example.com"; },
         replaced(PhoneCard, "item1.EMAIL;TYPE=INTERNET:anna@example.ru",
                  "item1.EMAIL;TYPE=INTERNET:anna@example.com")},
        {"a new name", [](TMovrik& p) { p.Name = "Anna Ivanova"; },
         replaced(PhoneCard, "FN:Anna Petrova\r\nN:Petrova;Anna;;;",
                  "FN:Anna Ivanova\r\nN:;Anna Ivanova;;;")},
        {"a new birthday", [](TMovrik& p) { p.Birthday = "19860101"; },
         replaced(PhoneCard, "BDAY:1985-03-14", "BDAY:1986-01-01")},
        {"the birthday made unknown", [](TMovrik& p) { p.Birthday.clear(); },
         replaced(PhoneCard, "BDAY:1985-03-14\r\n", "")},
        {"a birthday that is no date takes none away", [](TMovrik& p) { p.Birthday = "soon"; },
         std::string(PhoneCard)},
        {"an address added before the end",
         [](TMovrik& p) {
             // Address lines are joined with an escaped \n into the street part of ADR. The ; in
             // the web address below stays unescaped in URL.
             p.AddressLines = {"Nevsky 1", "St Petersburg"};
         },
         replaced(PhoneCard, "END:VCARD", "ADR:;;Nevsky 1\\nSt Petersburg;;;;\r\nEND:VCARD")},
        {"a web address added", [](TMovrik& p) { p.WebAddresses = {"http://anna.ru/a;b"}; },
         replaced(PhoneCard, "END:VCARD", "URL:http://anna.ru/a;b\r\nEND:VCARD")},
    };
    test::PlainPathResolver paths("/nonexistent");
    for (const UploadCase& each : cases) {
        SCOPED_TRACE(each.what);
        TMovrik person;
        person.clear("x");
        // Each case starts from the person as read from the server card, so cardForServer sees
        // only the edit as a difference.
        SyncMerge::takeServerValues(person, SyncMerge::readCard(PhoneCard, Latin1).person);
        each.edit(person);
        // contactFromPerson builds the program's own view of the person, and cardForServer merges
        // that view into the server's text.
        const VCardContact mine = contactFromPerson(person, Latin1, paths, "");
        EXPECT_EQ(SyncMerge::cardForServer(person, mine, PhoneCard, Latin1), each.expected);
    }
}

TEST(SyncMergeTest, ANewCardIsTheProgramsOwnCard) {
    TMovrik person;
    person.clear("Boris");
    person.Phones = {"+1"};
    person.Uid = "b-1";
    test::PlainPathResolver paths("/nonexistent");
    const VCardContact mine = contactFromPerson(person, Latin1, paths, "");
    // With no server card, the result is the program's own card: VERSION 3.0, then FN, N, TEL and
    // UID in that order, with CR LF line ends.
    EXPECT_EQ(SyncMerge::cardForServer(person, mine, "", Latin1),
              "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Boris\r\nN:;Boris;;;\r\nTEL:+1\r\nUID:b-1\r\n"
              "END:VCARD\r\n");
}

TEST(SyncMergeTest, LettersTheCodePageCannotHoldStayOnTheServer) {
    // Latin-1 holds "é" but no Cyrillic letter: the person reads the name without them.
    const std::string card = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:José Ж\r\nTEL:1\r\n"
                             "TEL:Ж\r\nEND:VCARD\r\n";
    const ServerCard read = SyncMerge::readCard(card, Latin1);
    // readCard drops what Latin-1 cannot hold. FN loses its Cyrillic letter along with the space
    // before it. The phone made only of such a letter is left out, and lettersLost reports the
    // loss.
    EXPECT_EQ(read.person.Name, "Jos\xE9");
    EXPECT_TRUE(read.lettersLost());
    EXPECT_EQ(read.person.Phones, std::vector<std::string>{"1"});
    TMovrik person;
    person.clear("x");
    SyncMerge::takeServerValues(person, read.person);
    person.Phones = {"2"};
    test::PlainPathResolver paths("/nonexistent");
    const VCardContact mine = contactFromPerson(person, Latin1, paths, "");
    // The person's phone 2 replaces the readable phone 1. The unreadable TEL and the full FN stay
    // as the server had them, because the person could not hold them.
    EXPECT_EQ(SyncMerge::cardForServer(person, mine, card, Latin1),
              "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:José Ж\r\nTEL:2\r\nTEL:Ж\r\nEND:VCARD\r\n");
}

TEST(SyncMergeTest, PhotosThePersonCannotCarryStay) {
    const std::string small(100, 'a');
    const std::string other(100, 'b');
    const std::string card = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:A\r\n"
                             "PHOTO;ENCODING=b;TYPE=JPEG:YWFh\r\n" // "aaa": removed
                             "PHOTO;VALUE=uri:http://x/y.jpg\r\n"  // a link: stays
                             "END:VCARD\r\n";
    TMovrik person;
    person.clear("A");
    VCardContact mine;
    mine.name = "A";
    mine.photos = {VCardPhoto{"bbb", "PNG"}};
    // The card's embedded photo is replaced by the contact's photos, which are written
    // base64-encoded with their type. The photo given by link stays and comes before them.
    EXPECT_EQ(SyncMerge::cardForServer(person, mine, card, Latin1),
              "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:A\r\n"
              "PHOTO;VALUE=uri:http://x/y.jpg\r\n"
              "PHOTO;ENCODING=b;TYPE=PNG:YmJi\r\n"
              "END:VCARD\r\n");
    // While a picture of the person cannot be read, no photo goes.
    mine.notes.push_back({VCardProblem::PictureNotRead, "PHOTOS\\gone.jpg"});
    // The check is that the server's embedded photo is still on the card.
    EXPECT_NE(SyncMerge::cardForServer(person, mine, card, Latin1).find("YWFh"), std::string::npos);
}

TEST(SyncMergeTest, ServerValuesComeInKeepingWhatThePersonHolds) {
    TMovrik person;
    person.clear("Anna");
    person.Phones = {"1"};
    person.Pictures = {"PHOTOS\\anna.jpg"};
    person.KeptLines = {{0, "; a comment"}, {2, "Fax=\"3\""}};
    person.Uid = "u";
    const ServerCard card = SyncMerge::readCard(
        "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Anna P\r\nTEL:2\r\nEMAIL:a@b\r\nEND:VCARD\r\n", Latin1);
    // The card's name, phones and e-mails replace the person's. The person keeps its UID when the
    // card gives none, and it also keeps its pictures and kept lines.
    SyncMerge::takeServerValues(person, card.person);
    EXPECT_EQ(person.Name, "Anna P");
    EXPECT_EQ(person.Phones, std::vector<std::string>{"2"});
    EXPECT_EQ(person.EMails, std::vector<std::string>{"a@b"});
    EXPECT_EQ(person.Uid, "u"); // the card gives none
    EXPECT_EQ(person.Pictures, std::vector<std::string>{"PHOTOS\\anna.jpg"});
    EXPECT_EQ(person.KeptLines.size(), 2u);
}

TEST(SyncMergeTest, PicturesMatchPhotosByTheirBytes) {
    const std::vector<VCardPhoto> photos = {{"one", "JPEG"}, {"two", "PNG"}, {"one", "JPEG"}};
    // matchPhotos pairs pictures with card photos by their bytes; nullopt marks a picture whose
    // bytes could not be read.
    const auto match = SyncMerge::matchPhotos(
        {"PHOTOS\\a.jpg", "PHOTOS\\gone.jpg", "PHOTOS\\b.png", "PHOTOS\\c.jpg"},
        {std::string("one"), std::nullopt, std::string("zzz"), std::string("two")}, photos);
    // a.jpg matches photo 0 and c.jpg matches photo 1. The unreadable picture is kept, and b.png,
    // whose bytes no photo has, is dropped. A photo matched once matches no second picture, so
    // only photo 2, the duplicate, is new.
    EXPECT_EQ(match.keptPictures,
              (std::vector<std::string>{"PHOTOS\\a.jpg", "PHOTOS\\gone.jpg", "PHOTOS\\c.jpg"}));
    EXPECT_EQ(match.newPhotos, std::vector<std::size_t>{2});
}

TEST(SyncMergeTest, TheCardsHashCountsOnlyWhatTheCardFileHolds) {
    const std::string card = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:A\r\nTEL:1\r\nEND:VCARD\r\n";
    const std::string rewritten = "BEGIN:VCARD\nVERSION:3.0\nPRODID:server\nREV:2024\n"
                                  "TEL;TYPE=VOICE:1\nFN:A\nEND:VCARD\n";
    const std::string changed = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:A\r\nTEL:2\r\nEND:VCARD\r\n";
    const auto hash = [](std::string_view text) {
        return SyncMerge::cardHash(SyncMerge::readCard(text, Latin1));
    };
    // The hash depends only on what readCard yields for the person. Line ends, PRODID, REV, TEL
    // parameters and property order leave it alone, while a different phone changes it.
    EXPECT_EQ(hash(card), hash(rewritten));
    EXPECT_NE(hash(card), hash(changed));
}

} // namespace
} // namespace movrik
