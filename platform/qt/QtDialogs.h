#pragma once

#include "platform/Dialogs.h"

namespace movrik {

class CodePage;

// The program's questions, notices and input windows as Qt shows them: message boxes
// without an owner window, the input box and the common file dialogs.
class QtDialogs : public Dialogs {
public:
    explicit QtDialogs(const CodePage& codePage) : codePage_(codePage) {}

    Answer askYesNo(const std::string& caption, const std::string& text) override;
    Answer askYesNoCancel(const std::string& caption, const std::string& text) override;
    void showMessage(const std::string& caption, const std::string& text) override;
    void showInformation(const std::string& caption, const std::string& text) override;
    std::optional<std::string> inputText(const std::string& title, const std::string& prompt,
                                         const std::string& initial) override;
    std::optional<std::string> openFileName(const FileDialogSetup& setup) override;
    std::optional<std::string> saveFileName(const FileDialogSetup& setup) override;

private:
    std::optional<std::string> chooseFile(const FileDialogSetup& setup, bool forSaving);

    const CodePage& codePage_;
};

} // namespace movrik
