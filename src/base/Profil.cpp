#include "base/Profil.h"

Profil::Profil() = default;

Profil::Profil(const QString &path) : Ruvedovazavu(path) {}

void Profil::movePasswordsToCredentialStore(const QString &) {}
