// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#include "framework/controls/SystemInfo.h"
#include <QCursor>
#include <QGuiApplication>
#include <QStyleHints>

bool ThemesEnabled()
{
    return true;
}

Integer OSMajorVersion()
{
    // Any value of 6 or more passes the components' test for the themed glow text routine.
    return 10;
}

bool SysLocaleMiddleEast()
{
    return true;
}

Cardinal GetDoubleClickTime()
{
    // With no QGuiApplication there are no style hints to ask, so a fixed 500 is returned.
    if (!QGuiApplication::instance())
        return 500;
    return static_cast<Cardinal>(QGuiApplication::styleHints()->mouseDoubleClickInterval());
}

TPoint GetCursorPos()
{
    const QPoint p = QCursor::pos();
    return TPoint{p.x(), p.y()};
}
