// vCard files as phones, web mail and address book programs write them, and damaged ones.
#include "data/VCardReader.h"
#include "data/Base64.h"
#include "data/PrintableAscii.h"
#include "data/Utf8.h"
#include "data/VCardProperty.h"
#include "support/Latin1Encoding.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace movrik {
namespace {

using Strings = std::vector<std::string>;
using Problems = std::vector<VCardProblem>;

// Every byte of UTF-8 text that is no plain ASCII as "=XX", as vCard 2.1 writers do.
std::string qp(std::string_view text) {
    // Escapes each byte of 0x80 or above, and '=' itself because it starts an escape, so 'Ж'
    // (bytes D0 96) becomes "=D0=96" and "=" becomes "=3D"; ASCII control bytes such as a tab pass
    // through unchanged.
    std::string encoded;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 || c == '=') {
            char hex[4];
            // The buffer of four fits "=" plus two upper-case hex digits and the terminating NUL.
            std::snprintf(hex, sizeof hex, "=%02X", byte);
            encoded += hex;
        } else {
            encoded += c;
        }
    }
    return encoded;
}

// A line folded every width characters, the continuation lines starting with indent.
std::string folded(std::string_view line, std::size_t width, std::string_view indent,
                   std::string_view lineEnd = "\r\n") {
    std::string text;
    // Cuts the line into pieces of width bytes, not characters, so a fold may split a multi-byte
    // character. For example "ABCDE" with width 2 and indent " " gives "AB\r\n CD\r\n E\r\n". An
    // empty line gives only lineEnd.
    for (std::size_t i = 0; i < line.size(); i += width) {
        // The indent comes on top of width, so each continuation line is indent plus width bytes
        // long; with an empty indent the continuation lines are not folds in the usual sense.
        if (i > 0)
            text.append(lineEnd).append(indent);
        text.append(line.substr(i, width));
    }
    // Only the last piece gets a closing line end here; the others got theirs at the start of the
    // next pass.
    return text.append(lineEnd);
}

// Photo bytes of 306 bytes, compared byte for byte with what the reader decodes from base64.
const std::string Jpeg = "\xFF\xD8\xFF\xE0" + std::string(300, '\x11') + "\xFF\xD9";
// Photo bytes of 108 bytes, used for the data: URI photo.
const std::string Png = "\x89PNG\r\n\x1A\n" + std::string(100, '\x22');

// Every field after name defaults to empty, so a sample may list only as many leading fields as it
// checks. An empty photoType means no photo is expected.
struct Expected {
    std::string name;
    Strings address = {};
    Strings phones = {};
    Strings emails = {};
    Strings web = {};
    std::string birthday = {};
    std::string photoType = {};
    std::string photo = {};
    // Only problems other than PropertyNotKept, in the order the reader notes them.
    Problems problems = {};
};

struct Sample {
    const char* title;
    std::string text;
    std::vector<Expected> contacts;
    // No sample below sets this, so every real-world sample expects no unreadable cards.
    int unreadable = 0;
};

