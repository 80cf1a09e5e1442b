/*
 * Exercises CardFormat and CardFileSections directly, without files. appendSection turns a TMovrik
 * into a bracketed header followed by quoted Key="value" lines ending in CR LF, and
 * CardFileSections parses such text so that readPerson can fill a person by name. The round-trip
 * test writes many awkward texts through appendSection and reads each one back through readPerson.
 * The other tests pin the key order, case-sensitive keys, the rule that the last Birthday wins,
 * and how listedName trims a header line.
 */
#include "data/CardFormat.h"
#include "data/CardFileSections.h"

#include <gtest/gtest.h>

namespace movrik {
namespace {

// Every list gets an entry, with two address lines, and Birthday and Uid are set, so the order
// test sees every key appendSection writes.
TMovrik fullPerson() {
    TMovrik p;
    p.Name = "Anna";
    p.AddressLines = {"Line 1", "Line 2"};
    p.Phones = {"123"};
    p.EMails = {"a@b.c"};
    p.WebAddresses = {"http://x"};
    p.Pictures = {"PHOTOS\\a.jpg"};
    p.Birthday = "19850314";
    p.Uid = "u-1";
    return p;
}

TEST(CardFormat, WritesASectionInTheFixedOrder) {
    std::string out;
    CardFormat::appendSection(out, fullPerson());
    EXPECT_EQ(out, "[Anna]\r\n"
                   "Address=\"Line 1\"\r\n"
                   "Address=\"Line 2\"\r\n"
                   "Phone=\"123\"\r\n"
                   "EMail=\"a@b.c\"\r\n"
                   "HTTP=\"http://x\"\r\n"
                   "Picture=\"PHOTOS\\a.jpg\"\r\n"
                   "Birthday=\"19850314\"\r\n"
                   "UID=\"u-1\"\r\n");
    TMovrik back;
    // readSectionBody takes a section body without its header, along with the file's line end, so
    // a body can be parsed apart from a whole file.
    CardFormat::readSectionBody("Birthday=\"19850314\"\r\nUID=\"u-1\"\r\nuid=\"other\"\r\n",
                                LineEnding::CrLf, back);
    EXPECT_EQ(back.Uid, "u-1") << "the key in its own letter case only";

    std::string nameOnly;
    // The expected bare header shows that nothing in this person produces a value line.
    CardFormat::appendSection(nameOnly, TMovrik{"", "", {}, {}, {}, {}, {}});
    EXPECT_EQ(nameOnly, "[]\r\n") << "an empty birthday writes no line";
}

TEST(CardFormat, EveryNameAndValueWithoutALineBreakComesBack) {
    // These texts imitate parts of the format: brackets, an equals sign, quotes, a whole header,
    // trailing and lone spaces, a LF, and an embedded NUL. The NUL string is given length 8 so
    // that the NUL and the bytes after it are kept.
    const std::vector<std::string> texts = {
        "",
        "]",
        "[",
        "=",
        "a]b",
        "\"quoted\"",
        "x=\"y\"",
        "[Anna]",
        "\xc0\xed\xed\xe0",
        "Anna ",
        " ",
        "\"",
        "a\nb",
        std::string("nul\0byte", 8),
    };
    // A lone LF is part of a line, but a name never holds one.
    auto nameFor = [](const std::string& text) {
        return text.find('\n') == std::string::npos ? text : std::string("with a LF");
    };
    std::string file;
    for (const std::string& text : texts) {
        TMovrik p;
        p.Name = nameFor(text);
        // The empty second address line checks that an empty value survives and keeps its place
        // after the first.
        p.AddressLines = {text, ""};
        p.Phones = {text};
        p.EMails = {text};
        p.WebAddresses = {text};
        p.Pictures = {text};
        p.Birthday = "20000229";
        CardFormat::appendSection(file, p);
    }
    // All fourteen sections go into one text before parsing, so each lookup must pick its own
    // section among others, including one named like another's header.
    const CardFileSections sections(file);
    for (const std::string& text : texts) {
        // A name that is another entry's section header ("[Anna]") is found under its own.
        TMovrik back;
        back.clear(nameFor(text));
        ASSERT_TRUE(sections.readPerson(nameFor(text), back)) << text;
        EXPECT_EQ(back.AddressLines, (std::vector<std::string>{text, ""})) << text;
        EXPECT_EQ(back.Phones, std::vector<std::string>{text});
        EXPECT_EQ(back.EMails, std::vector<std::string>{text});
        EXPECT_EQ(back.WebAddresses, std::vector<std::string>{text});
        EXPECT_EQ(back.Pictures, std::vector<std::string>{text});
        EXPECT_EQ(back.Birthday, "20000229");
    }
}

TEST(CardFormat, ReadsValueLinesInAnyOrderAndIgnoresTheRest) {
    const CardFileSections sections("[P]\r\n"
                                    "Birthday=\"19000101\"\r\n"
                                    "Phone=\"2\"\r\n"
                                    "phone=\"ignored\"\r\n"
                                    "no equals sign\r\n"
                                    "Address=\"a\"\r\n"
                                    "Phone=123\r\n"
                                    "Birthday=\"20010203\"\r\n"
                                    "Other=\"x\"\r\n");
    TMovrik p;
    p.clear("P");
    ASSERT_TRUE(sections.readPerson("P", p));
    // Phone=123 yields a second "2", because the value loses its first and last character whether
    // or not they are quotes.
    EXPECT_EQ(p.Phones, (std::vector<std::string>{"2", "2"}));
    EXPECT_EQ(p.AddressLines, std::vector<std::string>{"a"});
    EXPECT_EQ(p.Birthday, "20010203") << "a later Birthday line replaces an earlier one";

    TMovrik absent;
    absent.clear("Q");
    EXPECT_FALSE(sections.readPerson("Q", absent)) << "a section that is not there";
    // A lookup by the bracketed header text fails, because readPerson is given the bare name.
    EXPECT_FALSE(sections.readPerson("[P]", absent));
    // The failed lookups leave the person's lists as they were.
    EXPECT_TRUE(absent.Phones.empty());
}

TEST(CardFormat, ListedNameDropsFirstAndLastCharacter) {
    // listedName drops one character from each end without checking which characters they are, so
    // "[Anna)" gives the same name as "[Anna]", and a one-character line gives the empty name.
    EXPECT_EQ(CardFormat::listedName("[Anna]"), "Anna");
    EXPECT_EQ(CardFormat::listedName("[Anna)"), "Anna");
    EXPECT_EQ(CardFormat::listedName("[]"), "");
    EXPECT_EQ(CardFormat::listedName("["), "");
}

} // namespace
} // namespace movrik
