#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

// Replies a hostile server may send to get a nesting past the depth guard:
// each construct that may stand before or between elements, read by the
// tree parser to another end than a scan that follows the XML rules would
// read it, followed by elements nested 100,000 deep (or as many levels as
// asked: the parser takes time in the square of the depth). Each is a fragment to
// place where the reader expects content (inside a SOAP body, a record).
namespace hostilexml {

inline QByteArray nesting(int levels = 100000)
{
    return QByteArray("<a>").repeated(levels) + QByteArray("</a>").repeated(levels);
}

// The name of a row and the fragment. A reader that lets the parser guess
// the encoding reads a text without a declaration byte by byte: the last
// row nests only where the text is read as UTF-8, and is left out there.
inline QList<QPair<const char*, QByteArray>> constructsBeforeNesting(bool readAsUtf8 = true, int levels = 100000)
{
    const QByteArray deep = nesting(levels);
    QList<QPair<const char*, QByteArray>> rows{
        // The parser ends anything but "<?xml" at its first '>'.
        {"a processing instruction holding a '>'", "<?pi >" + deep + "?>"},
        {"an XML declaration ended by a plain '>'", "<?xml version=\"1.0\">" + deep + "?>"},
        // A declaration ends at its first '>', quoted or bracketed or not.
        {"a declaration with a quoted '>'", "<!x \"a>" + deep + "\">"},
        {"a declaration without quotes", "<!x a>" + deep},
        {"a declaration with a bracket", "<!x [>" + deep + "]>"},
        {"a DOCTYPE with an internal subset", "<!DOCTYPE r [<!ELEMENT r ANY>" + deep + "]>"},
        {"a comment", "<!-- <a> -->" + deep},
        {"a CDATA section", "<![CDATA[ <a> ]]>" + deep},
        // A numeric entity runs to the next ';' and is read back to its '#'.
        {"an entity", "&#38;" + deep},
    };
    // In UTF-8 a lead byte takes the next bytes with it: here the '<' of
    // each end tag, so the elements never close.
    if (readAsUtf8)
        rows.append({"a lead byte before each end tag", QByteArray("<a>\xe0</a>").repeated(levels)});
    return rows;
}

// One element with n attributes, each named apart ("a0" ... ): a parser
// compares each name with every one before it, so 200,000 of them cost it
// minutes.
inline QByteArray manyAttributes(int n = 200000)
{
    QByteArray out("<e");
    out.reserve(n * 12 + 4);
    for (int i = 0; i < n; ++i)
        out += " a" + QByteArray::number(i) + "=\"\"";
    return out + "/>";
}

// A start tag of one attribute whose name makes it the given number of
// bytes long (at least 16).
inline QByteArray startTagOfLength(int bytes)
{
    const QByteArray head("<e ");
    const QByteArray tail("=\"1\"/>");
    return head + QByteArray(bytes - head.size() - tail.size(), 'n') + tail;
}

// n empty elements side by side ("<e/>" each): 14 million of them, 56 MB,
// cost a tree parser 3 GB.
inline QByteArray emptySiblings(int n = 14000000)
{
    return QByteArray("<e/>").repeated(n);
}

// Elements of 256 attributes each, the most one may hold, side by side up
// to about the given size.
inline QByteArray wideTags(int bytes = 60 << 20)
{
    const QByteArray tag = manyAttributes(256);
    return tag.repeated(bytes / tag.size());
}

// levels elements nested, each declaring its own namespaces, with
// prefixed empty elements inside the innermost, named by the prefix
// declared first: a reader that looks a prefix up among the declarations in
// scope walks them all for each element.
inline QByteArray namespaceScopes(int levels = 250, int declarations = 255, int elements = 6200000)
{
    QByteArray out;
    for (int level = 0; level < levels; ++level) {
        out += "<s";
        for (int k = 0; k < declarations; ++k)
            out += " xmlns:n" + QByteArray::number(level) + "x" + QByteArray::number(k) + "=\"u\"";
        out += ">";
    }
    out += QByteArray("<n0x0:e/>").repeated(elements);
    return out + QByteArray("</s>").repeated(levels);
}

// A client-letter layout that declares one entity of 4,000 characters and
// refers to it references times inside a field's text: a reader that expands
// entities builds 4,000 x references characters (100,000 references: 400 MB
// as UTF-16; 330,000: 1.3 GB). 304 KB and 994 KB on disk.
inline QByteArray entityLayout(int references)
{
    return "<?xml version=\"1.0\"?>\n<!DOCTYPE form [\n<!ENTITY a \"" + QByteArray(4000, 'x') + "\">\n]>\n"
           "<form><field name=\"clientName\" page=\"1\" x=\"72\" y=\"640\">"
           + QByteArray("&a;").repeated(references) + "</field></form>\n";
}

// The encodings a hostile server may write a layout or reply in, so that a
// scan of its bytes finds no "<!DOCTYPE" while a reader that decodes them
// reads one.
enum class Encoding {
    Utf16LeWithMark,
    Utf16BeWithMark,
    Utf16Declared, // no byte order mark; the declaration names UTF-16 (big-endian, as XML reads it)
    Utf32LeWithMark,
    Utf32BeWithMark,
};

inline QList<QPair<const char*, Encoding>> foreignEncodings()
{
    return {{"UTF-16 LE with a BOM", Encoding::Utf16LeWithMark},
            {"UTF-16 BE with a BOM", Encoding::Utf16BeWithMark},
            {"UTF-16 declared without a BOM", Encoding::Utf16Declared},
            {"UTF-32 LE with a BOM", Encoding::Utf32LeWithMark},
            {"UTF-32 BE with a BOM", Encoding::Utf32BeWithMark}};
}

// The guard's reason for a text in that encoding (after its opening words).
inline const char* foreignEncodingReason(Encoding encoding)
{
    switch (encoding) {
    case Encoding::Utf16LeWithMark:
        return "it begins with the byte order mark of UTF-16 (little-endian): it is not in an encoding the "
               "service sends.";
    case Encoding::Utf16BeWithMark:
        return "it begins with the byte order mark of UTF-16 (big-endian): it is not in an encoding the "
               "service sends.";
    case Encoding::Utf16Declared:
        return "it holds a NUL byte (byte 0): it is not in an encoding the service sends.";
    case Encoding::Utf32LeWithMark:
        return "it begins with the byte order mark of UTF-32 (little-endian): it is not in an encoding the "
               "service sends.";
    case Encoding::Utf32BeWithMark:
        return "it begins with the byte order mark of UTF-32 (big-endian): it is not in an encoding the "
               "service sends.";
    }
    return "";
}

// ASCII text (a layout, a reply) written in that encoding; a declaration at
// its start is made to name the encoding.
inline bool isUtf32(Encoding encoding)
{
    return encoding == Encoding::Utf32LeWithMark || encoding == Encoding::Utf32BeWithMark;
}

// The ASCII text with a declaration at its start made to name the encoding.
inline QByteArray declaringEncoding(QByteArray ascii, Encoding encoding)
{
    if (ascii.startsWith("<?xml version=\"1.0\"?>"))
        ascii.replace(0, 21, QByteArray("<?xml version=\"1.0\" encoding=\"") + (isUtf32(encoding) ? "UTF-32" : "UTF-16")
                                 + "\"?>");
    return ascii;
}

inline QByteArray inEncoding(const QByteArray& text, Encoding encoding)
{
    const bool utf32 = isUtf32(encoding);
    const bool little = encoding == Encoding::Utf16LeWithMark || encoding == Encoding::Utf32LeWithMark;
    const QByteArray ascii = declaringEncoding(text, encoding);
    const int width = utf32 ? 4 : 2;
    QByteArray out;
    out.reserve((ascii.size() + 1) * width);
    const auto put = [&](unsigned code) {
        for (int i = 0; i < width; ++i) {
            const int shift = 8 * (little ? i : width - 1 - i);
            out += char((code >> shift) & 0xff);
        }
    };
    if (encoding != Encoding::Utf16Declared)
        put(0xfeff);
    for (const char c : ascii)
        put(static_cast<unsigned char>(c));
    return out;
}

// A layout that declares what a reader which follows the XML rules would
// read or expand: a parameter entity that declares an internal entity, an
// internal entity of 4,000 characters referred to references times, and an
// external SYSTEM entity (a file of the machine) referred to once.
inline QByteArray entitiesOfEveryKind(int references)
{
    return "<?xml version=\"1.0\"?>\n<!DOCTYPE form [\n"
           "<!ENTITY % declares \"<!ENTITY inner '" + QByteArray(4000, 'y') + "'>\">\n%declares;\n"
           "<!ENTITY a \"" + QByteArray(4000, 'x') + "\">\n"
           "<!ENTITY outside SYSTEM \"file:///etc/passwd\">\n]>\n"
           "<form><field name=\"clientName\" page=\"1\" x=\"72\" y=\"640\">&outside;&inner;"
           + QByteArray("&a;").repeated(references) + "</field></form>\n";
}

// The shapes above as a hostile server sends them: within the depth and
// tag bounds, but each costing an unguarded reader seconds and gigabytes.
// The name, the fragment and the guard's sentence.
struct CostlyShape
{
    const char* name;
    QByteArray fragment;
    const char* refusal;
};

inline QList<CostlyShape> costlyShapes()
{
    const char* nodes = "Refused a malformed reply: it holds more than 200000 elements, attributes and other nodes.";
    return {
        {"14 million empty elements side by side", emptySiblings(), nodes},
        {"60 MB of elements of 256 attributes", wideTags(), nodes},
        {"250 levels of 255 namespace declarations over 6.2 million prefixed elements", namespaceScopes(),
         "Refused a malformed reply: more than 64 namespace declarations are in scope at one place in it."},
    };
}

// Data replies of many items, as a hostile (or broken) agency service may
// send them: the same taxpayer's item again and again, or thousands of
// items for taxpayers nobody asked for. Tags carry the prefix "ns2:".

// One notice item with its T1 notice, marked with n (its net income): 8 of
// the guard's nodes (elements, attributes and texts), so 24,997 of them fit
// in one reply within its bound.
inline QByteArray noticeItem(const QByteArray& identifier, int n)
{
    return "<ns2:NoticeOfAssessmentItem><ns2:IndividualTaxpayerIdentifier>" + identifier
           + "</ns2:IndividualTaxpayerIdentifier><ns2:T1Notice><ns2:MaskedAccountNumber>XXXXX4286"
             "</ns2:MaskedAccountNumber><ns2:NetIncome>"
           + QByteArray::number(n) + ".00</ns2:NetIncome></ns2:T1Notice></ns2:NoticeOfAssessmentItem>";
}

inline QByteArray noticeReply(const QByteArray& items)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<soapenv:Envelope "
           "xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"><soapenv:Body><ns2:GetNOAResponse "
           "xmlns:ns2=\"urn:agency:noa\"><ns2:ReturnCode>20</ns2:ReturnCode><ns2:NoticeOfAssessment>"
           "<ns2:NoticeOfAssessmentData>"
           + items
           + "</ns2:NoticeOfAssessmentData></ns2:NoticeOfAssessment></ns2:GetNOAResponse></soapenv:Body>"
             "</soapenv:Envelope>";
}

