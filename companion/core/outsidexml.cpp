#include "companion/core/outsidexml.h"

#include "companion/core/tinyxmldepth.h"

#include <cstring>
#include <vector>

namespace {

OutsideXmlCheck refused(const QString& why)
{
    OutsideXmlCheck check;
    check.accepted = false;
    check.reason = why;
    check.message = QStringLiteral("Refused a malformed reply: %1").arg(why);
    return check;
}

OutsideXmlCheck holdsDoctype()
{
    return refused(QStringLiteral("it holds a document type declaration (DOCTYPE)."));
}

OutsideXmlCheck tooLarge(std::size_t maxBytes)
{
    return refused(QStringLiteral("it is larger than %1 bytes.").arg(static_cast<qulonglong>(maxBytes)));
}

bool startsWith(const char* at, const char* end, const char* literal)
{
    const std::size_t length = std::strlen(literal);
    return static_cast<std::size_t>(end - at) >= length && std::memcmp(at, literal, length) == 0;
}

// The position just after the first occurrence of literal at or after from;
// end when there is none (the parser reports the unclosed construct).
const char* after(const char* from, const char* end, const char* literal)
{
    const std::size_t length = std::strlen(literal);
    for (const char* at = from; at + length <= end; ++at) {
        at = static_cast<const char*>(std::memchr(at, literal[0], static_cast<std::size_t>(end - at)));
        if (!at || at + length > end)
            return end;
        if (std::memcmp(at, literal, length) == 0)
            return at + length;
    }
    return end;
}

// The position of the '>' that closes a tag or declaration starting at from,
// stepping over quoted values (and, for a declaration, its bracketed internal
// subset); end when there is none.
const char* tagEnd(const char* from, const char* end)
{
    char quote = 0;
    int brackets = 0;
    for (const char* at = from; at < end; ++at) {
        const char c = *at;
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '[') {
            ++brackets;
        } else if (c == ']') {
            if (brackets > 0)
                --brackets;
        } else if (c == '>' && brackets == 0) {
            return at;
        }
    }
    return end;
}

OutsideXmlCheck tooDeep(int maxDepth)
{
    return refused(QStringLiteral("it nests elements more than %1 levels deep.").arg(maxDepth));
}

OutsideXmlCheck tooManyAttributes()
{
    return refused(QStringLiteral("an element in it holds more than %1 attributes.").arg(kOutsideXmlMaxAttributes));
}

OutsideXmlCheck tooManyNodes()
{
    return refused(QStringLiteral("it holds more than %1 elements, attributes and other nodes.").arg(kOutsideXmlMaxNodes));
}

OutsideXmlCheck tooManyNamespaces()
{
    return refused(QStringLiteral("more than %1 namespace declarations are in scope at one place in it.")
                       .arg(kOutsideXmlMaxNamespacesInScope));
}

OutsideXmlCheck startTagTooLong()
{
    return refused(QStringLiteral("a start tag in it is longer than %1 bytes.")
                       .arg(static_cast<qulonglong>(kOutsideXmlMaxStartTagBytes)));
}

bool isXmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// "xmlns" or "xmlns:prefix".
bool declaresNamespace(const char* name, const char* end)
{
    const std::size_t length = static_cast<std::size_t>(end - name);
    return (length == 5 || (length > 6 && name[5] == ':')) && std::memcmp(name, "xmlns", 5) == 0;
}

struct TagAttributes
{
    int count = 0;
    int namespaces = 0; // of them, namespace declarations
};

// The attributes of the start tag from '<' to its closing '>' as a parser
// that follows the XML rules reads them: each has one '=' outside quoted
// values (a tag without one stops such a parser before it compares names),
// its name the word before it.
TagAttributes attributesIn(const char* from, const char* close)
{
    TagAttributes tag;
    char quote = 0;
    const char* word = nullptr;
    const char* name = nullptr;
    const char* nameEnd = nullptr;
    for (const char* at = from; at < close; ++at) {
        const char c = *at;
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
            word = nullptr;
        } else if (c == '=') {
            ++tag.count;
            if (word) {
                name = word;
                nameEnd = at;
            }
            if (name && declaresNamespace(name, nameEnd))
                ++tag.namespaces;
            word = name = nullptr;
        } else if (isXmlSpace(c)) {
            if (word) {
                name = word;
                nameEnd = at;
                word = nullptr;
            }
        } else if (!word) {
            word = at;
        }
    }
    return tag;
}

bool startsWithIgnoringCase(const char* at, const char* end, const char* literal)
{
    const std::size_t length = std::strlen(literal);
    if (static_cast<std::size_t>(end - at) < length)
        return false;
    for (std::size_t i = 0; i < length; ++i) {
        char c = at[i];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (c != literal[i])
            return false;
    }
    return true;
}

