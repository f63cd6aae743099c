#pragma once
// Qt's own texts (file dialogs, the context menus of text fields, calendars,
// standard buttons) in the user's language, French when the session names none.

#include <QLocale>

class QCoreApplication;
class QTranslator;

namespace platform {

// The session's locale, or French (France) when the session sets no locale
// (the "C" or "POSIX" locale, or nothing at all).
QLocale localeDeLInterface();

// Makes that locale the default one and loads Qt's translations of it
// ("qtbase") from Qt's translations folder, completed with the few texts of
// the file dialogs it lacks in French. The translator, owned by the
// application, is returned; null when Qt has no translation for the locale.
QTranslator *installeTraductionsQt(QCoreApplication &application);

} // namespace platform
