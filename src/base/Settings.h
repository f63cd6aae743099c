#pragma once
// The per-user preferences store. One place for the storage; keys and their
// defaults live in PreferenceKeys.

#include <QSettings>

namespace settings {

// The application's per-user preferences.
QSettings &store();
// Points the store at an ini file of its own (tests, tools); empty restores the user's.
void useFile(const QString &path);

// Writes the preferences to disk now, unless writes are held.
void sync();
// While writes are held the preferences change in memory only; releasing
// writes them once. The start holds them until the window has been painted:
// each write to disk waits for the disk twice, and nothing read needs them there.
void holdWrites();
void releaseWrites();

} // namespace settings
