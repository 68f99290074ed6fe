// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Absurd input for the keyword index: huge and degenerate label lists,
// labels wider than the control, controls of no size, fonts of size 0 and
// 1000, absurd spacings. Each case must lay out, hit-test and paint without
// crashing or hanging, and nothing may be painted outside the control.
#include "KeyShelfTestSupport.h"

namespace {

// One case of the suite: name becomes the generated test name through the lambda at the end of the
// instantiation, and apply puts the shelf into the bad state.
struct BadCase
{
    const char *name;
    // Called once for each of the three label positions on the same shelf, so a case must stand
    // being applied again on top of its own earlier result.
    std::function<void(ProbeShelf *)> apply;
};

// Returns n copies of line; an n of zero or less gives an empty list.
QStringList Repeat(const QString &line, int n)
{
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << line;
    return out;
}

void Labels(ProbeShelf *ks, const QStringList &lines)
{
    TStringList list;
    list.AddStrings(lines);
    ks->SetCustomLabels(&list);
}

class MalformedTest : public ShelfTest, public ::testing::WithParamInterface<BadCase>
{
};

} // namespace

TEST_P(MalformedTest, LaysOutHitTestsAndPaintsWithinTheControl)
{
    // 400 captions whose first letter cycles through a to z, e.g. i 0 gives "aword0" and i 27
    // gives "bword27", so every letter has items.
    std::vector<QString> captions;
    for (int i = 0; i < 400; ++i)
        captions.push_back(QStringLiteral("%1word%2").arg(QChar(u'a' + i % 26)).arg(i));
    AddItems(captions);
    // The shelf is not reset between positions: each pass starts from the state the previous pass
    // and its case left.
    for (auto position : {tlpTop, tlpLeft, tlpRight}) {
        SCOPED_TRACE(int(position));
        ks->SetLabelsPosition(position);
        GetParam().apply(ks);
        ks->UpdateLayout(true);

        // The band and the row are real rectangles or empty ones.
        for (Integer i = 0; i < ks->LabelCount(); i += std::max(1, ks->LabelCount() / 50)) {
            // The stride max(1, count / 50) samples about fifty labels, e.g. a step of 2000 for
            // 100000 labels; with no labels the loop does not run.
            const TRect &f = ks->LabelMetrics(i)->FrameRect;
            EXPECT_LE(f.Left, f.Right);
            EXPECT_LE(f.Top, f.Bottom);
        }
        // The pointer anywhere, and clicks, are harmless.
        for (int x = -5; x < ks->ClientWidth() + 5; x += 37)
            for (int y = -5; y < ks->ClientHeight() + 5; y += 29) {
                // Results are ignored; the grid runs from five pixels before to five past each
                // edge, in steps of 37 and 29, so points outside the control are probed too.
                ks->LabelAtPos(x, y);
                ks->PageAtPos(x, y);
            }
        // Clicks are skipped for an empty client area, as in the zero-size case.
        if (ks->ClientWidth() > 0 && ks->ClientHeight() > 0) {
            const TPoint p{ks->ClientWidth() / 2, ks->ClientHeight() - 2};
            Click(p);
            Click(Point(2, 2));
        }
        ks->SetPageIndex(ks->PageCount() - 1);

        // Whatever is drawn stays inside the control's bounds on the form.
        const QImage image = Render();
        // The rendered image is compared in form coordinates; every second pixel in each direction
        // outside these bounds must be within 8 of white.
        const TRect bounds = ks->BoundsRect();
        int outside = 0;
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                if ((x < bounds.Left || x >= bounds.Right || y < bounds.Top || y >= bounds.Bottom) &&
                    !NearColor(PixelColor(image, x, y), clWhite, 8))
                    ++outside;
        EXPECT_EQ(outside, 0);

        // And into a picture of the control's size.
        if (ks->ClientWidth() > 0 && ks->ClientHeight() > 0) {
            TBitmap bitmap;
            // Each side is capped at 4000, while the full ClientRect is still passed, so painting
            // must cope with a target smaller than the rect.
            bitmap.SetSize(std::min(ks->ClientWidth(), 4000), std::min(ks->ClientHeight(), 4000));
            ks->PaintTo(bitmap.Canvas(), ks->ClientRect(), true);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    BadInput, MalformedTest,
    ::testing::Values(
        BadCase{"HundredThousandLines",
                [](ProbeShelf *ks) {
                    QStringList lines;
                    for (int i = 0; i < 100000; ++i)
                        lines << QStringLiteral("L%1|%2").arg(i).arg(QChar(u'a' + i % 26));
                    Labels(ks, lines);
                }},
        BadCase{"MegabyteLines",
                [](ProbeShelf *ks) {
                    // Two lines of 1 << 20 (1048576) characters, one behind an "x|" part, and a
                    // short "A".
                    Labels(ks, {QString(1 << 20, QChar(u'W')),
                                QStringLiteral("x|") + QString(1 << 20, QChar(u'a')), QStringLiteral("A")});
                }},
        BadCase{"OnlySeparators", [](ProbeShelf *ks) { Labels(ks, Repeat(QStringLiteral("  ||"), 500)); }},
        BadCase{"OnlyBars", [](ProbeShelf *ks) { Labels(ks, Repeat(QStringLiteral("|"), 300)); }},
        BadCase{"LabelsWiderThanTheControl",
                [](ProbeShelf *ks) {
                    // 120 pixels is narrower than each caption's text, so no label fits its row.
                    ks->SetWidth(120);
                    Labels(ks, Repeat(QStringLiteral("An extraordinarily wide label caption"), 40));
                }},
        BadCase{"ZeroSize",
                [](ProbeShelf *ks) {
                    // Also skips both click and bitmap steps of the test.
                    ks->SetWidth(0);
                    ks->SetHeight(0);
                }},
        BadCase{"OnePixel",
                [](ProbeShelf *ks) {
                    ks->SetWidth(1);
                    ks->SetHeight(1);
                }},
        BadCase{"FontSizeZero",
                [](ProbeShelf *ks) {
                    ks->Font()->SetSize(0);
                    ks->LabelFont()->SetSize(0);
                }},
        BadCase{"FontSizeThousand",
                [](ProbeShelf *ks) {
                    ks->Font()->SetSize(1000);
                    ks->LabelFont()->SetSize(1000);
                }},
        BadCase{"HugeSpacingsAndMargins",
                [](ProbeShelf *ks) {
                    // Column spacing 2e9, row spacing -2e9, a frame margin of 1e8 and 1e9 padding
                    // on each side, so left plus right padding alone is 2e9.
                    ks->SetColSpacing(2000000000);
                    ks->SetRowSpacing(-2000000000);
                    ks->LabelFrame()->SetFrameMargin(100000000);
                    ks->Padding()->SetBounds(1000000000, 1000000000, 1000000000, 1000000000);
                }}),
    [](const ::testing::TestParamInfo<BadCase> &info) { return std::string(info.param.name); });
