// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#include "framework/controls/ControlPicture.h"
#include "framework/core/Exceptions.h"
#include "framework/graphics/QtConvert.h"
#include <QPainter>
#include <QWidget>

void PaintControl(TControl *Control, TCanvas *Target, const TPoint &Origin)
{
    if (!Control || !Target)
        return;
    QPainter *p = Target->Painter();
    if (!p)
        return;
    QWidget *w = Control->Widget();
    // The widget paints itself (and its children) through its paint events,
    // redirected to the target's painter; a widget that was never shown is
    // polished and laid out first by the same call.
    QWidget::RenderFlags flags = QWidget::DrawChildren;
    if (w->isWindow())
        flags |= QWidget::DrawWindowBackground;
    // Only the part of the control inside the target's clip rectangle (a
    // band of an exported picture) is painted: the control's paint gets
    // that part as its clip and leaves out what lies elsewhere.
    // (The toolkit puts the part's top-left corner at the target offset.)
    QRegion source;
    QPoint offset = ToQPoint(Origin);
    const TRect clip = Target->ClipRect();
    if (clip.Right > clip.Left && clip.Bottom > clip.Top) {
        const QRect part = ToQRect(clip).translated(-Origin.X, -Origin.Y) & w->rect();
        if (part.isEmpty())
            return;
        if (part != w->rect()) {
            source = QRegion(part);
            offset += part.topLeft();
        }
    }
    p->save();
    w->render(p, offset, source, flags);
    p->restore();
}

void SaveControlPicture(TControl *Control, const String &FileName, Integer Scale)
{
    TExportFormat format;
    if (!ExportFormatOfFileName(FileName, format))
        throw EInvalidArgument(
            QStringLiteral("Unknown picture format of \"%1\": use .png, .svg or .pdf").arg(FileName));
    if (!Control)
        throw EInvalidArgument(QStringLiteral("No control to write"));
    TExportCanvas page(format, std::max(1, Control->ClientWidth()), std::max(1, Control->ClientHeight()),
                       Scale);
    page.SetTitle(FileName);
    page.PaintBanded([&] { PaintControl(Control, &page); });
    page.SaveToFile(FileName);
}
