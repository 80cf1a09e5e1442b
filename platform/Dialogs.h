#pragma once

#include <optional>
#include <string>
#include <vector>

namespace movrik {

enum class Answer { Yes, No, Cancel, Ok, YesToAll, NoToAll };

// What a file dialog is set up with. The filter is a list of description and pattern
// pairs joined by "|" ("Card files|*.KVE|All files|*.*"); patterns are separated by ";".
struct FileDialogSetup {
    std::string title;
    std::string filter;
    std::string defaultExtension; // with its dot, or empty
    std::string fileName;         // proposed file name, or empty
    bool fileMustExist = false;
};

// The modal questions, notices and input windows the program shows. Every text is bytes,
// exactly as the language and card files hold them (the program's texts in the single-byte
// code page, names in the code page of the card file in use); the windows decode them for
// display and encode what the user types. Tests answer from a script.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // A question's default button is the answer Enter gives: No for every question whose Yes
    // deletes or replaces something, so that Enter never destroys.
    virtual Answer askYesNo(const std::string& caption, const std::string& text,
                            Answer defaultButton) = 0;
    virtual Answer askYesNoCancel(const std::string& caption, const std::string& text,
                                  Answer defaultButton) = 0;
    // One question of several of the same kind in a row (a person to replace, for each of
    // the persons an import brings): Yes, No, Yes to all or No to all; Enter gives No.
    virtual Answer askYesNoToAll(const std::string& caption, const std::string& text) = 0;
    virtual void showMessage(const std::string& caption, const std::string& text) = 0;
    // A notice that reports how a command went, rather than a problem.
    virtual void showInformation(const std::string& caption, const std::string& text) = 0;
    // The same, followed by lines that are UTF-8 whatever the code pages: names as another
    // file gave them, with letters the card file in use cannot hold.
    virtual void showMessageWithUtf8Lines(const std::string& caption, const std::string& text,
                                          const std::vector<std::string>& utf8Lines) = 0;
    virtual void showInformationWithUtf8Lines(const std::string& caption, const std::string& text,
                                              const std::vector<std::string>& utf8Lines) = 0;

    // The single-line input box; nothing when the user cancels.
    virtual std::optional<std::string>
    inputText(const std::string& title, const std::string& prompt, const std::string& initial) = 0;
    // The same for a text of the card file in use (a person's name), in its code page.
    virtual std::optional<std::string>
    inputCardText(const std::string& title, const std::string& prompt, const std::string& initial) {
        return inputText(title, prompt, initial);
    }

    // The common file dialogs; the chosen path in the program's code page, or nothing when
    // the user cancels.
    virtual std::optional<std::string> openFileName(const FileDialogSetup& setup) = 0;
    virtual std::optional<std::string> saveFileName(const FileDialogSetup& setup) = 0;
};

} // namespace movrik