// The levels as a parser that follows the XML rules reads them. *doctype
// tells whether a document type declaration stands where such a parser
// reads markup; the scan goes on past it.
OutsideXmlCheck checkStandardXml(const char* text, std::size_t size, int maxDepth, bool* doctype)
{
    const char* const end = text + size;
    int depth = 0;
    int nodes = 0;
    // The namespace declarations of each open element, and their sum.
    std::vector<int> declaredIn;
    int inScope = 0;
    const char* at = text;
    while (at < end) {
        at = static_cast<const char*>(std::memchr(at, '<', static_cast<std::size_t>(end - at)));
        if (!at)
            break;
        // Each construct but an end tag is a node of the parser's tree.
        if (!startsWith(at, end, "</") && ++nodes > kOutsideXmlMaxNodes)
            return tooManyNodes();
        if (startsWith(at, end, "<!--")) {
            at = after(at + 4, end, "-->");
        } else if (startsWith(at, end, "<![CDATA[")) {
            at = after(at + 9, end, "]]>");
        } else if (startsWith(at, end, "<?")) {
            at = after(at + 2, end, "?>");
        } else if (startsWith(at, end, "<!")) {
            if (startsWithIgnoringCase(at, end, "<!DOCTYPE"))
                *doctype = true;
            at = tagEnd(at + 2, end);
        } else if (startsWith(at, end, "</")) {
            if (depth > 0) {
                --depth;
                inScope -= declaredIn.back();
                declaredIn.pop_back();
            }
            at = tagEnd(at + 2, end);
        } else {
            const char* close = tagEnd(at + 1, end);
            // As a parser meets them: the attributes' count passes its bound
            // long before a tag of many attributes passes its length.
            const TagAttributes attributes = attributesIn(at + 1, close);
            if (attributes.count > kOutsideXmlMaxAttributes)
                return tooManyAttributes();
            if (static_cast<std::size_t>(close - at) + 1 > kOutsideXmlMaxStartTagBytes)
                return startTagTooLong();
            nodes += attributes.count;
            if (nodes > kOutsideXmlMaxNodes)
                return tooManyNodes();
            if (inScope + attributes.namespaces > kOutsideXmlMaxNamespacesInScope)
                return tooManyNamespaces();
            // "<name/>" opens and closes at once; anything else opens a level
            // (counting an odd tag as a level only ever refuses more).
            if (close == end || close[-1] != '/') {
                if (++depth > maxDepth)
                    return tooDeep(maxDepth);
                declaredIn.push_back(attributes.namespaces);
                inScope += attributes.namespaces;
            }
            at = close;
        }
    }
    return {};
}

// The encodings the services write their XML in: UTF-8, which the agency,
// the filing services and the e-signature service send, and the single-byte
// ones the agency's older replies declare. A reader that follows the XML
// rules decodes any other it is told of (a byte order mark, or the
// declaration's name), and the guard, which reads bytes, would then see
// none of what that reader sees: "<\0!\0D\0" is no "<!D".
const char* const kServiceEncodings[] = {"UTF-8", "ISO-8859-1", "US-ASCII"};

struct ByteOrderMark
{
    const char* bytes;
    std::size_t length;
    const char* encoding;
};

// The longer marks first: UTF-32's little-endian mark begins with UTF-16's.
const ByteOrderMark kForeignMarks[] = {
    {"\xff\xfe\x00\x00", 4, "UTF-32 (little-endian)"},
    {"\x00\x00\xfe\xff", 4, "UTF-32 (big-endian)"},
    {"\xff\xfe", 2, "UTF-16 (little-endian)"},
    {"\xfe\xff", 2, "UTF-16 (big-endian)"},
};

OutsideXmlCheck notServiceEncoding(const QString& why)
{
    return refused(QStringLiteral("%1: it is not in an encoding the service sends.").arg(why));
}

// The encoding an XML declaration at at ("<?xml" and a space) names, as
// written; empty when it names none. Stops at the declaration's end.
QByteArray declaredEncoding(const char* at, const char* end)
{
    const char* close = after(at, end, "?>");
    const char* name = nullptr;
    for (const char* c = at + 5; c + 8 <= close; ++c) {
        if (std::memcmp(c, "encoding", 8) == 0 && isXmlSpace(c[-1])) {
            name = c + 8;
            break;
        }
    }
    if (!name)
        return QByteArray();
    while (name < close && isXmlSpace(*name))
        ++name;
    if (name >= close || *name != '=')
        return QByteArray();
    ++name;
    while (name < close && isXmlSpace(*name))
        ++name;
    if (name >= close || (*name != '"' && *name != '\''))
        return QByteArray();
    const char quote = *name++;
    const char* valueEnd = name;
    while (valueEnd < close && *valueEnd != quote)
        ++valueEnd;
    return QByteArray(name, static_cast<int>(valueEnd - name));
}

