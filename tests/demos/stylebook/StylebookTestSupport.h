// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// The styles demo's window as the program creates it, for tests: read from
// its form description, OnCreate run, shown on the offscreen platform, with
// messages caught, and its data read from the source tree or from a scratch
// folder a test fills with the item file and style files it needs.
#include "components/prmstyler/WordSwarmPrmCodecs.h"
#include "demos/stylebook/Main.h"
#include "framework/controls/Dialogs.h"
#include "support/TestSupport.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// The demo's data as it ships: tags.csv and Styles/ beside it.
inline String StylebookDataFolder()
{
    return SourceDir() + QStringLiteral("/demos/stylebook/data/");
}

// Writes a text file (UTF-8), creating its folder.
inline void WriteTextFile(const String &path, const String &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(text.toUtf8());
}

// A small style of one background colour and one text colour: enough for a
// test to tell which style the clouds wear. A null name leaves the
// "_stylename" line out.
inline String PlainStyle(const char *name, const char *color, const char *fontColor)
{
    String s;
    if (name)
        s += QStringLiteral("_stylename=%1\n").arg(QString::fromUtf8(name));
    s += QStringLiteral("Color=%1\nFont_Color=%2\nColors_0_Color=%2\n")
             .arg(QString::fromUtf8(color), QString::fromUtf8(fontColor));
    return s;
}

// Twelve tags of spread values, for scratch folders (a quick window).
inline const char *const ScratchTags = "anise;5\nbasil;40\ncaraway;12\ndill;25\nfennel;33\nginger;18\n"
                                       "hyssop;3\njuniper;9\nlovage;21\nmint;30\nnutmeg;15\nsage;38\n";

class StylebookWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        previousHandler = SetShowMessageHandler([this](const String &m) { messages << m; });
    }
    void TearDown() override
    {
        form.reset();
        SetShowMessageHandler(previousHandler);
    }

    // Opens the window on a data folder (the shipped data by default).
    void open(const String &folder = StylebookDataFolder())
    {
        form.reset();
        form = std::make_unique<TfrmMain>(nullptr);
        form->SetDataFolder(folder);
        form->AfterConstruction();
        form->Show();
        // The pointer starts outside the clouds and the index.
        QTest::mouseMove(form->pOptions->Widget(), QPoint(form->pOptions->Width() - 2, 40));
        settle();
    }
    // A scratch data folder with the twelve tags (unless told otherwise);
    // style files are added with addStyle.
    String scratch(bool withTags = true)
    {
        EXPECT_TRUE(tmp.isValid());
        const String folder = tmp.path() + QStringLiteral("/");
        QDir().mkpath(folder + QStringLiteral("Styles"));
        if (withTags)
            WriteTextFile(folder + QStringLiteral("tags.csv"), QString::fromUtf8(ScratchTags));
        return folder;
    }
    String stylePath(const char *file) const
    {
        return tmp.path() + QStringLiteral("/Styles/") + QString::fromUtf8(file);
    }
    void addStyle(const char *file, const String &text) { WriteTextFile(stylePath(file), text); }

    static void settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QApplication::processEvents();
        }
    }

    // ---- the index
    TKeyShelf *index() const { return form->ksStyles; }
    TWordSwarmItem *style(const char *name) const
    {
        return index()->Items()->FindItem(QString::fromUtf8(name));
    }
    // The style names in index order.
    QStringList styleNames() const
    {
        QStringList out;
        for (Integer i = 0; i < index()->Items()->Count(); ++i)
            out << index()->Items()->Items(i)->Caption();
        return out;
    }
    // The names the index shows now (its chosen label's items).
    QStringList shownNames() const
    {
        QStringList out;
        for (Integer i = 0; i < index()->Items()->Count(); ++i)
            if (index()->Items()->Items(i)->Visible())
                out << index()->Items()->Items(i)->Caption();
        return out;
    }
    String selectedStyle() const
    {
        return index()->SelectedItem() ? index()->SelectedItem()->Caption() : String();
    }

    // ---- pointer
    static QPoint centre(const TRect &r) { return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2); }
    static QPoint itemCentre(TCustomWordSwarm *control, TWordSwarmItem *item)
    {
        TTagItemLayout l;
        control->GetItemLayout(item, l);
        return centre(l.TextRect);
    }
    // A click as a user makes it: the pointer goes there, then presses.
    static void clickAt(TControl *control, QPoint p, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseMove(control->Widget(), p);
        QTest::mouseClick(control->Widget(), button, {}, p);
        settle();
    }
    // A real double click: press, release, double-click press, release.
    static void doubleClickAt(TControl *control, QPoint p)
    {
        QWidget *w = control->Widget();
        QTest::mouseMove(w, p);
        QTest::mousePress(w, Qt::LeftButton, {}, p);
        QTest::mouseRelease(w, Qt::LeftButton, {}, p);
        QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(p), w->mapToGlobal(QPointF(p)), Qt::LeftButton,
                        Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &dbl);
        QTest::mouseRelease(w, Qt::LeftButton, {}, p);
        settle();
    }
    // Clicks a style name in the index.
    void clickStyle(const char *name)
    {
        TWordSwarmItem *it = style(name);
        ASSERT_TRUE(it) << name;
        ASSERT_TRUE(it->Visible()) << name;
        clickAt(index(), itemCentre(index(), it));
    }
    // Clicks a label of the index (its caption).
    void clickLabel(const char *caption)
    {
        for (Integer i = 0; i < index()->LabelCount(); ++i)
            if (index()->LabelCaption(i) == QString::fromUtf8(caption)) {
                clickAt(index(), centre(index()->LabelMetrics(i)->FrameRect));
                return;
            }
        ADD_FAILURE() << "no label " << caption;
    }
    // A point of the control that is neither an item, nor (for the index) a
    // label or a page number.
    static QPoint emptySpot(TCustomWordSwarm *control)
    {
        auto *shelf = dynamic_cast<TKeyShelf *>(control);
        for (int y = control->Height() - 8; y > 0; y -= 7)
            for (int x = control->Width() - 8; x > 0; x -= 7) {
                if (control->ItemAtPos(x, y))
                    continue;
                if (shelf && (shelf->LabelAtPos(x, y) >= 0 || PtInRect(shelf->LabelsRect(), TPoint{x, y}) ||
                              PtInRect(shelf->PageNumbersRect(), TPoint{x, y})))
                    continue;
                return QPoint(x, y);
            }
        ADD_FAILURE() << "no empty spot";
        return QPoint(1, 1);
    }
    static void click(TCheckBox *box)
    {
        QTest::mouseClick(box->Widget(), Qt::LeftButton, {}, QPoint(6, box->Height() / 2));
        settle();
    }

    // ---- the clouds
    std::vector<TWordSwarm *> clouds() const
    {
        return {form->wordSwarm, form->wordSwarmSmall, form->wordSwarmFixed};
    }
    // The first shown item of a cloud's current page at or after index i.
    static TWordSwarmItem *shownItem(TWordSwarm *cloud, Integer i)
    {
        for (; i < cloud->Items()->Count(); ++i) {
            TWordSwarmItem *it = cloud->Items()->Items(i);
            if (it->Visible() && it->Page() == cloud->PageIndex())
                return it;
        }
        return nullptr;
    }

    QTemporaryDir tmp;
    std::unique_ptr<TfrmMain> form;
    QStringList messages;
    TShowMessageHandler previousHandler;
};
