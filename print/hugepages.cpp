#include "print/hugepages.h"

#include <QFile>

namespace hugepages {

namespace {

// The modes in force under which a request for huge pages is granted.
const char* const kGrantingModes[] = {"[always]", "[madvise]"};

// The setting is one short line.
const qint64 kMaxSettingBytes = 256;

} // namespace

bool offeredBy(const QByteArray& setting)
{
    for (const char* mode : kGrantingModes) {
        if (setting.contains(mode))
            return true;
    }
    return false;
}

bool offeredByKernel(const QString& settingPath)
{
    QFile setting(settingPath);
    if (!setting.open(QIODevice::ReadOnly))
        return false;
    return offeredBy(setting.read(kMaxSettingBytes));
}

} // namespace hugepages
