#include "LineCursor.h"

namespace movrik {

bool LineCursor::next(std::string_view& line) {
    if (pos_ >= text_.size())
        return false;
    const std::size_t cr = text_.find('\r', pos_);
    if (cr == std::string_view::npos) {
        line = text_.substr(pos_);
        pos_ = text_.size();
        return true;
    }
    line = text_.substr(pos_, cr - pos_);
    pos_ = cr + 1;
    if (pos_ < text_.size() && text_[pos_] == '\n')
        ++pos_;
    return true;
}

} // namespace movrik
