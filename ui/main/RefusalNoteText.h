#pragma once

#include "platform/qt/TypedTextGuard.h"

namespace movrik {

class CodePages;
class LangTexts;

// The note of the fields that refuse characters the code page cannot hold, in the
// language applied at the moment it is shown.
RefusalNote refusalNoteText(const LangTexts& texts, const CodePages& codePages);

} // namespace movrik
