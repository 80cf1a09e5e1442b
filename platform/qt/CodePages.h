#pragma once

#include "CodePage.h"
#include "CodePageEncoding.h"
#include "data/CardFileState.h"

#include <QString>

#include <string_view>

namespace movrik {

// The code pages of the program's texts. Library, settings and language files are in the
// single-byte code page (Windows-1251 unless MOVRIK_CODEPAGE names another); each card
// file is in its own code page, which the program learns when it reads the file and keeps
// in CardFileState. The windows ask card() for the card file in use and never choose.
class CodePages {
public:
    // As the environment asks: MOVRIK_CODEPAGE names the single-byte code page, or with
    // "UTF-8" the code page of new card files.
    CodePages();
    // requested as MOVRIK_CODEPAGE would give it; empty for the default.
    explicit CodePages(const QByteArray& requested);
    CodePages(const CodePages&) = delete;
    CodePages& operator=(const CodePages&) = delete;

    // The code page of the card file in use follows this state from now on.
    void followCardFile(const CardFileState& cardFile) { cardFile_ = &cardFile; }

    // Library, settings and language files, stored paths, the windows' own texts.
    const CodePage& program() const { return singleByte_; }
    // The text of the card file in use.
    const CodePage& card() const { return of(cardCodePage()); }
    const TextEncoding& cardEncoding() const { return encodingOf(cardCodePage()); }
    CardCodePage cardCodePage() const {
        return cardFile_ ? cardFile_->codePage : CardCodePage::SingleByte;
    }

    const CodePage& of(CardCodePage codePage) const;
    const TextEncoding& encodingOf(CardCodePage codePage) const;
    // Converts the single-byte code page to and from UTF-8.
    const TextEncoding& singleByteEncoding() const { return singleByteEncoding_; }
    // The code page a new card file starts in.
    CardCodePage forNewCardFiles() const { return newCardFiles_; }

    // A message made of the program's own texts and texts of the card file in use: in a
    // UTF-8 card file every well-formed UTF-8 character is read as such and every other
    // byte in the single-byte code page, which a single-byte text practically never is.
    QString decodeMixed(std::string_view bytes) const;

private:
    CodePage singleByte_;
    CodePage utf8_;
    CodePageEncoding singleByteEncoding_;
    CodePageEncoding utf8Encoding_;
    CardCodePage newCardFiles_ = CardCodePage::SingleByte;
    const CardFileState* cardFile_ = nullptr;
};

} // namespace movrik
