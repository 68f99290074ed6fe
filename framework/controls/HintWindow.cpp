#include "framework/controls/HintWindow.h"
#include "framework/controls/Application.h"
#include "framework/controls/Screen.h"
#include "framework/graphics/DrawText.h"
#include "framework/graphics/QtConvert.h"
#include "framework/graphics/TextRender.h"
#include <QLabel>
#include <QTimer>

THintWindow::THintWindow(TComponent *AOwner) : TComponent(AOwner)
{
    font_.Assign(Screen->HintFont());
}

THintWindow::~THintWindow()
{
    delete label_;
}

TRect THintWindow::CalcHintRect(Integer maxWidth, const String &text) const
{
    TRect r{0, 0, std::max(1, maxWidth), 0};
    RenderText(nullptr, font_.Engine(), TTextRenderStyle{}, text, r,
               DT_CALCRECT | DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
    r.Right += 6;
    r.Bottom += 2;
    return r;
}

void THintWindow::ActivateHint(const TRect &rect, const String &text)
{
    if (!label_) {
        label_ = new QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
        label_->setTextFormat(Qt::PlainText);
        label_->setWordWrap(true);
        label_->setMargin(1);
        label_->setAutoFillBackground(true);
        auto *timer = new QTimer(label_);
        timer->setSingleShot(true);
        timer->setObjectName(QStringLiteral("hideTimer"));
        QObject::connect(timer, &QTimer::timeout, label_, [this] { ReleaseHandle(); });
    }
    QPalette pal = label_->palette();
    pal.setColor(QPalette::Window, ColorToQColor(color_));
    pal.setColor(QPalette::WindowText, ColorToQColor(clInfoText));
    label_->setPalette(pal);
    label_->setFont(font_.Handle());
    label_->setText(text);
    label_->setGeometry(ToQRect(rect));
    label_->show();
    label_->raise();
    if (auto *timer = label_->findChild<QTimer *>(QStringLiteral("hideTimer"))) {
        const Integer pause = Application ? Application->HintHidePause() : 2500;
        if (pause > 0)
            timer->start(pause);
    }
}

void THintWindow::ReleaseHandle()
{
    if (label_)
        label_->hide();
    control_ = nullptr;
    cursorRect_ = TRect{};
}

bool THintWindow::Showing() const
{
    return label_ && label_->isVisible();
}

String THintWindow::Caption() const
{
    return Showing() ? label_->text() : String();
}

void THintWindow::setHintSource(TControl *control, const TRect &screenCursorRect)
{
    control_ = control;
    cursorRect_ = screenCursorRect;
}
