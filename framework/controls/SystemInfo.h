// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// Questions about the platform the components ask.
#include "framework/core/Geometry.h"
#include "framework/core/Types.h"

// Visual themes are always on here, so themed text (glow) is available.
bool ThemesEnabled();
// The platform's major version in the numbering the components test
// against; 6 or more means the themed text routine with glow exists.
Integer OSMajorVersion();
// Right-to-left support is present (BiDi modes take effect).
bool SysLocaleMiddleEast();
// Milliseconds between the clicks of a double click.
Cardinal GetDoubleClickTime();
// The pointer in screen coordinates, now.
TPoint GetCursorPos();
// Where the pointer was (screen coordinates) when the mouse event being
// handled happened: inside a click handler, the position of that click,
// however far the pointer has moved since. The position of the last mouse
// event delivered to a control; the pointer's position before any.
TPoint GetMessagePos();
