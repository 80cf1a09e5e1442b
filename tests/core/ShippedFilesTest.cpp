// The language files, the sample card file and its library that the program folder ships
// with.
#include "data/LibraryFile.h"
#include "i18n/LangFile.h"
#include "i18n/LangKeyTable.h"
#include "i18n/LangTexts.h"
#include "support/TransferFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace movrik {
namespace {

// MOVRIK_RESOURCES_DIR names the folder that holds the shipped language, sample card and library
// files.
const std::filesystem::path Resources = MOVRIK_RESOURCES_DIR;

TEST(ShippedLanguageFiles, GiveEveryKeyAndDistinctCommandCaptions) {
    for (const char* name : {"English.LNG", "Russian.LNG"}) {
        SCOPED_TRACE(name);
        const auto file = Resources / "lang" / name;
        // GetLangText returns NotFoundText for a missing key, so comparing with it checks that
        // each key is present. This covers the Language key, every own text and own place, the
        // locale key and every LangKeyTable entry.
        EXPECT_NE(GetLangText(file, "Language"), NotFoundText);
        for (const std::string_view key : OwnText::All)
            EXPECT_NE(GetLangText(file, key), NotFoundText) << key;
        for (const OwnPlace& place : OwnPlaceTable)
            EXPECT_NE(GetLangText(file, place.key), NotFoundText) << place.key;
        EXPECT_NE(GetLangText(file, LocaleKey), NotFoundText);
        std::set<std::string> commands;
        for (const LangPlace& place : LangKeyTable) {
            std::string text = GetLangText(file, place.key);
            EXPECT_NE(text, NotFoundText) << place.key;
            // Every text in LangKeyTable must also be non-empty.
            EXPECT_FALSE(text.empty()) << place.key;
            // Menu captions, whose keys begin with M, must differ once the & marks are removed.
            // The set collects them across both tables, so a repeat between the tables fails as
            // well.
            if (place.target == LangTarget::Caption && place.key.rfind("M", 0) == 0) {
                std::erase(text, '&');
                EXPECT_TRUE(commands.insert(text).second) << "two commands read " << text;
            }
        }
        for (const OwnPlace& place : OwnPlaceTable) {
            std::string text = GetLangText(file, place.key);
            std::erase(text, '&');
            if (place.key.rfind("M", 0) == 0)
                EXPECT_TRUE(commands.insert(text).second) << "two commands read " << text;
        }
    }
}

// TransferFixture supplies the dir, store and loadWholeFile used below.
class ShippedCardFile : public test::TransferFixture {};

TEST_F(ShippedCardFile, LoadsItsPersons) {
    const std::string text = test::readBytes(Resources / "sample" / "Friends.KVE");
    dir.write("Friends.KVE", text);
    // The sample card file is copied into the fixture's folder and loaded from there. It holds
    // four persons, the fourth without phones and the first with two pictures.
    loadWholeFile("Friends.KVE");
    EXPECT_EQ(store.PersonCount(), 4);
    EXPECT_TRUE(store.person(4).Phones.empty());
    EXPECT_EQ(store.person(1).Pictures.size(), 2u);
}

TEST(ShippedLibrary, ReadsWholeAndNamesTheSampleCardFile) {
    const LibraryReading library = readLibraryFile(Resources / "sample" / "Movrik.KVL");
    EXPECT_TRUE(library.complete);
    ASSERT_FALSE(library.nodes.empty());
    // The library's last node names the sample card file without its extension, and that file is
    // shipped beside the library.
    EXPECT_EQ(library.nodes.back().text + ".KVE", "Friends.KVE");
    EXPECT_TRUE(std::filesystem::exists(Resources / "sample" / "Friends.KVE"));
}

} // namespace
} // namespace movrik
