// The guard every outside XML and JSON text passes before a parser sees it:
// it counts levels in one pass and refuses a text nested too deep or too
// large, or with an element of too many attributes or a start tag too long,
// without descending once per level itself.
#include <QtTest>

#include "common/hostilexml.h"
#include "companion/core/outsidexml.h"

#include <pthread.h>

#include <utility>
#include <vector>

namespace {

QByteArray nested(int levels, const QByteArray& open = "<a>", const QByteArray& close = "</a>")
{
    return open.repeated(levels) + close.repeated(levels);
}

// The depth of elements TinyXML itself reaches in the text, parsed on a
// thread whose stack holds any nesting a test gives it; the tree is walked
// and freed without recursion.
struct ParseJob
{
    const QByteArray* text;
    TiXmlEncoding encoding;
    int depth = 0;
};

void* parseOnBigStack(void* argument)
{
    auto* job = static_cast<ParseJob*>(argument);
    auto* doc = new TiXmlDocument;
    doc->Parse(job->text->constData(), nullptr, job->encoding);
    std::vector<std::pair<TiXmlNode*, int>> pending{{doc, 0}};
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        const int here = depth + (node->ToElement() ? 1 : 0);
        job->depth = std::max(job->depth, here);
        for (TiXmlNode* child = node->FirstChild(); child; child = child->NextSibling())
            pending.emplace_back(child, here);
    }
    delete doc;
    return nullptr;
}

int parserDepth(const QByteArray& text, TiXmlEncoding encoding)
{
    ParseJob job{&text, encoding};
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, std::size_t(1) << 30);
    pthread_t thread;
    if (pthread_create(&thread, &attributes, parseOnBigStack, &job) != 0)
        return -1;
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
    return job.depth;
}

const TiXmlEncoding kEncodings[] = {TIXML_ENCODING_UNKNOWN, TIXML_ENCODING_UTF8, TIXML_ENCODING_LEGACY};

} // namespace

