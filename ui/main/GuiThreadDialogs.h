#pragma once

#include "platform/Dialogs.h"

#include <atomic>

class QObject;

namespace movrik {

// The program's dialogs for work running in another thread (a sync): each question or
// notice is shown by the thread of the windows, and the worker waits for its answer.
class GuiThreadDialogs : public Dialogs {
public:
    // guiObject lives in the windows' thread; dialogs shows the windows. Once stopped is
    // set (the window closes while the worker runs), nothing is shown any more: a question
    // gets the answer that destroys nothing.
    GuiThreadDialogs(Dialogs& dialogs, QObject* guiObject, const std::atomic<bool>& stopped)
        : dialogs_(dialogs), gui_(guiObject), stopped_(stopped) {}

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

private:
    template <typename Call> auto inGuiThread(Call call);

    Dialogs& dialogs_;
    QObject* gui_;
    const std::atomic<bool>& stopped_;
};

} // namespace movrik
