#include "SqlTextLiteral.h"

#include <QByteArrayView>

namespace appcore {

bool QuotedAsItIs(std::string_view text)
{
    // One pass over the bytes for the three to escape (a search for any of
    // three cost a search of the three at each byte); the text is checked
    // as UTF-8 only when it holds more than ASCII.
    bool ascii = true;
    for (const char c : text) {
        if (c == '\'' || c == '\\' || c == '\0')
            return false;
        if (static_cast<unsigned char>(c) >= 0x80)
            ascii = false;
    }
    return ascii
           || (!text.starts_with("\xEF\xBB\xBF")
               && QByteArrayView(text.data(), qsizetype(text.size())).isValidUtf8());
}

} // namespace appcore
