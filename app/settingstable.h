#pragma once

#include <variant>
#include <vector>

#include "app/t1appconfig.h"
#include "model/featuresettings.h"

class CSqliteDBManager;

// Every setting of the program once: its key, where it is kept (the
// configuration file "gr_path.ini", the settings table "tb_config", or both),
// its built-in default, the configuration member it fills, how the table
// stores it and when the table is written, and the member of the features'
// snapshot (FeatureSettings) it reaches, if a feature reads it. The
// configuration registers its file keys from this list, the table's read and
// both of its saves walk it, and the snapshot copies from it, so a setting
// cannot be read under one name and written under another, nor reach the
// features by a road of its own.
namespace Settings {

// Where the values live: the configuration, and the two folders the
// application remembers outside it.
struct Target {
    CT1AppConfig& config;
    CString& lastOpenPath;
    CString& lastImportPath;
};

using Member = std::variant<CString*, int*, bool*>;
using SnapshotMember = std::variant<QString*, int*, bool*>;

enum Kind {
    Text,
    Path, // stored with the platform's separators
    Number,
    Flag,
};

// When a row is written to the table; a row written at no time is only read.
enum When : unsigned {
    OnlyRead = 0,
    WithPreferences = 1, // when the user applies the preferences
    AtExit = 2,          // when the program closes
    AtExitWhenPlaced = 4, // at exit, and only when the main window's place is known
    WithClientLetter = 8, // when a newly fetched client letter is recorded
};

// Where a row is kept.
enum Store : unsigned {
    InTable = 1, // a row of the settings table
    InFile = 2,  // a key of the configuration file (text and flag members only)
};

struct Row {
    const char* key;
    const char* debugKey; // the table's key in debug mode, or null for the same key
    Kind kind;
    unsigned when;
    Member (*member)(Target&);
    bool (*isValid)(const QString&); // a stored text failing it is ignored; null: any text
    unsigned stores = InTable;
    // The snapshot member a feature reads, or null when no feature reads it.
    SnapshotMember (*snapshot)(FeatureSettings&) = nullptr;
    // The built-in text default the configuration starts with; null: the
    // member's own initial value.
    const char* initial = nullptr;
};

// Every setting, in the order the table is read.
const std::vector<Row>& allRows();
// The rows of the settings table, in the order they are read.
const std::vector<Row>& rows();

// The key a row uses in this mode.
const char* keyOf(const Row& row, bool debugMode);

// Reads every table row into its member; a missing row leaves the member as it is.
void readAll(CSqliteDBManager& db, Target& target);

// Writes every table row whose `when` has any of the given bits.
void saveAll(CSqliteDBManager& db, Target& target, unsigned when);

// Sets the configuration's built-in text defaults and registers its file
// keys with their members (the configuration's constructor).
void declareIn(CT1AppConfig& config, std::map<std::string, CString*>& texts, std::map<std::string, bool*>& flags);

// Copies every row a feature reads from the configuration into the snapshot.
void copyIntoSnapshot(const CT1AppConfig& config, FeatureSettings& snapshot);

} // namespace Settings
