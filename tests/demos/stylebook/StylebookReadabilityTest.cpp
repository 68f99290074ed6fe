// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The style index stays readable under every shipped style. The index takes
// its colours from the large cloud, so a style decides them: each caption
// the index draws (the style names in their normal, chosen and hovered
// looks, the letter labels with the chosen one, and the page numbers when
// there are pages) must stand out from what it is drawn on by a contrast
// ratio of at least 4.5, the usual measure for small text (relative
// luminance of sRGB colours). Both colours are read from the drawn index.
#include "StylebookTestSupport.h"
#include <cmath>
#include <map>

namespace {

using StylebookReadability = StylebookWindow;

constexpr double MinimumContrast = 4.5;

double channel(int value)
{
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(QRgb c)
{
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

double contrastRatio(QRgb a, QRgb b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A caption as drawn. The background is the colour most pixels of its box
// have; the text the colour of the pixel in its text box that stands out
// most from it: the pixels the glyphs cover whole have the text colour
// exactly, the blended ones at their edges lie between the two.
struct TDrawnCaption
{
    QRgb Text = 0;
    QRgb Back = 0;
    int InkPixels = 0; // pixels of the text box other than the background
};

TDrawnCaption drawnCaption(const QImage &image, const TRect &box, const TRect &text)
{
    const QRect bounds = image.rect();
    const QRect boxArea = QRect(box.Left, box.Top, box.Right - box.Left, box.Bottom - box.Top) & bounds;
    const QRect textArea =
        QRect(text.Left, text.Top, text.Right - text.Left, text.Bottom - text.Top) & boxArea;
    std::map<QRgb, int> counts;
    for (int y = boxArea.top(); y <= boxArea.bottom(); ++y)
        for (int x = boxArea.left(); x <= boxArea.right(); ++x)
            ++counts[image.pixel(x, y) | 0xFF000000u];
    TDrawnCaption drawn;
    int most = 0;
    for (const auto &[colour, n] : counts)
        if (n > most) {
            most = n;
            drawn.Back = colour;
        }
    drawn.Text = drawn.Back;
    for (int y = textArea.top(); y <= textArea.bottom(); ++y)
        for (int x = textArea.left(); x <= textArea.right(); ++x) {
            const QRgb p = image.pixel(x, y) | 0xFF000000u;
            if (p == drawn.Back)
                continue;
            ++drawn.InkPixels;
            if (contrastRatio(p, drawn.Back) > contrastRatio(drawn.Text, drawn.Back))
                drawn.Text = p;
        }
    return drawn;
}

QString hex(QRgb c)
{
    return QColor(c).name();
}

TEST_F(StylebookReadability, EveryShippedStyleLeavesTheIndexReadable)
{
    open();
    const QStringList names = styleNames();
    ASSERT_GE(names.size(), 12);
    TKeyShelf *k = index();
    const auto grab = [&] {
        settle();
        return k->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    for (const String &name : names) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray utf8 = name.toUtf8();
        clickStyle(utf8.constData());
        ASSERT_EQ(selectedStyle(), name);
        const auto check = [&](const QImage &image, const String &what, const TRect &box, const TRect &text) {
            const TDrawnCaption d = drawnCaption(image, box, text);
            EXPECT_GE(d.InkPixels, 3) << what.toStdString() << ": drawn";
            const double ratio = contrastRatio(d.Text, d.Back);
            EXPECT_GE(ratio, MinimumContrast) << what.toStdString() << ": " << hex(d.Text).toStdString()
                                              << " on " << hex(d.Back).toStdString();
        };
        const auto checkItem = [&](const QImage &image, TWordSwarmItem *it, const char *look) {
            TTagItemLayout l;
            k->GetItemLayout(it, l);
            check(image, QStringLiteral("%1 (%2)").arg(it->Caption(), QString::fromLatin1(look)), l.FrameRect,
                  l.TextRect);
        };

        // The pointer off the index: the chosen style in its selected look,
        // the others in the normal one, "All styles" as the chosen label.
        QTest::mouseMove(k->Widget(), emptySpot(k));
        ASSERT_EQ(k->HoverItem(), nullptr);
        const QImage still = grab();
        for (Integer i = 0; i < k->Items()->Count(); ++i) {
            TWordSwarmItem *it = k->Items()->Items(i);
            if (it->Visible() && it->Page() == k->PageIndex())
                checkItem(still, it, it == k->SelectedItem() ? "chosen" : "normal");
        }
        ASSERT_EQ(k->SelectedIndex(), 0) << "All styles";
        for (Integer i = 0; i < k->LabelCount(); ++i) {
            const TKSGuideMetrics *m = k->LabelMetrics(i);
            // A letter without styles is greyed out, as any disabled text.
            if (m->Enabled && !m->Separator)
                check(still, QStringLiteral("label %1").arg(k->LabelCaption(i)), m->FrameRect, m->TextRect);
        }
        if (k->PageCount() > 1)
            for (const TKeyShelf::TPageBox &b : k->PageBoxes())
                check(still, QStringLiteral("page %1").arg(b.Page + 1), b.Box, b.Box);

        // Another style under the pointer: its hover look.
        TWordSwarmItem *other = nullptr;
        for (Integer i = 0; i < k->Items()->Count() && !other; ++i) {
            TWordSwarmItem *it = k->Items()->Items(i);
            if (it != k->SelectedItem() && it->Visible() && it->Page() == k->PageIndex())
                other = it;
        }
        ASSERT_NE(other, nullptr);
        QTest::mouseMove(k->Widget(), itemCentre(k, other));
        ASSERT_EQ(k->HoverItem(), other);
        checkItem(grab(), other, "hovered");
    }
}

} // namespace
