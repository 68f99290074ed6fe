// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The delete-tags demo driven with real mouse events: the designed window,
// the delete mark's pixels, the hovered pill's look, and what a click
// removes or reports.
#include "PillboxTestSupport.h"
#include "framework/graphics/QtConvert.h"
#include <QCursor>
#include <QDir>
#include <QMessageBox>
#include <QTimer>

namespace {

// The delete mark as designed: '.' clear; opaque greys A = 153, B = 115,
// C = 140, g = 112, d = 107, e = 110.
const char *const MarkTable[10] = {
    "..........", ".AB....BA.", ".ggg..ggg.", "..gggggg..", "...gggg...",
    "...dddd...", "..eeeeee..", ".eee..eee.", ".Cd....dC.", "..........",
};

int greyOf(char c)
{
    switch (c) {
    case 'A':
        return 153;
    case 'B':
        return 115;
    case 'C':
        return 140;
    case 'd':
        return 107;
    case 'e':
        return 110;
    default:
        return 112;
    }
}

constexpr TColor PaleBox = 0xDFFFFF;   // R 255, G 255, B 223
constexpr TColor YellowBox = 0x92F9FE; // R 254, G 249, B 146

TColor pixel(const QImage &img, int x, int y)
{
    return QColorToColor(img.pixelColor(x, y));
}

TEST_F(PillboxWindow, OpensAsDesigned)
{
    EXPECT_EQ(form->Caption(), TForm3::WindowCaption());
    EXPECT_EQ(form->ClientWidth(), 371);
    EXPECT_EQ(form->ClientHeight(), 255);
    EXPECT_EQ(captions(), NineAnimals);
    EXPECT_FALSE(form->imgDel->Visible());
    EXPECT_TRUE(form->imgDel->Transparent());
    EXPECT_EQ(form->Panel1->BevelKind(), bkTile);
    EXPECT_EQ(form->Panel1->BoundsRect(), Rect(16, 16, 353, 238));
    // Inside the two-pixel tiled edge and the padding of 4.
    EXPECT_EQ(cloud()->BoundsRect(), Rect(6, 6, 331, 216));

    // The hover look keeps the normal box's place, so the box drawn for the
    // hovered tag and the one clicks are measured against agree.
    for (Integer i = 0; i < cloud()->Items()->Count(); ++i) {
        const TWordSwarmItem *it = cloud()->Items()->Items(i);
        EXPECT_EQ(it->FrameRect(), it->HoverFrameRect()) << i;
    }

    // The panel and the tags grow with the window.
    form->SetClientWidth(411);
    form->SetClientHeight(275);
    EXPECT_EQ(form->Panel1->BoundsRect(), Rect(16, 16, 393, 258));
    EXPECT_EQ(cloud()->Width(), 365);
    EXPECT_EQ(cloud()->Height(), 230);
}

TEST_F(PillboxWindow, DeleteMarkPixelsFollowTheDesign)
{
    auto *mark = dynamic_cast<TBitmap *>(form->imgDel->Picture()->Graphic());
    ASSERT_NE(mark, nullptr);
    ASSERT_EQ(mark->Width(), 10);
    ASSERT_EQ(mark->Height(), 10);
    EXPECT_EQ(mark->AlphaFormat(), afDefined);
    const QImage &img = mark->Image();
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            const QColor c = img.pixelColor(x, y);
            const char cell = MarkTable[y][x];
            if (cell == '.') {
                EXPECT_EQ(c.alpha(), 0) << x << "," << y;
                continue;
            }
            const int g = greyOf(cell);
            EXPECT_EQ(c, QColor(g, g, g, 255)) << x << "," << y;
        }
}

