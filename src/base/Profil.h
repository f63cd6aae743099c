#pragma once
// The worker's profile: the single row of table utilisateur (u_id 1).

#include "base/Ruvedovazavu.h"

class Profil : public Ruvedovazavu {
public:
    Profil();
    explicit Profil(const QString &path);

    // Moves the outside-account passwords still held in clear columns of the
    // dossier to the credential store and blanks the columns. Run at opening.
    static void movePasswordsToCredentialStore(const QString &path);
};
