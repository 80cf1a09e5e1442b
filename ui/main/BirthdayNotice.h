#pragma once

class QMessageBox;

namespace movrik {

class CodePages;
class TForm1;
struct ProgramState;

// At start-up: when someone's birthday is today, a small notice over the main window
// names them with the age they turn. It does not wait for an answer; its second button
// opens the birthdays panel. Returns the notice, or nullptr when nobody has a birthday.
QMessageBox* showBirthdayNotice(TForm1& window, const ProgramState& state,
                                const CodePages& codePages);

} // namespace movrik
