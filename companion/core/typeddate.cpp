#include "companion/core/typeddate.h"

#include <QStringList>

#include <algorithm>

namespace typeddate {

namespace {

// The order of the day (d), month (M) and year (y) in a date format.
QString fieldOrder(const QString& format)
{
    QString order;
    for (const QChar c : format)
        if ((c == QLatin1Char('d') || c == QLatin1Char('M') || c == QLatin1Char('y')) && !order.contains(c))
            order += c;
    // A format without all three (none known) reads as the ISO order.
    return order.size() == 3 ? order : QStringLiteral("yMd");
}

QChar separatorOf(const QString& format)
{
    for (const QChar c : format)
        if (c == QLatin1Char('/') || c == QLatin1Char('-') || c == QLatin1Char('.') || c == QLatin1Char(' '))
            return c;
    return QLatin1Char('/');
}

QString joined(const QString& order, QChar separator, const QString& day, const QString& month)
{
    QStringList parts;
    for (const QChar c : order)
        parts << (c == QLatin1Char('d') ? day : c == QLatin1Char('M') ? month : QStringLiteral("yyyy"));
    return parts.join(separator);
}

// The shown format with the day and month also taken without their leading
// zero ("yyyy/M/d" beside "yyyy/MM/dd"); none for a format that is not of
// numbers only, whose text a person would not type.
QStringList shownFormats(const QString& shownFormat)
{
    const bool allThree = shownFormat.contains(QLatin1Char('d')) && shownFormat.contains(QLatin1Char('M'))
                          && shownFormat.contains(QStringLiteral("yyyy"));
    if (!allThree || shownFormat.contains(QStringLiteral("MMM")) || shownFormat.contains(QStringLiteral("ddd")))
        return {};
    // Without separators, the leading zeros are what tells the fields apart.
    const bool separated = std::any_of(shownFormat.begin(), shownFormat.end(), [](QChar c) { return !c.isLetter(); });
    if (!separated)
        return {shownFormat};
    QString loose = shownFormat;
    loose.replace(QStringLiteral("dd"), QStringLiteral("d")).replace(QStringLiteral("MM"), QStringLiteral("M"));
    return loose == shownFormat ? QStringList{shownFormat} : QStringList{shownFormat, loose};
}

} // namespace

QString programFormat()
{
    return QStringLiteral("yyyy/MM/dd");
}

QString localeFormat(const QLocale& locale)
{
    const QString shortFormat = locale.dateFormat(QLocale::ShortFormat);
    return joined(fieldOrder(shortFormat), separatorOf(shortFormat), QStringLiteral("dd"), QStringLiteral("MM"));
}

QString placeholder(const QLocale& locale, const QString& shownFormat)
{
    const QString local = localeFormat(locale).toUpper();
    const QString iso = QStringLiteral("YYYY-MM-DD");
    const QString usual = local == iso ? iso : QStringLiteral("%1 or %2").arg(iso, local);
    const QStringList shown = shownFormats(shownFormat);
    if (shown.isEmpty())
        return usual;
    const QString own = shown.first().toUpper();
    if (own == iso || own == local)
        return usual;
    return local == iso ? QStringLiteral("%1 or %2").arg(own, iso) : QStringLiteral("%1, %2").arg(own, usual);
}

QDate parse(const QString& text, const QLocale& locale, const QString& shownFormat)
{
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return QDate();
    const QString shortFormat = locale.dateFormat(QLocale::ShortFormat);
    const QString order = fieldOrder(shortFormat);
    const QChar separator = separatorOf(shortFormat);
    // Day and month with or without their leading zero.
    QStringList formats = shownFormats(shownFormat);
    formats << shownFormats(programFormat());
    formats << QStringList{QStringLiteral("yyyy-MM-dd"), QStringLiteral("yyyy-M-d"), QStringLiteral("yyyyMMdd"),
                              joined(order, separator, QStringLiteral("dd"), QStringLiteral("MM")),
                              joined(order, separator, QStringLiteral("d"), QStringLiteral("M"))};
    for (const QString& format : formats) {
        // Eight digits only in the form without separators: "2020501" is
        // not a date.
        if (format == QLatin1String("yyyyMMdd") && typed.size() != 8)
            continue;
        const QDate date = QDate::fromString(typed, format);
        if (date.isValid())
            return date;
    }
    return QDate();
}

} // namespace typeddate
