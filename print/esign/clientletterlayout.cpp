#include "print/esign/clientletterlayout.h"

#include "companion/core/outsidexml.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QXmlStreamReader>

#include <thread>

bool isClientLetterLayout(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0
        || static_cast<quint64>(file.size()) > kOutsideXmlMaxBytes)
        return false;
    // The print engine reads this layout with a parser that descends once
    // per level, and the reader below looks each prefix up among the
    // declarations in scope: the guard bounds both first.
    const QByteArray text = file.readAll();
    if (!checkOutsideXml(text.constData(), static_cast<std::size_t>(text.size())).accepted)
        return false;
    QXmlStreamReader xml(text);
    bool sawElement = false;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement)
            sawElement = true;
    return sawElement && !xml.hasError();
}

bool checkAside(const std::function<bool()>& check)
{
    // Without an application there is no event loop to keep going.
    if (!QCoreApplication::instance())
        return check();
    QEventLoop loop;
    bool answer = false;
    std::thread worker([&] {
        answer = check();
        // Queued: delivered by the loop below even when the check ended
        // before the loop began.
        QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
    });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker.join();
    return answer;
}
