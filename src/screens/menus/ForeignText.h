#pragma once

#include "base/Utf8.h"

// Makes what another player or the backend wrote fit to be shown: valid UTF-8 on one line, of bounded
// length. The label that shows it must also have its colour tags switched off.
inline std::string ForeignText(std::string_view text, std::size_t maxLetters) {
    return base::TruncateCharacters(base::StripControlCharacters(text), maxLetters);
}
