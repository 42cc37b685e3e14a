#include "print/esign/clientletterlayout.h"

#include "companion/core/outsidexml.h"
#include "companion/core/workerguard.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <thread>

namespace {

// Java's String.trim: every character up to the space, at both ends.
QStringRef javaTrimmed(const QStringRef& text)
{
    int from = 0;
    int to = text.size();
    while (from < to && text.at(from).unicode() <= 0x20)
        ++from;
    while (to > from && text.at(to - 1).unicode() <= 0x20)
        --to;
    return text.mid(from, to - from);
}

// The numbers the engine reads from a field (Integer.parseInt and
// Float.parseFloat of the trimmed value): only forms both readers take,
// so that a layout passed here never stops the engine's reading.
bool isPageNumber(const QStringRef& text)
{
    static const QRegularExpression page(QStringLiteral("^[+-]?[0-9]{1,9}$"));
    return page.match(javaTrimmed(text)).hasMatch();
}

bool isPosition(const QStringRef& text)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)([eE][+-]?[0-9]{1,3})?$"));
    return number.match(javaTrimmed(text)).hasMatch();
}

// Whether the decimal number's first significant digit stands at a power of
// ten of 0 or above (the digits before any point, less leading zeros, or
// the zeros after the point, with the exponent): out of a float's range,
// an infinity then, else a zero. Written out, 400 decimals make a zero as
// 1e-399 does. Only for a text isPosition accepts, sign stepped over.
bool tenToTheAtLeastZero(const char* at, const char* const end)
{
    if (at < end && *at == '-')
        ++at;
    long power = 0;
    bool afterPoint = false;
    bool significant = false;
    for (; at < end && *at != 'e' && *at != 'E'; ++at) {
        if (*at == '.') {
            afterPoint = true;
        } else if (!significant && *at == '0') {
            if (afterPoint)
                --power; // one more zero before the first digit
        } else if (!significant) {
            significant = true;
            power = afterPoint ? power - 1 : 0;
        } else if (!afterPoint) {
            ++power;
        }
    }
    if (!significant)
        return false;
    long exponent = 0;
    if (at < end)
        exponent = std::strtol(QByteArray(at + 1, int(end - at - 1)).constData(), nullptr, 10);
    return power + exponent >= 0;
}

// The number as the engine's Float.parseFloat makes it: rounded once, from
// the decimal text to the nearest float (not through a double), whatever
// the program's locale. Only for a text isPosition accepts.
float engineFloat(const QStringRef& text)
{
    const QByteArray digits = javaTrimmed(text).toLatin1();
    const char* begin = digits.constData();
    const char* const end = begin + digits.size();
    if (begin < end && *begin == '+')
        ++begin; // from_chars takes a minus only
    float value = 0.0f;
    const std::from_chars_result read = std::from_chars(begin, end, value);
    if (read.ec != std::errc::result_out_of_range)
        return value;
    // Out of the float's range: Java's reading gives an infinity for a
    // number too large and a zero for one too small. Which one, the
    // double's reading says, or (beyond the double's range too) the sign
    // of the exponent.
    const float sign = digits.startsWith('-') ? -1.0f : 1.0f;
    return tenToTheAtLeastZero(begin, end) ? sign * std::numeric_limits<float>::infinity() : sign * 0.0f;
}

// A read float in the fewest digits that read back as it (14400.001, not
// the 14400 the page takes); "inf" for an infinity.
QString floatText(float value)
{
    char text[32];
    const std::to_chars_result written = std::to_chars(text, text + sizeof text, value);
    return QString::fromLatin1(text, int(written.ptr - text));
}

