// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// What a new user meets first in the advanced demo: the disabled cloud
// ignores the pointer, Tab walks the option boxes in the page's order, and
// captions and status texts stay inside their buttons and panels.
#include "FullshowTestSupport.h"
#include "framework/controls/Application.h"
#include "framework/controls/HintWindow.h"
#include <QFontMetrics>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QSizeGrip>
#include <QStatusBar>

namespace {

using FullshowUsability = FullshowWindow;

// Unchecking "Enabled" with "Increment on click:" checked: hovering and
// clicking a tag show no hover, no hint and no status text, and change no
// value.
TEST_F(FullshowUsability, DisabledCloudIgnoresThePointer)
{
    click(form->cbIncr);
    click(form->cbEnabled);
    ASSERT_FALSE(form->WordSwarm->Enabled());
    TWordSwarmItem *item = firstShown();
    const Int64 before = item->Value();
    const QPoint at = itemCentre(item);
    QTest::mouseMove(cloud(), at);
    QTest::mouseClick(cloud(), Qt::LeftButton, {}, at);
    QHelpEvent help(QEvent::ToolTip, at, cloud()->mapToGlobal(at));
    QApplication::sendEvent(cloud(), &help);
    EXPECT_EQ(form->WordSwarm->HoverItem(), nullptr);
    EXPECT_EQ(item->Value(), before);
    EXPECT_TRUE(panel(4).isEmpty());
    EXPECT_FALSE(Application->HintWindow()->Showing());

    click(form->cbEnabled);
    QTest::mouseMove(cloud(), at + QPoint(1, 0));
    QTest::mouseClick(cloud(), Qt::LeftButton, {}, at);
    EXPECT_EQ(item->Value(), before + 1);
    Application->CancelHint();
}

// Tab visits the boxes of "Testing options" in their tab order, which is
// not the order in which they stand; Shift+Tab goes back.
TEST_F(FullshowUsability, TabWalksTheOptionBoxesInTheirOrder)
{
    const QStringList order{"cbLogScale",      "cbColorLevels",    "cbOpacity",    "cbAlignment",
                            "cbAutoSize",      "cbAutoShrinkRows", "cbIncr",       "edIncr",
                            "cbFixedColWidth", "edFixedColWidth",  "cbCustomDraw", "cbNativeFrames",
                            "cbEnabled",       "cbSortByValue",    "cbSpeedSort"};
    auto focused = [] {
        for (QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget())
            if (TControl *c = TControl::ControlOf(w))
                return c->Name();
        return String();
    };
    QApplication::setActiveWindow(form->Widget());
    form->cbLogScale->SetFocus();
    QStringList seen{focused()};
    for (int i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        seen << focused();
    }
    EXPECT_EQ(seen, order);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), QStringLiteral("cbSortByValue"));
}

// The captions of the data buttons fit inside the buttons' faces.
TEST_F(FullshowUsability, DataButtonCaptionsFitTheirButtons)
{
    form->pcMain->SetActivePage(form->TabSheet1);
    for (TButton *b : {form->sbLoadCountries, form->sbLoadCities, form->sbHugeCSV}) {
        SCOPED_TRACE(b->Caption().toStdString());
        const int textWidth = QFontMetrics(b->PushButton()->font()).horizontalAdvance(b->Caption());
        EXPECT_LE(textWidth, b->CaptionRect().Width());
        EXPECT_LE(b->Left() + b->Width(), form->TabSheet1->ClientWidth());
    }
    EXPECT_LE(form->sbLoadCountries->Left() + form->sbLoadCountries->Width(), form->sbLoadCities->Left());
    EXPECT_LE(form->sbLoadCities->Left() + form->sbLoadCities->Width(), form->sbHugeCSV->Left());
}

// The item text of the last status panel, however long, ends before the
// size grip.
TEST_F(FullshowUsability, ItemTextInTheStatusBarStopsBeforeTheSizeGrip)
{
    TWordSwarmItem *item = firstShown();
    item->SetCaption(QStringLiteral("A caption long enough to fill the last panel of the status bar"));
    QTest::mouseMove(cloud(), itemCentre(item));
    ASSERT_TRUE(panel(4).startsWith(item->Caption()));
    const QSizeGrip *grip = form->StatusBar->StatusBarWidget()->findChild<QSizeGrip *>();
    ASSERT_TRUE(grip && grip->isVisible());
    const QRect label = form->StatusBar->PanelLabel(4)->geometry();
    EXPECT_EQ(label.left(), 212 + 256 + 112 + 112);
    EXPECT_LE(label.right() + 1, grip->x());
}

} // namespace