std::vector<Sample> realWorldSamples() {
    std::vector<Sample> samples;
    // Address components after two empty ones give one line for the street, then postal code and
    // city joined by one space, then the country. NOTE is not kept and so adds only a
    // PropertyNotKept note, which is filtered out.
    samples.push_back(
        {"2.1 with quoted-printable Cyrillic, as Android exports it",
         "BEGIN:VCARD\r\nVERSION:2.1\r\n"
         "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:" +
             qp("Петрова;Анна;;;") +
             "\r\n"
             // A soft line break inside a character's bytes.
             "FN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:=D0=90=D0=BD=D0=BD=D0=B0 =D0=9F=D0=B5=D1="
             "\r\n=82=D1=80=D0=BE=D0=B2=D0=B0\r\n"
             "TEL;CELL:+7 921 555-98-76\r\nTEL;HOME;VOICE:+7 812 555-12-34\r\n"
             "EMAIL;HOME:anna.petrova@example.ru\r\n"
             "ADR;HOME;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:" +
             qp(";;ул. Садовая, д. 12;Санкт-Петербург;;191023;Россия") +
             "\r\n"
             "NOTE;ENCODING=QUOTED-PRINTABLE:=D0=B4=D1=80=D1=83=D0=B3\r\n"
             "BDAY:19850314\r\nEND:VCARD\r\n",
         {{"Анна Петрова",
           {"ул. Садовая, д. 12", "191023 Санкт-Петербург", "Россия"},
           {"+7 921 555-98-76", "+7 812 555-12-34"},
           {"anna.petrova@example.ru"},
           {},
           "19850314"}}});
    // The "item1." style group prefixes must not stop EMAIL, ADR and URL from being recognised.
    // The escaped colon in the URL loses its backslash. The dashes of the birthday are dropped,
    // and the X-AB lines add nothing to the contact.
    samples.push_back(
        {"3.0 as an iPhone exports it, LF line ends, groups and lower-case types",
         "BEGIN:VCARD\nVERSION:3.0\nPRODID:-//Apple Inc.//iPhone OS 17.0//EN\n"
         "N:Smith;John;;;\nFN:John Smith\nORG:Acme Ltd;\n"
         "item1.EMAIL;type=INTERNET;type=pref:john.smith@example.org\n"
         "item1.X-ABLabel:_$!<Other>!$_\n"
         "TEL;type=CELL;type=VOICE;type=pref:+44 7700 900123\n"
         "TEL;type=HOME;type=VOICE:+44 117 496 0123\n"
         "item2.ADR;type=HOME;type=pref:;;42 Harbour Road;Bristol;;BS1 5TT;United Kingdom\n"
         "item2.X-ABADR:gb\nitem3.URL;type=pref:https\\://example.org/~john\n"
         "BDAY;value=date:1972-11-30\nEND:VCARD\n",
         {{"John Smith",
           {"42 Harbour Road", "BS1 5TT Bristol", "United Kingdom"},
           {"+44 7700 900123", "+44 117 496 0123"},
           {"john.smith@example.org"},
           {"https://example.org/~john"},
           "19721130"}}});
    // The byte-order mark before BEGIN is skipped. The escaped line break splits the street into
    // two lines, the extended address "Корпус 2" follows the street lines, and the folded e-mail
    // joins without the fold's space.
    samples.push_back(
        {"3.0 as web mail exports it: escapes, a folded line, a two-line street, a byte order "
         "mark",
         "\xEF\xBB\xBF"
         "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Сергей Иванов\r\nN:Иванов;Сергей;;;\r\n"
         "ADR;TYPE=HOME:;Корпус 2;Тверская ул.\\, 7\\nкв. 3;Москва;;125009;Россия\r\n"
         "TEL;TYPE=WORK:8 (495) 555-01-01\r\n"
         "EMAIL;TYPE=INTERNET:s.ivanov@exam\r\n ple.com\r\n"
         "NOTE:Коллега\\, бывший сосед\\; звонить вечером\r\nEND:VCARD\r\n",
         {{"Сергей Иванов",
           {"Тверская ул., 7", "кв. 3", "Корпус 2", "125009 Москва", "Россия"},
           {"8 (495) 555-01-01"},
           {"s.ivanov@example.com"}}}});
    // With VALUE=uri the "tel:" scheme is removed from the phone. The photo's type comes from the
    // data: URI's media type, and a birthday of "--MMDD" is not kept but noted as having no year.
    samples.push_back({"4.0: URIs, quoted parameters, a birthday without a year, a data: photo",
                       "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Ольга\r\n"
                       "TEL;VALUE=uri;TYPE=\"voice,cell\":tel:+7-495-555-0101\r\n"
                       "EMAIL;PREF=1:olga@example.com\r\nBDAY:--0412\r\n"
                       "PHOTO:data:image/png;base64," +
                           encodeBase64(Png) + "\r\nEND:VCARD\r\n",
                       {{"Ольга",
                         {},
                         {"+7-495-555-0101"},
                         {"olga@example.com"},
                         {},
                         "",
                         "PNG",
                         Png,
                         {VCardProblem::BirthdayWithoutYear}}}});
    // With no FN, the name is built from N as given name then family name; the middle name and
    // prefix are left out. A birthday with a time keeps only its date.
    samples.push_back({"3.0 with a folded base64 photo, and a name only in N",
                       "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Doe;Jane;Q;Dr.;\r\n" +
                           folded("PHOTO;ENCODING=b;TYPE=JPEG:" + encodeBase64(Jpeg), 75, " ") +
                           "BDAY:1990-02-28T00:00:00Z\r\nEND:VCARD\r\n",
                       {{"Jane Doe", {}, {}, {}, {}, "19900228", "JPEG", Jpeg}}});
    // The base64 lines are indented by two spaces, and the empty line after them ends the photo so
    // that the TEL line is read as a property. The bare JPEG parameter gives the type.
    samples.push_back({"2.1 photo with indented lines and the empty line that ends it",
                       "BEGIN:VCARD\r\nVERSION:2.1\r\nFN:Nokia Friend\r\n" +
                           folded("PHOTO;JPEG;ENCODING=BASE64:" + encodeBase64(Jpeg), 76, "  ") +
                           "\r\nTEL;PREF;CELL:555\r\nEND:VCARD\r\n",
                       {{"Nokia Friend", {}, {"555"}, {}, {}, "", "JPEG", Jpeg}}});
    // With no indent, each base64 line looks like a line of its own; the reader still has to join
    // them up to the empty line.
    samples.push_back(
        {"2.1 photo whose base64 lines are not indented, as old desktop programs write it",
         "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Outlook;Olivia\r\n" +
             folded("PHOTO;TYPE=JPEG;ENCODING=BASE64:" + encodeBase64(Jpeg), 76, "") +
             "\r\nEMAIL;PREF;INTERNET:olivia@example.com\r\nEND:VCARD\r\n",
         {{"Olivia Outlook", {}, {}, {"olivia@example.com"}, {}, "", "JPEG", Jpeg}}});
    // A photo given only by address yields no photo and a PhotoLink problem. The LOGO with base64
    // data adds no photo either.
    samples.push_back(
        {"several cards, lower-case keywords, unknown properties, photos by address",
         "begin:vcard\r\nversion:3.0\r\nfn:Alpha\r\nx-custom;foo=bar:baz\r\n"
         "photo;value=uri:https://example.com/alpha.jpg\r\nend:vcard\r\n"
         "BEGIN:VCARD\r\nVERSION:2.1\r\nFN:Beta\r\nPHOTO;VALUE=URL:http://example.com/b.gif\r\n"
         "LOGO;ENCODING=b:AAAA\r\nEND:VCARD\r\n",
         {{"Alpha", {}, {}, {}, {}, "", "", "", {VCardProblem::PhotoLink}},
          {"Beta", {}, {}, {}, {}, "", "", "", {VCardProblem::PhotoLink}}}});
    // Names differing from a kept property by one letter (TEX, ADX, UXL, EXAIL, BXAY) must be
    // ignored. In the second card, EMD:VCARD does not end it; the real END does.
    samples.push_back(
        {"names of kept properties in mixed letter case, and names that only look like them",
         "Begin:vCard\r\nfN:Mixed\r\nTeL:1\r\nTEX:2\r\naDr:;;Street\r\nADX:;;Other\r\n"
         "uRl:http://u.example\r\nuId:u-1\r\nUXL:http://x.example\r\n"
         "eMaIl:m@example.org\r\nEXAIL:x@example.org\r\nbDaY:19990101\r\nBXAY:20000101\r\n"
         "oRg:Firm\r\nEnd:VcArD\r\n"
         "BEGIN:VCARD\r\nn:Family;Given\r\nEMD:VCARD\r\nEND:VCARD\r\n",
         {{"Mixed", {"Street"}, {"1"}, {"m@example.org"}, {"http://u.example"}, "19990101"},
          {"Given Family"}}});
    // A declared ISO-8859-1 charset decodes both the quoted-printable and the raw bytes without a
    // NotUtf8 problem. With no postal code, the city line has no leading space. The second card's
    // raw byte has no charset and so is read through the code page and noted as NotUtf8.
    samples.push_back({"character sets other than UTF-8, and text that is not UTF-8",
                       "BEGIN:VCARD\r\nVERSION:2.1\r\n"
                       "FN;CHARSET=ISO-8859-1;ENCODING=QUOTED-PRINTABLE:Jos=E9 Garc=EDa\r\n"
                       "ADR;CHARSET=ISO-8859-1:;;Calle Mayor 5;Sevilla;;;Espa\xF1"
                       "a\r\nEND:VCARD\r\n"
                       "BEGIN:VCARD\r\nVERSION:2.1\r\nFN:Ren\xE9\r\nEND:VCARD\r\n",
                       {{"José García", {"Calle Mayor 5", "Sevilla", "España"}},
                        {"René", {}, {}, {}, {}, "", "", "", {VCardProblem::NotUtf8}}}});
    // C fails because 2023 has no 29 February, while E passes because 2024 is a leap year. B is
    // dated but its parameter says the year is omitted. D is text, not a date.
    samples.push_back(
        {"birthdays: a time, Apple's stand-in year, dates that are none",
         "BEGIN:VCARD\r\nFN:A\r\nBDAY:19850314T000000\r\nEND:VCARD\r\n"
         "BEGIN:VCARD\r\nFN:B\r\nBDAY;X-APPLE-OMIT-YEAR=1604:1604-03-14\r\nEND:VCARD\r\n"
         "BEGIN:VCARD\r\nFN:C\r\nBDAY:2023-02-29\r\nEND:VCARD\r\n"
         "BEGIN:VCARD\r\nFN:D\r\nBDAY;VALUE=text:circa 1800\r\nEND:VCARD\r\n"
         "BEGIN:VCARD\r\nFN:E\r\nBDAY:2024-02-29\r\nEND:VCARD\r\n",
         {{"A", {}, {}, {}, {}, "19850314"},
          {"B", {}, {}, {}, {}, "", "", "", {VCardProblem::BirthdayWithoutYear}},
          {"C", {}, {}, {}, {}, "", "", "", {VCardProblem::BirthdayUnreadable}},
          {"D", {}, {}, {}, {}, "", "", "", {VCardProblem::BirthdayUnreadable}},
          {"E", {}, {}, {}, {}, "20240229"}}});
    // An escaped or encoded line break becomes a space in a name, phone or web address, but starts
    // a new line in an address. A bare LF (=0A) splits the address as CR LF does.
    samples.push_back({"line breaks inside values: spaces in a name, new lines in an address",
                       "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Anna\\nMaria\r\nTEL:+1\\n555\r\n"
                       "ADR;ENCODING=QUOTED-PRINTABLE:;;Line 1=0D=0ALine 2=0ALine 3;;;;\r\n"
                       "URL;ENCODING=QUOTED-PRINTABLE:http://a.example/=0D=0Ax\r\nEND:VCARD\r\n",
                       {{"Anna Maria",
                         {"Line 1", "Line 2", "Line 3"},
                         {"+1 555"},
                         {},
                         {"http://a.example/ x"}}}});
    // Tabs become spaces. Address lines keep their leading blanks, empty lines and repeats exactly
    // as given.
    samples.push_back({"tabs between words, and an address line for line as this program writes it",
                       "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Tab\tName\r\nTEL:1\t2\r\n"
                       "ADR:;;  indented\\n\\nafter empty\\ndup\\ndup;;;;\r\nEND:VCARD\r\n",
                       {{"Tab Name", {"  indented", "", "after empty", "dup", "dup"}, {"1 2"}}}});
    // Even when the whole value goes through the code page, a tab still becomes a space and an
    // escaped line break still becomes a space in the name and a line split in the address.
    // NotUtf8 is noted once for the card.
    samples.push_back({"tabs and escapes in text that is not UTF-8",
                       "BEGIN:VCARD\r\nVERSION:2.1\r\nFN:Ren\xE9\tLe\\nBlanc\r\n"
                       "ADR:;;Rue de l'\xC9glise\\nB\xE2timent 2;;;;\r\nEND:VCARD\r\n",
                       {{"René Le Blanc",
                         {"Rue de l'Église", "Bâtiment 2"},
                         {},
                         {},
                         {},
                         "",
                         "",
                         "",
                         {VCardProblem::NotUtf8}}}});
    return samples;
}

