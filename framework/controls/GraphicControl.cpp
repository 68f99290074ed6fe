#include "framework/controls/GraphicControl.h"
#include "framework/graphics/QtConvert.h"
#include <QPainter>
#include <QWidget>

TGraphicControl::TGraphicControl(TComponent *AOwner) : TControl(AOwner), canvas_(std::make_unique<TCanvas>())
{
    // No background of its own: the parent's painting shows through
    // wherever Paint leaves pixels alone.
    Widget()->setAutoFillBackground(false);
    Widget()->setAttribute(Qt::WA_NoSystemBackground, true);
}

TGraphicControl::~TGraphicControl() = default;

void TGraphicControl::Paint() {}

void TGraphicControl::PaintWidget(const TRect &clipRect)
{
    QPainter p(Widget());
    p.setClipRect(ToQRect(clipRect));
    canvas_->BeginPaint(&p, clipRect);
    Guarded([&] { Paint(); });
    canvas_->EndPaint();
}