TEST_F(PillboxWindow, OnlyTheHoveredTagShowsTheWidenedBoxSeparatorAndCross)
{
    const QPoint origin = cloud()->Widget()->mapTo(form->Widget(), QPoint(0, 0));
    auto shoot = [&](const char *name) {
        settle();
        const QImage img = form->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QDir().mkpath(QStringLiteral(WS_SCREENSHOT_DIR));
        img.save(QStringLiteral(WS_SCREENSHOT_DIR "/%1.png").arg(QString::fromLatin1(name)));
        // Client coordinates of the tags from here on.
        return img.copy(origin.x(), origin.y(), cloud()->Width(), cloud()->Height());
    };
    auto count = [](const QImage &img, TColor color, const TRect &outside) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (!PtInRect(outside, Point(x, y)) && QColorToColor(img.pixelColor(x, y)) == color)
                    ++n;
        return n;
    };

    QImage img = shoot("pillbox");
    EXPECT_EQ(count(img, YellowBox, TRect{}), 0) << "no tag is hovered";
    EXPECT_GT(count(img, PaleBox, TRect{}), 9 * 50) << "nine pale boxes";

    TWordSwarmItem *leopard = item("leopard");
    hover(leopard);
    img = shoot("pillbox-hover");
    const TRect f = leopard->FrameRect(), area = deleteArea(leopard);
    const int mid = (f.Top + f.Bottom) / 2;
    TRect box = f;
    box.Right = area.Right;
    EXPECT_EQ(pixel(img, f.Left + 3, mid), YellowBox) << "the hover box";
    EXPECT_EQ(pixel(img, area.Right - 2, mid), YellowBox) << "widened by the hover column space";
    EXPECT_EQ(pixel(img, area.Right, mid), clWhite) << "and no further";
    EXPECT_EQ(pixel(img, area.Left, mid), clSilver) << "the separator";
    EXPECT_EQ(pixel(img, area.Left, f.Top + 2), clSilver);
    EXPECT_EQ(count(img, YellowBox, box), 0) << "only the hovered tag is yellow";
    EXPECT_EQ(pixel(img, centre(item("cat")->FrameRect()).x(), item("cat")->FrameRect().Top + 2), PaleBox);

    // The cross, centred in the delete area.
    const int mx = area.Left + (area.Width() - 10) / 2, my = area.Top + (area.Height() - 10) / 2;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            const char cell = MarkTable[y][x];
            const int g = greyOf(cell);
            EXPECT_EQ(pixel(img, mx + x, my + y), cell == '.' ? YellowBox : RGB(g, g, g)) << x << "," << y;
        }
}

// Every click on the hovered tag has an answer: inside the drawn delete
// area (its edges included) it removes the tag, anywhere else the tag is
// hovered (its box, and the 3 pixels of its hit area past the drawn box)
// it shows the message.
TEST_F(PillboxWindow, ClicksDeleteOnlyInTheDrawnDeleteAreaAndShowTheMessageOnTheTag)
{
    const QString message = QStringLiteral("Item \"leopard\" has been clicked");
    QStringList withoutLeopard = NineAnimals;
    withoutLeopard.removeAll(QStringLiteral("leopard"));
    enum Outcome { Message, Removed };
    enum From { Caption, LeftEdge, RightEdge };
    enum Row { Middle, TopRow, BottomRow };
    struct Case
    {
        const char *where;
        From from;
        int dx; // from the frame's left or right edge
        Row row;
        Outcome outcome;
    } cases[] = {
        {"the caption", Caption, 0, Middle, Message},
        {"the cross", RightEdge, 3, Middle, Removed},
        {"the separator (the delete area's left edge)", RightEdge, -5, Middle, Removed},
        {"just left of the separator", RightEdge, -6, Middle, Message},
        {"the delete area's top row", RightEdge, 3, TopRow, Removed},
        {"the delete area's bottom row", RightEdge, 3, BottomRow, Removed},
        {"the last drawn column (the delete area's right edge)", RightEdge, 10, Middle, Removed},
        {"1 pixel beyond the drawn box", RightEdge, 11, Middle, Message},
        {"2 pixels beyond the drawn box", RightEdge, 12, Middle, Message},
        {"3 pixels beyond the drawn box, the last of the tag's hit area", RightEdge, 13, Middle, Message},
        {"3 pixels beyond, in the top row", RightEdge, 13, TopRow, Message},
        {"the left frame edge", LeftEdge, 0, Middle, Message},
        {"within 3 pixels of the left edge", LeftEdge, 2, Middle, Message},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.where);
        reopen();
        TWordSwarmItem *leopard = item("leopard");
        const TRect f = leopard->FrameRect();
        const int x = c.from == Caption    ? centre(leopard->TextRect()).x()
                      : c.from == LeftEdge ? f.Left + c.dx
                                           : f.Right + c.dx;
        const int y = c.row == TopRow ? f.Top : c.row == BottomRow ? f.Bottom - 1 : centre(f).y();
        const QPoint p(x, y);
        hover(leopard);
        // The pointer goes there and the tag stays hovered; then the click.
        QTest::mouseMove(cloud()->Widget(), p);
        ASSERT_EQ(cloud()->HoverItem(), leopard);
        QTest::mouseClick(cloud()->Widget(), Qt::LeftButton, {}, p);
        switch (c.outcome) {
        case Message:
            EXPECT_EQ(messages, QStringList({message}));
            EXPECT_EQ(captions(), NineAnimals);
            EXPECT_EQ(cloud()->HoverItem(), leopard);
            break;
        case Removed:
            EXPECT_TRUE(messages.isEmpty());
            EXPECT_EQ(captions(), withoutLeopard);
            EXPECT_EQ(cloud()->HoverItem(), nullptr);
            // The following tags move up into its place.
            EXPECT_EQ(item("penguin")->FrameRect().Left, f.Left);
            EXPECT_EQ(item("penguin")->FrameRect().Top, f.Top);
            break;
        }
    }
}

