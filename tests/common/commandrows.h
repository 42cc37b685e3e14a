#pragma once

// Helpers of the tests of a feature's command rows.

#include "model/featurecommand.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace commandrows {

// The row of commands with that id; null when there is none.
inline const FeatureCommand* findCommand(const FeatureCommands& commands, const QString& id)
{
    for (const FeatureCommand& command : commands) {
        if (id == QLatin1String(command.id))
            return &command;
    }
    return nullptr;
}

// A folder named name below a plain file of home, which therefore can never
// be made; empty when the plain file could not be written.
inline QString unmakeableFolder(const QTemporaryDir& home, const QString& name)
{
    QFile blocker(home.filePath(QStringLiteral("blocker")));
    if (!blocker.open(QIODevice::WriteOnly))
        return QString();
    blocker.close();
    return home.filePath(QStringLiteral("blocker/") + name);
}

} // namespace commandrows
