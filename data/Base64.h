#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace movrik {

// The base64 form of binary data (RFC 4648, with "=" padding, no line breaks).
std::string encodeBase64(std::string_view bytes);

// The data of base64 text. White space anywhere is skipped and the padding may be
// missing; any other character outside the alphabet makes the text unreadable.
std::optional<std::string> decodeBase64(std::string_view text);

// How many bytes base64 text of this length gives at most.
constexpr std::size_t decodedBase64Size(std::size_t textLength) {
    return textLength / 4 * 3 + 3;
}

} // namespace movrik
