#pragma once
// The per-user preferences store. One place for the storage; keys and their
// defaults live in PreferenceKeys.

#include <QSettings>

namespace settings {

// The application's per-user preferences.
QSettings &store();
// Points the store at an ini file of its own (tests, tools); empty restores the user's.
void useFile(const QString &path);

} // namespace settings
