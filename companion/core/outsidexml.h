#pragma once

#include <QString>

#include <tinyxml.h>

#include <cstddef>
#include <string>

// Every XML text that comes from outside the program (a service's reply, a
// downloaded layout, a stored copy of a reply) passes this guard before a
// parser sees it. The tree parser descends once per level of nesting, so a
// reply nested a few tens of thousands deep would overflow the thread's
// stack; a linear scan that only counts levels refuses such a text first.
// Parsers also check each attribute's name against every one before it in
// the same element, so one element with a few hundred thousand attributes
// would hold a reader for minutes: the scan refuses an element with more
// attributes, or a start tag longer, than any reply holds. A reply the
// guard lets through must also be cheap to hold and to walk: a tree parser
// spends a few hundred bytes on each node it makes, and a namespace-aware
// reader looks each prefix up among the declarations in scope, so the same
// pass bounds the nodes of the whole text and the namespace declarations
// open at any one place. No text from outside may hold a document type
// declaration: the entities it declares would be expanded by a reader that
// follows the XML rules (a few kilobytes referred to a few hundred thousand
// times make gigabytes), and neither the agency's replies nor a layout the
// print engine reads ever hold one (the engine refuses it). All of this is
// read in bytes, so a text must be in an encoding the services send (UTF-8,
// or a single-byte one the agency declares) before anything else is looked
// at: in UTF-16 or UTF-32 a declaration reads "<\0!\0D\0..." to a byte
// scan and "<!D..." to a reader that decodes it, so a byte order mark of
// either, a NUL byte or an XML declaration that names another encoding is
// refused first.

// Deeper than any reply or layout the program reads (the agency's deepest
// replies stay below 20 levels).
constexpr int kOutsideXmlMaxDepth = 256;
// The largest reply any of the program's clients accepts.
constexpr std::size_t kOutsideXmlMaxBytes = 64u * 1024u * 1024u;
// Far more attributes than any element the agency or a layout writes (a
// dozen at most), and a start tag far longer than any of theirs; at these
// bounds a parser's check for repeated names costs a few milliseconds.
constexpr int kOutsideXmlMaxAttributes = 256;
constexpr std::size_t kOutsideXmlMaxStartTagBytes = 64u * 1024u;
// Nodes of the whole text: elements, attributes, texts, comments and the
// other markup (for JSON: its values). The largest reply of any service, a
// family's Auto-fill record, holds a few thousand; at this bound a tree
// parser's reading stays well within a second and under a hundred MB.
constexpr int kOutsideXmlMaxNodes = 200000;
// Namespace declarations ("xmlns", "xmlns:p") of the open elements at any
// one place. A SOAP reply declares half a dozen.
constexpr int kOutsideXmlMaxNamespacesInScope = 64;

struct OutsideXmlCheck
{
    bool accepted = true;
    // Empty when accepted; otherwise a sentence that starts with
    // "Refused a malformed reply" and says why.
    QString message;
    // Why, without saying what was refused ("it nests elements more than
    // 256 levels deep."): for a caller that names the text itself (a stored
    // record is no reply). Empty when accepted.
    QString reason;
};

// Scans the text without recursion. Refuses a text larger than maxBytes,
// one not in an encoding the services send (told before anything else), one with an element of more than kOutsideXmlMaxAttributes attributes or a
// start tag longer than kOutsideXmlMaxStartTagBytes, one of more than
// kOutsideXmlMaxNodes nodes or with more than kOutsideXmlMaxNamespacesInScope
// namespace declarations in scope at one place, one that holds a document
// type declaration (told last, after every other refusal), or one whose elements a
// reader could find open more than maxDepth levels at once: an XML parser that follows the standard (comments, CDATA sections,
// processing instructions, declarations and quoted values stepped over), and
// the TinyXML tree parser in each encoding it may be given (see
// tinyxmldepth.h: it reads some of those constructs to other ends). Whether
// the text is well-formed is left to the parser. text[size] must be a NUL.
OutsideXmlCheck checkOutsideXml(const char* text, std::size_t size, std::size_t maxBytes = kOutsideXmlMaxBytes,
                                int maxDepth = kOutsideXmlMaxDepth);
// The same for the TinyXML tree parser given this encoding alone: refused
// exactly when that parser would descend more than maxDepth levels (or step
// past the end of the text on a cut multi-byte character).
OutsideXmlCheck checkOutsideXmlForTinyXml(const char* text, std::size_t size, TiXmlEncoding encoding,
                                          std::size_t maxBytes = kOutsideXmlMaxBytes,
                                          int maxDepth = kOutsideXmlMaxDepth);
OutsideXmlCheck checkOutsideXml(const std::string& text, std::size_t maxBytes = kOutsideXmlMaxBytes);

// The same scan over JSON: arrays and objects open at once count as levels,
// and its values count as nodes. JSON is UTF-8 text: a text that is not
// (a byte no character begins or continues with, a character cut short, an
// overlong or surrogate form) is refused, and so is one that holds a NUL byte
// (UTF-16 or UTF-32 without a mark) or ends on a backslash inside a string.
OutsideXmlCheck checkOutsideJson(const char* text, std::size_t size, std::size_t maxBytes = kOutsideXmlMaxBytes,
                                 int maxDepth = kOutsideXmlMaxDepth);

// Checks the text as TinyXML reads it in this encoding and only then parses
// it into doc (TIXML_USE_STL's TiXmlDocument). False, with doc left empty and *message set, when the guard
// refused the text; otherwise true after Parse (the caller still tests
// doc.Error()). The text must end with a NUL at text[size] (std::string,
// QByteArray).
bool parseOutsideXml(TiXmlDocument& doc, const char* text, std::size_t size, TiXmlEncoding encoding,
                     QString* message = nullptr);
bool parseOutsideXml(TiXmlDocument& doc, const std::string& text, TiXmlEncoding encoding, QString* message = nullptr);

// For a text whose XML declaration names US-ASCII or ISO-8859-1: why it is
// not in that encoding (the first byte that encoding has no character for:
// above 0x7F for US-ASCII; 0x80 to 0x9F, control codes, for ISO-8859-1).
// Empty when it is, or when it declares no such encoding. A reader that
// follows its declaration fails on such a byte, or reads another character
// than the writer meant.
QString outsideXmlBytesNotInDeclaredEncoding(const char* text, std::size_t size);
