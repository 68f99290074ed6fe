// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Forms, the application object and the screenshot.
#include "ControlsTestSupport.h"
#include <QDir>
#include <QTemporaryDir>

using Forms = FormFixture;

TEST_F(Forms, ClientSizeCaptionAndDefaults)
{
    EXPECT_EQ(form->Color(), clBtnFace);
    EXPECT_FALSE(form->Visible());
    form->SetClientWidth(250);
    form->SetClientHeight(150);
    // ClientRect matches the client size just set, and the shown widget below has that same size.
    EXPECT_EQ(form->ClientRect(), Rect(0, 0, 250, 150));
    form->SetCaption(QStringLiteral("Title"));
    EXPECT_EQ(form->Widget()->windowTitle(), QStringLiteral("Title"));
    ShowForm();
    EXPECT_TRUE(form->Widget()->isVisible());
    EXPECT_EQ(form->Widget()->size(), QSize(250, 150));
}

TEST_F(Forms, ScreenCenterPosition)
{
    form->SetPosition(poScreenCenter);
    ShowForm();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Centred in the available area: with an area 1024 wide starting at 0 and a form 300 wide,
    // Left is (1024 - 300) / 2 = 362.
    EXPECT_EQ(form->Left(), area.left() + (area.width() - form->Width()) / 2);
    EXPECT_EQ(form->Top(), area.top() + (area.height() - form->Height()) / 2);
}

TEST_F(Forms, DesktopFontTakesTheIconFontUntilTheFontChanges)
{
    form->SetDesktopFont(true);
    EXPECT_TRUE(form->DesktopFont());
    // Turning DesktopFont on sets the icon font, Segoe UI at 9 points, and changing the font
    // afterwards turns the flag off.
    EXPECT_EQ(form->Font()->Name(), QStringLiteral("Segoe UI"));
    EXPECT_EQ(form->Font()->Size(), 9);
    form->Font()->SetSize(12);
    EXPECT_FALSE(form->DesktopFont());
}

TEST_F(Forms, OnCreateRunsOnceAndOnShowOnShowing)
{
    int created = 0, shown = 0;
    form->SetOnCreate([&](TObject *) { ++created; });
    form->SetOnShow([&](TObject *) { ++shown; });
    form->AfterConstruction();
    // A second AfterConstruction call does not run OnCreate again.
    form->AfterConstruction();
    EXPECT_EQ(created, 1);
    ShowForm();
    EXPECT_EQ(shown, 1);
}

TEST_F(Forms, CloseQueryCanRefuse)
{
    ShowForm();
    form->SetOnCloseQuery([](TObject *, bool &canClose) { canClose = false; });
    // The handler sets canClose to false, so the form stays shown; with the handler cleared the
    // next Close hides it.
    form->Close();
    EXPECT_TRUE(form->Visible());
    form->SetOnCloseQuery(nullptr);
    form->Close();
    EXPECT_FALSE(form->Visible());
}

TEST(ApplicationTest, CreateFormMakesTheMainFormAndScreenshotWritesIt)
{
    struct Main : TForm
    {
        explicit Main(TComponent *owner) : TForm(owner)
        {
            SetColor(clRed);
            SetBounds(0, 0, 64, 48);
        }
    };
    Main *main = nullptr;
    int created = 0;
    // CreateForm builds the form, stores it in main and, as no main form was set before, makes it
    // the main form.
    Application->CreateForm(main);
    ASSERT_EQ(Application->MainForm(), main);
    main->SetOnCreate([&](TObject *) { ++created; }); // too late: already ran
    EXPECT_EQ(created, 0);
    main->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main->Widget()));
    QTemporaryDir dir;
    const String file = QDir(dir.path()).filePath(QStringLiteral("shot.png"));
    ASSERT_TRUE(Application->SaveScreenshot(file));
    const QImage img(file);
    ASSERT_FALSE(img.isNull());
    // The screenshot is the main form's client area: 64 by 48 and red at 10,10.
    EXPECT_EQ(img.size(), QSize(64, 48));
    EXPECT_EQ(img.pixelColor(10, 10), QColor(Qt::red));
    // A path in a folder that does not exist gives false rather than an exception.
    EXPECT_FALSE(Application->SaveScreenshot(QStringLiteral("/nonexistent-dir/x.png")));
    delete main;
    // Deleting the main form clears Application->MainForm.
    EXPECT_EQ(Application->MainForm(), nullptr);
}