// Checks every kept field, then the first photo only, then the order of the problems that are not
// PropertyNotKept.
void expectContact(const VCardContact& contact, const Expected& expected) {
    SCOPED_TRACE(expected.name);
    EXPECT_EQ(contact.name, expected.name);
    EXPECT_EQ(contact.addressLines, expected.address);
    EXPECT_EQ(contact.phones, expected.phones);
    EXPECT_EQ(contact.emails, expected.emails);
    EXPECT_EQ(contact.webAddresses, expected.web);
    EXPECT_EQ(contact.birthday, expected.birthday);
    // A photo must be present exactly when the sample names a photo type.
    EXPECT_EQ(contact.photos.empty(), expected.photoType.empty());
    if (!contact.photos.empty()) {
        EXPECT_EQ(contact.photos[0].type, expected.photoType);
        // Compared through EXPECT_TRUE, so a failure reports only that the bytes differ rather
        // than printing them.
        EXPECT_TRUE(contact.photos[0].bytes == expected.photo);
    }
    // Properties not kept are looked at on their own.
    Problems problems;
    for (const VCardNote& note : contact.notes) {
        if (note.problem != VCardProblem::PropertyNotKept)
            problems.push_back(note.problem);
    }
    EXPECT_EQ(problems, expected.problems);
}

// Each read builds a fresh VCardReader around the test's Latin-1 code page. That code page is what
// turns bytes that are not UTF-8 into text, which is why results such as "René" appear below.
class VCardReaderTest : public ::testing::Test {
protected:
    VCardFile read(std::string_view text) const { return VCardReader(encoding).read(text); }

    test::Latin1Encoding encoding;
};

// Runs every sample in turn; a failure is traced to the sample's title.
TEST_F(VCardReaderTest, ReadsRealWorldSamples) {
    for (const Sample& sample : realWorldSamples()) {
        SCOPED_TRACE(sample.title);
        const VCardFile file = read(sample.text);
        EXPECT_EQ(file.unreadableCards, sample.unreadable);
        // Asserting the count first keeps the loop below from indexing past the contacts; a
        // mismatch ends the whole test there.
        ASSERT_EQ(file.contacts.size(), sample.contacts.size());
        for (std::size_t i = 0; i < sample.contacts.size(); ++i)
            expectContact(file.contacts[i], sample.contacts[i]);
    }
}

// Notes appear in the order of their properties, the birthday before the photo link. Each note's
// detail holds the value as written, not a parsed form.
TEST_F(VCardReaderTest, NotesWhatItCannotKeepWithTheValue) {
    const VCardFile file =
        read("BEGIN:VCARD\r\nFN:A\r\nBDAY:--03-14\r\nPHOTO;VALUE=uri:http://x.example/a.jpg\r\n"
             "END:VCARD\r\n");
    ASSERT_EQ(file.contacts.size(), 1u);
    ASSERT_EQ(file.contacts[0].notes.size(), 2u);
    EXPECT_EQ(file.contacts[0].notes[0].detail, "--03-14");
    EXPECT_EQ(file.contacts[0].notes[1].detail, "http://x.example/a.jpg");
}

// Line breaks at the very start and end of a value are dropped, while those inside become blanks.
TEST_F(VCardReaderTest, LineBreaksAtTheEndsOfAValueGoWithTheSpaces) {
    const VCardFile file = read("BEGIN:VCARD\r\nFN:\\n \\N Anna  Maria \\n\r\n"
                                "TEL;ENCODING=QUOTED-PRINTABLE:=0D=0A1=0D=0D2 =0A\r\n"
                                "EMAIL;ENCODING=QUOTED-PRINTABLE:=0D\\na@example.org=0D\\n\r\n"
                                "URL:\\n\\n\r\nEND:VCARD\r\n");
    ASSERT_EQ(file.contacts.size(), 1u);
    // A name keeps its blanks, also those a line break became.
    EXPECT_EQ(file.contacts[0].name, "   Anna  Maria ");
    // The leading CR LF goes, each of the two CRs becomes a space, and the trailing LF and the
    // blank before it go.
    EXPECT_EQ(file.contacts[0].phones, Strings{"1  2"});
    EXPECT_EQ(file.contacts[0].emails, Strings{"a@example.org"});
    // A value made only of line breaks becomes empty and adds no web address.
    EXPECT_EQ(file.contacts[0].webAddresses, Strings{});
}

struct ValueCase {
    std::string title;
    // It also serves as the URL value, whose expected result is taken from the reader itself
    // below.
    std::string given; // as FN, as the street of ADR and as TEL
    std::string name;
    Strings address;
    Strings phones;
};

