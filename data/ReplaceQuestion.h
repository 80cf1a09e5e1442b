#pragma once

#include <string_view>

namespace movrik {

class Dialogs;
class LangTexts;

// Asks whether the person of this name, who is in the store already, is to be replaced:
// the name, a line break and the PersonAlreadyExists text. True on Yes.
bool askToReplacePerson(Dialogs& dialogs, const LangTexts& texts, std::string_view name);

} // namespace movrik
