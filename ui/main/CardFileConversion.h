#pragma once

#include <QString>

#include <functional>
#include <set>
#include <string>

namespace movrik {

class CodePages;
struct ProgramState;

// Converting the card file in use to UTF-8 when it must hold a letter its single-byte code
// page lacks. The user is asked once per card file and session; after a No the letters are
// refused as before.
class CardFileConversion {
public:
    CardFileConversion(ProgramState& state, const CodePages& codePages);

    // How the window follows a conversion (the card's lists, the title).
    void setConverted(std::function<void()> converted) { converted_ = std::move(converted); }

    // Whether the card file in use can now hold characters its single-byte code page lacks
    // (typed, pasted or imported): true when it is UTF-8 already or the user lets it be
    // converted now. Characters no card file holds (a tab, a control character) bring no
    // question; characters is empty when they are not known one by one.
    bool offer(const QString& characters = {});
    // Converts every person of the store to UTF-8, without asking.
    void convert();

private:
    ProgramState& state_;
    const CodePages& codePages_;
    std::function<void()> converted_;
    // The card files the user was asked about in this session.
    std::set<std::string> asked_;
};

} // namespace movrik
