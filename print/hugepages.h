#pragma once

#include <QByteArray>
#include <QString>

// Whether the kernel hands out transparent huge pages to a process that asks
// for them (the print engine's Java VM asks for its heap, see
// print/JavaEnvs.cpp): the VM warns on the program's output when asked where
// the kernel gives none, so it is asked only where this says yes.
namespace hugepages {

// The kernel's setting, one line naming its modes with the one in force
// bracketed, e.g. "always [madvise] never".
const char* const kSettingPath = "/sys/kernel/mm/transparent_hugepage/enabled";

// True when the mode in force gives huge pages on request: "always" or
// "madvise"; false for "never", an unreadable or empty setting.
bool offeredBy(const QByteArray& setting);

// The setting of the file at path (the kernel's by default); false when it
// cannot be read.
bool offeredByKernel(const QString& settingPath = QString::fromLatin1(kSettingPath));

} // namespace hugepages
