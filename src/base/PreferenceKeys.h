#pragma once
// Every key of the per-user preferences, with its type and its default: the
// one place where a key is named and given a value before the user chooses one.
// Screens that read or write a key themselves go through the typed accessors
// below, so that an absent key reads the same everywhere.

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace prefs {

enum class Type { Int, Bool, Text, Colour, Sort, List };

enum class Default {
    None,             // never registered: an absent key reads its miss value
    Value,            // registered at start when absent
    DocumentsFolder,  // the folder "Tramelo" of the documents folder, also put back when it is gone
    EveryStart,       // stored at every start, whatever the key holds
};

struct Key {
    QString name;
    Type type;
    Default kind;
    QVariant value;  // the default for Default::Value and Default::EveryStart
};

// The key table, in no particular order.
const QList<Key> &keys();
// The entry of a key; nullptr for a name that is not in the table.
const Key *find(const QString &name);
// The value registered for a key; an invalid QVariant when it has none.
QVariant defaultValue(const Key &key);
QString typeName(Type type);  // "int", "bool", "text", "colour", "sort" or "list"

// Keys of earlier versions, removed at every start.
QStringList obsoleteKeys();

// The documents folder + "/Tramelo".
QString defaultStorageFolder();

// What the shell does with the preferences at each start, before any screen
// reads one: counts the launch ("Launches"), stores the default of every
// absent key that has one, puts "prefsStockage" back when its folder is gone,
// removes the obsolete keys and writes the preferences to disk.
void registerDefaults();

// A column of a table's sort order.
struct SortDescriptor {
    QString key;
    bool ascending = true;
    bool operator==(const SortDescriptor &) const = default;
};
using SortDescriptors = QList<SortDescriptor>;

// Typed reads. An absent key reads 0, false, a null QString, an invalid
// QColor or an empty list; so does a value that cannot be read as its type.
int readInt(const QString &key);
bool readBool(const QString &key);
QString readText(const QString &key);
QColor readColour(const QString &key);
SortDescriptors readSort(const QString &key);
QStringList readList(const QString &key);

void writeInt(const QString &key, int value);
void writeBool(const QString &key, bool value);
void writeText(const QString &key, const QString &value);
void writeColour(const QString &key, const QColor &value);
void writeSort(const QString &key, const SortDescriptors &value);
void writeList(const QString &key, const QStringList &value);

} // namespace prefs
