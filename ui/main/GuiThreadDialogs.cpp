/*
 * Passes every Dialogs call to the wrapped dialogs, run in the thread that owns the GUI object.
 * From that thread the call runs directly. From any other thread it is queued there and the caller
 * blocks until it returns. Each call checks the stop flag inside the GUI thread. Once the flag is
 * set, a call shows nothing and returns the answer that changes nothing: No, Cancel, or no text or
 * file name.
 */
#include "GuiThreadDialogs.h"

#include <QMetaObject>
#include <QObject>
#include <QThread>

namespace movrik {

// Result is what the call returns; a void call needs its own branch because there is no value to
// carry back.
template <typename Call> auto GuiThreadDialogs::inGuiThread(Call call) {
    using Result = decltype(call());
    // A blocking queued call from the GUI thread itself would wait on its own thread forever, so
    // the call runs at once instead.
    if (QThread::currentThread() == gui_->thread())
        return call();
    if constexpr (std::is_void_v<Result>) {
        QMetaObject::invokeMethod(gui_, call, Qt::BlockingQueuedConnection);
    } else {
        // Result must be default-constructible. Capturing result and call by reference holds
        // because this thread stays blocked until the GUI thread has run the lambda.
        Result result{};
        QMetaObject::invokeMethod(
            gui_, [&result, &call] { result = call(); }, Qt::BlockingQueuedConnection);
        return result;
    }
}

Answer GuiThreadDialogs::askYesNo(const std::string& caption, const std::string& text,
                                  Answer defaultButton) {
    // stopped_ is read inside the GUI thread just before the dialog, so a stop set while the call
    // waited in the queue still keeps the dialog from showing.
    return inGuiThread(
        [&] { return stopped_ ? Answer::No : dialogs_.askYesNo(caption, text, defaultButton); });
}

Answer GuiThreadDialogs::askYesNoCancel(const std::string& caption, const std::string& text,
                                        Answer defaultButton) {
    return inGuiThread([&] {
        return stopped_ ? Answer::Cancel : dialogs_.askYesNoCancel(caption, text, defaultButton);
    });
}

Answer GuiThreadDialogs::askYesNoToAll(const std::string& caption, const std::string& text) {
    return inGuiThread(
        [&] { return stopped_ ? Answer::No : dialogs_.askYesNoToAll(caption, text); });
}

void GuiThreadDialogs::showMessage(const std::string& caption, const std::string& text) {
    inGuiThread([&] {
        if (!stopped_)
            dialogs_.showMessage(caption, text);
    });
}

void GuiThreadDialogs::showInformation(const std::string& caption, const std::string& text) {
    inGuiThread([&] {
        if (!stopped_)
            dialogs_.showInformation(caption, text);
    });
}

void GuiThreadDialogs::showMessageWithUtf8Lines(const std::string& caption, const std::string& text,
                                                const std::vector<std::string>& utf8Lines) {
    inGuiThread([&] {
        if (!stopped_)
            dialogs_.showMessageWithUtf8Lines(caption, text, utf8Lines);
    });
}

void GuiThreadDialogs::showInformationWithUtf8Lines(const std::string& caption,
                                                    const std::string& text,
                                                    const std::vector<std::string>& utf8Lines) {
    inGuiThread([&] {
        if (!stopped_)
            dialogs_.showInformationWithUtf8Lines(caption, text, utf8Lines);
    });
}

std::optional<std::string> GuiThreadDialogs::inputText(const std::string& title,
                                                       const std::string& prompt,
                                                       const std::string& initial) {
    return inGuiThread([&] {
        return stopped_ ? std::optional<std::string>() : dialogs_.inputText(title, prompt, initial);
    });
}

std::optional<std::string> GuiThreadDialogs::inputCardText(const std::string& title,
                                                           const std::string& prompt,
                                                           const std::string& initial) {
    return inGuiThread([&] {
        return stopped_ ? std::optional<std::string>()
                        : dialogs_.inputCardText(title, prompt, initial);
    });
}

std::optional<std::string> GuiThreadDialogs::openFileName(const FileDialogSetup& setup) {
    return inGuiThread(
        [&] { return stopped_ ? std::optional<std::string>() : dialogs_.openFileName(setup); });
}

std::optional<std::string> GuiThreadDialogs::saveFileName(const FileDialogSetup& setup) {
    return inGuiThread(
        [&] { return stopped_ ? std::optional<std::string>() : dialogs_.saveFileName(setup); });
}

} // namespace movrik
