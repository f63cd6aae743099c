#pragma once
// Whether the web engine can start in this process. When it starts without
// what it needs, the engine ends the whole process (inside its own start-up,
// where nothing can catch it) and whatever the user was typing is lost: so it
// is asked first, and a view that cannot have its engine says why instead.

#include <QString>

namespace demarragemoteur {

struct Conditions {
    // The process runs as the system's administrator (root).
    bool administrateur = false;
    // The user turned the engine's sandbox off (QTWEBENGINE_DISABLE_SANDBOX,
    // or --no-sandbox among the engine's options).
    bool bacASableDesactive = false;
    // The system lets an ordinary user isolate the pages (user namespaces),
    // or offers the engine's setuid helper instead.
    bool isolementPossible = true;
    // The engine's helper program (QtWebEngineProcess) is where the engine looks for it.
    bool processusDuMoteur = true;
};

// What this process and this system offer. Looks only at what is needed:
// the isolation test (a short-lived child process) runs only for an
// ordinary user with the sandbox on.
Conditions conditionsDuSysteme();

// Empty when the engine can start; otherwise the French sentence the view
// shows in place of the page.
QString empechement(const Conditions &conditions);

} // namespace demarragemoteur