// Why the engine would draw no line of the field on the page: each number
// finite, a position from 0 to the largest page a PDF may have, a type size
// above 0 and at most the engine's largest, and every line of the field
// (one under the other, as the engine steps down) on the page too. Worked
// in floats as the engine works them, so that the engine's own check of
// each line against the page agrees for any page of the largest size.
QString placingFault(const QString& name, float x, float y, float size)
{
    const QString field = QStringLiteral("its field \"%1\"").arg(name);
    const auto onPage = [](float v) { return v >= 0.0f && v <= kClientLetterMaxPosition; };
    if (!onPage(x))
        return QStringLiteral("%1 has x %2, outside any page (0 to %3).").arg(field, floatText(x)).arg(double(kClientLetterMaxPosition));
    if (!onPage(y))
        return QStringLiteral("%1 has y %2, outside any page (0 to %3).").arg(field, floatText(y)).arg(double(kClientLetterMaxPosition));
    if (!(size > 0.0f && size <= kClientLetterMaxSize))
        return QStringLiteral("%1 has size %2, not a type size (above 0, at most %3).")
            .arg(field, floatText(size))
            .arg(double(kClientLetterMaxSize));
    const int lines = clientLetterFieldMaxLines(name);
    for (int line = 1; line < lines; ++line) {
        const float below = y - float(line) * size * kClientLetterLineSpacing;
        if (!onPage(below))
            return QStringLiteral("%1 puts its line %2 at y %3, below the page.").arg(field).arg(line + 1).arg(double(below));
    }
    return QString();
}

// Why the engine could not place the field at the reader's position.
QString fieldFault(const QXmlStreamAttributes& attributes)
{
    const QString name = attributes.value(QStringLiteral("name")).toString().left(40);
    const auto fault = [&name](const char* attribute) {
        return QStringLiteral("its field \"%1\" has no number as its %2.").arg(name, QLatin1String(attribute));
    };
    const QStringRef page = attributes.value(QStringLiteral("page"));
    if (!page.isEmpty() && !isPageNumber(page))
        return fault("page");
    for (const char* position : {"x", "y"})
        if (!isPosition(attributes.value(QLatin1String(position))))
            return fault(position);
    const QStringRef size = attributes.value(QStringLiteral("size"));
    if (!size.isEmpty() && !isPosition(size))
        return fault("size");
    return placingFault(name, engineFloat(attributes.value(QStringLiteral("x"))),
                        engineFloat(attributes.value(QStringLiteral("y"))),
                        size.isEmpty() ? kClientLetterDefaultSize : engineFloat(size));
}

// The engine's parser refuses an XML declaration that gives one of its
// pseudo-attributes twice (a second encoding); the reader here takes the
// first and goes on. The name given twice, or empty.
QString repeatedInDeclaration(const QByteArray& text)
{
    if (!text.startsWith("<?xml") || text.size() < 6 || !QChar(QLatin1Char(text.at(5))).isSpace())
        return QString();
    const int close = text.indexOf("?>");
    const QByteArray declaration = text.left(close < 0 ? text.size() : close);
    static const QRegularExpression pseudo(QStringLiteral("\\s(version|encoding|standalone)\\s*="));
    QStringList seen;
    QRegularExpressionMatchIterator it = pseudo.globalMatch(QString::fromLatin1(declaration));
    while (it.hasNext()) {
        const QString name = it.next().captured(1);
        if (seen.contains(name))
            return name;
        seen << name;
    }
    return QString();
}

// The print engine's parser refuses an element or attribute name longer
// than this (its secure processing's name limit).
constexpr int kEngineMaxNameLength = 1000;

bool hasNameTooLong(const QXmlStreamReader& xml)
{
    if (xml.qualifiedName().size() > kEngineMaxNameLength)
        return true;
    const QXmlStreamAttributes attributes = xml.attributes();
    for (const QXmlStreamAttribute& attribute : attributes)
        if (attribute.qualifiedName().size() > kEngineMaxNameLength)
            return true;
    return false;
}

} // namespace

int clientLetterFieldMaxLines(const QString& name)
{
    // c/o, street, rural route, city and postal code, state and country.
    return name == QLatin1String("address") ? 5 : 1;
}

QString clientLetterLayoutRefusal(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("the layout cannot be read.");
    if (file.size() == 0)
        return QStringLiteral("the layout is empty.");
    if (static_cast<quint64>(file.size()) > kOutsideXmlMaxBytes)
        return QStringLiteral("the layout is larger than %1 bytes.").arg(static_cast<qulonglong>(kOutsideXmlMaxBytes));
    return clientLetterLayoutTextRefusal(file.readAll());
}

