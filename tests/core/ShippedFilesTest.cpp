// The language files and the sample card file that the program folder ships with.
#include "i18n/LangFile.h"
#include "i18n/LangKeyTable.h"
#include "i18n/LangTexts.h"
#include "support/TransferFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace movrik {
namespace {

const std::filesystem::path Resources = MOVRIK_RESOURCES_DIR;

TEST(ShippedLanguageFiles, GiveEveryKeyAndDistinctCommandCaptions) {
    for (const char* name : {"English.LNG", "Russian.LNG"}) {
        SCOPED_TRACE(name);
        const auto file = Resources / "lang" / name;
        EXPECT_NE(GetLangText(file, "Language"), NotFoundText);
        for (const std::string_view key : OwnText::All)
            EXPECT_NE(GetLangText(file, key), NotFoundText) << key;
        std::set<std::string> commands;
        for (const LangPlace& place : LangKeyTable) {
            std::string text = GetLangText(file, place.key);
            EXPECT_NE(text, NotFoundText) << place.key;
            EXPECT_FALSE(text.empty()) << place.key;
            if (place.target == LangTarget::Caption && place.key.rfind("M", 0) == 0) {
                std::erase(text, '&');
                EXPECT_TRUE(commands.insert(text).second) << "two commands read " << text;
            }
        }
        for (const OwnCaption& own : OwnCaptions) {
            std::string text = GetLangText(file, own.key);
            std::erase(text, '&');
            EXPECT_TRUE(commands.insert(text).second) << "two commands read " << text;
        }
    }
}

class ShippedCardFile : public test::TransferFixture {};

TEST_F(ShippedCardFile, LoadsItsPersons) {
    const std::string text = test::readBytes(Resources / "sample" / "Friends.KVE");
    dir.write("Friends.KVE", text);
    loadWholeFile("Friends.KVE");
    EXPECT_EQ(store.PersonCount(), 4);
    EXPECT_TRUE(store.person(4).Phones.empty());
    EXPECT_EQ(store.person(1).Pictures.size(), 2u);
}

} // namespace
} // namespace movrik
