/*
 * Asks the user whether a person already in the store is to be replaced, showing the name above
 * the PersonAlreadyExists text; a single question defaults to No, a multi-person import also
 * offers answers to all, and ReplaceQuestions keeps such an answer in forAll_ so that later names
 * get it without a dialog.
 */
#include "ReplaceQuestion.h"

#include "i18n/LangTexts.h"
#include "platform/Dialogs.h"

#include <string>

namespace movrik {

namespace {

std::string question(const LangTexts& texts, std::string_view name) {
    std::string text(name);
    text.append("\r\n").append(texts.text("PersonAlreadyExists"));
    return text;
}

} // namespace

bool askToReplacePerson(Dialogs& dialogs, const LangTexts& texts, std::string_view name) {
    return dialogs.askYesNo(texts.text("Attention"), question(texts, name), Answer::No) ==
           Answer::Yes;
}

bool ReplaceQuestions::replace(std::string_view name) {
    if (forAll_)
        return *forAll_;
    if (!several_)
        return askToReplacePerson(dialogs_, texts_, name);
    switch (dialogs_.askYesNoToAll(texts_.text("Attention"), question(texts_, name))) {
    case Answer::Yes:
        return true;
    case Answer::YesToAll:
        forAll_ = true;
        return true;
    case Answer::NoToAll:
        forAll_ = false;
        return false;
    default:
        return false;
    }
}

} // namespace movrik