// A file that is UTF-8 throughout has its values looked at in a quicker way than one that
// is not (or a quoted-printable value): each way reads every value alike.
TEST_F(VCardReaderTest, ReadsAValueAlikeWhetherOrNotTheWholeFileIsUtf8) {
    // In "blanks at the ends" the name and address keep their blanks while the phone is trimmed to
    // "Ж". In "short" the lone tab becomes one blank for name and address and leaves no phone at
    // all.
    std::vector<ValueCase> cases = {
        {"Cyrillic and a tab", "Анна\tМария", "Анна Мария", {"Анна Мария"}, {"Анна Мария"}},
        {"escaped line breaks",
         "Анна\\nМария\\r\\nЖ",
         "Анна Мария Ж",
         {"Анна", "Мария", "Ж"},
         {"Анна Мария Ж"}},
        {"escaped separators",
         "Ул. Ленина\\, 5\\; кв. 1\\\\",
         "Ул. Ленина, 5; кв. 1\\",
         {"Ул. Ленина, 5; кв. 1\\"},
         {"Ул. Ленина, 5; кв. 1\\"}},
        {"control characters kept for the import to judge",
         "Ж\x1A\x01Ж\x7F",
         "Ж\x1A\x01Ж\x7F",
         {"Ж\x1A\x01Ж\x7F"},
         {"Ж\x1A\x01Ж\x7F"}},
        {"blanks at the ends", " \tЖ \t", "  Ж  ", {"  Ж  "}, {"Ж"}},
        {"short", "\t", " ", {" "}, {}},
    };
    // A tab, an escaped comma and an escaped line break at every place of the eight-byte
    // words.
    for (std::size_t at = 1; at <= 17; ++at) {
        // Each mark is paired with what it reads as in a name. An escaped comma has to survive the
        // ADR split, since only unescaped semicolons separate components.
        for (const auto& [mark, seen] :
             {std::pair<std::string, std::string>{"\t", " "}, {"\\,", ","}, {"\\n", " "}}) {
            // The value before the mark is always at bytes long. When at is odd it is all 'a';
            // when at is even it starts with the two-byte 'Ж', so at 4 it is "Жbb". That puts the
            // mark at byte offset at, with or without a non-ASCII byte ahead of it.
            const std::string before =
                at % 2 == 0 ? "Ж" + std::string(at - 2, 'b') : std::string(at, 'a');
            // Far from the value's end, and among its last bytes.
            for (const std::string after : {"ЖЖЖЖЖЖЖЖЖЖ", "Ж"}) {
                // For at 3, "\\n" and after "Ж", the given value is "aaa\\nЖ", the name is "aaa
                // Ж", and the address has the lines "aaa" and "Ж".
                const std::string expected = before + seen + after;
                cases.push_back({"at " + std::to_string(at) + " " + mark + after,
                                 before + mark + after,
                                 expected,
                                 mark == "\\n" ? Strings{before, after} : Strings{expected},
                                 {expected}});
            }
        }
    }
    // Placed before a case's card, this makes the file as a whole not UTF-8 without touching the
    // card under test.
    const std::string notUtf8 = "BEGIN:VCARD\r\nFN:Ren\xE9\r\nEND:VCARD\r\n";
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.title);
        // The same value is used as FN, as the street of ADR, as TEL and as URL, so one card tests
        // all four readings at once.
        const std::string card = "BEGIN:VCARD\r\nFN:" + c.given + "\r\nADR:;;" + c.given +
                                 ";;;;\r\nTEL:" + c.given + "\r\nURL:" + c.given +
                                 "\r\nEND:VCARD\r\n";
        // Here every byte beyond ASCII arrives escaped, so the value is only known after decoding.
        const std::string quotedPrintable =
            "BEGIN:VCARD\r\nFN;ENCODING=QUOTED-PRINTABLE:" + qp(c.given) +
            "\r\nADR;ENCODING=QUOTED-PRINTABLE:;;" + qp(c.given) +
            ";;;;\r\nTEL;ENCODING=QUOTED-PRINTABLE:" + qp(c.given) +
            "\r\nURL;ENCODING=QUOTED-PRINTABLE:" + qp(c.given) + "\r\nEND:VCARD\r\n";
        // A web address keeps most backslashes: it is read alike each way, whatever it is.
        const VCardFile plain = read(card);
        ASSERT_FALSE(plain.contacts.empty());
        // The plain reading's web addresses become the reference that both other readings must
        // match.
        const Strings web = plain.contacts.back().webAddresses;
        // The last contact is the one under test; in the second text the first contact carries the
        // NotUtf8 note instead.
        for (const std::string& text : {card, notUtf8 + card, quotedPrintable}) {
            const VCardFile file = read(text);
            ASSERT_FALSE(file.contacts.empty());
            const VCardContact& contact = file.contacts.back();
            EXPECT_EQ(contact.name, c.name);
            EXPECT_EQ(contact.addressLines, c.address);
            EXPECT_EQ(contact.phones, c.phones);
            EXPECT_EQ(contact.webAddresses, web);
            // A value that is UTF-8 gets no note in any of the three readings, not even next to a
            // card that is not UTF-8.
            EXPECT_TRUE(contact.notes.empty());
        }
    }
}

// Only a line that holds bytes beyond ASCII has its value checked for UTF-8: a byte that
// starts no character is read in the code page wherever it stands, and nothing else of the
// card changes.
TEST_F(VCardReaderTest, ReadsTextThatIsNoUtf8WhereverItStands) {
    // lines holds whole property lines, which are placed between BEGIN and a fixed TEL line.
    struct Case {
        std::string title;
        std::string lines;
        std::string name;
        Strings address;
        bool notUtf8;
    };
    // A lone Latin-1 byte lies at value offset 54, after 20 ASCII bytes and 17 two-byte
    // characters. It makes the whole value be read through the code page, so every byte of each
    // 'Ж' becomes a character of its own.
    const std::string longValue = std::string(20, 'a') + "ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ\xE9ЖЖЖЖЖЖЖЖЖЖ";
    // "a character cut by a fold" is valid UTF-8 once the fold is removed, so the check runs on
    // the unfolded value. A byte in a parameter alone does not make the card NotUtf8.
    const std::vector<Case> cases = {
        {"UTF-8 throughout", "FN:Анна\r\nADR:;;Улица 1;;;;\r\n", "Анна", {"Улица 1"}, false},
        {"in one value", "FN:Ren\xE9\r\nADR:;;Улица 1;;;;\r\n", "René", {"Улица 1"}, true},
        {"in another value than the name",
         "FN:Анна\r\nADR:;;Stra\xDF"
         "e 1;;;;\r\n",
         "Анна",
         {"Straße 1"},
         true},
        {"in a folded continuation", "FN:Ren\r\n \xE9 Blanc\r\n", "René Blanc", {}, true},
        {"a character cut by a fold", "FN:Ан\xD0\r\n \xBD\xD0\xB0\r\n", "Анна", {}, false},
        {"in a quoted-printable value",
         "FN;ENCODING=QUOTED-PRINTABLE:Ren=E9\r\nADR:;;Улица 1;;;;\r\n",
         "René",
         {"Улица 1"},
         true},
        {"in a parameter only", "FN;X-NOTE=Ren\xE9:Анна\r\n", "Анна", {}, false},
        {"a long value, sixteen bytes at a time",
         "FN:" + longValue + "\r\n",
         encoding.toUtf8(longValue),
         {},
         true},
    };
    for (const Case& c : cases) {
        // Each case is read bare and after a UTF-8 byte-order mark, and the results must agree.
        for (const std::string start : {"", "\xEF\xBB\xBF"}) {
            SCOPED_TRACE(c.title + (start.empty() ? "" : " after a byte-order mark"));
            const VCardFile file =
                read(start + "BEGIN:VCARD\r\n" + c.lines + "TEL:555\r\nEND:VCARD\r\n");
            ASSERT_EQ(file.contacts.size(), 1u);
            const VCardContact& contact = file.contacts[0];
            // The code page (Latin-1 here) reads every byte of a value that is no UTF-8.
            EXPECT_EQ(contact.name, c.name);
            EXPECT_EQ(contact.addressLines, c.address);
            EXPECT_EQ(contact.phones, Strings{"555"});
            // NotUtf8 is looked for among all notes, not at a fixed position.
            const bool notUtf8Noted =
                std::any_of(contact.notes.begin(), contact.notes.end(), [](const VCardNote& note) {
                    return note.problem == VCardProblem::NotUtf8;
                });
            EXPECT_EQ(notUtf8Noted, c.notUtf8);
        }
    }
}

