/*
 * Detects a text's line ending and walks its lines: next searches for CR or LF by that ending,
 * returns the line without it and moves past it, and with CR LF also past one LF that follows the
 * CR.
 */
#include "LineCursor.h"

namespace movrik {

LineEnding lineEndingOf(std::string_view text) {
    // Text with no line break at all also counts as CR LF.
    return text.find('\r') == std::string_view::npos && text.find('\n') != std::string_view::npos
               ? LineEnding::Lf
               : LineEnding::CrLf;
}

std::string_view lineBreak(LineEnding ending) {
    return ending == LineEnding::Lf ? std::string_view("\n") : std::string_view("\r\n");
}

bool endsWithLineEnd(std::string_view text, LineEnding ending) {
    if (text.empty())
        return true;
    if (ending == LineEnding::Lf)
        return text.back() == '\n';
    // A lone trailing CR counts as ended, because the cursor ends CR LF lines at the CR.
    return text.back() == '\r' || text.ends_with("\r\n");
}

bool LineCursor::next(std::string_view& line) {
    if (pos_ >= text_.size())
        return false;
    const char end = ending_ == LineEnding::Lf ? '\n' : '\r';
    const std::size_t at = text_.find(end, pos_);
    if (at == std::string_view::npos) {
        line = text_.substr(pos_);
        pos_ = text_.size();
        return true;
    }
    line = text_.substr(pos_, at - pos_);
    pos_ = at + 1;
    if (ending_ == LineEnding::CrLf && pos_ < text_.size() && text_[pos_] == '\n')
        ++pos_;
    return true;
}

} // namespace movrik