// The declared name as the refusal shows it: short, and printable.
QString shownName(const QByteArray& name)
{
    QString shown;
    for (const char c : name.left(40))
        shown += c >= 0x20 && c < 0x7f ? QLatin1Char(c) : QLatin1Char('?');
    return name.size() > 40 ? shown + QStringLiteral("...") : shown;
}

// Refuses a text that is not in an encoding the services send: one that
// begins with a byte order mark of UTF-16 or UTF-32, holds a NUL byte (no
// character of theirs is one; UTF-16 and UTF-32 text without a mark is full
// of them), or whose XML declaration, wherever one stands, names another
// encoding.
OutsideXmlCheck checkEncoding(const char* text, std::size_t size)
{
    const char* const end = text + size;
    for (const ByteOrderMark& mark : kForeignMarks)
        if (size >= mark.length && std::memcmp(text, mark.bytes, mark.length) == 0)
            return notServiceEncoding(QStringLiteral("it begins with the byte order mark of %1")
                                          .arg(QLatin1String(mark.encoding)));
    if (const void* nul = std::memchr(text, 0, size))
        return notServiceEncoding(QStringLiteral("it holds a NUL byte (byte %1)")
                                      .arg(static_cast<qulonglong>(static_cast<const char*>(nul) - text)));
    for (const char* at = text; at < end;) {
        const char* declaration = after(at, end, "<?xml");
        if (declaration == end)
            break;
        declaration -= 5;
        at = declaration + 5;
        if (at == end || !isXmlSpace(*at))
            continue;
        const QByteArray name = declaredEncoding(declaration, end);
        if (name.isEmpty())
            continue;
        bool known = false;
        for (const char* encoding : kServiceEncodings)
            known = known || qstricmp(name.constData(), encoding) == 0;
        if (!known)
            return notServiceEncoding(
                QStringLiteral("its XML declaration names the encoding \"%1\"").arg(shownName(name)));
    }
    return {};
}

// The bytes a single-byte encoding the services declare has no character
// for: US-ASCII stops at 0x7F; ISO-8859-1 has none at 0x80 to 0x9F (control
// codes, where a file in a Windows code page mislabelled as ISO-8859-1
// keeps its quotes and dashes).
struct DeclaredRange
{
    const char* encoding;
    unsigned char from;
    unsigned char to;
};
const DeclaredRange kBytesNotInDeclared[] = {{"US-ASCII", 0x80, 0xff}, {"ISO-8859-1", 0x80, 0x9f}};

} // namespace

OutsideXmlCheck checkOutsideXmlForTinyXml(const char* text, std::size_t size, TiXmlEncoding encoding,
                                          std::size_t maxBytes, int maxDepth)
{
    if (size > maxBytes)
        return tooLarge(maxBytes);
    const OutsideXmlCheck encodingCheck = checkEncoding(text, size);
    if (!encodingCheck.accepted)
        return encodingCheck;
    const TinyXmlDepthScan scan =
        scanTinyXmlDepth(text, size, encoding, maxDepth,
                         {kOutsideXmlMaxAttributes, kOutsideXmlMaxStartTagBytes, kOutsideXmlMaxNodes,
                          kOutsideXmlMaxNamespacesInScope});
    if (scan.characterCutShort)
        return refused(QStringLiteral("it holds a character cut short."));
    if (scan.tooManyAttributes)
        return tooManyAttributes();
    if (scan.startTagTooLong)
        return startTagTooLong();
    if (scan.tooManyNodes)
        return tooManyNodes();
    if (scan.tooManyNamespaces)
        return tooManyNamespaces();
    if (scan.deepest > maxDepth)
        return tooDeep(maxDepth);
    if (scan.doctype)
        return holdsDoctype();
    return {};
}

OutsideXmlCheck checkOutsideXml(const char* text, std::size_t size, std::size_t maxBytes, int maxDepth)
{
    if (size > maxBytes)
        return tooLarge(maxBytes);
    // Told first: in another encoding, every bound below counts the wrong
    // characters.
    const OutsideXmlCheck encodingCheck = checkEncoding(text, size);
    if (!encodingCheck.accepted)
        return encodingCheck;
    bool doctype = false;
    const OutsideXmlCheck standard = checkStandardXml(text, size, maxDepth, &doctype);
    if (!standard.accepted)
        return standard;
    // The tree parser in each encoding it may be given; a DOCTYPE is told
    // once every other bound is known to hold.
    for (const TiXmlEncoding encoding : {TIXML_ENCODING_UNKNOWN, TIXML_ENCODING_UTF8, TIXML_ENCODING_LEGACY}) {
        const OutsideXmlCheck tiny = checkOutsideXmlForTinyXml(text, size, encoding, maxBytes, maxDepth);
        if (!tiny.accepted && tiny.message != holdsDoctype().message)
            return tiny;
        doctype = doctype || !tiny.accepted;
    }
    if (doctype)
        return holdsDoctype();
    return {};
}

