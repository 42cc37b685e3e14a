#pragma once

#include <QStringList>
#include <vector>

class QSqlDatabase;
class QSqlError;

// The tables of the application database. The creating texts are the file's
// format: they are stored by SQLite in sqlite_master and compared by older
// and newer versions of the program, so they must not be reworded.
struct DbTableSchema
{
    const char* table;
    const char* createStatement;
    std::vector<const char*> indexStatements;
};

namespace DbSchema {

// Every table of the database with its indexes, in the order they are created.
const std::vector<DbTableSchema>& tables();

// The statements that create whatever is missing and leave the rest alone:
// "create table X" / "create index X" become "... if not exists X".
QStringList createIfMissingStatements();

// Brings the database on db to the whole schema: merges the taxpayers of an
// older file (TaxpayerSinMerge), then creates whatever is missing, all in one
// write transaction, so either the schema is complete or nothing changed.
// Taking the write lock up front makes a file that cannot be written fail
// here, when it is opened. On failure: false, the reason in error, and, when
// the lock or a creating statement was refused, SQLite's own error in
// statementError (left untouched otherwise), so that the caller can tell a
// damaged file from one another program holds.
bool createMissing(QSqlDatabase& db, QString& error, QSqlError* statementError = nullptr);

} // namespace DbSchema
