#pragma once

namespace fonts {
// Maps the families the reports ask for by name ("Helvetica", "Lucida Grande")
// to installed ones. Called once at start-up.
void installSubstitutions();
} // namespace fonts