OutsideXmlCheck checkOutsideXml(const std::string& text, std::size_t maxBytes)
{
    return checkOutsideXml(text.data(), text.size(), maxBytes);
}

namespace {

// The length of the UTF-8 character at text[i] (RFC 3629: no overlong form,
// no surrogate, nothing past U+10FFFF); 0 when none starts there.
std::size_t utf8CharacterAt(const unsigned char* text, std::size_t i, std::size_t size)
{
    const unsigned char lead = text[i];
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char low = 0x80; // the bounds of the second byte
    unsigned char high = 0xbf;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        if (lead == 0xe0)
            low = 0xa0;
        else if (lead == 0xed)
            high = 0x9f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        if (lead == 0xf0)
            low = 0x90;
        else if (lead == 0xf4)
            high = 0x8f;
    } else {
        return 0;
    }
    if (size - i < length || text[i + 1] < low || text[i + 1] > high)
        return 0;
    for (std::size_t k = 2; k < length; ++k)
        if ((text[i + k] & 0xc0) != 0x80)
            return 0;
    return length;
}

} // namespace

OutsideXmlCheck checkOutsideJson(const char* text, std::size_t size, std::size_t maxBytes, int maxDepth)
{
    if (size > maxBytes)
        return tooLarge(maxBytes);
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    int depth = 0;
    // The nodes a reader builds: each array and object, and each value or
    // member after the first of one (the ',' before it).
    int nodes = 0;
    bool inString = false;
    for (std::size_t i = 0; i < size; ++i) {
        const char c = text[i];
        // UTF-16 or UTF-32 text without a mark passes for UTF-8 byte by
        // byte: its NUL bytes tell it (no reply of the service holds one).
        if (c == 0)
            return notServiceEncoding(QStringLiteral("it holds a NUL byte (byte %1)").arg(static_cast<qulonglong>(i)));
        if (bytes[i] >= 0x80) {
            const std::size_t length = utf8CharacterAt(bytes, i, size);
            if (length == 0)
                return refused(QStringLiteral("it is not UTF-8 text (byte %1).").arg(static_cast<qulonglong>(i)));
            i += length - 1;
        } else if (inString) {
            if (c == '\\') {
                if (i + 1 == size)
                    return refused(QStringLiteral("it ends on a backslash inside a string."));
                // The escaped character; one of several bytes is checked
                // as any other.
                if (bytes[i + 1] < 0x80)
                    ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{' || c == ',') {
            if (++nodes > kOutsideXmlMaxNodes)
                return tooManyNodes();
            if (c != ',' && ++depth > maxDepth)
                return refused(
                    QStringLiteral("it nests arrays and objects more than %1 levels deep.").arg(maxDepth));
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return {};
}

bool parseOutsideXml(TiXmlDocument& doc, const char* text, std::size_t size, TiXmlEncoding encoding,
                     QString* message)
{
    const OutsideXmlCheck check = checkOutsideXmlForTinyXml(text, size, encoding);
    if (!check.accepted) {
        doc.Clear();
        if (message)
            *message = check.message;
        return false;
    }
    doc.Parse(text, nullptr, encoding);
    return true;
}

bool parseOutsideXml(TiXmlDocument& doc, const std::string& text, TiXmlEncoding encoding, QString* message)
{
    return parseOutsideXml(doc, text.c_str(), text.size(), encoding, message);
}

QString outsideXmlBytesNotInDeclaredEncoding(const char* text, std::size_t size)
{
    const char* const end = text + size;
    // The declaration stands first in a document, after at most a byte
    // order mark of UTF-8 (which a single-byte text has not).
    if (size < 6 || std::memcmp(text, "<?xml", 5) != 0 || !isXmlSpace(text[5]))
        return QString();
    const QByteArray name = declaredEncoding(text, end);
    for (const DeclaredRange& range : kBytesNotInDeclared) {
        if (qstricmp(name.constData(), range.encoding) != 0)
            continue;
        for (const char* c = text; c < end; ++c) {
            const unsigned char byte = static_cast<unsigned char>(*c);
            if (byte >= range.from && byte <= range.to)
                return QStringLiteral("it is not in the encoding it declares, %1: byte %2 is 0x%3, which %1 does "
                                      "not have.")
                    .arg(QLatin1String(range.encoding))
                    .arg(static_cast<qulonglong>(c - text))
                    .arg(QString::number(byte, 16).toUpper());
        }
    }
    return QString();
}
