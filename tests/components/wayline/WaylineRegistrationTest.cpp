// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The path label in form files: its properties read with their values,
// written only when they differ from the defaults (HoverStyle always), and
// read back the same.
#include "WaylineTestSupport.h"

namespace {

using WaylineRegistration = WaylineFixture;

// Each name is searched as a plain substring of the whole written text, so it must not appear
// anywhere, not even inside another property's value.
TEST_F(WaylineRegistration, DefaultsAreNotWrittenButHoverStyleIs)
{
    label->SetName(QStringLiteral("lbPath"));
    const String text = WriteComponent(label);
    EXPECT_TRUE(text.contains(QStringLiteral("HoverStyle = [fsUnderline]"))) << text.toStdString();
    for (const char *name : {"PathDelimiter", "WaylineDelimiter", "WaylineColor", "HoverColor", "HoverCursor",
                             "AutoSize", "Alignment"})
        EXPECT_FALSE(text.contains(QString::fromLatin1(name))) << name << "\n" << text.toStdString();
}

TEST_F(WaylineRegistration, ReadsAndWritesItsOwnProperties)
{
    String pathClicked;
    THandlerTable handlers;
    // The reader looks up the handler name given to OnPathClick in this table, and the lambda
    // records the path it is passed so the test can check the binding.
    handlers.Add("lbPathPathClick",
                 [&](TObject *, const String &path, const TRect &) { pathClicked = path; });
    // Split on PathDelimiter '/', the caption 'a/b/c' gives three segments, which the SegmentCount
    // check relies on; '#187' in the delimiter is the character compared below as QChar(0xBB).
    const String text = QStringLiteral("object lbPath: TWaylineLabel\n"
                                       "  Left = 10\n"
                                       "  Top = 10\n"
                                       "  Alignment = taCenter\n"
                                       "  AutoSize = False\n"
                                       "  Caption = 'a/b/c'\n"
                                       "  HoverColor = clBlue\n"
                                       "  HoverCursor = crHelp\n"
                                       "  HoverStyle = [fsBold, fsUnderline]\n"
                                       "  PathDelimiter = '/'\n"
                                       "  WaylineColor = clWindowText\n"
                                       "  WaylineDelimiter = ' '#187' '\n"
                                       "  OnPathClick = lbPathPathClick\n"
                                       "end\n");
    // dynamic_cast yields null if the object read is not a TWaylineLabel, and the ASSERT then
    // stops the test.
    auto *l =
        dynamic_cast<TWaylineLabel *>(ReadComponent(text, form, form, QStringLiteral("l.form"), handlers));
    ASSERT_TRUE(l);
    EXPECT_EQ(l->Alignment(), taCenter);
    EXPECT_FALSE(l->AutoSize());
    EXPECT_EQ(l->HoverColor(), clBlue);
    EXPECT_EQ(l->HoverCursor(), crHelp);
    EXPECT_EQ(l->HoverStyle(), (TFontStyles{fsBold, fsUnderline}));
    EXPECT_EQ(l->PathDelimiter(), QStringLiteral("/"));
    EXPECT_EQ(l->WaylineColor(), clWindowText);
    EXPECT_EQ(l->WaylineDelimiter(), QStringLiteral(" ") + QChar(0xBB) + QStringLiteral(" "));
    ASSERT_EQ(l->SegmentCount(), 3);
    ASSERT_TRUE(l->OnPathClick());
    // Calling the stored handler directly checks only that it was bound to the table's lambda, not
    // that a click fires it.
    l->OnPathClick()(l, QStringLiteral("a/"), TRect{});
    EXPECT_EQ(pathClicked, QStringLiteral("a/"));

    // Written and read again: the same text.
    const String written = WriteComponent(l);
    // The event is written by its handler name, so the same table resolves it on the second read.
    EXPECT_TRUE(written.contains(QStringLiteral("OnPathClick = lbPathPathClick"))) << written.toStdString();
    // The copy is read into the same form under another name, and the name is swapped back before
    // comparing, so only the properties are compared.
    String renamed = written;
    renamed.replace(QStringLiteral("lbPath:"), QStringLiteral("lbPath2:"));
    auto *again = dynamic_cast<TWaylineLabel *>(
        ReadComponent(renamed, form, form, QStringLiteral("again.form"), handlers));
    ASSERT_TRUE(again);
    // Both are written again, so the test checks that a read and a write reproduce exactly what
    // the first label wrote.
    EXPECT_EQ(WriteComponent(again).replace(QStringLiteral("lbPath2:"), QStringLiteral("lbPath:")),
              WriteComponent(l));
}

} // namespace
