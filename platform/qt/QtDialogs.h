#pragma once

#include "TypedTextGuard.h"
#include "platform/Dialogs.h"

#include <QMessageBox>

#include <memory>

namespace movrik {

class CodePages;

// The program's questions, notices and input windows as Qt shows them: message boxes
// without an owner window, the input box and the common file dialogs.
class QtDialogs : public Dialogs {
public:
    explicit QtDialogs(const CodePages& codePages) : codePages_(codePages) {}

    // The note the input box shows when it refuses characters the code page cannot hold.
    void setRefusalNote(RefusalNote note) { refusalNote_ = std::move(note); }
    // What the input box for card-file texts offers when they need a wider code page.
    void setWidening(WidenCodePage widen) { widen_ = std::move(widen); }

    Answer askYesNo(const std::string& caption, const std::string& text,
                    Answer defaultButton) override;
    Answer askYesNoCancel(const std::string& caption, const std::string& text,
                          Answer defaultButton) override;
    Answer askYesNoToAll(const std::string& caption, const std::string& text) override;
    void showMessage(const std::string& caption, const std::string& text) override;
    void showInformation(const std::string& caption, const std::string& text) override;
    void showMessageWithUtf8Lines(const std::string& caption, const std::string& text,
                                  const std::vector<std::string>& utf8Lines) override;
    void showInformationWithUtf8Lines(const std::string& caption, const std::string& text,
                                      const std::vector<std::string>& utf8Lines) override;
    std::optional<std::string> inputText(const std::string& title, const std::string& prompt,
                                         const std::string& initial) override;
    std::optional<std::string> inputCardText(const std::string& title, const std::string& prompt,
                                             const std::string& initial) override;
    std::optional<std::string> openFileName(const FileDialogSetup& setup) override;
    std::optional<std::string> saveFileName(const FileDialogSetup& setup) override;

    // The message box a question or a notice is shown in: its text broken where a long
    // name would make it wider than the screen, its width enough to read it at a glance, and
    // a text of many lines or of very long lines (a name of megabytes) shown in part, whole
    // under the details button up to a limit, so that every box fits the screen.
    std::unique_ptr<QMessageBox> messageBox(QMessageBox::Icon icon, const std::string& caption,
                                            const std::string& text,
                                            QMessageBox::StandardButtons buttons) const;

private:
    std::unique_ptr<QMessageBox> messageBoxShowing(QMessageBox::Icon icon,
                                                   const std::string& caption, const QString& whole,
                                                   QMessageBox::StandardButtons buttons) const;
    Answer ask(const std::string& caption, const std::string& text,
               QMessageBox::StandardButtons buttons, Answer defaultButton);
    std::optional<std::string> input(const std::string& title, const std::string& prompt,
                                     const std::string& initial, const FieldCodePage& codePage,
                                     const WidenCodePage& widen);
    std::optional<std::string> chooseFile(const FileDialogSetup& setup, bool forSaving);

    const CodePages& codePages_;
    RefusalNote refusalNote_;
    WidenCodePage widen_;
};

} // namespace movrik
