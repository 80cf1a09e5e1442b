// A folder's file names looked up in any letter case, as the photo folder uses them.
#include "data/FolderNames.h"
#include "platform/PathResolver.h"

#include <gtest/gtest.h>

namespace movrik {
namespace {

// Folds the Cyrillic "А" to "а" and the Kelvin sign to a plain "k", as a resolver of the
// whole of Unicode does.
class CyrillicFolding : public PathResolver {
public:
    std::filesystem::path resolve(std::string_view storedPath) const override {
        return std::string(storedPath);
    }

protected:
    std::string foldedNonAsciiName(std::string_view name) const override {
        std::string folded;
        for (std::size_t i = 0; i < name.size(); ++i) {
            if (name.substr(i, 2) == "\xD0\x90") {
                folded += "\xD0\xB0";
                ++i;
            } else if (name.substr(i, 3) == "\xE2\x84\xAA") {
                folded += 'k';
                i += 2;
            } else {
                folded += asciiLowerCase(name.substr(i, 1));
            }
        }
        return folded;
    }
};

TEST(FolderNamesTest, FindsEveryNameInAnyLetterCaseAndRefusesItTwice) {
    const CyrillicFolding paths;
    FolderNames names(paths, {"Anna.JPG", "\xD0\x90nna.jpg", "kelvin.png", "Other Person 12.jpg"});
    const std::pair<std::string, const char*> lookups[] = {
        {"anna.jpg", "Anna.JPG"},
        {"ANNA.JPG", "Anna.JPG"},
        {"\xD0\xB0NNA.JPG", "\xD0\x90nna.jpg"},
        {"\xE2\x84\xAA"
         "ELVIN.PNG",
         "kelvin.png"},
        {"other person 12.JPG", "Other Person 12.jpg"},
        {"Anna.jpeg", nullptr},
        {"Other Person 1.jpg", nullptr},
    };
    for (const auto& [name, held] : lookups) {
        SCOPED_TRACE(name);
        const std::string* found = names.find(name);
        if (held == nullptr) {
            EXPECT_EQ(found, nullptr);
            continue;
        }
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(*found, held);
        EXPECT_FALSE(names.insert(name));
    }
    EXPECT_TRUE(names.insert("Anna-2.jpg"));
    EXPECT_FALSE(names.insert("ANNA-2.JPG"));
    EXPECT_EQ(*names.find("anna-2.jpg"), "Anna-2.jpg");
}

TEST(FolderNamesTest, FoldsOnlyLettersWhereverTheyStandInNamesOfAnyLength) {
    const CyrillicFolding paths;
    // Names of every length around the eight bytes looked at at once, with capitals at every
    // place; the characters next to the letters in ASCII are no letters.
    std::vector<std::string> given;
    for (std::size_t length = 1; length <= 20; ++length) {
        std::string name;
        for (std::size_t i = 0; i < length; ++i)
            name += "aZ@[`{Mz"[i % 8];
        given.push_back(name);
    }
    FolderNames names(paths, given);
    for (const std::string& name : given) {
        SCOPED_TRACE(name);
        std::string swapped = name;
        for (char& c : swapped) {
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
            else if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        }
        ASSERT_NE(names.find(swapped), nullptr);
        EXPECT_EQ(*names.find(swapped), name);
        std::string other = name;
        other.back() = other.back() == '@' ? '`' : other.back() == '[' ? '{' : '-';
        EXPECT_EQ(names.find(other), nullptr);
        EXPECT_TRUE(names.insert(other));
        EXPECT_FALSE(names.insert(swapped));
    }
}

} // namespace
} // namespace movrik
