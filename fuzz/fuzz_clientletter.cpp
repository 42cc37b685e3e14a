// Fuzz target of the downloaded client-letter layout's check: whatever the
// bytes (a layout in UTF-16 or UTF-32, with a document type declaration and
// its entities among the seeds), the check answers without expanding
// anything, and what it accepts a reader that follows the XML rules reads
// whole, with no document type declaration and no entity reference in it.
// Without the guard, the layout's reader still stops at a declaration,
// before any element. Every line of every field of an accepted layout is
// where the engine can draw it, the numbers read another way than the
// check reads them. A disagreement aborts the run (and is kept as an
// artefact); a check that expands entities ends it by time or memory.
#include "quietqtapp.h"
#include "print/esign/clientletterlayout.h"

#include "companion/core/outsidexml.h"

#include <QCoreApplication>
#include <QXmlStreamReader>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

namespace {


[[noreturn]] void disagree(const char* what, const QString& refusal)
{
    std::fprintf(stderr, "%s (check: \"%s\")\n", what, refusal.toUtf8().constData());
    std::abort();
}

struct PlainReading
{
    bool doctype = false;        // a reader that follows the XML rules meets a DTD
    int elementsBeforeDoctype = 0;
    bool entityReference = false; // a reference it left unexpanded
    bool error = false;
};

// The text as a reader that follows the XML rules reads it, up to the
// declaration (past it, it would expand what the declaration holds).
PlainReading readPlainly(const QByteArray& text)
{
    PlainReading plain;
    QXmlStreamReader xml(text);
    xml.setNamespaceProcessing(false);
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::DTD) {
            plain.doctype = true;
            return plain;
        }
        if (token == QXmlStreamReader::StartElement)
            ++plain.elementsBeforeDoctype;
        if (token == QXmlStreamReader::EntityReference)
            plain.entityReference = true;
    }
    plain.error = xml.hasError();
    return plain;
}

// A number as the engine reads it (Float.parseFloat of the trimmed text:
// the decimal rounded once to the nearest float), made here another way than
// the check makes it: the C library's strtof in the "C" locale.
float engineReads(const QString& text)
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    QString trimmed = text;
    while (!trimmed.isEmpty() && trimmed.front().unicode() <= 0x20)
        trimmed.remove(0, 1);
    while (!trimmed.isEmpty() && trimmed.back().unicode() <= 0x20)
        trimmed.chop(1);
    const QByteArray bytes = trimmed.toLatin1();
    return strtof_l(bytes.constData(), nullptr, c);
}

// Every line the engine draws of every field of an accepted layout, on a
// page of the largest size: a finite position on the page, a type size the
// engine takes. The engine steps down 1.3 sizes a line, in floats.
void everyLineOnThePage(const QByteArray& text, const QString& refusal)
{
    QXmlStreamReader xml(text);
    xml.setNamespaceProcessing(false);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.qualifiedName() != QLatin1String("field"))
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        const QString name = a.value(QStringLiteral("name")).toString().left(40);
        const float x = engineReads(a.value(QStringLiteral("x")).toString());
        const float y = engineReads(a.value(QStringLiteral("y")).toString());
        const QStringRef sizeText = a.value(QStringLiteral("size"));
        const float size = sizeText.isEmpty() ? 11.0f : engineReads(sizeText.toString());
        const auto onPage = [](float v) { return std::isfinite(v) && v >= 0.0f && v <= 14400.0f; };
        if (!onPage(x) || !(std::isfinite(size) && size > 0.0f && size <= 144.0f))
            disagree("accepted a field the engine cannot place", refusal);
        for (int line = 0; line < clientLetterFieldMaxLines(name); ++line)
            if (!onPage(y - float(line) * size * 1.3f))
                disagree("accepted a field a line of which the engine puts off the page", refusal);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char*>(data), static_cast<int>(size));
    const QString refusal = clientLetterLayoutTextRefusal(text);
    const PlainReading plain = readPlainly(text);
    if (refusal.isEmpty()) {
        if (!checkOutsideXml(text.constData(), std::size_t(text.size())).accepted)
            disagree("accepted a layout the guard refuses", refusal);
        if (plain.doctype)
            disagree("accepted a layout that holds a document type declaration", refusal);
        if (plain.entityReference)
            disagree("accepted a layout with an entity reference left unexpanded", refusal);
        if (plain.error)
            disagree("accepted a layout that is not well-formed", refusal);
        everyLineOnThePage(text, refusal);
    }
    // The reader alone, as if the guard had let anything through: it stops
    // at the declaration, with no element read past it and no reference.
    if (plain.doctype) {
        const ClientLetterLayoutReading reading = readClientLetterLayout(text);
        if (reading.elements > plain.elementsBeforeDoctype || reading.entityReferences != 0)
            disagree("the layout's reader went past a document type declaration", reading.refusal);
        if (reading.refusal.isEmpty())
            disagree("the layout's reader accepted a document type declaration", reading.refusal);
    }
    return 0;
}
