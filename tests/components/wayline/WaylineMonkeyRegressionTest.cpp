// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Regression tests for faults the path label's monkey test found, each in
// the smallest setting that showed it.
#include "WaylineTestSupport.h"
#include <functional>
#include <vector>

namespace {

class WaylineMonkeyRegression : public WaylineFixture
{
};

// Changes made while the label had no parent could not be laid out then;
// given a parent again, the label showed (and its clicks reported) the path
// it had before.
TEST_F(WaylineMonkeyRegression, ALabelGivenAParentAgainLaysOutItsCurrentPath)
{
    struct Change
    {
        const char *what;
        std::function<void(TWaylineLabel *)> apply;
    } changes[] = {
        {"caption", [](TWaylineLabel *l) { l->SetCaption(QStringLiteral("Home\\Products")); }},
        {"path delimiter", [](TWaylineLabel *l) { l->SetPathDelimiter(QStringLiteral("/")); }},
        {"drawn delimiter", [](TWaylineLabel *l) { l->SetWaylineDelimiter(QStringLiteral(" :: ")); }},
        {"font", [](TWaylineLabel *l) { l->Font()->SetSize(16); }},
        {"size", [](TWaylineLabel *l) { l->SetBounds(LabelLeft, LabelTop, 300, 40); }},
    };
    for (const Change &change : changes) {
        SCOPED_TRACE(change.what);
        FixSize(300, 20);
        label->SetCaption(QStringLiteral("C:\\Tools/Bin"));
        label->SetPathDelimiter(QStringLiteral("\\"));
        label->SetWaylineDelimiter(QStringLiteral("  a  "));
        label->Font()->SetHeight(-11);
        label->SetParent(nullptr);
        change.apply(label);
        label->SetParent(form);

        const QStringList parts = label->Caption().split(label->PathDelimiter(), Qt::SkipEmptyParts);
        ASSERT_EQ(label->SegmentCount(), parts.size());
        for (Integer i = 0; i < label->SegmentCount(); ++i) {
            EXPECT_EQ(label->Segments(i), parts[i]);
            EXPECT_EQ(label->SegmentRect(i).Right - label->SegmentRect(i).Left, TW(parts[i]));
            EXPECT_EQ(label->SegmentRect(i).Bottom, label->Height());
        }
        if (label->SegmentCount() > 1)
            EXPECT_EQ(label->SegmentRect(1).Left, label->SegmentRect(0).Right + Gap());
    }
}

// The same, under the pointer: the segment clicked after the label came
// back is the one of the path it shows.
TEST_F(WaylineMonkeyRegression, AClickAfterTheLabelCameBackReportsItsCurrentPath)
{
    FixSize(300, 20);
    label->SetCaption(Path({"C:", "Tools", "Bin"}));
    std::vector<String> paths;
    label->SetOnPathClick([&](TObject *, const String &path, const TRect &) { paths.push_back(path); });
    ShowForm();
    label->SetParent(nullptr);
    label->SetCaption(Path({"Home", "Products"}));
    label->SetParent(form);
    Drain();
    QTest::mouseMove(LabelWidget(), SegmentCentre(1));
    QTest::mouseClick(LabelWidget(), Qt::LeftButton, {}, SegmentCentre(1));
    EXPECT_EQ(paths, std::vector<String>{QStringLiteral("Home\\Products\\")});
}

// While the label had no parent its old segments stayed: clicking one (from
// the keyboard's or an assistive tool's side) reported a path the label no
// longer had, even when it had become a plain label, which never reports a
// click. The change drops them; a new parent lays out the new ones.
TEST_F(WaylineMonkeyRegression, ALabelWithoutAParentClicksNoSegmentOfAnOlderPath)
{
    struct Change
    {
        const char *what;
        std::function<void(TWaylineLabel *)> apply;
        Integer segmentsAfter; // once the label has a parent again
    } changes[] = {
        {"caption", [](TWaylineLabel *l) { l->SetCaption(QStringLiteral("Home")); }, 1},
        {"path delimiter", [](TWaylineLabel *l) { l->SetPathDelimiter(QStringLiteral("/")); }, 1},
        {"plain label", [](TWaylineLabel *l) { l->SetPathDelimiter(String()); }, 0},
    };
    for (const Change &change : changes) {
        SCOPED_TRACE(change.what);
        FixSize(300, 20);
        label->SetPathDelimiter(QStringLiteral("\\"));
        label->SetCaption(Path({"C:", "Tools", "Bin"}));
        label->Font()->SetHeight(-11);
        std::vector<String> paths;
        label->SetOnPathClick([&](TObject *, const String &path, const TRect &) { paths.push_back(path); });
        label->SetParent(nullptr);
        change.apply(label);
        label->ClickSegment(1);
        label->AccessiblePress(1);
        EXPECT_TRUE(paths.empty());
        label->SetParent(form);
        EXPECT_EQ(label->SegmentCount(), change.segmentsAfter);
        label->SetOnPathClick(nullptr);
    }
}

} // namespace
