// Text rules of qbXML: escaping for element and attribute text, and the writer of the request.
#pragma once

#include <string>
#include <string_view>

namespace qbsdk {

// Escapes & < > " ' and carriage returns; drops the characters XML 1.0 cannot carry (controls other
// than tab, CR and LF, U+FFFE, U+FFFF); replaces bytes that are not UTF-8 with U+FFFD. In attribute
// values tabs and line feeds are escaped too, so that they survive attribute normalisation.
std::string EscapeXml(std::string_view text, bool forAttribute = false);

// The text an XML 1.0 parser would read back: what EscapeXml keeps, unescaped.
std::string SanitizeXmlText(std::string_view text);

// Indented element writer for the request text.
class QbXmlWriter {
public:
    void Open(std::string_view element, std::string_view attributes = {});
    void Close(std::string_view element);
    void Element(std::string_view element, std::string_view text);
    void Line(std::string_view raw);
    // Builds ` name="escaped value"`.
    static std::string Attribute(std::string_view name, std::string_view value);
    const std::string& Text() const { return m_out; }

private:
    void Indent();
    std::string m_out;
    int m_depth = 0;
};

} // namespace qbsdk
