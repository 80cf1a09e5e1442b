#pragma once

#include <optional>
#include <string_view>

namespace movrik {

class Dialogs;
class LangTexts;

// Asks whether the person of this name, who is in the store already, is to be replaced:
// the name, a line break and the PersonAlreadyExists text. True on Yes.
bool askToReplacePerson(Dialogs& dialogs, const LangTexts& texts, std::string_view name);

// The same questions for the persons of one import. When it brings several persons, each
// question also offers Yes to all and No to all, and such an answer stands for the rest.
class ReplaceQuestions {
public:
    ReplaceQuestions(Dialogs& dialogs, const LangTexts& texts, bool several)
        : dialogs_(dialogs), texts_(texts), several_(several) {}

    bool replace(std::string_view name);

private:
    Dialogs& dialogs_;
    const LangTexts& texts_;
    bool several_;
    std::optional<bool> forAll_;
};

} // namespace movrik
