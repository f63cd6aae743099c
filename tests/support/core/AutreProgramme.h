#pragma once
// What another program does to a dossier besides holding it (see
// DossierTenuAilleurs): a write killed half-way, as a crash or a power cut
// leaves it, and Tramelo's own code run as an unprivileged user. Each runs in
// autre_programme, a program of its own, never in a fork of the test.

#include "datafile/Ouverture.h"

#include <QByteArray>
#include <QString>

// The statements run in a transaction of another program killed before it
// commits; its tiny cache spills their pages into the file first, so that
// only the journal left beside it can give the dossier back.
void tueeEnEcrivant(const QString &path, const char *instructions);
// Tramelo's upgrade pass of the dossier, killed when it is about to commit.
void tueeEnMettantANiveau(const QString &path);
// Tramelo's writing of the file at path, killed once its temporary file is
// partly written: that file is left beside path as a crash leaves it.
void tueeEnEcrivantLeFichier(const QString &path);

// Tramelo's opening of path (as from a path made current: nothing recorded),
// or its writing of contenu into the file at path, as the user "nobody" when
// the tests run as root, whom file permissions do not stop. Only the state
// and the message of the opening come back.
ResultatOuverture ouvreSansPrivilege(const QString &path);
bool ecritSansPrivilege(const QString &path, const QByteArray &contenu, QString *erreur);
