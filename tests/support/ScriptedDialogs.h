#pragma once

#include "platform/Dialogs.h"

#include <deque>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace movrik::test {

// Dialogs answered from a script: each question takes the next scripted answer, and a
// question with no answer left fails the test instead of waiting. Everything shown is
// recorded.
class ScriptedDialogs : public Dialogs {
public:
    struct Shown {
        std::string kind; // "YesNo", "YesNoCancel", "YesNoToAll", "Message", "Information",
                          // "Input", "Open", "Save"
        std::string caption;
        std::string text;
        // A question's default button; Ok for everything else.
        Answer defaultButton = Answer::Ok;

        friend bool operator==(const Shown&, const Shown&) = default;
        friend void PrintTo(const Shown& shown, std::ostream* out) {
            *out << shown.kind << " " << shown.caption << ": " << shown.text;
        }
    };

    void answer(Answer next) { answers_.push_back(next); }
    void answerInput(std::optional<std::string> next) { inputs_.push_back(std::move(next)); }
    void answerFile(std::optional<std::string> next) { files_.push_back(std::move(next)); }

    const std::vector<Shown>& shown() const { return shown_; }
    // Forgets what was shown so far; answers not yet used stay.
    void clearShown() { shown_.clear(); }
    // The button Enter would have pressed in the last question shown.
    Answer lastDefaultAnswer() const {
        return shown_.empty() ? Answer::Ok : shown_.back().defaultButton;
    }
    bool allAnswersUsed() const { return answers_.empty() && inputs_.empty() && files_.empty(); }

    Answer askYesNo(const std::string& caption, const std::string& text,
                    Answer defaultButton) override;
    Answer askYesNoCancel(const std::string& caption, const std::string& text,
                          Answer defaultButton) override;
    Answer askYesNoToAll(const std::string& caption, const std::string& text) override;
    void showMessage(const std::string& caption, const std::string& text) override;
    void showInformation(const std::string& caption, const std::string& text) override;
    // The UTF-8 lines are recorded after the text, each after a CR LF.
    void showMessageWithUtf8Lines(const std::string& caption, const std::string& text,
                                  const std::vector<std::string>& utf8Lines) override;
    void showInformationWithUtf8Lines(const std::string& caption, const std::string& text,
                                      const std::vector<std::string>& utf8Lines) override;
    std::optional<std::string> inputText(const std::string& title, const std::string& prompt,
                                         const std::string& initial) override;
    std::optional<std::string> openFileName(const FileDialogSetup& setup) override;
    std::optional<std::string> saveFileName(const FileDialogSetup& setup) override;

private:
    Answer nextAnswer();
    std::optional<std::string> nextFile();

    std::deque<Answer> answers_;
    std::deque<std::optional<std::string>> inputs_;
    std::deque<std::optional<std::string>> files_;
    std::vector<Shown> shown_;
};

} // namespace movrik::test
