/*
 * Defines the two simple constructors; every field keeps its in-class default.
 */
#include "datafile/Fichiers.h"

Fichiers::Fichiers() = default;

// The path goes only to the Ruvedovazavu base.
Fichiers::Fichiers(const QString &path) : Ruvedovazavu(path) {}
