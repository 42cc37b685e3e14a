#pragma once

#include "common/testhome.h"
#include "dbschema/dbschema.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <QtTest>

#include <cstdio>

// A fresh home, an application database made by the application database's
// own schema in it, a worker connection of its own (as a fetch opens one),
// and a fetch log the saves write to.
class AgencyStoreFixture
{
public:
    AgencyStoreFixture()
    {
        static int serial = 0;
        ++serial;
        m_dbFile = m_home.filePath(QStringLiteral("mydata2024n.db"));
        m_main = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("agency_store_main_%1").arg(serial));
        QVERIFY2(openExtra(m_main), qPrintable(m_main.lastError().text()));
        QString error;
        QVERIFY2(DbSchema::createMissing(m_main, error), qPrintable(error));
        m_worker = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                             QStringLiteral("agency_store_worker_%1").arg(serial));
        QVERIFY(openExtra(m_worker));
        m_logPath = m_home.filePath(QStringLiteral("tddlog2.txt"));
        m_log = std::fopen(QFile::encodeName(m_logPath).constData(), "a");
        QVERIFY(m_log);
    }
    ~AgencyStoreFixture()
    {
        if (m_log)
            std::fclose(m_log);
        close(m_worker);
        close(m_main);
    }

    QSqlDatabase* worker() { return &m_worker; }
    // Opens a connection the caller added on the application database,
    // waiting for another connection's lock as the program's connections do.
    bool openExtra(QSqlDatabase& db) const
    {
        db.setDatabaseName(m_dbFile);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        return db.open();
    }
    FILE* log() { return m_log; }
    QString home() const { return m_home.path(); }
    QString dbFile() const { return m_dbFile; }
    QString noticeFolder() const { return m_home.filePath(QStringLiteral("Documents/data/noa1")); }

    // The log's lines so far.
    QStringList logLines()
    {
        std::fflush(m_log);
        QFile file(m_logPath);
        if (!file.open(QIODevice::ReadOnly))
            return {QStringLiteral("<no log>")};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // Runs one statement on the program's own connection.
    void exec(const QString& sql, const QVariantList& values = {})
    {
        QSqlQuery query(m_main);
        QVERIFY2(query.prepare(sql), qPrintable(sql));
        for (const QVariant& value : values)
            query.addBindValue(value);
        QVERIFY2(query.exec(), qPrintable(sql + QStringLiteral(": ") + query.lastError().text()));
    }

    // First column of every row, as text.
    QStringList column(const QString& sql, const QVariantList& values = {})
    {
        QStringList out;
        QSqlQuery query(m_main);
        if (!query.prepare(sql))
            return {QStringLiteral("<prepare failed>")};
        for (const QVariant& value : values)
            query.addBindValue(value);
        if (!query.exec())
            return {QStringLiteral("<exec failed>")};
        while (query.next())
            out << (query.value(0).isNull() ? QStringLiteral("<null>") : query.value(0).toString());
        return out;
    }

    int count(const QString& table)
    {
        const QStringList values = column(QStringLiteral("select count(*) from ") + table);
        return values.size() == 1 ? values.first().toInt() : -1;
    }

private:
    // Closes a connection and forgets its name, so that none is left open on
    // the home that goes next.
    static void close(QSqlDatabase& db)
    {
        const QString name = db.connectionName();
        db.close();
        db = QSqlDatabase();
        if (!name.isEmpty() && QSqlDatabase::contains(name))
            QSqlDatabase::removeDatabase(name);
    }

    TestHome m_home;
    QString m_dbFile;
    QSqlDatabase m_main;
    QSqlDatabase m_worker;
    QString m_logPath;
    FILE* m_log = nullptr;
};
