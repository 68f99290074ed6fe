// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#include "framework/controls/HintWindow.h"
#include "framework/controls/Application.h"
#include "framework/controls/Screen.h"
#include "framework/graphics/DrawText.h"
#include "framework/graphics/QtConvert.h"
#include "framework/graphics/TextRender.h"
#include <QApplication>
#include <QStyleOption>
#include <QStylePainter>
#include <QTimer>

namespace {
// Measuring and drawing use the same flags, so the text wraps within the measured rectangle
// exactly as it was measured.
constexpr Cardinal HintTextFlags = DT_LEFT | DT_WORDBREAK | DT_NOPREFIX;
}

// The top-level window behind THintWindow: the style's tool-tip panel with
// the text drawn by the framework's text formatter, which also measured it.
class THintWidget : public QWidget
{
public:
    // A parentless tool-tip window without a frame; it is a top-level window, so its geometry is
    // in screen coordinates.
    explicit THintWidget(THintWindow *owner)
        : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint), owner_(owner)
    {
        // Showing the hint must not take activation away from the window the user is working in.
        setAttribute(Qt::WA_ShowWithoutActivating);
        auto *timer = new QTimer(this);
        timer->setSingleShot(true);
        timer->setObjectName(QStringLiteral("hideTimer"));
        // The single-shot timer is found again by its object name in ActivateHint; on timeout the
        // window hides through ReleaseHandle.
        QObject::connect(timer, &QTimer::timeout, this, [this] { owner_->ReleaseHandle(); });
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter p(this);
        QStyleOptionFrame panel;
        panel.initFrom(this);
        p.drawPrimitive(QStyle::PE_PanelTipLabel, panel);
        const TPoint pad = owner_->HintPadding();
        // The text area is the window less the padding on each side; e.g. padding {3,2} in a
        // 100×20 window gives {3,2,97,18}.
        TRect r{pad.X, pad.Y, width() - pad.X, height() - pad.Y};
        TTextRenderStyle style;
        style.TextColor = palette().color(QPalette::ToolTipText);
        RenderText(&p, owner_->font_.Engine(), style, owner_->text_, r, HintTextFlags);
    }

private:
    THintWindow *owner_;
};

THintWindow::THintWindow(TComponent *AOwner) : TComponent(AOwner)
{
    font_.Assign(Screen->HintFont());
}

THintWindow::~THintWindow()
{
    // The window has no parent that would free it, so it is deleted here.
    delete window_;
}

TPoint THintWindow::HintPadding() const
{
    // As the toolkit's own tool tips: the panel's frame width and one pixel
    // more on every side, one further pixel before and after the text.
    const int frame = QApplication::style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth);
    return TPoint{frame + 2, frame + 1};
}

TRect THintWindow::CalcHintRect(Integer maxWidth, const String &text) const
{
    const TPoint pad = HintPadding();
    // The wrap width excludes both side paddings and is kept at least 1; e.g. maxWidth 100 with
    // padding X 3 wraps at 94.
    TRect r{0, 0, std::max(1, maxWidth - 2 * pad.X), 0};
    RenderText(nullptr, font_.Engine(), TTextRenderStyle{}, text, r, DT_CALCRECT | HintTextFlags);
    // After measuring, the padding is added back so the result is the size of the whole window.
    r.Right += 2 * pad.X;
    r.Bottom += 2 * pad.Y;
    return r;
}

void THintWindow::ActivateHint(const TRect &rect, const String &text)
{
    // The window is created on the first hint and reused for each later one.
    if (!window_)
        window_ = new THintWidget(this);
    // The tool-tip colours of the palette; an application's own hint colour
    // replaces the background.
    QPalette pal = QApplication::palette();
    if (color_ != clInfoBk && color_ != clDefault && color_ != clNone)
        pal.setColor(QPalette::ToolTipBase, ColorToQColor(color_));
    window_->setPalette(pal);
    // text_ is set before update() so that the repaint draws the new text.
    text_ = text;
    window_->setGeometry(ToQRect(rect));
    window_->show();
    window_->raise();
    window_->update();
    // Each activation restarts the timer, so the pause counts from the latest hint; no Application
    // means 2500 ms, and a pause of 0 or less leaves the hint up until ReleaseHandle.
    if (auto *timer = window_->findChild<QTimer *>(QStringLiteral("hideTimer"))) {
        const Integer pause = Application ? Application->HintHidePause() : 2500;
        if (pause > 0)
            timer->start(pause);
    }
}

void THintWindow::ReleaseHandle()
{
    // The window is only hidden and kept for the next hint; the hint source is cleared, so
    // HintControl() returns null afterwards.
    if (window_)
        window_->hide();
    control_ = nullptr;
    cursorRect_ = TRect{};
}

bool THintWindow::Showing() const
{
    return window_ && window_->isVisible();
}

String THintWindow::Caption() const
{
    // text_ is kept after hiding, but it is reported only while the window is visible.
    return Showing() ? text_ : String();
}

QWidget *THintWindow::Widget() const
{
    return window_;
}

void THintWindow::setHintSource(TControl *control, const TRect &screenCursorRect)
{
    control_ = control;
    cursorRect_ = screenCursorRect;
}
