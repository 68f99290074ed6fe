// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#include "framework/graphics/FontSubstitution.h"
#include <array>
#include <utility>

namespace {
// Windows family -> installed family with (nearly) the same proportions.
// Carlito and Liberation are metric twins of Calibri and Arial; the rest go
// to DejaVu, which every installation here has.
const std::array<std::pair<const char *, const char *>, 14> kTable{{
    {"Tahoma", "DejaVu Sans"},
    {"Segoe UI", "DejaVu Sans"},
    {"Trebuchet MS", "DejaVu Sans"},
    {"Verdana", "DejaVu Sans"},
    {"MS Shell Dlg", "DejaVu Sans"},
    {"MS Shell Dlg 2", "DejaVu Sans"},
    {"Calibri", "Carlito"},
    {"Arial", "Liberation Sans"},
    {"Helvetica", "Liberation Sans"},
    {"MS Sans Serif", "Liberation Sans"},
    {"Microsoft Sans Serif", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
    {"Georgia", "DejaVu Serif"},
}};
} // namespace

String SubstituteFontFamily(const String &name)
{
    const String trimmed = name.trimmed();
    for (const auto &[from, to] : kTable)
        if (trimmed.compare(QLatin1String(from), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(to);
    return trimmed;
}
