#pragma once

#include <string>

namespace movrik {

class CardDavError;
class LangTexts;

// What the window says when talking to the sync server failed, in the language in use; the
// server is named by its host (and port).
std::string syncErrorText(const LangTexts& texts, const CardDavError& error,
                          const std::string& server);

} // namespace movrik