class TestOutsideXml : public QObject
{
    Q_OBJECT

private slots:
    void xmlDepth_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("a SOAP reply") << QByteArray(
            "<?xml version=\"1.0\"?><soapenv:Envelope xmlns:soapenv=\"x\"><soapenv:Body><r a='1'>t</r>"
            "</soapenv:Body></soapenv:Envelope>") << true;
        QTest::newRow("256 levels, the most allowed") << nested(256) << true;
        QTest::newRow("257 levels") << nested(257) << false;
        QTest::newRow("levels closed in turn never add up") << QByteArray("<a></a>").repeated(1000) << true;
        QTest::newRow("self-closed elements open no level") << "<r>" + QByteArray("<e/>").repeated(1000) + "</r>"
                                                            << true;
        QTest::newRow("self-closed with attributes") << "<r>" + QByteArray("<e x=\"1\" />").repeated(500) + "</r>"
                                                     << true;
        QTest::newRow("a '/>' inside a quoted value closes nothing")
            << QByteArray("<e x=\"/>\">").repeated(300) + QByteArray("</e>").repeated(300) << false;
        QTest::newRow("a '>' inside a quoted value of a self-closed element")
            << "<r>" + QByteArray("<e x=\"a>b\" y='c>'/>").repeated(1000) + "</r>" << true;
        QTest::newRow("tags in a comment are not counted")
            << "<r><!--" + QByteArray("<a>").repeated(1000) + "--></r>" << true;
        QTest::newRow("tags in CDATA are not counted")
            << "<r><![CDATA[" + QByteArray("<a>").repeated(1000) + "]]></r>" << true;
        QTest::newRow("a declaration with a bracketed part")
            << "<!ELEMENTS r [ <!ELEMENT r ANY> ]>" + nested(256) << true;
        QTest::newRow("processing instructions") << "<r>" + QByteArray("<?p x?>").repeated(1000) + "</r>" << true;
        QTest::newRow("a deep reply after a long comment")
            << "<!-- " + QByteArray(5000, 'x') + " -->" + nested(300) << false;
        QTest::newRow("an unclosed comment ends the scan") << QByteArray("<r><!-- <a><a>") << true;
        QTest::newRow("100,000 levels") << nested(100000) << false;
        QTest::newRow("100,000 levels, never closed") << QByteArray("<a>").repeated(100000) << false;
        QTest::newRow("empty") << QByteArray() << true;
    }
    void xmlDepth()
    {
        QFETCH(QByteArray, text);
        const OutsideXmlCheck check = checkOutsideXml(text.constData(), static_cast<std::size_t>(text.size()));
        QTEST(check.accepted, "accepted");
        if (check.accepted) {
            QVERIFY(check.message.isEmpty());
        } else {
            QCOMPARE(check.message,
                     QStringLiteral("Refused a malformed reply: it nests elements more than 256 levels deep."));
        }
    }

    // No text from outside holds a document type declaration: a reader that
    // follows the XML rules expands the entities it declares. Refused in
    // the standard reading and in the tree parser's, with the DOCTYPE told
    // only when no other bound is passed; markup in a comment, a CDATA
    // section or a quoted value is no declaration.
    void doctype_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("message");
        const QString doctype = "Refused a malformed reply: it holds a document type declaration (DOCTYPE).";
        const QString deep = "Refused a malformed reply: it nests elements more than 256 levels deep.";
        const QByteArray entity = "<!DOCTYPE r [<!ENTITY a \"" + QByteArray(4000, 'x') + "\">]>";
        QTest::newRow("an internal subset") << "<!DOCTYPE r [ <!ELEMENT r ANY> ]>" + nested(256) << doctype;
        QTest::newRow("an entity referred to 100,000 times")
            << entity + "<r>" + QByteArray("&a;").repeated(100000) + "</r>" << doctype;
        QTest::newRow("an external one") << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE r SYSTEM \"r.dtd\"><r/>")
                                         << doctype;
        QTest::newRow("in lower case") << QByteArray("<!doctype r><r/>") << doctype;
        QTest::newRow("inside an element") << QByteArray("<r><!DOCTYPE q></r>") << doctype;
        QTest::newRow("before a deep nesting: the depth first") << "<!DOCTYPE r>" + nested(300) << deep;
        QTest::newRow("in a comment") << QByteArray("<r><!-- <!DOCTYPE r> --></r>") << QString();
        QTest::newRow("in CDATA") << QByteArray("<r><![CDATA[<!DOCTYPE r>]]></r>") << QString();
        QTest::newRow("in a quoted value") << QByteArray("<r a=\"<!DOCTYPE r>\"/>") << QString();
        QTest::newRow("escaped in text") << QByteArray("<r>&lt;!DOCTYPE r&gt;</r>") << QString();
        // In another encoding a byte scan finds no "<!DOCTYPE" where a
        // reader that decodes the text reads one, with an internal entity
        // referred to 100,000 times, an external SYSTEM one and a parameter
        // entity: refused for the encoding, before anything else.
        for (const auto& [name, encoding] : hostilexml::foreignEncodings())
            QTest::newRow(name) << hostilexml::inEncoding(hostilexml::entitiesOfEveryKind(100000), encoding)
                                << "Refused a malformed reply: " + QString::fromLatin1(hostilexml::foreignEncodingReason(encoding));
    }
    void doctype()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, message);
        const OutsideXmlCheck check = checkOutsideXml(text.constData(), std::size_t(text.size()));
        QCOMPARE(check.message, message);
        QCOMPARE(check.accepted, message.isEmpty());
        if (!check.accepted)
            QCOMPARE("Refused a malformed reply: " + check.reason, check.message);
        // Every TinyXML reader of a reply sees the same refusal.
        for (const TiXmlEncoding encoding : kEncodings) {
            const OutsideXmlCheck tiny =
                checkOutsideXmlForTinyXml(text.constData(), std::size_t(text.size()), encoding);
            QCOMPARE(tiny.message, message);
        }
        TiXmlDocument doc;
        QString refusal;
        QCOMPARE(parseOutsideXml(doc, text.constData(), std::size_t(text.size()), TIXML_ENCODING_UTF8, &refusal),
                 message.isEmpty());
        QCOMPARE(refusal, message);
    }

    // Only the encodings the services send are read: UTF-8 (with or without
    // its mark) and the single-byte ones declared by the agency. Any other
    // a declaration names, wherever it stands, and a NUL byte anywhere are
    // refused by every reading, with the reason.
    void serviceEncodings_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("reason"); // empty: accepted
        const QString others = QStringLiteral(": it is not in an encoding the service sends.");
        QTest::newRow("UTF-8 declared") << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><r>\xc3\xa9</r>")
                                        << QString();
        QTest::newRow("utf-8 in lower case") << QByteArray("<?xml version='1.0' encoding = 'utf-8' ?><r/>") << QString();
        QTest::newRow("UTF-8 with its mark") << QByteArray("\xef\xbb\xbf<r>\xc3\xa9</r>") << QString();
        QTest::newRow("ISO-8859-1 declared") << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>\xe9</r>")
                                             << QString();
        QTest::newRow("no declaration") << QByteArray("<r>t</r>") << QString();
        QTest::newRow("a declaration without an encoding") << QByteArray("<?xml version=\"1.0\"?><r/>") << QString();
        QTest::newRow("'encoding' inside another word")
            << QByteArray("<?xml version=\"1.0\" xencoding=\"UTF-16\"?><r/>") << QString();
        QTest::newRow("UTF-16 declared over bytes of ASCII")
            << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-16\"?><!DOCTYPE r [<!ENTITY a \"x\">]><r>&a;</r>")
            << "its XML declaration names the encoding \"UTF-16\"" + others;
        QTest::newRow("UTF-7, where \"+ADw-\" is a '<'")
            << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-7\"?>+ADw-!DOCTYPE r+AD4-<r/>")
            << "its XML declaration names the encoding \"UTF-7\"" + others;
        QTest::newRow("a second declaration after junk")
            << QByteArray("junk<?xml version=\"1.0\" encoding=\"UTF-8\"?><?xml version=\"1.0\" encoding=\"EBCDIC-US\"?><r/>")
            << "its XML declaration names the encoding \"EBCDIC-US\"" + others;
        QTest::newRow("a long name, cut") << "<?xml version=\"1.0\" encoding=\"" + QByteArray(60, 'X') + "\"?><r/>"
                                          << "its XML declaration names the encoding \"" + QString(40, 'X') + "...\""
                                                 + others;
        QTest::newRow("a NUL after a cut character") << QByteArray("<r>\xe0\0<a>", 9)
                                                     << "it holds a NUL byte (byte 4)" + others;
        QTest::newRow("UTF-16 LE without a mark") << QByteArray("<\0r\0/\0>\0", 8)
                                                  << "it holds a NUL byte (byte 1)" + others;
    }
    void serviceEncodings()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, reason);
        const auto size = std::size_t(text.size());
        const QString message = reason.isEmpty() ? QString() : "Refused a malformed reply: " + reason;
        const OutsideXmlCheck standard = checkOutsideXml(text.constData(), size);
        QCOMPARE(standard.message, message);
        QCOMPARE(standard.reason, reason);
        QCOMPARE(standard.accepted, reason.isEmpty());
        for (const TiXmlEncoding encoding : kEncodings) {
            QCOMPARE(checkOutsideXmlForTinyXml(text.constData(), size, encoding).message, message);
            TiXmlDocument doc;
            QString refusal;
            QCOMPARE(parseOutsideXml(doc, text.constData(), size, encoding, &refusal), reason.isEmpty());
            QCOMPARE(refusal, message);
        }
    }

    void sizeCap_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("at the cap") << 1000 << true;
        QTest::newRow("one byte over") << 1001 << false;
    }
    void sizeCap()
    {
        QFETCH(int, size);
        const QByteArray text = "<r>" + QByteArray(size - 7, 'x') + "</r>";
        QCOMPARE(text.size(), size);
        const OutsideXmlCheck xml = checkOutsideXml(text.constData(), static_cast<std::size_t>(size), 1000);
        QTEST(xml.accepted, "accepted");
        const OutsideXmlCheck json = checkOutsideJson(text.constData(), static_cast<std::size_t>(size), 1000);
        QTEST(json.accepted, "accepted");
        if (!xml.accepted) {
            QCOMPARE(xml.message, QStringLiteral("Refused a malformed reply: it is larger than 1000 bytes."));
            QCOMPARE(json.message, xml.message);
        }
        // The program's own cap is the largest reply any of its clients takes.
        QCOMPARE(kOutsideXmlMaxBytes, std::size_t(64) * 1024 * 1024);
    }

    void jsonDepth_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("a login reply") << QByteArray(R"({"access_token":"tok","data":[{"a":[1,2]}]})") << true;
        QTest::newRow("256 levels") << nested(256, "[", "]") << true;
        QTest::newRow("257 levels") << nested(257, "[", "]") << false;
        QTest::newRow("objects count as arrays do") << nested(128, "{\"k\":[", "]}") + "" << true;
        QTest::newRow("129 object-array pairs") << nested(129, "{\"k\":[", "]}") << false;
        QTest::newRow("brackets inside a string") << "{\"k\":\"" + QByteArray(1000, '[') + "\"}" << true;
        QTest::newRow("an escaped quote keeps the string open")
            << "{\"k\":\"\\\"" + QByteArray(1000, '{') + "\"}" << true;
        QTest::newRow("100,000 levels") << nested(100000, "[", "]") << false;
    }
    void jsonDepth()
    {
        QFETCH(QByteArray, text);
        const OutsideXmlCheck check = checkOutsideJson(text.constData(), static_cast<std::size_t>(text.size()));
        QTEST(check.accepted, "accepted");
        if (!check.accepted)
            QCOMPARE(check.message,
                     QStringLiteral("Refused a malformed reply: it nests arrays and objects more than 256 levels deep."));
    }

    // Each construct that may stand before a nesting, read as the tree
    // parser reads it: the parser really descends past the limit (shown on a
    // thread with a large stack, 1,000 levels deep: it takes time in the
    // square of the depth), and the guard refuses the text in every encoding
    // the parser nests in, 1,000 or 100,000 levels deep.
    void constructsBeforeANesting_data()
    {
        QTest::addColumn<QByteArray>("shallow");
        QTest::addColumn<QByteArray>("deep");
        const auto shallow = hostilexml::constructsBeforeNesting(true, 1000);
        const auto deep = hostilexml::constructsBeforeNesting(true);
        for (int i = 0; i < deep.size(); ++i)
            QTest::newRow(deep[i].first) << "<r>" + shallow[i].second + "</r>" << "<r>" + deep[i].second + "</r>";
    }
    void constructsBeforeANesting()
    {
        QFETCH(QByteArray, shallow);
        QFETCH(QByteArray, deep);
        const QString refused = QStringLiteral("Refused a malformed reply: it nests elements more than 256 levels deep.");
        bool nestsSomewhere = false;
        for (const TiXmlEncoding encoding : kEncodings) {
            const int depth = parserDepth(shallow, encoding);
            if (depth <= kOutsideXmlMaxDepth)
                continue;
            nestsSomewhere = true;
            for (const QByteArray& text : {shallow, deep}) {
                const OutsideXmlCheck check =
                    checkOutsideXmlForTinyXml(text.constData(), std::size_t(text.size()), encoding);
                QVERIFY2(!check.accepted, qPrintable(QStringLiteral("encoding %1, depth %2").arg(encoding).arg(depth)));
                QCOMPARE(check.message, refused);
            }
        }
        QVERIFY(nestsSomewhere);
        QVERIFY(!checkOutsideXml(deep.constData(), std::size_t(deep.size())).accepted);
        TiXmlDocument doc;
        QVERIFY(!parseOutsideXml(doc, deep.constData(), std::size_t(deep.size()), TIXML_ENCODING_UTF8));
    }

    // Where the tree parser reads a construct as text, the elements in it are
    // no levels: the guard for that parser takes them as the parser does, in
    // the encoding it is given.
    void readAsTheParserReads_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("encoding");
        QTest::addColumn<bool>("accepted");
        const QByteArray tags = QByteArray("<a>").repeated(300);
        QTest::newRow("a hexadecimal entity runs to its ';'")
            << "<r>&#x" + tags + "x1;</r>" << int(TIXML_ENCODING_UTF8) << true;
        QTest::newRow("a decimal entity runs to its ';'")
            << "<r>&#" + tags + "#1;</r>" << int(TIXML_ENCODING_UTF8) << true;
        QTest::newRow("an entity that is not one stops the parser")
            << "<r>&#x" + tags + "y;</r>" << int(TIXML_ENCODING_UTF8) << true;
        QTest::newRow("a lead byte in UTF-8 takes the end tag's '<'")
            << "<r>" + QByteArray("<a>\xe0</a>").repeated(300) + "</r>" << int(TIXML_ENCODING_UTF8) << false;
        QTest::newRow("the same bytes read one by one close each level")
            << "<r>" + QByteArray("<a>\xe0</a>").repeated(300) + "</r>" << int(TIXML_ENCODING_LEGACY) << true;
        QTest::newRow("an unknown encoding is read one byte at a time")
            << "<r>" + QByteArray("<a>\xe0</a>").repeated(300) + "</r>" << int(TIXML_ENCODING_UNKNOWN) << true;
        QTest::newRow("until a byte order mark says UTF-8")
            << "\xef\xbb\xbf<r>" + QByteArray("<a>\xe0</a>").repeated(300) + "</r>" << int(TIXML_ENCODING_UNKNOWN)
            << false;
        QTest::newRow("or the first declaration does")
            << "<?xml version='1.0' encoding='utf-8'?><r>" + QByteArray("<a>\xe0</a>").repeated(300) + "</r>"
            << int(TIXML_ENCODING_UNKNOWN) << false;
        QTest::newRow("a declared legacy encoding reads bytes")
            << "<?xml version='1.0' encoding='ISO-8859-1'?><r>" + QByteArray("<a>\xe0</a>").repeated(300) + "</r>"
            << int(TIXML_ENCODING_UNKNOWN) << true;
        QTest::newRow("the parser stops at text after the root")
            << "<r/>x" + tags << int(TIXML_ENCODING_UTF8) << true;
        QTest::newRow("the parser stops at an end tag that does not match")
            << "<r></q>" + tags << int(TIXML_ENCODING_UTF8) << true;
        QTest::newRow("an empty element at the deepest level is a level")
            << QByteArray("<a>").repeated(256) + "<e/>" + QByteArray("</a>").repeated(256) << int(TIXML_ENCODING_UTF8)
            << false;
        QTest::newRow("256 levels with attributes holding '>'")
            << QByteArray("<a x='>' y=\"/>\">").repeated(256) + QByteArray("</a>").repeated(256)
            << int(TIXML_ENCODING_UTF8) << true;
    }
    void readAsTheParserReads()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, encoding);
        const auto asGiven = static_cast<TiXmlEncoding>(encoding);
        const OutsideXmlCheck check = checkOutsideXmlForTinyXml(text.constData(), std::size_t(text.size()), asGiven);
        QTEST(check.accepted, "accepted");
        // The parser agrees.
        QCOMPARE(parserDepth(text, asGiven) <= kOutsideXmlMaxDepth, check.accepted);
    }

    // A lead byte whose bytes run into the end of the text would take the
    // parser past it; the guard refuses the text instead.
    void characterCutShort_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("at the end of an attribute value") << QByteArray("<r a=\"\xf0");
        QTest::newRow("at the end of the text") << QByteArray("<r>\xe0");
    }
    void characterCutShort()
    {
        QFETCH(QByteArray, text);
        for (const TiXmlEncoding encoding : {TIXML_ENCODING_UTF8, TIXML_ENCODING_UNKNOWN}) {
            const OutsideXmlCheck check = checkOutsideXmlForTinyXml(text.constData(), std::size_t(text.size()), encoding);
            QVERIFY(!check.accepted);
            QCOMPARE(check.message, QStringLiteral("Refused a malformed reply: it holds a character cut short."));
        }
        QVERIFY(checkOutsideXmlForTinyXml(text.constData(), std::size_t(text.size()), TIXML_ENCODING_LEGACY).accepted);
    }

    // One element with too many attributes, or one start tag too long, is
    // refused by every reading of the guard with its own sentence; the
    // bound is per element, and what quoted values hold is no attribute. So
    // is a text of more nodes than the bound (elements, attributes and the
    // other markup together), or one with more namespace declarations in
    // scope at one place: declarations of elements already closed no longer
    // count.
    void tagBounds_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("refusal"); // empty: accepted
        const QString attributes =
            QStringLiteral("Refused a malformed reply: an element in it holds more than 256 attributes.");
        const QString length = QStringLiteral("Refused a malformed reply: a start tag in it is longer than 65536 bytes.");
        QTest::newRow("256 attributes, the most allowed") << "<r>" + hostilexml::manyAttributes(256) + "</r>"
                                                          << QString();
        QTest::newRow("257 attributes") << "<r>" + hostilexml::manyAttributes(257) + "</r>" << attributes;
        QTest::newRow("200,000 attributes") << "<r>" + hostilexml::manyAttributes() + "</r>" << attributes;
        QTest::newRow("200,000 attributes on the root") << hostilexml::manyAttributes() << attributes;
        QTest::newRow("200 attributes on each of 100 elements")
            << "<r>" + hostilexml::manyAttributes(200).repeated(100) + "</r>" << QString();
        QTest::newRow("'=' inside quoted values")
            << "<r><e x=\"" + QByteArray("a=1 ").repeated(1000) + "\" y='" + QByteArray("b=2 ").repeated(1000)
                   + "'/></r>"
            << QString();
        QTest::newRow("a start tag at the bound") << "<r>" + hostilexml::startTagOfLength(65536) + "</r>" << QString();
        QTest::newRow("one byte longer") << "<r>" + hostilexml::startTagOfLength(65537) + "</r>" << length;
        QTest::newRow("a start tag of a megabyte") << "<r>" + hostilexml::startTagOfLength(1 << 20) + "</r>" << length;

        const QString nodes = QStringLiteral(
            "Refused a malformed reply: it holds more than 200000 elements, attributes and other nodes.");
        const QString namespaces = QStringLiteral(
            "Refused a malformed reply: more than 64 namespace declarations are in scope at one place in it.");
        QTest::newRow("200,000 nodes, the most allowed") << "<r>" + hostilexml::emptySiblings(199999) + "</r>"
                                                         << QString();
        QTest::newRow("one node more") << "<r>" + hostilexml::emptySiblings(200000) + "</r>" << nodes;
        QTest::newRow("attributes are nodes") << "<r>" + QByteArray("<e a=\"1\"/>").repeated(100000) + "</r>"
                                              << nodes;
        QTest::newRow("comments are nodes") << "<r>" + QByteArray("<!---->").repeated(200000) + "</r>" << nodes;
        QTest::newRow("64 namespace declarations in scope, the most allowed")
            << hostilexml::namespaceScopes(8, 8, 10) << QString();
        QTest::newRow("65 on one element") << hostilexml::namespaceScopes(1, 65, 1) << namespaces;
        QTest::newRow("65 over five levels") << hostilexml::namespaceScopes(5, 13, 1) << namespaces;
        QTest::newRow("a default namespace is declared too")
            << "<r xmlns=\"u\">" + hostilexml::namespaceScopes(1, 64, 1) + "</r>" << namespaces;
        QTest::newRow("65 on a self-closed element")
            << "<r>" + hostilexml::namespaceScopes(1, 65, 0).replace("></s>", "/>") + "</r>" << namespaces;
        QTest::newRow("declarations closed in turn never add up")
            << "<r>" + hostilexml::namespaceScopes(1, 60, 1).repeated(100) + "</r>" << QString();
        QByteArray lookalikes("<r");
        for (int k = 0; k < 100; ++k)
            lookalikes += " xmlnsx" + QByteArray::number(k) + "=\"u\"";
        QTest::newRow("names that only begin with xmlns") << lookalikes + "/>" << QString();
        for (const hostilexml::CostlyShape& shape : hostilexml::costlyShapes())
            QTest::newRow(shape.name) << shape.fragment << QString::fromLatin1(shape.refusal);
    }
    void tagBounds()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, refusal);
        const auto size = std::size_t(text.size());
        const OutsideXmlCheck standard = checkOutsideXml(text.constData(), size);
        QCOMPARE(standard.accepted, refusal.isEmpty());
        QCOMPARE(standard.message, refusal);
        for (const TiXmlEncoding encoding : kEncodings) {
            const OutsideXmlCheck tiny = checkOutsideXmlForTinyXml(text.constData(), size, encoding);
            QCOMPARE(tiny.accepted, refusal.isEmpty());
            QCOMPARE(tiny.message, refusal);
            TiXmlDocument doc;
            QString message;
            QCOMPARE(parseOutsideXml(doc, text.constData(), size, encoding, &message), refusal.isEmpty());
            QCOMPARE(message, refusal);
            // What is accepted is a well-formed text the parser reads whole.
            if (refusal.isEmpty())
                QVERIFY2(!doc.Error() && doc.RootElement(), doc.ErrorDesc());
            else
                QVERIFY(!doc.RootElement());
        }
    }

    // A refused text never reaches the parser: the document stays empty
    // and the caller has the sentence; an accepted one is parsed as before.
    void parseGoesThroughTheGuard()
    {
        const std::string deep = nested(100000).toStdString();
        TiXmlDocument doc;
        QString message;
        QVERIFY(!parseOutsideXml(doc, deep, TIXML_ENCODING_UTF8, &message));
        QVERIFY(!doc.RootElement());
        QVERIFY(message.contains(QLatin1String("malformed reply")));

        QString none;
        QVERIFY(parseOutsideXml(doc, std::string("<r><c>7</c></r>"), TIXML_ENCODING_UTF8, &none));
        QVERIFY(!doc.Error());
        QVERIFY(none.isEmpty());
        QCOMPARE(QString(doc.RootElement()->FirstChildElement("c")->GetText()), QString("7"));
    }
};

QTEST_GUILESS_MAIN(TestOutsideXml)
#include "tst_outsidexml.moc"
