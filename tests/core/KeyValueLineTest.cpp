/*
 * Checks valueForKey, which finds a value only when a line begins with the exact key, letter case
 * included, followed by "=", and cuts the value by position: the first and last characters after
 * "=" are dropped whether or not they are quotes.
 */
#include "platform/KeyValueLine.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace movrik {
namespace {

struct KeyCase {
    const char* line;
    // std::nullopt stands for the key not being found on the line.
    std::optional<std::string> value; // for the key "Cancel"
};

TEST(KeyValueLine, ValueIsCutByPositionNotByQuotes) {
    // Example: in "Cancel=\"Close\" " the trailing blank is the last character, so the closing
    // quote stays and the value is Close".
    const std::vector<KeyCase> cases = {
        {R"(Cancel="Close")", "Close"},
        {R"(Cancel="")", ""},
        {"Cancel=", ""},
        {"Cancel=\"", ""},
        {"Cancel=Close", "los"},
        {R"(Cancel="say "hi"")", R"(say "hi")"},
        {R"(Cancel="a=b")", "a=b"},
        {R"(Cancel="Close" )", R"(Close")"},
        {R"(  Cancel="Close")", std::nullopt},
        {R"(cancel="Close")", std::nullopt},
        {R"(CancelAll="x")", std::nullopt},
        {R"(Cancel)", std::nullopt},
        {"", std::nullopt},
    };
    for (const KeyCase& c : cases) {
        const auto value = valueForKey(c.line, "Cancel");
        // The result is turned into an optional string so it compares with the expected value.
        EXPECT_EQ(value ? std::optional<std::string>(*value) : std::nullopt, c.value) << c.line;
    }
}

} // namespace
} // namespace movrik
