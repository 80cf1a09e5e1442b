/*
 * Shortens a text by cutting out its middle, keeping about two thirds of the limit before the
 * ellipsis and one third after it.
 */
#include "ShortText.h"

namespace movrik {

QString middleElided(const QString& text, qsizetype most) {
    if (text.size() <= most)
        return text;
    // For most 9: tail 3, head 5, ellipsis 1, nine in all.
    const qsizetype tail = most / 3;
    qsizetype head = most - tail - 1;
    // A surrogate pair stays whole.
    if (head > 0 && text[head - 1].isHighSurrogate())
        --head;
    qsizetype tailStart = text.size() - tail;
    if (text[tailStart].isLowSurrogate())
        ++tailStart;
    return text.left(head) + QChar(0x2026) + text.mid(tailStart);
}

} // namespace movrik