TEST_F(PillboxWindow, TheClicksOwnPositionCountsNotWhereThePointerIsLater)
{
    TWordSwarmItem *leopard = item("leopard");
    const QPoint onCross = centre(deleteArea(leopard)), onCaption = centre(leopard->TextRect());

    // The pointer rests on the cross while the click on the caption is handled.
    hover(leopard);
    QCursor::setPos(cloud()->Widget()->mapToGlobal(onCross));
    QTest::mouseClick(cloud()->Widget(), Qt::LeftButton, {}, onCaption);
    EXPECT_EQ(captions(), NineAnimals);
    EXPECT_EQ(messages, QStringList({QStringLiteral("Item \"leopard\" has been clicked")}));

    // And the other way round.
    messages.clear();
    QTest::mouseMove(cloud()->Widget(), onCross);
    QCursor::setPos(cloud()->Widget()->mapToGlobal(onCaption));
    QTest::mouseClick(cloud()->Widget(), Qt::LeftButton, {}, onCross);
    EXPECT_FALSE(captions().contains(QStringLiteral("leopard")));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(PillboxWindow, DeletingEveryTagLeavesAnEmptyControlThatIgnoresClicks)
{
    QStringList left = NineAnimals;
    while (cloud()->Items()->Count() > 0) {
        // Always the last tag, so that the others stay where they are.
        TWordSwarmItem *last = cloud()->Items()->Items(cloud()->Items()->Count() - 1);
        const TRect area = deleteArea(last);
        hover(last);
        clickAt(centre(area));
        left.removeLast();
        ASSERT_EQ(captions(), left);
        EXPECT_EQ(cloud()->HoverItem(), nullptr) << "the control lets go of the removed tag";
        if (!left.isEmpty()) {
            // The next move makes the tag under the pointer the hover item.
            TWordSwarmItem *now = cloud()->Items()->Items(cloud()->Items()->Count() - 1);
            QTest::mouseMove(cloud()->Widget(), centre(now->TextRect()));
            EXPECT_EQ(cloud()->HoverItem(), now);
        }
    }
    EXPECT_TRUE(messages.isEmpty());
    for (QPoint p : {QPoint(10, 10), QPoint(100, 50), QPoint(300, 200)})
        clickAt(p);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(cloud()->HoverItem(), nullptr);
    EXPECT_FALSE(form->Widget()->grab().isNull());
}

// The message shown in a real modal box, closed with Enter while the
// pointer rests on the tag: the tag is hovered again once the box is gone,
// and a click on it without moving shows the message again.
TEST_F(PillboxWindow, AfterTheMessageBoxTheTagUnderThePointerTakesTheNextClick)
{
    SetShowMessageHandler([this](const String &m) {
        messages << m;
        QMessageBox box(QMessageBox::NoIcon, QString(), m, QMessageBox::Ok);
        QTimer::singleShot(0, &box, [&box] { QTest::keyClick(&box, Qt::Key_Return); });
        box.exec();
    });
    TWordSwarmItem *leopard = item("leopard");
    const QPoint onCaption = centre(leopard->TextRect());
    hover(leopard);
    QTest::mouseClick(cloud()->Widget(), Qt::LeftButton, {}, onCaption);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return cloud()->HoverItem() == leopard; }, 5000));
    QTest::mouseClick(cloud()->Widget(), Qt::LeftButton, {}, onCaption);
    EXPECT_EQ(messages.size(), 2);
    EXPECT_EQ(captions(), NineAnimals);
}

} // namespace
