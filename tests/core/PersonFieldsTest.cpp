// Every field of a person, walked through each part that reads or writes it: a value put
// in a field comes back in that field and nowhere else.
#include "data/PersonFields.h"
#include "data/CardFormat.h"
#include "data/CardTextConversion.h"
#include "data/PersonSearch.h"
#include "data/PersonStore.h"
#include "data/VCardConversion.h"
#include "data/VCardReader.h"
#include "data/VCardWriter.h"
#include "support/Latin1Encoding.h"
#include "support/PlainPathResolver.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace movrik {
namespace {

// The bytes start like a PNG file; the vCard test checks they come back unchanged as a photo.
constexpr std::string_view PictureBytes = "\x89PNG\r\n\x1a\n a picture";

// A person named Anna with a value in one field only; every value holds "0502", so that
// one search text finds each of them.
TMovrik withValueIn(const PersonFieldInfo& field) {
    // Starts from clear with the name Anna, then the switch fills the one field given.
    TMovrik person;
    person.clear("Anna");
    switch (field.kind) {
    case FieldKind::Text:
        // The name also holds 0502, so a search of the name finds it; other text fields get
        // "id-0502".
        person.*field.text = field.field == PersonField::Name ? "Anna 0502" : "id-0502";
        break;
    case FieldKind::Lines:
        // The empty middle line checks that an empty line keeps its place.
        person.*field.values = {"Nevsky 0502", "", "St Petersburg"};
        break;
    case FieldKind::List:
        person.*field.values = {"+7 812 0502", "x-0502"};
        break;
    case FieldKind::Birthday:
        // Eight digits whose last four are 0502.
        person.*field.text = "20010502";
        break;
    case FieldKind::Pictures:
        // A relative path with a backslash into PHOTOS, where the vCard test puts anna0502.png.
        person.*field.values = {"PHOTOS\\anna0502.png"};
        break;
    }
    return person;
}

std::string fieldName(const PersonFieldInfo& field) {
    // The name has no card key: it is the section's name, as the first test reads it back with
    // clear.
    return field.cardKey.empty() ? "the name" : std::string(field.cardKey);
}

TEST(PersonFieldsTest, EveryFieldComesBackFromTheCardFileInItsPlace) {
    for (const PersonFieldInfo& field : PersonFields) {
        SCOPED_TRACE(fieldName(field));
        const TMovrik person = withValueIn(field);
        std::string text;
        CardFormat::appendSection(text, person);
        const std::vector<CardFormat::Section> sections =
            CardFormat::sections(text, LineEnding::CrLf);
        ASSERT_EQ(sections.size(), 1u) << text;
        TMovrik read;
        read.clear(std::string(sections[0].name));
        // Only the body after the section header is read, into a person named from that header.
        CardFormat::readSectionBody(std::string_view(text).substr(sections[0].bodyStart),
                                    LineEnding::CrLf, read);
        EXPECT_EQ(read, person) << text;
        // KeptLines holds lines the reader could not place in a field, so an empty list shows
        // every written line matched its field.
        EXPECT_TRUE(read.KeptLines.empty()) << "every value line is a known key";
    }
}

TEST(PersonFieldsTest, ALineAfterAFieldsValuesStaysAfterThemWhenEveryValueChanges) {
    // For each field in card-file order, all fields are filled and a comment goes right after that
    // field's last line. After every list gains a value, the comment must still follow the field's
    // lines.
    for (const PersonField before : CardFileOrder) {
        const PersonFieldInfo& field = personField(before);
        SCOPED_TRACE(fieldName(field));
        // Every field filled, a comment right after the field's values.
        TMovrik person;
        person.clear("Anna");
        for (const PersonFieldInfo& each : PersonFields) {
            const TMovrik filled = withValueIn(each);
            // The name is already set by clear, so only the other text fields are copied.
            if (each.values != nullptr)
                person.*each.values = filled.*each.values;
            else if (each.field != PersonField::Name)
                person.*each.text = filled.*each.text;
        }
        std::string text;
        CardFormat::appendSection(text, person);
        // For a list field this is its last value line, e.g. KEY="x-0502" followed by CR LF.
        const std::string lastLine =
            std::string(field.cardKey) + "=\"" +
            (field.values != nullptr ? (person.*field.values).back() : person.*field.text) +
            "\"\r\n";
        const std::size_t after = text.find(lastLine);
        ASSERT_NE(after, std::string::npos) << text;
        // The comment starts with ";" and is expected in KeptLines, as the next assert checks.
        text.insert(after + lastLine.size(), "; after " + std::string(field.cardKey) + "\r\n");

        TMovrik read;
        read.clear("Anna");
        // The body starts after the header line's CR LF.
        const std::size_t body = text.find("\r\n") + 2;
        CardFormat::readSectionBody(std::string_view(text).substr(body), LineEnding::CrLf, read);
        ASSERT_EQ(read.KeptLines.size(), 1u);
        // One more value in every list field, the rest as they were.
        for (const PersonFieldInfo& each : PersonFields) {
            if (each.values != nullptr)
                (read.*each.values).push_back("added");
        }
        std::string written;
        CardFormat::appendSection(written, read);
        const std::string addedLine = std::string(field.cardKey) + "=\"added\"\r\n";
        // A list field's added value is written after its old ones, so the comment must now follow
        // the added line; for a text field the line before it is unchanged.
        const std::string expectedBefore = (field.values != nullptr ? addedLine : lastLine) +
                                           "; after " + std::string(field.cardKey) + "\r\n";
        EXPECT_NE(written.find(expectedBefore), std::string::npos) << written;
    }
}

TEST(PersonFieldsTest, EveryFieldComesBackFromAVCardInItsPlace) {
    const test::TempDir folder;
    folder.write("PHOTOS/.keep", "");
    folder.write("PHOTOS/anna0502.png", PictureBytes);
    const test::Latin1Encoding encoding;
    const test::PlainPathResolver paths(folder.path());
    for (const PersonFieldInfo& field : PersonFields) {
        SCOPED_TRACE(fieldName(field));
        const TMovrik person = withValueIn(field);
        VCardWriter writer;
        // The export gives "given-uid" to a person without an identifier of its own.
        writer.add(contactFromPerson(person, encoding, paths, "given-uid"));
        // Each field's property must start a line of the written card.
        ASSERT_NE(writer.text().find("\r\n" + std::string(field.vCardProperty)), std::string::npos)
            << writer.text();
        VCardFile file = VCardReader(encoding).read(writer.text());
        ASSERT_EQ(file.contacts.size(), 1u) << writer.text();
        // Notes collect what the reader could not place; empty means every property was mapped.
        EXPECT_TRUE(file.contacts[0].notes.empty()) << writer.text();
        std::vector<VCardNote> notes;
        // Photos are copied out before the contact is moved into personFromContact.
        std::vector<VCardPhoto> photos = file.contacts[0].photos;
        TMovrik read = personFromContact(std::move(file.contacts[0]), encoding, notes);
        EXPECT_TRUE(notes.empty());
        // A person never imported is given the identifier the export chose; the pictures
        // come as photos, which the import puts into the photo folder.
        TMovrik expected = person;
        if (person.Uid.empty())
            expected.Uid = "given-uid";
        if (field.kind == FieldKind::Pictures) {
            ASSERT_EQ(photos.size(), 1u);
            EXPECT_EQ(photos[0].bytes, PictureBytes);
            // Pictures come back as photo bytes rather than as paths, so the expected person has
            // none.
            expected.Pictures.clear();
        }
        EXPECT_EQ(read, expected) << writer.text();
    }
}

TEST(PersonFieldsTest, EveryTextMovesToUtf8WithItsCardFile) {
    const test::Latin1Encoding latin1;
    // Converts single-byte text, read as Latin-1, to UTF-8: byte E9 becomes C3 A9.
    const CardTextConversion toUtf8(CardCodePage::SingleByte, CardCodePage::Utf8, latin1);
    for (const PersonFieldInfo& field : PersonFields) {
        SCOPED_TRACE(fieldName(field));
        TMovrik person;
        person.clear("Anna");
        if (field.values != nullptr)
            person.*field.values = {"Jos\xE9"};
        else
            person.*field.text = "Jos\xE9";
        // The conversion must succeed for every field.
        EXPECT_TRUE(toUtf8.convert(person));
        const std::string expected = "Jos\xC3\xA9";
        if (field.values != nullptr)
            EXPECT_EQ(person.*field.values, std::vector<std::string>{expected});
        else
            EXPECT_EQ(person.*field.text, expected);
    }
}

TEST(PersonFieldsTest, EverySearchedFieldFindsAValuePutInItAndNoOtherFieldDoes) {
    for (const PersonField field : SearchedFields) {
        SCOPED_TRACE(fieldName(personField(field)));
        PersonStore store;
        store.appendPerson("Boris");
        // appendPerson returns the person's number, which every hit must carry.
        const int anna = store.appendPerson(withValueIn(personField(field)));
        for (const PersonField searched : SearchedFields) {
            // Only the field holding 0502 may hit, and only Anna; Boris has no value with 0502.
            const std::vector<SearchHit> hits = searchPersons(store, searched, "0502");
            if (searched != field) {
                EXPECT_TRUE(hits.empty()) << fieldName(personField(searched));
                continue;
            }
            ASSERT_FALSE(hits.empty());
            for (const SearchHit& hit : hits) {
                EXPECT_EQ(hit.number, anna);
                // The hit's value is the matched text, which must contain the searched digits.
                EXPECT_NE(hit.value.find("0502"), std::string_view::npos);
            }
        }
    }
}

} // namespace
} // namespace movrik