struct BadInput {
    const char* title;
    std::string text;
    std::size_t contacts;
    int unreadable;
};

// Each input gives a count of contacts read and a count of cards begun but not finished.
TEST_F(VCardReaderTest, SkipsDamagedCardsAndReadsTheRest) {
    const std::string good = "BEGIN:VCARD\r\nFN:Good\r\nEND:VCARD\r\n";
    std::string junk;
    // Since the multiplier is odd, every byte value from 0 to 255 appears, repeating every 256
    // bytes. The input contains no BEGIN line, so nothing counts as a card.
    for (int i = 0; i < 100000; ++i)
        junk += static_cast<char>((i * 7919) % 256);
    // A card cut off by the end of input or by another BEGIN counts as unreadable, while the
    // complete card is still read. END lines and lines without a colon outside a card are ignored.
    // A damaged photo, a missing name or a dangling soft line break still leaves the card
    // readable.
    const std::vector<BadInput> inputs = {
        {"empty", "", 0, 0},
        {"binary junk", junk, 0, 0},
        {"no END:VCARD at the end", good + "BEGIN:VCARD\r\nFN:Cut\r\nTEL:1\r\n", 1, 1},
        {"a card cut short by the next BEGIN", "BEGIN:VCARD\r\nFN:Cut\r\n" + good, 1, 1},
        {"nested BEGIN:VCARD", "BEGIN:VCARD\r\nFN:Outer\r\n" + good + "TEL:1\r\nEND:VCARD\r\n", 1,
         1},
        {"a card without any name, kept to be named by its phone",
         "BEGIN:VCARD\r\nTEL:1\r\nFN:\r\nEND:VCARD\r\n" + good, 2, 0},
        {"a quoted-printable value ending in = before END",
         "BEGIN:VCARD\r\nFN;ENCODING=QUOTED-PRINTABLE:Dangling=\r\nEND:VCARD\r\n" + good, 2, 0},
        {"END and junk outside cards", "END:VCARD\r\nno colon\r\n:\r\n;;;\r\n" + good, 1, 0},
        {"lines without a colon inside a card", "BEGIN:VCARD\r\nFN:X\r\nrubbish\r\nEND:VCARD\r\n",
         1, 0},
        {"a damaged photo", "BEGIN:VCARD\r\nFN:P\r\nPHOTO;ENCODING=b:*not base64*\r\nEND:VCARD\r\n",
         1, 0},
    };
    for (const BadInput& input : inputs) {
        SCOPED_TRACE(input.title);
        const VCardFile file = read(input.text);
        EXPECT_EQ(file.contacts.size(), input.contacts);
        EXPECT_EQ(file.unreadableCards, input.unreadable);
    }
    // The trailing "=" with nothing after it is dropped, and the END line after it is not
    // swallowed into the value.
    EXPECT_EQ(read("BEGIN:VCARD\r\nFN;ENCODING=QUOTED-PRINTABLE:Dangling=\r\nEND:VCARD\r\n")
                  .contacts[0]
                  .name,
              "Dangling");
}

// Values far beyond the limits must be refused while reading goes on, so the card that follows is
// still read.
TEST_F(VCardReaderTest, HugeValuesAreRefusedWithoutHanging) {
    // One line of 10 MB, folded.
    const std::string note = folded("NOTE:" + std::string(10 * 1024 * 1024, 'n'), 74, " ");
    // One byte over MaxTextValueBytes; the case in the fold tests shows that exactly
    // MaxTextValueBytes is still accepted.
    std::string name = "FN:" + std::string(MaxTextValueBytes + 1, 'x') + "\r\n";
    // A photo of 20 MB in base64.
    const std::string photo =
        folded("PHOTO;ENCODING=b;TYPE=JPEG:" + std::string(20 * 1024 * 1024, 'A'), 75, " ");
    // The first card holds the oversized note and photo; the second holds the overlong FN followed
    // by an N with a short given name.
    const VCardFile file = read("BEGIN:VCARD\r\nFN:Big\r\n" + note + photo + "END:VCARD\r\n" +
                                "BEGIN:VCARD\r\n" + name + "N:;Short;;;\r\nEND:VCARD\r\n");
    ASSERT_EQ(file.contacts.size(), 2u);
    EXPECT_TRUE(file.contacts[0].photos.empty());
    // Notes follow property order: the NOTE, which is not kept at any size, comes before the photo
    // refused as too large.
    ASSERT_EQ(file.contacts[0].notes.size(), 2u);
    EXPECT_EQ(file.contacts[0].notes[0].problem, VCardProblem::PropertyNotKept);
    EXPECT_EQ(file.contacts[0].notes[1].problem, VCardProblem::PhotoTooLarge);
    // The refused FN leaves the name to N, which has only a given name.
    EXPECT_EQ(file.contacts[1].name, "Short");
    EXPECT_EQ(file.contacts[1].notes[0].problem, VCardProblem::ValueTooLong);
}

// Builds 10,000 small cards followed by one card padded with unknown lines up to 50 MiB, which
// must be read whole.
TEST_F(VCardReaderTest, ReadsTenThousandCardsAndFiftyMegabytes) {
    std::string text;
    for (int i = 0; i < 10000; ++i)
        text += "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Person " + std::to_string(i) + "\r\nTEL:555-" +
                std::to_string(i) + "\r\nEND:VCARD\r\n";
    // The size of the small cards alone, used below to check that padding was added.
    const std::size_t cards = text.size();
    text += "BEGIN:VCARD\r\nFN:Last\r\n";
    // Each filler line is 1011 bytes, so the loop adds lines until the total first reaches 50 MiB.
    while (text.size() < 50 * 1024 * 1024)
        text += "X-FILLER:" + std::string(1000, 'f') + "\r\n";
    text += "END:VCARD\r\n";
    const VCardFile file = read(text);
    EXPECT_GT(text.size(), cards);
    // All 10,000 small cards plus the padded one.
    ASSERT_EQ(file.contacts.size(), 10001u);
    EXPECT_EQ(file.contacts[9999].phones, Strings{"555-9999"});
    EXPECT_EQ(file.contacts[10000].name, "Last");
}

struct ReadingCase {
    const char* title;
    std::string text;
    std::string name;
    Strings address = {};
    Strings phones = {};
};

