#pragma once
#include "base/AnnexeParametres.h"
