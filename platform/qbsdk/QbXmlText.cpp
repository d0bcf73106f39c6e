/*
 * Turns arbitrary bytes into text that XML can carry, and builds indented request text from it.
 * ForEachXmlChar decodes the input once and hands each usable character to EscapeXml or
 * SanitizeXmlText, so both keep and replace the same characters. The writer escapes element text
 * and attribute values, but takes element names, ready-made attributes and raw lines as they are.
 * It does not match tags: callers must pair Open and Close in nesting order.
 */
#include "platform/qbsdk/QbXmlText.h"

#include <cstdint>

namespace qbsdk {
namespace {

// Decodes one UTF-8 character at text[i]; answers its length, or 0 for a byte that does not
// start a valid, shortest-form sequence.
size_t DecodeUtf8(std::string_view text, size_t i, std::uint32_t& cp)
{
    const auto b0 = static_cast<unsigned char>(text[i]);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    size_t len = 0;
    std::uint32_t min = 0;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2;
        cp = b0 & 0x1F;
        min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3;
        cp = b0 & 0x0F;
        min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4;
        cp = b0 & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    if (i + len > text.size())
        return 0;
    for (size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(text[i + k]);
        if ((b & 0xC0) != 0x80)
            return 0;
        // Each following byte adds six bits: C3 A9 starts with 3 and gives (3 << 6) | 0x29 = 0xE9.
        cp = (cp << 6) | (b & 0x3F);
    }
    // min catches overlong forms: C0 80 decodes to 0, below 0x80. Surrogate halves and values past
    // the Unicode range are refused as well.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

bool AllowedInXml(std::uint32_t cp)
{
    if (cp < 0x20)
        return cp == 0x09 || cp == 0x0A || cp == 0x0D;
    return cp != 0xFFFE && cp != 0xFFFF;
}

// Calls emit(codepoint, bytes) for every character XML can carry, U+FFFD for undecodable bytes.
template <typename Emit>
void ForEachXmlChar(std::string_view text, Emit emit)
{
    static const std::string_view kReplacement = "\xEF\xBF\xBD";
    for (size_t i = 0; i < text.size();) {
        std::uint32_t cp = 0;
        const size_t len = DecodeUtf8(text, i, cp);
        if (len == 0) {
            emit(0xFFFD, kReplacement);
            // Moves on by one byte only, so that a good character after a broken sequence is not
            // lost: E2 82 41 gives two U+FFFD and then "A".
            ++i;
            continue;
        }
        if (AllowedInXml(cp))
            emit(cp, text.substr(i, len));
        i += len;
    }
}

} // namespace

std::string EscapeXml(std::string_view text, bool forAttribute)
{
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    ForEachXmlChar(text, [&](std::uint32_t cp, std::string_view bytes) {
        switch (cp) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        // A raw CR would be read back as LF (line-end normalisation).
        case '\r': out += "&#13;"; break;
        case '\n': out += forAttribute ? "&#10;" : "\n"; break;
        case '\t': out += forAttribute ? "&#9;" : "\t"; break;
        default: out += bytes; break;
        }
    });
    return out;
}

std::string SanitizeXmlText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    ForEachXmlChar(text, [&](std::uint32_t, std::string_view bytes) { out += bytes; });
    return out;
}

void QbXmlWriter::Indent() { m_out.append(static_cast<size_t>(m_depth) * 2, ' '); }

void QbXmlWriter::Open(std::string_view element, std::string_view attributes)
{
    Indent();
    m_out += '<';
    m_out += element;
    m_out += attributes;
    m_out += ">\n";
    ++m_depth;
}

void QbXmlWriter::Close(std::string_view element)
{
    // The depth drops before indenting, so the end tag lines up with its start tag. A Close
    // without an Open would make the depth negative, and Indent would convert that to a huge
    // count.
    --m_depth;
    Indent();
    m_out += "</";
    m_out += element;
    m_out += ">\n";
}

void QbXmlWriter::Element(std::string_view element, std::string_view text)
{
    Indent();
    m_out += '<';
    m_out += element;
    m_out += '>';
    m_out += EscapeXml(text);
    m_out += "</";
    m_out += element;
    m_out += ">\n";
}

void QbXmlWriter::Line(std::string_view raw)
{
    // Nothing is escaped here, so the caller must pass finished markup.
    Indent();
    m_out += raw;
    m_out += '\n';
}

std::string QbXmlWriter::Attribute(std::string_view name, std::string_view value)
{
    std::string out = " ";
    out += name;
    out += "=\"";
    out += EscapeXml(value, true);
    out += '"';
    return out;
}

} // namespace qbsdk