// Each of these was read wrongly once.
TEST_F(VCardReaderTest, ReadsFoldsSoftBreaksAndLineBreaksAsWritten) {
    // Most cases declare version 2.1. The escaped \r case and the later ones that start their own
    // card omit a version.
    const std::string begin = "BEGIN:VCARD\r\nVERSION:2.1\r\n";
    const std::string end = "END:VCARD\r\n";
    // A fold removes only the first whitespace character of the continuation, so "Anna\r\n\tMaria"
    // gives "AnnaMaria". After a quoted-printable soft line break, however, the tab stays as text
    // and becomes a space ("Ab Cd"). A nested AGENT card is skipped without adding a contact or an
    // unreadable card, and the outer card's later TEL is still kept.
    const std::vector<ReadingCase> cases = {
        {"a value folded with a tab",
         begin + "FN:Anna\r\n\tMaria\r\nTEL:1\r\n\t2\r\n" + end,
         "AnnaMaria",
         {},
         {"12"}},
        {"a soft line break before text that looks like hex digits",
         begin + "FN:X\r\nADR;ENCODING=QUOTED-PRINTABLE:;;=\r\n12 Main St;=\r\nBerlin;;;;\r\n" +
             end,
         "X",
         {"12 Main St", "Berlin"}},
        {"a soft line break and a fold with a tab",
         begin + "FN;ENCODING=QUOTED-PRINTABLE:Ab=\r\n\tCd\r\n" + end, "Ab Cd"},
        {"an escaped \\r before \\n, and alone",
         "BEGIN:VCARD\r\nFN:X\r\nADR:;;a\\r\\nb\\rc;;;;\r\n" + end,
         "X",
         {"a", "b", "c"}},
        {"an AGENT with a nested card",
         begin +
             "FN:Outer\r\nAGENT:\r\nBEGIN:VCARD\r\nFN:Inner\r\nTEL:9\r\nEND:VCARD\r\nTEL:1\r\n" +
             end,
         "Outer",
         {},
         {"1"}},
        {"a value of exactly the largest length",
         "BEGIN:VCARD\r\nFN:" + std::string(MaxTextValueBytes, 'n') + "\r\n" + end,
         std::string(MaxTextValueBytes, 'n')},
        {"CR line ends, LF CR and blank lines",
         "BEGIN:VCARD\rFN:An\r na\rTEL:1\r\rTEL:2\n\nTEL:3\n\rTEL:4\r\n\r\n" + end,
         "Anna",
         {},
         {"1", "2", "3", "4"}},
        {"tabs inside long lines that end in CR alone",
         "BEGIN:VCARD\rFN:Anna\tMaria Petrovna\rTEL:1\t2345678901\r" + end,
         "Anna Maria Petrovna",
         {},
         {"1 2345678901"}},
        {"a tab in the continuation of a folded value, after a line without one",
         begin + "TEL:1\r\nFN:Anna\r\n Maria\tPetrovna\r\nTEL:2\r\n \t3\r\n" + end,
         "AnnaMaria Petrovna",
         {},
         {"1", "2 3"}},
        {"a name of U+FEFF only", "BEGIN:VCARD\r\nFN:\xEF\xBB\xBF\r\n" + end, "\xEF\xBB\xBF"},
    };
    // Every case must yield exactly one contact and no unreadable card besides the checked fields.
    for (const ReadingCase& c : cases) {
        SCOPED_TRACE(c.title);
        const VCardFile file = read(c.text);
        ASSERT_EQ(file.contacts.size(), 1u);
        EXPECT_EQ(file.unreadableCards, 0);
        EXPECT_EQ(file.contacts[0].name, c.name);
        EXPECT_EQ(file.contacts[0].addressLines, c.address);
        EXPECT_EQ(file.contacts[0].phones, c.phones);
    }
}

// A birthday is kept as YYYYMMDD only when the value holds exactly one full date, optionally with
// a time after T. Blanks and escaped line breaks at the ends are dropped, but one inside makes the
// value unreadable, as do a missing or extra digit.
TEST_F(VCardReaderTest, ReadsABirthdayOnlyWhenItIsAWholeDate) {
    const std::optional<VCardProblem> Unreadable = VCardProblem::BirthdayUnreadable;
    const std::optional<VCardProblem> WithoutYear = VCardProblem::BirthdayWithoutYear;
    const struct {
        std::string_view value;
        std::string_view birthday;
        std::optional<VCardProblem> problem;
    } cases[] = {
        {"19850314", "19850314", {}},
        {"1985-03-14", "19850314", {}},
        {" 1985-03-14T10:00:00Z\t", "19850314", {}},
        {"1985-03-1", "", Unreadable},
        {"198503141", "", Unreadable},
        {"1985-03-14-1", "", Unreadable},
        {"19850314198503141985", "", Unreadable},
        {"1985\\n0314", "", Unreadable},
        {"1985\\,0314", "", Unreadable},
        {"\\n19850314\\n", "19850314", {}},
        {"--0314", "", WithoutYear},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const VCardFile file =
            read("BEGIN:VCARD\r\nFN:A\r\nBDAY:" + std::string(c.value) + "\r\nEND:VCARD\r\n");
        ASSERT_EQ(file.contacts.size(), 1u);
        EXPECT_EQ(file.contacts[0].birthday, c.birthday);
        // A kept birthday adds no note, and a refused one adds exactly one.
        ASSERT_EQ(file.contacts[0].notes.size(), c.problem ? 1u : 0u);
        if (c.problem)
            EXPECT_EQ(file.contacts[0].notes[0].problem, *c.problem);
    }
}

// The text is UTF-16 with a byte-order mark in either byte order. The emoji is a surrogate pair of
// two units, which the reader must join into one character.
TEST_F(VCardReaderTest, ReadsUtf16WithAByteOrderMarkInEitherOrder) {
    const std::u16string card = u"BEGIN:VCARD\r\nFN:Анна 😀\r\nEND:VCARD\r\n";
    for (const bool little : {true, false}) {
        // FF FE marks the low byte first and FE FF the high byte first, matching the order in
        // which each unit is written below.
        std::string bytes = little ? "\xFF\xFE" : "\xFE\xFF";
        for (const char16_t unit : card) {
            const char low = static_cast<char>(unit & 0xFF);
            const char high = static_cast<char>(unit >> 8);
            bytes += little ? std::string{low, high} : std::string{high, low};
        }
        const VCardFile file = read(bytes);
        ASSERT_EQ(file.contacts.size(), 1u);
        EXPECT_EQ(file.contacts[0].name, "Анна 😀");
        // UTF-16 with a byte-order mark counts as possible vCard content.
        EXPECT_TRUE(mayBeReplacedByVCards(bytes));
    }
    // An empty input, and a UTF-8 byte-order mark followed by a line break and a lower-case BEGIN,
    // also count. A text without BEGIN:VCARD does not.
    EXPECT_TRUE(mayBeReplacedByVCards(""));
    EXPECT_TRUE(mayBeReplacedByVCards("\xEF\xBB\xBF\r\nbegin:vcard\r\n"));
    EXPECT_FALSE(mayBeReplacedByVCards("[Anna]\r\nPhone=\"1\"\r\n"));
}

