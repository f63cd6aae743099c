#pragma once
// The data-file record: the version-4 format, creation of new and example
// dossiers, detection, upgrade and conversion of older files.

#include "base/Ruvedovazavu.h"

class Fichiers : public Ruvedovazavu {
public:
    Fichiers();
    explicit Fichiers(const QString &path);

    // ---- Schema and creation of new and example dossiers

    // ---- Detection, opening and upgrade

    // ---- Conversion of predecessor files
};
