/*
 * Stands in for the program's dialogs in tests. Every method first appends a Shown record.
 * Questions, input boxes and file dialogs then each take the front of their own queue, filled
 * beforehand by answer, answerInput and answerFile, while messages take nothing. An empty queue
 * reports a non-fatal test failure and gives Cancel or no value, so the code under test goes on as
 * if the user had backed out.
 */
#include "ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace movrik::test {

Answer ScriptedDialogs::nextAnswer() {
    if (answers_.empty()) {
        // ADD_FAILURE does not stop the test; Cancel lets the caller take its cancel path instead.
        ADD_FAILURE() << "a question was asked that the test did not expect";
        return Answer::Cancel;
    }
    // Answers are used first in, first out, so the script lists them in the order the questions
    // come.
    const Answer next = answers_.front();
    answers_.pop_front();
    return next;
}

std::optional<std::string> ScriptedDialogs::nextFile() {
    if (files_.empty()) {
        ADD_FAILURE() << "a file dialog was shown that the test did not expect";
        return std::nullopt;
    }
    auto next = files_.front();
    files_.pop_front();
    return next;
}

Answer ScriptedDialogs::askYesNo(const std::string& caption, const std::string& text,
                                 Answer defaultButton) {
    shown_.push_back({"YesNo", caption, text, defaultButton});
    return nextAnswer();
}

Answer ScriptedDialogs::askYesNoToAll(const std::string& caption, const std::string& text) {
    // This question takes no default from the caller, so No is recorded as its default.
    shown_.push_back({"YesNoToAll", caption, text, Answer::No});
    return nextAnswer();
}

Answer ScriptedDialogs::askYesNoCancel(const std::string& caption, const std::string& text,
                                       Answer defaultButton) {
    shown_.push_back({"YesNoCancel", caption, text, defaultButton});
    return nextAnswer();
}

void ScriptedDialogs::showMessage(const std::string& caption, const std::string& text) {
    // No default button is given, so the record keeps Ok from the struct's default.
    shown_.push_back({"Message", caption, text});
}

void ScriptedDialogs::showInformation(const std::string& caption, const std::string& text) {
    shown_.push_back({"Information", caption, text});
}

namespace {

// Appends each line after a CR LF: Hi with lines a and b gives Hi, CR LF, a, CR LF, b; an empty
// list leaves the text as it is.
std::string withLines(std::string text, const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
        text.append("\r\n").append(line);
    return text;
}

} // namespace

void ScriptedDialogs::showMessageWithUtf8Lines(const std::string& caption, const std::string& text,
                                               const std::vector<std::string>& utf8Lines) {
    showMessage(caption, withLines(text, utf8Lines));
}

void ScriptedDialogs::showInformationWithUtf8Lines(const std::string& caption,
                                                   const std::string& text,
                                                   const std::vector<std::string>& utf8Lines) {
    showInformation(caption, withLines(text, utf8Lines));
}

std::optional<std::string> ScriptedDialogs::inputText(const std::string& title,
                                                      const std::string& prompt,
                                                      const std::string& initial) {
    // Prompt and initial text share the text field, joined by a bar: prompt Name with initial Ann
    // is recorded as Name|Ann. The record comes before the queue check, so an unexpected box still
    // shows in shown().
    shown_.push_back({"Input", title, prompt + "|" + initial});
    if (inputs_.empty()) {
        ADD_FAILURE() << "an input box was shown that the test did not expect";
        return std::nullopt;
    }
    auto next = inputs_.front();
    inputs_.pop_front();
    return next;
}

std::optional<std::string> ScriptedDialogs::openFileName(const FileDialogSetup& setup) {
    shown_.push_back({"Open", setup.title, setup.filter});
    return nextFile();
}

std::optional<std::string> ScriptedDialogs::saveFileName(const FileDialogSetup& setup) {
    shown_.push_back({"Save", setup.title, setup.filter});
    return nextFile();
}

} // namespace movrik::test
