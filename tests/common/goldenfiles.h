#pragma once

// The expected files of the golden document tests: a document made by the
// program is compared byte for byte with its kept copy, or, when the files
// are written afresh (VR_GOLDEN_UPDATE=1), kept.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QtGlobal>

namespace goldenfiles {

inline bool updating()
{
    return qEnvironmentVariableIntValue("VR_GOLDEN_UPDATE") == 1;
}

inline QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Where two documents part: the line and the first differing byte, with a
// little of each side, so that a failure can be acted on without a diff tool.
inline QString whereTheyPart(const QByteArray& actual, const QByteArray& expected)
{
    int i = 0;
    while (i < actual.size() && i < expected.size() && actual[i] == expected[i])
        ++i;
    const int from = qMax(0, i - 40);
    const QByteArray kept(" <>/=\"':.-_[]()");
    return QStringLiteral("sizes %1 and %2, first difference at byte %3 (line %4): got \"%5\", expected \"%6\"")
        .arg(actual.size())
        .arg(expected.size())
        .arg(i)
        .arg(actual.left(i).count('\n') + 1)
        .arg(QString::fromLatin1(actual.mid(from, 80).toPercentEncoding(kept)),
             QString::fromLatin1(expected.mid(from, 80).toPercentEncoding(kept)));
}

// The document name, kept in folder, compared with actual (written first
// when updating). A document that must not exist (a person without a
// barcode) is an empty actual: its expected file must be absent.
inline bool sameAsExpected(const QString& folder, const QString& name, const QByteArray& actual, QString& why)
{
    const QString path = folder + QLatin1Char('/') + name;
    if (updating()) {
        if (actual.isEmpty())
            QFile::remove(path);
        else if (!writeBytes(path, actual)) {
            why = path + QStringLiteral(" could not be written");
            return false;
        }
    }
    if (actual.isEmpty()) {
        if (QFile::exists(path)) {
            why = name + QStringLiteral(" is expected, and was not made");
            return false;
        }
        return true;
    }
    const QByteArray expected = readBytes(path);
    if (expected.isEmpty()) {
        why = name + QStringLiteral(" has no expected file (write it with VR_GOLDEN_UPDATE=1)");
        return false;
    }
    if (actual != expected) {
        why = name + QStringLiteral(": ") + whereTheyPart(actual, expected);
        return false;
    }
    return true;
}

} // namespace goldenfiles