// One Auto-fill item with a T4 slip, marked with n (its box 14).
inline QByteArray autoFillItem(const QByteArray& identifier, int n)
{
    return "<ns2:IndividualIncomeTaxDataItem><ns2:IndividualTaxpayerIdentifier>" + identifier
           + "</ns2:IndividualTaxpayerIdentifier><ns2:Slips><ns2:T4Slip><ns2:SlipTaxYear>2024</ns2:SlipTaxYear>"
             "<ns2:EmployerName>ACME</ns2:EmployerName><ns2:Amount boxNumber=\"14\">"
           + QByteArray::number(n) + ".00</ns2:Amount></ns2:T4Slip></ns2:Slips></ns2:IndividualIncomeTaxDataItem>";
}

inline QByteArray autoFillReply(const QByteArray& items)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<soapenv:Envelope "
           "xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"><soapenv:Body><ns2:GetTDDDireradResponse "
           "xmlns:ns2=\"urn:agency:tdd\"><ns2:ReturnCode>20</ns2:ReturnCode><ns2:TaxDataDelivery><ns2:TaxData>"
           + items + "</ns2:TaxData></ns2:TaxDataDelivery></ns2:GetTDDDireradResponse></soapenv:Body></soapenv:Envelope>";
}

// count items made by item(identifier, n) for n = 1 .. count, in order.
inline QByteArray repeatedItems(QByteArray (*item)(const QByteArray&, int), const QByteArray& identifier, int count)
{
    QByteArray items;
    items.reserve(count * item(identifier, count).size());
    for (int n = 1; n <= count; ++n)
        items += item(identifier, n);
    return items;
}

} // namespace hostilexml
