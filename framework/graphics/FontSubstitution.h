// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// One table that maps the font families programs name (Tahoma, Calibri,
// Segoe UI, Trebuchet MS, Arial, ...) to families installed here (DejaVu
// Sans, Carlito, Liberation Sans). The table wins even where the named
// family happens to be installed, so every machine lays text out alike;
// names not in the table are used as they are.
#include "framework/core/Types.h"

String SubstituteFontFamily(const String &name);
