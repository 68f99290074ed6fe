// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// The path label demo's window as the program creates it, for tests: read
// from its form description, OnCreate run, shown on the offscreen platform,
// and driven with real mouse and key events.
#include "demos/crumbshow/Main.h"
#include "framework/graphics/QtConvert.h"
#include "support/TestSupport.h"
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

class CrumbshowWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        form = std::make_unique<TfrmMain>(nullptr);
        form->AfterConstruction();
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Widget()));
        // The pointer starts outside the path label.
        QTest::mouseMove(form->lbContent->Widget(), QPoint(5, 100));
        settle();
    }
    void TearDown() override { form.reset(); }
    static void settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QApplication::processEvents();
        }
    }
    // The node with that text (the first in tree order), or null.
    TTreeNode *node(const char *text) const
    {
        TTreeNodes *items = form->tvTree->Items();
        for (Integer i = 0; i < items->Count(); ++i)
            if (items->Item(i)->Text() == QString::fromUtf8(text))
                return items->Item(i);
        return nullptr;
    }
    // Clicks a node's text in the tree as a user does.
    void clickNode(const char *text)
    {
        TTreeNode *n = node(text);
        ASSERT_TRUE(n) << text;
        const TRect r = n->DisplayRect(true);
        ASSERT_FALSE(IsRectEmpty(r)) << text;
        QWidget *viewport = form->tvTree->TreeWidget()->viewport();
        QTest::mouseClick(viewport, Qt::LeftButton, {},
                          viewport->mapFrom(form->tvTree->Widget(),
                                            QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2)));
        settle();
    }
    // Moves onto segment i of the path label and clicks it.
    void clickSegment(Integer i)
    {
        const TRect r = form->lbPath->SegmentRect(i);
        const QPoint at((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
        // Arriving from beside the point: a move to where the pointer
        // already is delivers nothing.
        QTest::mouseMove(form->lbPath->Widget(), at + QPoint(1, 0));
        QTest::mouseMove(form->lbPath->Widget(), at);
        ASSERT_EQ(form->lbPath->HoverIndex(), i);
        QTest::mouseClick(form->lbPath->Widget(), Qt::LeftButton, {}, at);
        settle();
    }
    QStringList segments() const
    {
        QStringList out;
        for (Integer i = 0; i < form->lbPath->SegmentCount(); ++i)
            out << form->lbPath->Segments(i);
        return out;
    }
    QLineEdit *delimiterEdit() const { return form->cbWaylineDelim->ComboBox()->lineEdit(); }
    // Types text over the combo box's text, as a user does.
    void typeDelimiter(const char *text)
    {
        QLineEdit *edit = delimiterEdit();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        // Key events that carry their text, so that any character can be
        // typed (the ASCII helpers take ASCII only).
        for (QChar ch : QString::fromUtf8(text)) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(edit, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(edit, &release);
        }
        settle();
    }
    QImage grab() const
    {
        settle();
        return form->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // The path label's part of a window image.
    QImage pathImage() const
    {
        const QPoint origin = form->lbPath->Widget()->mapTo(form->Widget(), QPoint(0, 0));
        return grab().copy(QRect(origin, QSize(form->lbPath->Width(), form->lbPath->Height())));
    }
    // Pixels of a colour (within tolerance) in a part of an image.
    static int countColour(const QImage &img, const QRect &part, TColor colour, int tolerance)
    {
        const TColor rgb = ColorToRGB(colour);
        int n = 0;
        for (int y = part.top(); y <= part.bottom(); ++y)
            for (int x = part.left(); x <= part.right(); ++x) {
                if (!img.valid(x, y))
                    continue;
                const QColor c = img.pixelColor(x, y);
                n += std::abs(c.red() - GetRValue(rgb)) <= tolerance &&
                     std::abs(c.green() - GetGValue(rgb)) <= tolerance &&
                     std::abs(c.blue() - GetBValue(rgb)) <= tolerance;
            }
        return n;
    }
    // The gap after segment i of the path label, in its own coordinates.
    QRect gapAfter(Integer i) const
    {
        const TRect r = form->lbPath->SegmentRect(i);
        const Integer w = GetTextExtent(*form->lbPath->Font(), form->lbPath->WaylineDelimiter()).cx;
        return QRect(r.Right, 0, w, form->lbPath->Height());
    }

    std::unique_ptr<TfrmMain> form;
};