// Notes name each property the contact cannot hold, once per name whatever its letter case.
// Structural lines, labels, FN, N and UID are not named.
TEST_F(VCardReaderTest, NamesEveryPropertyACardFileHasNoPlaceFor) {
    const VCardFile file = read("BEGIN:VCARD\r\nVERSION:3.0\r\nPRODID:x\r\nFN:A\r\nN:;A;;;\r\n"
                                "ORG:Acme\r\nNOTE:n1\r\nnote:n2\r\nitem1.X-ABLabel:home\r\n"
                                "X-SKYPE:a\r\nUID:u-1\r\nEND:VCARD\r\n"
                                "BEGIN:VCARD\r\nORG:Only Org\\, Ltd;Sales\r\nEND:VCARD\r\n"
                                "BEGIN:VCARD\r\nN:Smith;John;;;\r\nORG:Acme\r\nEND:VCARD\r\n");
    ASSERT_EQ(file.contacts.size(), 3u);
    Strings named;
    for (const VCardNote& note : file.contacts[0].notes) {
        EXPECT_EQ(note.problem, VCardProblem::PropertyNotKept);
        named.push_back(note.detail);
    }
    // ORG is listed after NOTE and X-SKYPE although it comes before them in the card. The second
    // NOTE, written in lower case, adds no entry.
    EXPECT_EQ(named, (Strings{"NOTE", "X-SKYPE", "ORG"}));
    // UID is kept in its own field rather than noted.
    EXPECT_EQ(file.contacts[0].uid, "u-1");
    // The organisation names a card that has no other name, and then is no loss.
    EXPECT_EQ(file.contacts[1].name, "Only Org, Ltd");
    EXPECT_TRUE(file.contacts[1].notes.empty());
    // With N present, ORG does not name the card.
    EXPECT_EQ(file.contacts[2].name, "John Smith");
}

// Each pair must encode and decode both ways; the empty input maps to the empty text.
TEST(Base64Test, EncodesAndDecodesAsTheStandardSays) {
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [bytes, text] : vectors) {
        EXPECT_EQ(encodeBase64(bytes), text);
        EXPECT_EQ(decodeBase64(text), bytes);
    }
    // Line breaks and spaces inside the text are skipped when decoding.
    EXPECT_EQ(decodeBase64("Zm9v\r\n YmFy"), "foobar");
    // Missing padding is accepted.
    EXPECT_EQ(decodeBase64("Zm9vYg"), "foob");
    // A character outside the alphabet makes decoding fail as a whole, not just that part.
    EXPECT_EQ(decodeBase64("Zm9v*"), std::nullopt);
    // Padding followed by more data fails too.
    EXPECT_EQ(decodeBase64("Zg==Zg=="), std::nullopt);
}

// Only ASCII letters compare equal across case. Strings of different length, or differing in any
// other letter, do not match.
TEST(VCardNamesTest, OnlyLettersMatchInTheOtherCase) {
    EXPECT_TRUE(equalsIgnoringCase("X-ABLabel", "x-ablabel"));
    EXPECT_TRUE(equalsIgnoringCase("azAZ", "AZaz"));
    EXPECT_TRUE(equalsIgnoringCase("", ""));
    EXPECT_FALSE(equalsIgnoringCase("TEL", "TE"));
    EXPECT_FALSE(equalsIgnoringCase("TEL", "TEM"));
    // Pairs of bytes that differ in the bit of letter case alone, but are no letters.
    for (const auto& [a, b] : std::vector<std::pair<std::string, std::string>>{
             {"@", "`"}, {"[", "{"}, {"^", "~"}, {"-", "\r"}, {"0", "\x10"}, {"\xC0", "\xE0"}}) {
        // Each pair differs only in the 0x20 bit, yet none are letters, so neither direction may
        // match; the last pair is a pair of non-ASCII bytes.
        SCOPED_TRACE(a);
        EXPECT_FALSE(equalsIgnoringCase(a, b));
        EXPECT_FALSE(equalsIgnoringCase(b, a));
    }
}

// The name is what comes after the last group dot and before the first ';' or ':'. The value is
// everything after the first ':' that is outside a quoted parameter, so dots, colons and
// semicolons in the value are kept. Names of seven and eight bytes test both sides of an
// eight-byte word.
TEST(VCardPropertyTest, SplitsNameGroupParametersAndValueWhereverTheyEnd) {
    // The expected parameter count defaults to 0, so the first cases list only name and value.
    const struct {
        std::string_view line;
        std::string_view name;
        std::string_view value;
        std::size_t parameters = 0;
    } cases[] = {
        {"N:a", "N", "a"},
        {"TEL:1", "TEL", "1"},
        {"BEGIN:VCARD", "BEGIN", "VCARD"},
        {"FN;X=1:a", "FN", "a", 1},
        {"1234567:a", "1234567", "a"},
        {"12345678:a", "12345678", "a"},
        {"1234567;X:a", "1234567", "a", 1},
        {"item1.EMAIL;type=INTERNET:a@b.c", "EMAIL", "a@b.c", 1},
        {"a.b.TEL;HOME:1.5", "TEL", "1.5", 1},
        {"a.TEL:1.5.6.7.8", "TEL", "1.5.6.7.8"},
        {"1234567.NOTE:x", "NOTE", "x"},
        {"12345678.NOTE:x", "NOTE", "x"},
        {"group.:x.y", "", "x.y"},
        {":x", "", "x"},
        {"FN:;:.;:.;:.", "FN", ";:.;:.;:."},
        {"FN;X-A=\"p;q:r\":Anna:Maria", "FN", "Anna:Maria", 1},
        {"N;;:y;z", "N", "y;z"},
    };
    // A fresh VCardProperty is used for each line, so nothing carries over from the previous
    // parse.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        VCardProperty property;
        // An empty name is accepted, as in "group.:x.y" and ":x". In "N;;:y;z" the empty parameter
        // is not counted.
        ASSERT_TRUE(property.parse(c.line));
        EXPECT_EQ(property.name, c.name);
        EXPECT_EQ(property.value, c.value);
        EXPECT_EQ(property.parameters.size(), c.parameters);
    }
    // Parsing fails without a ':' outside quotes, whether in an empty line, a bare name, a group
    // without a value, or a quote left open.
    for (const std::string_view noProperty :
         {"", "TEL", "item1.TEL", "a.b", "12345678", "1234567.9", "TEL;X=\"a:b"}) {
        VCardProperty property;
        EXPECT_FALSE(property.parse(noProperty)) << noProperty;
    }
}

// Splits at each ';' that has an even number of backslashes before it, counting none as even. The
// escapes stay in the parts; unescaping is left to the caller.
TEST(SplitComponentsTest, SplitsAtEverySemicolonNoBackslashEscapes) {
    // "a\\\\;b" splits because the two backslashes escape each other. An empty value gives one
    // empty part, and a trailing ';' gives a trailing empty part.
    const std::pair<std::string_view, Strings> cases[] = {
        {"", {""}},
        {";;", {"", "", ""}},
        {"a;b", {"a", "b"}},
        {"a\\;b;c", {"a\\;b", "c"}},
        {"a\\\\;b", {"a\\\\", "b"}},
        {"a\\\\\\;b;", {"a\\\\\\;b", ""}},
        {"\\n;x\\,y\\;;z\\", {"\\n", "x\\,y\\;", "z\\"}},
        {";;Main St\\, 1\\nFlat 2;Berlin;;10115;DE",
         {"", "", "Main St\\, 1\\nFlat 2", "Berlin", "", "10115", "DE"}},
        // An escape across the eight-byte words the text is searched in.
        {"1234567\\;8;x", {"1234567\\;8", "x"}},
        {"1234567\\\\;8;x", {"1234567\\\\", "8", "x"}},
        {"ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ\\;;", {"ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ\\;", ""}},
    };
    // The parts are string_views into the value. The one vector is reused for every case, and each
    // call's result is compared whole, so every call must replace the earlier parts.
    std::vector<std::string_view> parts;
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(value);
        splitComponents(value, parts);
        EXPECT_EQ(Strings(parts.begin(), parts.end()), expected);
    }
}

