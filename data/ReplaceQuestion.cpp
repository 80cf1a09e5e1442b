#include "ReplaceQuestion.h"

#include "i18n/LangTexts.h"
#include "platform/Dialogs.h"

#include <string>

namespace movrik {

bool askToReplacePerson(Dialogs& dialogs, const LangTexts& texts, std::string_view name) {
    std::string question(name);
    question.append("\r\n").append(texts.text("PersonAlreadyExists"));
    return dialogs.askYesNo(texts.text("Attention"), question, Answer::No) == Answer::Yes;
}

} // namespace movrik
