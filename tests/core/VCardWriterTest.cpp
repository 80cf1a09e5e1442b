// Writing vCards 3.0, and reading back what was written.
#include "data/VCardWriter.h"
#include "data/VCardReader.h"
#include "support/Latin1Encoding.h"

#include <gtest/gtest.h>

namespace movrik {
namespace {

// Splits the text at each CR LF into physical lines without their terminators, moving start past
// every CR LF. After the loop, start equals the size only when the text ends right after a CR LF.
// For example, "A\r\nB\r\n" gives {"A","B"} with start 6. Any trailing text without a CR LF is
// left out and fails the expectation.
std::vector<std::string> physicalLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "the text does not end with CR LF";
    return lines;
}

// Pins the exact output for one card. The name goes into FN as it is, and whole into the second N
// component because it has no comma. Address lines are joined by an escaped \n, with their commas,
// semicolons and backslashes escaped. The empty phone writes no TEL line, and the URL keeps its
// comma. The birthday 19850314 becomes 1985-03-14, the three photo bytes become the four base64
// characters /9j/, and UID escapes its semicolon. The fields follow in this order, with PHOTO
// before UID.
TEST(VCardWriterTest, WritesOneCardWithEveryFieldEscaped) {
    VCardContact contact;
    contact.name = "Anna Maria Petrova";
    contact.addressLines = {"Main St, 5; back door", "C:\\Town"};
    contact.phones = {"+7 812 555-12-34", ""};
    contact.emails = {"anna@example.ru"};
    contact.webAddresses = {"http://example.ru/a,b"};
    contact.uid = "id;1";
    contact.birthday = "19850314";
    contact.photos = {VCardPhoto{"\xFF\xD8\xFF", "JPEG"}};
    VCardWriter writer;
    writer.add(contact);
    EXPECT_EQ(writer.text(), "BEGIN:VCARD\r\n"
                             "VERSION:3.0\r\n"
                             "FN:Anna Maria Petrova\r\n"
                             "N:;Anna Maria Petrova;;;\r\n"
                             "ADR:;;Main St\\, 5\\; back door\\nC:\\\\Town;;;;\r\n"
                             "TEL:+7 812 555-12-34\r\n"
                             "EMAIL:anna@example.ru\r\n"
                             "URL:http://example.ru/a,b\r\n"
                             "BDAY:1985-03-14\r\n"
                             "PHOTO;ENCODING=b;TYPE=JPEG:/9j/\r\n"
                             "UID:id\\;1\r\n"
                             "END:VCARD\r\n");
}

// Each case looks for its N line as a whole physical line. A name without a comma goes whole into
// the second component, with its spaces kept. With "Smith, John", the text before the comma is the
// first component and the text after it, without the leading space, is the second. The case "a;b,
// c" shows that a semicolon inside a component is escaped.
TEST(VCardWriterTest, TheNameIsFnExactlyAndIsSplitIntoNOnlyAtAComma) {
    const struct {
        std::string name;
        std::string structured;
    } cases[] = {
        {"Ольга", "N:;Ольга;;;"},
        {"Smith, John", "N:Smith;John;;;"},
        {"Иванов Иван Иванович", "N:;Иванов Иван Иванович;;;"},
        {"ACME Trading Ltd", "N:;ACME Trading Ltd;;;"},
        {"  Anna  ", "N:;  Anna  ;;;"},
        {"a;b, c", "N:a\\;b;c;;;"},
    };
    for (const auto& c : cases) {
        VCardWriter writer;
        writer.add(VCardContact{.name = c.name});
        EXPECT_NE(writer.text().find("\r\n" + c.structured + "\r\n"), std::string::npos)
            << writer.text();
    }
}

TEST(VCardWriterTest, FoldsAt75OctetsWithoutSplittingACharacter) {
    VCardContact contact;
    // Two-octet letters after an odd number of octets, so that a fold could fall inside one.
    contact.name = "A";
    // The 100 two-octet letters plus "A" make a 201-octet name, long enough to fold the FN line
    // several times.
    for (int i = 0; i < 100; ++i)
        contact.name += "Ж";
    // The 3000 photo bytes become 4000 base64 characters, so the PHOTO line folds many times.
    contact.photos = {VCardPhoto{std::string(3000, '\x7F'), "PNG"}};
    VCardWriter writer;
    writer.add(contact);
    // A continuation line starts with a space. The octet after that space must not have the top
    // bits 10 (value & 0xC0 == 0x80), which would mean the fold split a UTF-8 character.
    for (const std::string& line : physicalLines(writer.text())) {
        EXPECT_LE(line.size(), 75u);
        if (line.size() > 1 && line[0] == ' ')
            EXPECT_NE(static_cast<unsigned char>(line[1]) & 0xC0, 0x80) << line;
    }
    // Reading the text back unfolds the lines. The name and photo bytes must match the originals,
    // which shows the folding lost nothing.
    test::Latin1Encoding encoding;
    const VCardFile back = VCardReader(encoding).read(writer.text());
    ASSERT_EQ(back.contacts.size(), 1u);
    EXPECT_EQ(back.contacts[0].name, contact.name);
    ASSERT_EQ(back.contacts[0].photos.size(), 1u);
    EXPECT_EQ(back.contacts[0].photos[0].bytes, contact.photos[0].bytes);
}

// Writes five cards and reads them back, expecting every field to match. The cards cover empty and
// space-padded address lines; commas, semicolons and backslashes in names, URLs and the UID;
// photos holding zero bytes; and cards with only a name. Notes must stay empty because none were
// written.
TEST(VCardWriterTest, WhatItWritesReadsBackTheSame) {
    const std::vector<VCardContact> contacts = {
        {.name = "Анна Петрова",
         .birthday = "19850314",
         .addressLines = {"ул. Садовая, д. 12; кв. 5", "Санкт-Петербург", "191023"},
         .phones = {"+7 812 555-12-34", "+7 921 555-98-76"},
         .emails = {"anna.petrova@example.ru"},
         .webAddresses = {"http://www.example.ru/anna?a=1,b=2"},
         .photos = {VCardPhoto{"GIF89a" + std::string(5000, '\0'), "GIF"},
                    VCardPhoto{"\x89PNG\r\n", "PNG"}},
         .uid = "urn:uuid:1,2;3"},
        {.name = "Ольга"},
        {.name = "Back\\slash, comma; semicolon",
         .birthday = "20000229",
         .addressLines = {"", "empty lines around", "", "  and spaces "}},
        {.name = "  Anna  ", .webAddresses = {"http://x.example/a,b;c\\d"}},
        {.name = "\xEF\xBB\xBF"},
    };
    VCardWriter writer;
    for (const VCardContact& contact : contacts)
        writer.add(contact);
    test::Latin1Encoding encoding;
    const VCardFile back = VCardReader(encoding).read(writer.text());
    EXPECT_EQ(back.unreadableCards, 0);
    ASSERT_EQ(back.contacts.size(), contacts.size());
    for (std::size_t i = 0; i < contacts.size(); ++i) {
        const VCardContact& read = back.contacts[i];
        // Tags each failure with the name of the card it came from.
        SCOPED_TRACE(contacts[i].name);
        EXPECT_EQ(read.name, contacts[i].name);
        EXPECT_EQ(read.birthday, contacts[i].birthday);
        EXPECT_EQ(read.addressLines, contacts[i].addressLines);
        EXPECT_EQ(read.phones, contacts[i].phones);
        EXPECT_EQ(read.emails, contacts[i].emails);
        EXPECT_EQ(read.webAddresses, contacts[i].webAddresses);
        EXPECT_EQ(read.uid, contacts[i].uid);
        ASSERT_EQ(read.photos.size(), contacts[i].photos.size());
        for (std::size_t k = 0; k < read.photos.size(); ++k) {
            EXPECT_EQ(read.photos[k].bytes, contacts[i].photos[k].bytes);
            EXPECT_EQ(read.photos[k].type, contacts[i].photos[k].type);
        }
        EXPECT_TRUE(read.notes.empty());
    }
}

} // namespace
} // namespace movrik
