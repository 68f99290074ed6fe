// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The keyword demo without a mouse: Tab reaches the keyword index and the
// tag cloud; in the index Ctrl+Right chooses the next letter, and Enter on
// a tag selects the keyword in the document as a click does.
#include "KeyfinderTestSupport.h"
#include "support/AccessibleSupport.h"

namespace {

class KeyfinderKeyboard : public KeyfinderWindow
{
protected:
    // Tab from the first button until Control has the focus.
    bool TabTo(TCustomWordSwarm *control)
    {
        QApplication::setActiveWindow(form->Widget());
        form->sbOpenFile->SetFocus();
        for (int i = 0; i < 40 && !control->Focused(); ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        return control->Focused();
    }

    AccessibleSpy spy;
};

} // namespace

TEST_F(KeyfinderKeyboard, TabReachesBothCloudsAndKeysChooseLabelsAndKeywords)
{
    EXPECT_TRUE(form->ksABC->TabStop());
    EXPECT_TRUE(form->wordSwarm->TabStop());
    ASSERT_TRUE(TabTo(form->wordSwarm));
    ASSERT_TRUE(TabTo(form->ksABC));
    QTest::keyClick(form->ksABC->Widget(), Qt::Key_Right, Qt::ControlModifier);
    const Integer chosen = form->ksABC->SelectedIndex();
    ASSERT_GE(chosen, 0);
    QTest::keyClick(form->ksABC->Widget(), Qt::Key_Right, Qt::ControlModifier);
    EXPECT_GT(form->ksABC->SelectedIndex(), chosen);
    TWordSwarmItem *current = form->ksABC->HoverItem();
    ASSERT_NE(current, nullptr);
    EXPECT_TRUE(current->Caption().startsWith(form->ksABC->LabelMetrics(form->ksABC->SelectedIndex())->Prefix,
                                              Qt::CaseInsensitive));
    QTest::keyClick(form->ksABC->Widget(), Qt::Key_Return);
    EXPECT_EQ(selection().toLower(), current->Caption().toLower());
}
