/*
 * Tests LineCursor, which walks a text line by line, handing out each line without its end, and
 * lineEndingOf, which decides whether a whole text uses CR LF or LF. linesOf collects the lines
 * until next returns false.
 */
#include "platform/LineCursor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace movrik {
namespace {

std::vector<std::string> linesOf(std::string_view text) {
    std::vector<std::string> lines;
    LineCursor cursor(text);
    std::string_view line;
    while (cursor.next(line))
        lines.emplace_back(line);
    return lines;
}

struct LineCase {
    const char* label;
    std::string text;
    std::vector<std::string> lines;
};

TEST(LineCursor, SplitsByTheCardFileRules) {
    // When the text holds any CR, CR LF or CR alone ends a line and a lone LF is an ordinary byte.
    // A CR takes only the one LF that follows it, so "a\r\n\nb" gives "a" and "\nb".
    const std::vector<LineCase> cases = {
        {"empty text has no lines", "", {}},
        {"CR LF ends lines", "a\r\nb\r\n", {"a", "b"}},
        {"last line without an end counts", "a\r\nb", {"a", "b"}},
        {"CR alone ends a line", "a\rb\r", {"a", "b"}},
        {"in a text with a CR, LF alone is an ordinary character", "a\nb\r\n", {"a\nb"}},
        {"a text without any CR has LF line ends", "a\nb\n", {"a", "b"}},
        {"LF line ends: empty lines are lines", "\n\nx", {"", "", "x"}},
        {"only one LF after a CR is skipped", "a\r\n\nb", {"a", "\nb"}},
        {"empty lines are lines", "\r\n\r\nx", {"", "", "x"}},
        {"CR CR LF gives an empty line", "a\r\r\nb", {"a", "", "b"}},
        {"NUL bytes stay in the line", std::string("a\0b\r\n", 5), {std::string("a\0b", 3)}},
    };
    for (const LineCase& c : cases)
        EXPECT_EQ(linesOf(c.text), c.lines) << c.label;
}

TEST(LineCursor, APartOfAFileIsReadByTheWholeFilesLineEnding) {
    // The part after a CR LF file's header holds no CR, yet its LF stays a character.
    LineCursor cursor("Address=\"a\nb\"", LineEnding::CrLf);
    std::string_view line;
    ASSERT_TRUE(cursor.next(line));
    EXPECT_EQ(line, "Address=\"a\nb\"");
    EXPECT_FALSE(cursor.next(line));
    EXPECT_EQ(lineEndingOf("a\nb"), LineEnding::Lf);
    EXPECT_EQ(lineEndingOf("a\r\nb\n"), LineEnding::CrLf);
    // A text with no line end at all counts as CR LF.
    EXPECT_EQ(lineEndingOf("ab"), LineEnding::CrLf) << "a file of one line is written with CR LF";
}

} // namespace
} // namespace movrik
