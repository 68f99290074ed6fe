// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Freeing a shown form: what hiding its window sets off reaches none of the
// handlers, which may belong to the part of the form already destroyed.
#include "framework/controls/Controls.h"
#include "framework/controls/StdControls.h"
#include "support/TestSupport.h"
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(FormDestruction, FocusedComboWithATypedItemRaisesNothing)
{
    auto *form = new TForm(nullptr);
    form->SetBounds(0, 0, 300, 100);
    auto *combo = new TComboBox(form);
    combo->SetParent(form);
    combo->Items()->SetText(QStringLiteral("Arrow\n::"));
    int changes = 0;
    combo->SetOnChange([&](TObject *) { ++changes; });
    combo->SetOnSelect([&](TObject *) { ++changes; });
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Widget()));
    QApplication::setActiveWindow(form->Widget());
    QLineEdit *edit = combo->ComboBox()->lineEdit();
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("::"));
    ASSERT_EQ(changes, 2);
    ASSERT_TRUE(edit->hasFocus());
    delete form;
    EXPECT_EQ(changes, 2);
}

} // namespace
