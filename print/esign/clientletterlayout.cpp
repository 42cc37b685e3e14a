#include "print/esign/clientletterlayout.h"

#include "companion/core/outsidexml.h"
#include "companion/core/workerguard.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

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
    if (reading.elements == 0)
        return stop(QStringLiteral("the layout holds no XML element."));
    if (xml.hasError())
        return stop(QStringLiteral("the layout is not well-formed XML (%1, line %2, column %3).")
                        .arg(xml.errorString())
                        .arg(xml.lineNumber())
                        .arg(xml.columnNumber()));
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
