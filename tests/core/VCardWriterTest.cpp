// Writing vCards 3.0, and reading back what was written.
#include "data/VCardWriter.h"
#include "data/VCardReader.h"
#include "support/Latin1Encoding.h"

#include <gtest/gtest.h>

namespace movrik {
namespace {

std::vector<std::string> physicalLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "the text does not end with CR LF";
    return lines;
}

TEST(VCardWriterTest, WritesOneCardWithEveryFieldEscaped) {
    VCardContact contact;
    contact.name = "Anna Maria Petrova";
    contact.addressLines = {"Main St, 5; back door", "C:\\Town"};
    contact.phones = {"+7 812 555-12-34", ""};
    contact.emails = {"anna@example.ru"};
    contact.webAddresses = {"http://example.ru/a,b"};
    contact.birthday = "19850314";
    contact.photo = VCardPhoto{"\xFF\xD8\xFF", "JPEG"};
    VCardWriter writer;
    writer.add(contact);
    EXPECT_EQ(writer.text(), "BEGIN:VCARD\r\n"
                             "VERSION:3.0\r\n"
                             "FN:Anna Maria Petrova\r\n"
                             "N:Petrova;Anna Maria;;;\r\n"
                             "ADR:;;Main St\\, 5\\; back door\\nC:\\\\Town;;;;\r\n"
                             "TEL:+7 812 555-12-34\r\n"
                             "EMAIL:anna@example.ru\r\n"
                             "URL:http://example.ru/a\\,b\r\n"
                             "BDAY:1985-03-14\r\n"
                             "PHOTO;ENCODING=b;TYPE=JPEG:/9j/\r\n"
                             "END:VCARD\r\n");

    VCardWriter single;
    single.add(VCardContact{.name = "Ольга"});
    EXPECT_NE(single.text().find("\r\nN:;Ольга;;;\r\n"), std::string::npos);
}

TEST(VCardWriterTest, FoldsAt75OctetsWithoutSplittingACharacter) {
    VCardContact contact;
    // Two-octet letters after an odd number of octets, so that a fold could fall inside one.
    contact.name = "A";
    for (int i = 0; i < 100; ++i)
        contact.name += "Ж";
    contact.photo = VCardPhoto{std::string(3000, '\x7F'), "PNG"};
    VCardWriter writer;
    writer.add(contact);
    for (const std::string& line : physicalLines(writer.text())) {
        EXPECT_LE(line.size(), 75u);
        if (line.size() > 1 && line[0] == ' ')
            EXPECT_NE(static_cast<unsigned char>(line[1]) & 0xC0, 0x80) << line;
    }
    test::Latin1Encoding encoding;
    const VCardFile back = VCardReader(encoding).read(writer.text());
    ASSERT_EQ(back.contacts.size(), 1u);
    EXPECT_EQ(back.contacts[0].name, contact.name);
    ASSERT_TRUE(back.contacts[0].photo);
    EXPECT_EQ(back.contacts[0].photo->bytes, contact.photo->bytes);
}

TEST(VCardWriterTest, WhatItWritesReadsBackTheSame) {
    const std::vector<VCardContact> contacts = {
        {.name = "Анна Петрова",
         .birthday = "19850314",
         .addressLines = {"ул. Садовая, д. 12; кв. 5", "Санкт-Петербург", "191023"},
         .phones = {"+7 812 555-12-34", "+7 921 555-98-76"},
         .emails = {"anna.petrova@example.ru"},
         .webAddresses = {"http://www.example.ru/anna?a=1,b=2"},
         .photo = VCardPhoto{"GIF89a" + std::string(5000, '\0'), "GIF"}},
        {.name = "Ольга"},
        {.name = "Back\\slash, comma; semicolon",
         .birthday = "20000229",
         .addressLines = {"", "empty lines around", "", "  and spaces "}},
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
        SCOPED_TRACE(contacts[i].name);
        EXPECT_EQ(read.name, contacts[i].name);
        EXPECT_EQ(read.birthday, contacts[i].birthday);
        EXPECT_EQ(read.addressLines, contacts[i].addressLines);
        EXPECT_EQ(read.phones, contacts[i].phones);
        EXPECT_EQ(read.emails, contacts[i].emails);
        EXPECT_EQ(read.webAddresses, contacts[i].webAddresses);
        EXPECT_EQ(read.photo.has_value(), contacts[i].photo.has_value());
        if (read.photo) {
            EXPECT_EQ(read.photo->bytes, contacts[i].photo->bytes);
            EXPECT_EQ(read.photo->type, contacts[i].photo->type);
        }
        EXPECT_TRUE(read.notes.empty());
    }
}

} // namespace
} // namespace movrik
