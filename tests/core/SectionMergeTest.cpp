/*
 * Tests mergeSections, which writes saved sections into an existing text made of bracketed
 * sections, with the given line ending for any line end it adds.
 */
#include "data/SectionMerge.h"

#include <gtest/gtest.h>

namespace movrik {
namespace {

struct MergeCase {
    const char* label;
    std::string existing;
    std::vector<SavedSection> saved;
    std::string merged;
};

TEST(MergeSections, ReplacesTheFirstSectionOfANameAndAddsTheRestOnANewLine) {
    const SavedSection b{"B", "[B]\r\nPhone=\"2\"\r\n"};
    const SavedSection a{"A", "[A]\r\nPhone=\"new\"\r\n"};
    // For each saved name, the first section headed [name] is replaced up to the next header;
    // later sections of that name stay. A name not found is appended after the last line, which
    // first gets a CR LF unless it already ends in CR LF or a lone CR. A lone LF counts as no line
    // end, so "[A]\n" gains a CR LF. When a name is saved twice, the last text wins.
    const std::vector<MergeCase> cases = {
        {"empty file", "", {b}, b.text},
        {"ended last line", "[A]\r\n", {b}, "[A]\r\n" + b.text},
        {"CR alone ends a line", "[A]\r", {b}, "[A]\r" + b.text},
        {"unended last line gets a line end first", "[A]", {b}, "[A]\r\n" + b.text},
        {"LF alone ends no line", "[A]\n", {b}, "[A]\n\r\n" + b.text},
        {"replaced in place", "[A]\r\nPhone=\"old\"\r\n[C]\r\n", {a}, a.text + "[C]\r\n"},
        {"replaced at the end without a line end",
         "[C]\r\n[A]\r\nPhone=\"old\"",
         {a},
         "[C]\r\n" + a.text},
        {"a later section of the name stays", "[A]\r\n[A]\r\nx\r\n", {a}, a.text + "[A]\r\nx\r\n"},
        {"a header without its bracket is no section of the name",
         "[A\r\n",
         {a},
         "[A\r\n" + a.text},
        {"replaced and added together", "[A]\r\n", {b, a}, a.text + b.text},
        {"the last saved section of a name counts", "", {a, {"A", "[A]\r\n"}}, "[A]\r\n"},
        {"nothing saved", "[A]", {}, "[A]"},
    };
    for (const MergeCase& c : cases)
        EXPECT_EQ(mergeSections(c.existing, c.saved, LineEnding::CrLf), c.merged) << c.label;
}

} // namespace
} // namespace movrik
