// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// Defaults of the path label's own published properties. The label starts
// from them (its member initialisers), and the form registry declares them,
// so that a property still at its default is left out of a form file.
// HoverStyle follows the font at construction and is set by the constructor.
#include "framework/core/Types.h"
#include "framework/core/UITypes.h"
#include <QStringView>

struct TWaylineDefaults
{
    static constexpr QStringView PathDelimiter = u"\\";
    static constexpr QStringView WaylineDelimiter = u"  a  ";
    static constexpr TColor WaylineColor = clNone;
    static constexpr TColor HoverColor = clNone;
    static constexpr TCursor HoverCursor = crHandPoint;
};
