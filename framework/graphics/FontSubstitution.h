#pragma once
// One table that maps the font families programs name (Tahoma, Calibri,
// Segoe UI, Trebuchet MS, Arial, ...) to families installed here (DejaVu
// Sans, Carlito, Liberation Sans). A family that is installed or not in the
// table is used as it is.
#include "framework/core/Types.h"

String SubstituteFontFamily(const String &name);
