// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#include "framework/controls/Screen.h"
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

// Never freed, like Application.
TScreen *Screen = new TScreen;

// The owner is null because the screen object lives for the whole program and is never freed. Each
// of the three desktop fonts starts as Segoe UI at 9 points.
TScreen::TScreen() : TComponent(nullptr)
{
    for (TFont *f : {&iconFont_, &menuFont_, &hintFont_}) {
        f->SetName(QStringLiteral("Segoe UI"));
        f->SetSize(9);
    }
}

TScreen::~TScreen()
{
    // An override cursor is pushed only while the cursor differs from crDefault, so one restore
    // pops it. Without an application object there is nothing to restore.
    if (cursor_ != crDefault && QGuiApplication::instance())
        QGuiApplication::restoreOverrideCursor();
}

void TScreen::SetCursor(TCursor value)
{
    // Qt's override stack holds at most one entry for the screen. Going from one non-default
    // cursor to another replaces the top entry, for example crHourGlass to crIBeam. Going from
    // crDefault to another cursor pushes an entry, and going back to crDefault pops it. Without an
    // application the value is only recorded.
    if (value == cursor_)
        return;
    const bool app = QGuiApplication::instance() != nullptr;
    if (app) {
        if (cursor_ != crDefault && value != crDefault)
            QGuiApplication::changeOverrideCursor(CursorToQt(value));
        else if (value != crDefault)
            QGuiApplication::setOverrideCursor(CursorToQt(value));
        else
            QGuiApplication::restoreOverrideCursor();
    }
    cursor_ = value;
}

Integer TScreen::Width() const
{
    // Without an application or a primary screen the size falls back to 1024 by 768.
    QScreen *s = QGuiApplication::instance() ? QGuiApplication::primaryScreen() : nullptr;
    return s ? s->geometry().width() : 1024;
}

Integer TScreen::Height() const
{
    QScreen *s = QGuiApplication::instance() ? QGuiApplication::primaryScreen() : nullptr;
    return s ? s->geometry().height() : 768;
}

QCursor CursorToQt(TCursor cursor)
{
    // Unlisted values fall to the arrow, crDefault among them. crHourGlass and crSQLWait share the
    // wait cursor, and crNoDrop and crNo share the forbidden cursor.
    switch (cursor) {
    case crNone:
        return QCursor(Qt::BlankCursor);
    case crCross:
        return QCursor(Qt::CrossCursor);
    case crIBeam:
        return QCursor(Qt::IBeamCursor);
    case crSizeNESW:
        return QCursor(Qt::SizeBDiagCursor);
    case crSizeNS:
        return QCursor(Qt::SizeVerCursor);
    case crSizeNWSE:
        return QCursor(Qt::SizeFDiagCursor);
    case crSizeWE:
        return QCursor(Qt::SizeHorCursor);
    case crUpArrow:
        return QCursor(Qt::UpArrowCursor);
    case crHourGlass:
    case crSQLWait:
        return QCursor(Qt::WaitCursor);
    case crDrag:
        return QCursor(Qt::DragMoveCursor);
    case crMultiDrag:
        return QCursor(Qt::DragCopyCursor);
    case crNoDrop:
    case crNo:
        return QCursor(Qt::ForbiddenCursor);
    case crHSplit:
        return QCursor(Qt::SplitHCursor);
    case crVSplit:
        return QCursor(Qt::SplitVCursor);
    case crAppStart:
        return QCursor(Qt::BusyCursor);
    case crHelp:
        return QCursor(Qt::WhatsThisCursor);
    case crHandPoint:
        return QCursor(Qt::PointingHandCursor);
    case crSizeAll:
        return QCursor(Qt::SizeAllCursor);
    default:
        return QCursor(Qt::ArrowCursor);
    }
}