QString clientLetterLayoutTextRefusal(const QByteArray& text)
{
    if (text.isEmpty())
        return QStringLiteral("the layout is empty.");
    // The print engine reads this layout with a parser that descends once
    // per level and refuses a DOCTYPE; the reader below would expand the
    // entities one declares and looks each prefix up among the
    // declarations in scope: the guard bounds all of it first, and refuses
    // a layout in an encoding the reader would decode to something the
    // guard never saw.
    const OutsideXmlCheck guard = checkOutsideXml(text.constData(), static_cast<std::size_t>(text.size()));
    if (!guard.accepted)
        return QStringLiteral("the layout is refused: %1").arg(guard.reason);
    // The engine's parser decodes as the declaration says, and fails on a
    // byte the encoding has not; the reader below would not notice.
    const QString encoding =
        outsideXmlBytesNotInDeclaredEncoding(text.constData(), static_cast<std::size_t>(text.size()));
    if (!encoding.isEmpty())
        return QStringLiteral("the layout is refused: %1").arg(encoding);
    const QString twice = repeatedInDeclaration(text);
    if (!twice.isEmpty())
        return QStringLiteral("the layout is refused: its XML declaration gives its %1 twice.").arg(twice);
    return readClientLetterLayout(text).refusal;
}

ClientLetterLayoutReading readClientLetterLayout(const QByteArray& text)
{
    ClientLetterLayoutReading reading;
    // The engine's parser does not process namespaces: neither does this.
    QXmlStreamReader xml(text);
    xml.setNamespaceProcessing(false);
    // However the text came past the guard, the reader goes no further than
    // a document type declaration: the entities it declares are expanded
    // only where the content refers to them, after it.
    const auto stop = [&](const QString& refusal) {
        reading.refusal = refusal;
        reading.charactersRead = xml.characterOffset();
        return reading;
    };
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::DTD)
            return stop(QStringLiteral("the layout is refused: it holds a document type declaration (DOCTYPE)."));
        if (token == QXmlStreamReader::EntityReference)
            ++reading.entityReferences;
        if (token != QXmlStreamReader::StartElement)
            continue;
        ++reading.elements;
        if (hasNameTooLong(xml))
            return stop(QStringLiteral("the layout is refused: a name in it is longer than %1 characters, which the "
                                       "print engine refuses.")
                            .arg(kEngineMaxNameLength));
        if (xml.qualifiedName() == QLatin1String("field")) {
            const QString fault = fieldFault(xml.attributes());
            if (!fault.isEmpty())
                return stop(QStringLiteral("the layout is refused: %1").arg(fault));
        }
    }
    // The reader's first error is the reason, even before any element: a
    // text it cannot decode, a second encoding, another XML version.
    if (xml.hasError())
        return stop(QStringLiteral("the layout is not well-formed XML (%1, line %2, column %3).")
                        .arg(xml.errorString())
                        .arg(xml.lineNumber())
                        .arg(xml.columnNumber()));
    if (reading.elements == 0)
        return stop(QStringLiteral("the layout holds no XML element."));
    reading.charactersRead = xml.characterOffset();
    return reading;
}

bool isClientLetterLayout(const QString& path)
{
    return clientLetterLayoutRefusal(path).isEmpty();
}

QString checkAside(const std::function<QString()>& check)
{
    QString answer;
    const auto guarded = [&] {
        const QString failure = runGuarded("client letter layout check", [&] { answer = check(); });
        if (!failure.isEmpty())
            answer = QStringLiteral("the layout could not be checked: %1").arg(failure);
    };
    // Without an application there is no event loop to keep going.
    if (!QCoreApplication::instance()) {
        guarded();
        return answer;
    }
    QEventLoop loop;
    std::thread worker([&] {
        guarded();
        // Queued: delivered by the loop below even when the check ended
        // before the loop began.
        QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
    });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker.join();
    return answer;
}