// Each piece is placed at every offset from 0 to 35 after ASCII, before and after other text. A
// single bad sequence anywhere must make the whole text fail.
TEST(Utf8Test, TellsUtf8WhereverACharacterStandsInTheEightByteWords) {
    const std::pair<std::string, bool> pieces[] = {
        {"Ж", true},
        {"€", true},
        {"😀", true},
        {"\xC2\x80\xDF\xBF", true},
        {"\xEF\xBF\xBF\xF4\x8F\xBF\xBF", true},
        {"\xC0\x80", false},         // overlong
        {"\xC1\xBF", false},         // overlong
        {"\xE0\x9F\xBF", false},     // overlong
        {"\xED\xA0\x80", false},     // a surrogate
        {"\xF4\x90\x80\x80", false}, // beyond U+10FFFF
        {"\xF5\x80\x80\x80", false},
        {"\x80", false}, // a continuation without a start
        {"\xD0", false}, // a start without its continuation
        {"\xD0\xD0\x96", false},
        {"\xE2\x82", false},
        {"\xFF", false},
    };
    for (const auto& [piece, valid] : pieces) {
        // Offsets up to 35 move the piece across several eight- and sixteen-byte blocks, with
        // different surroundings in each check below.
        for (std::size_t at = 0; at <= 35; ++at) {
            SCOPED_TRACE(testing::Message() << testing::PrintToString(piece) << " at " << at);
            const std::string before(at, 'a');
            EXPECT_EQ(isUtf8(before + piece), valid);
            EXPECT_EQ(isUtf8(before + piece + "ЖЖЖЖЖЖЖЖЖЖЖЖ"), valid);
            EXPECT_EQ(isUtf8("Ж" + before + piece + "x" + std::string(16, 'b')), valid);
            // Among two-byte characters, at every place of the sixteen-byte blocks.
            std::string letters(at % 2, 'a');
            // For example, at 5 gives "aЖЖ": one 'a' and two two-byte letters, five bytes in all,
            // so the piece again starts at byte at.
            for (std::size_t k = 0; k < at / 2; ++k)
                letters += "Ж";
            // Varies how many multi-byte characters come before the piece and whether valid text
            // follows it.
            EXPECT_EQ(isUtf8(letters + piece + "ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ"), valid);
            EXPECT_EQ(isUtf8("Ж" + letters + letters + piece + "b"), valid);
        }
    }
    EXPECT_TRUE(isUtf8(""));
    EXPECT_TRUE(isUtf8("ул. Садовая, д. 1, кв. 2\r\n191023 Санкт-Петербург, Россия"));
}

TEST(PrintableAsciiTest, StopsAtTheFirstByteThatIsNoPlainCharacterWhereverItStands) {
    // Every kind of byte that ends a run, at every place of the eight-byte words.
    for (const char stop : {'\0', '\t', '\x1F', '\x7F', '\x80', '\xD0', '\xFF', '\\'}) {
        // The text alternates ' ' and '~', so only the one replaced byte may stop the scan.
        for (std::size_t at = 0; at < 20; ++at) {
            // The printable characters at both ends of ASCII's range go on.
            std::string text;
            for (std::size_t i = 0; i < 20; ++i)
                text += i % 2 == 0 ? ' ' : '~';
            // The stops cover NUL, tab, the last control byte before the space, DEL, bytes above
            // ASCII, and the extra stop byte '\\' given by the third argument.
            text[at] = stop;
            SCOPED_TRACE(testing::Message()
                         << int(static_cast<unsigned char>(stop)) << " at " << at);
            // The scan from 0 stops at the replaced byte.
            EXPECT_EQ(printableAsciiEnd(text, 0, '\\'), at);
            // Starting just past the replaced byte, the scan reaches the end of the text and
            // returns its size.
            EXPECT_EQ(printableAsciiEnd(text, at + 1, '\\'), text.size());
        }
    }
    // Without a stop byte, the backslash counts as printable and the scan runs to the end.
    EXPECT_EQ(printableAsciiEnd(" ~!0Az\\", 0), 7u);
    EXPECT_EQ(printableAsciiEnd("", 0), 0u);
}

TEST(PrintableAsciiTest, FindsTheFirstControlCharacterWhereverItStandsAmongOtherBytes) {
    // Letters of two bytes, bytes above DEL and DEL itself are no control characters.
    const std::string letters = "\xD0\x90\xFF\x80 ~\xC2\xA0\x7F";
    // Every byte below 0x20 counts as a control character, including tab, CR and LF.
    for (const char control : {'\0', '\t', '\n', '\r', '\x1A', '\x1F'}) {
        // The filler holds two-byte letters, bytes above DEL, DEL itself and printable ASCII, none
        // of which may stop the scan.
        for (std::size_t at = 0; at < 20; ++at) {
            std::string text;
            while (text.size() < 20)
                text += letters;
            text[at] = control;
            SCOPED_TRACE(testing::Message()
                         << int(static_cast<unsigned char>(control)) << " at " << at);
            // Whether starting at 0 or at the control byte itself, the result is the control
            // byte's index.
            EXPECT_EQ(controlCharacterAt(text), at);
            EXPECT_EQ(controlCharacterAt(text, at), at);
            // Past the only control byte there is none left, so the size of the text is returned;
            // an empty text returns 0.
            EXPECT_EQ(controlCharacterAt(text, at + 1), text.size());
        }
    }
    EXPECT_EQ(controlCharacterAt(""), 0u);
}

// The bytes passed over tell whether any was beyond ASCII, wherever it stands before the
// control character; plain ASCII tells none.
TEST(PrintableAsciiTest, TellsABytePassedOverThatIsBeyondAscii) {
    // The byte beyond ASCII is placed at each offset before the CR at index 20, so the scan must
    // return 20 with a bit of printable_ascii::Highs set in seen.
    for (std::size_t at = 0; at < 20; ++at) {
        for (const char beyond : {'\x80', '\xD0', '\xFF'}) {
            std::string text(20, 'a');
            text[at] = beyond;
            text += "\r\nb";
            SCOPED_TRACE(testing::Message()
                         << at << " " << int(static_cast<unsigned char>(beyond)));
            std::uint64_t seen = 0;
            EXPECT_EQ(controlCharacterAt(text, 0, seen), 20u);
            EXPECT_NE(seen & printable_ascii::Highs, 0u);
        }
        // Only 'a' bytes come before the CR. The bytes after it are never passed over, so no bit
        // of printable_ascii::Highs may be set.
        std::string plain(at, 'a');
        plain += "\r\nbbbbbbbbbbbbbbbbbbbbbbbb";
        std::uint64_t seen = 0;
        // The CR sits right after the at 'a' bytes, so the result is at, including 0 when the text
        // starts with it.
        EXPECT_EQ(controlCharacterAt(plain, 0, seen), at);
        EXPECT_EQ(seen & printable_ascii::Highs, 0u);
    }
}

} // namespace
} // namespace movrik
