// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The tag cloud and the keyword index inside a plain Qt window: they follow
// the layout's size, take real clicks, tell of them by Qt signals beside the
// control's own events, and go with their widget.
#include "bridge/WordSwarmWidget.h"
#include "support/TestSupport.h"
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Builds a window whose only layout child is the cloud widget, fills the swarm with six tags and
// shows it. The constructor processes events before returning, so item rectangles exist before any
// test sends a mouse event.
struct HostWindow
{
    // The window parents the layout and the cloud widget, so destroying a HostWindow destroys
    // both; the last test relies on this.
    QWidget window;
    // Not owned here: it points at a child of window and is valid only while window lives.
    TWordSwarmWidget *cloud = nullptr;

    HostWindow()
    {
        auto *layout = new QVBoxLayout(&window);
        // With no margins the cloud takes the window's whole area, so after the resize to 500 by
        // 300 the test can expect exactly 500 and 300.
        layout->setContentsMargins(0, 0, 0, 0);
        cloud = new TWordSwarmWidget(&window);
        layout->addWidget(cloud);
        TWordSwarm *ws = cloud->Swarm();
        ws->Font()->SetName(QStringLiteral("DejaVu Sans"));
        // The six additions are bracketed; the page-count test shows that additions made inside
        // such a bracket are signalled once, at EndUpdate.
        ws->Items()->BeginUpdate();
        const char *captions[] = {"alpha", "beta", "gamma", "delta", "epsilon", "zeta"};
        Int64 v = 1;
        for (const char *c : captions) {
            TWordSwarmItem *item = ws->Items()->Add();
            item->SetCaption(QString::fromUtf8(c));
            // Values run 1 to 6 in caption order, so alpha has 1 and zeta has 6.
            item->SetValue(v++);
        }
        ws->Items()->EndUpdate();
        window.resize(360, 220);
        window.show();
        // Lets the show and the resize reach the widgets before the tests read sizes or item
        // rectangles.
        QCoreApplication::processEvents();
    }

    // Mouse events go to the swarm's own widget, not to the outer TWordSwarmWidget that hosts it.
    QWidget *Surface() const { return cloud->Swarm()->Widget(); }
    TWordSwarmItem *Item(const char *caption) const
    {
        // FindItem gives null for an unknown caption; the tests either compare with it or assert
        // it first.
        return cloud->Swarm()->Items()->FindItem(QString::fromUtf8(caption));
    }
    // The middle of the item's rectangle in surface coordinates, rounded down: Left 10, Right 51,
    // Top 20, Bottom 40 give (30, 30). The expectation names the caption when the rectangle is
    // empty, that is, not laid out.
    QPoint Center(const char *caption) const
    {
        const TRect r = Item(caption)->ItemRect();
        EXPECT_GT(r.Right, r.Left) << caption;
        return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }
    // The pointer onto a point of the cloud. It comes from a corner the tags
    // leave empty, so that the move is a move wherever the pointer was.
    void Hover(const QPoint &at) const
    {
        QTest::mouseMove(Surface(), EmptyCorner());
        QTest::mouseMove(Surface(), at);
    }
    // Two pixels in from the surface's bottom right corner; a 360 by 220 surface gives (358, 218).
    QPoint EmptyCorner() const { return QPoint(Surface()->width() - 2, Surface()->height() - 2); }
    // Real clicks: a double click is press, release, double-click press, release.
    void Click(const QPoint &at) const
    {
        QTest::mousePress(Surface(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(Surface(), Qt::LeftButton, {}, at);
    }
    // QTest::mouseDClick sends only the double-click press, so Click first supplies the ordinary
    // press and release that come before it. One DoubleClick therefore adds one click and one
    // double click.
    void DoubleClick(const QPoint &at) const
    {
        Click(at);
        QTest::mouseDClick(Surface(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(Surface(), Qt::LeftButton, {}, at);
    }
};

// The item a signal carried as its first argument.
TWordSwarmItem *ItemOf(const QList<QVariant> &arguments)
{
    // QSignalSpy stores each argument as a QVariant. A signal that carried a null item, as
    // hoverChanged does off the tags, gives null here.
    return arguments.at(0).value<TWordSwarmItem *>();
}

TEST(QtBridge, TheHostedCloudFillsTheWidgetAndFollowsItsSize)
{
    HostWindow host;
    TWordSwarm *ws = host.cloud->Swarm();
    EXPECT_EQ(ws->Width(), host.cloud->width());
    EXPECT_EQ(ws->Height(), host.cloud->height());
    EXPECT_TRUE(ws->Widget()->isVisible());

    host.window.resize(500, 300);
    QCoreApplication::processEvents();
    // The cloud is the layout's only child with no margins, so its width equals the window's.
    EXPECT_EQ(host.cloud->width(), 500);
    EXPECT_EQ(ws->Width(), 500);
    EXPECT_EQ(ws->Height(), 300);
    // The layout was made for the new size.
    for (Integer i = 0; i < ws->Items()->Count(); ++i)
        EXPECT_LE(ws->Items()->Items(i)->ItemRect().Right, 500) << i;
}

TEST(QtBridge, AClickOnATagRaisesTheControlsEventOnce)
{
    HostWindow host;
    TWordSwarm *ws = host.cloud->Swarm();
    std::vector<QString> clicked;
    // The sender passed to the handler must be the swarm, not the hosting widget.
    ws->SetOnTagClick([&](TObject *sender, TWordSwarmItem *item) {
        EXPECT_EQ(sender, ws);
        clicked.push_back(item->Caption());
    });
    TWordSwarmItem *gamma = ws->Items()->FindItem(QStringLiteral("gamma"));
    ASSERT_NE(gamma, nullptr);
    const TRect r = gamma->ItemRect();
    ASSERT_GT(r.Right, r.Left);
    const QPoint at((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    QTest::mouseMove(ws->Widget(), at);
    // A single move is enough from a freshly shown window. HoverItem is checked so that a missed
    // move shows up here rather than as a missing click.
    EXPECT_EQ(ws->HoverItem(), gamma);
    QTest::mousePress(ws->Widget(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(ws->Widget(), Qt::LeftButton, {}, at);
    // Exactly one entry: the press and release together raise the event once.
    EXPECT_EQ(clicked, std::vector<QString>{QStringLiteral("gamma")});
}

TEST(QtBridge, TheControlGoesWithItsWidget)
{
    // The unique_ptr owns the top-level window and the shelf is its child, so reset at 213 deletes
    // both.
    auto window = std::make_unique<QWidget>();
    auto *shelf = new TKeyShelfWidget(window.get());
    // The QPointer becomes null when the inner widget is destroyed, which is how 214 sees it went
    // with the window.
    QPointer<QWidget> inner = shelf->Shelf()->Widget();
    shelf->Shelf()->Items()->Add()->SetCaption(QStringLiteral("apple"));
    window->resize(300, 200);
    window->show();
    QCoreApplication::processEvents();
    ASSERT_FALSE(inner.isNull());
    EXPECT_EQ(shelf->Control(), shelf->Shelf());
    window.reset();
    EXPECT_TRUE(inner.isNull());
}

TEST(QtBridge, RealMouseEventsBecomeHoverClickAndDoubleClickSignals)
{
    HostWindow host;
    // The spies are made after the host is built, so whatever the constructor caused is not
    // counted.
    QSignalSpy hovers(host.cloud, &TWordSwarmWidget::hoverChanged);
    QSignalSpy clicks(host.cloud, &TWordSwarmWidget::tagClicked);
    QSignalSpy doubleClicks(host.cloud, &TWordSwarmWidget::tagDoubleClicked);
    TWordSwarmItem *gamma = host.Item("gamma");
    ASSERT_NE(gamma, nullptr);
    const QPoint at = host.Center("gamma");

    host.Hover(at);
    // Only one change: Hover's first move, to the empty corner, changes nothing because nothing
    // was hovered.
    ASSERT_EQ(hovers.count(), 1);
    EXPECT_EQ(ItemOf(hovers.at(0)), gamma);

    host.Click(at);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(ItemOf(clicks.at(0)), gamma);
    EXPECT_EQ(doubleClicks.count(), 0);

    // The first click of a double click is a click of its own.
    host.DoubleClick(at);
    // Two clicks: the one at 231 and the first click of the double click.
    EXPECT_EQ(clicks.count(), 2);
    ASSERT_EQ(doubleClicks.count(), 1);
    EXPECT_EQ(ItemOf(doubleClicks.at(0)), gamma);

    // Off the tags: the hover item goes, and a click there is no tag's.
    QTest::mouseMove(host.Surface(), host.EmptyCorner());
    // Leaving the tags sends a second hover change that carries null.
    ASSERT_EQ(hovers.count(), 2);
    EXPECT_EQ(ItemOf(hovers.at(1)), nullptr);
    host.Click(host.EmptyCorner());
    // A click on empty space raises no tag click and no hover change.
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_EQ(hovers.count(), 2);
}

TEST(QtBridge, SignalsComeBesideTheControlsHandlersWhicheverIsSetFirst)
{
    // Both orders run with a fresh host each time, so the expected sequence must hold however
    // handlers and connections are set up.
    for (const bool handlerFirst : {true, false}) {
        SCOPED_TRACE(handlerFirst ? "handlers set before connecting" : "handlers set after connecting");
        HostWindow host;
        TWordSwarm *ws = host.cloud->Swarm();
        std::vector<QString> heard;
        const auto setHandlers = [&] {
            ws->SetOnTagClick([&](TObject *sender, TWordSwarmItem *item) {
                EXPECT_EQ(sender, ws);
                heard.push_back(QStringLiteral("OnTagClick ") + item->Caption());
            });
            ws->SetOnTagDblClick([&](TObject *, TWordSwarmItem *item) {
                heard.push_back(QStringLiteral("OnTagDblClick ") + item->Caption());
            });
            ws->SetOnHoverChange([&](TObject *, TWordSwarmItem *item) {
                heard.push_back(QStringLiteral("OnHoverChange ") +
                                (item ? item->Caption() : QStringLiteral("-")));
            });
        };
        if (handlerFirst)
            setHandlers();
        QObject::connect(host.cloud, &TWordSwarmWidget::tagClicked, [&](TWordSwarmItem *item) {
            heard.push_back(QStringLiteral("tagClicked ") + item->Caption());
        });
        QObject::connect(host.cloud, &TWordSwarmWidget::tagDoubleClicked, [&](TWordSwarmItem *item) {
            heard.push_back(QStringLiteral("tagDoubleClicked ") + item->Caption());
        });
        QObject::connect(host.cloud, &TWordSwarmWidget::hoverChanged, [&](TWordSwarmItem *item) {
            heard.push_back(QStringLiteral("hoverChanged ") + (item ? item->Caption() : QStringLiteral("-")));
        });
        if (!handlerFirst)
            setHandlers();

        const QPoint at = host.Center("beta");
        host.Hover(at);
        host.DoubleClick(at);
        // Each control handler comes just before its Qt signal. Hover comes first, then the click
        // from the double click's first press, then the double click.
        const std::vector<QString> expected = {
            QStringLiteral("OnHoverChange beta"), QStringLiteral("hoverChanged beta"),
            QStringLiteral("OnTagClick beta"),    QStringLiteral("tagClicked beta"),
            QStringLiteral("OnTagDblClick beta"), QStringLiteral("tagDoubleClicked beta"),
        };
        EXPECT_EQ(heard, expected);
    }
}

TEST(QtBridge, SelectionChangesAreSignalledHoweverTheyAreMade)
{
    struct Case
    {
        const char *name;
        std::function<void(HostWindow &)> change;
        int selectedItemChanges;
        // Checked only when the case expects at least one selectedItemChanged.
        const char *selectedItem; // the item selectedItemChanged carried last, or null
        int selectionChanges;
    };
    // For example, setting the same item twice signals once. Two Selected flags set inside one
    // bracket still give two selectionChanged, so the bracket does not merge them. Deleting the
    // selected item gives a second selectedItemChanged that carries null.
    const Case cases[] = {
        {"SelectedItem set", [](HostWindow &h) { h.cloud->Swarm()->SetSelectedItem(h.Item("gamma")); }, 1,
         "gamma", 1},
        {"SelectedItem set to itself",
         [](HostWindow &h) {
             h.cloud->Swarm()->SetSelectedItem(h.Item("gamma"));
             h.cloud->Swarm()->SetSelectedItem(h.Item("gamma"));
         },
         1, "gamma", 1},
        {"an item's Selected flag", [](HostWindow &h) { h.Item("beta")->SetSelected(true); }, 0, nullptr, 1},
        {"flags set inside an update bracket",
         [](HostWindow &h) {
             TWordSwarmItems *items = h.cloud->Swarm()->Items();
             items->BeginUpdate();
             h.Item("alpha")->SetSelected(true);
             h.Item("beta")->SetSelected(true);
             items->EndUpdate();
         },
         0, nullptr, 2},
        {"ClearSelection",
         [](HostWindow &h) {
             h.Item("beta")->SetSelected(true);
             h.cloud->Swarm()->SetSelectedItem(h.Item("gamma"));
             h.cloud->Swarm()->ClearSelection();
         },
         2, nullptr, 4},
        {"a click whose handler selects the tag",
         [](HostWindow &h) {
             TWordSwarm *ws = h.cloud->Swarm();
             // The handler selects whatever tag was clicked, so a real click on delta ends with
             // delta selected and signalled once.
             ws->SetOnTagClick([ws](TObject *, TWordSwarmItem *item) { ws->SetSelectedItem(item); });
             const QPoint at = h.Center("delta");
             h.Hover(at);
             h.Click(at);
         },
         1, "delta", 1},
        {"the selected item deleted",
         [](HostWindow &h) {
             h.cloud->Swarm()->SetSelectedItem(h.Item("zeta"));
             h.Item("zeta")->Collection()->Delete(h.Item("zeta")->Index());
         },
         2, nullptr, 2},
    };
    // A fresh host per case starts every count at zero. SCOPED_TRACE names the failing case.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HostWindow host;
        QSignalSpy selectedItem(host.cloud, &TWordSwarmWidget::selectedItemChanged);
        QSignalSpy selection(host.cloud, &TWordSwarmWidget::selectionChanged);
        c.change(host);
        ASSERT_EQ(selectedItem.count(), c.selectedItemChanges);
        if (c.selectedItemChanges > 0)
            EXPECT_EQ(ItemOf(selectedItem.last()), c.selectedItem ? host.Item(c.selectedItem) : nullptr);
        // The expected item is looked up after the change. For the deletion case it is null, so
        // the deleted zeta is not looked up.
        EXPECT_EQ(host.cloud->Swarm()->SelectedItem(), c.selectedItem ? host.Item(c.selectedItem) : nullptr);
        EXPECT_EQ(selection.count(), c.selectionChanges);
    }
}

TEST(QtBridge, APageCountChangeIsSignalledWithTheNewCount)
{
    HostWindow host;
    TWordSwarm *ws = host.cloud->Swarm();
    // Six tags fit one page of the 360 by 220 window; the spy comes after this check.
    ASSERT_EQ(ws->PageCount(), 1);
    QSignalSpy pages(host.cloud, &TWordSwarmWidget::pageCountChanged);
    ws->Items()->BeginUpdate();
    // 300 captions added inside one bracket make more pages but one signal.
    for (int i = 0; i < 300; ++i)
        ws->Items()->Add()->SetCaption(QStringLiteral("word%1").arg(i));
    ws->Items()->EndUpdate();
    ASSERT_GT(ws->PageCount(), 1);
    ASSERT_EQ(pages.count(), 1);
    // The signal's first argument is the new count as an int.
    EXPECT_EQ(pages.at(0).at(0).toInt(), ws->PageCount());
    // A relayout that keeps the count is not a change.
    ws->UpdateLayout(true);
    // A relayout that keeps the count leaves the spy at one.
    EXPECT_EQ(pages.count(), 1);
}

// The keyword index is hosted without HostWindow: a layout with default margins, so positions are
// taken from the shelf's own widget.
TEST(QtBridge, TheKeywordIndexWidgetSignalsItsTagsToo)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *shelf = new TKeyShelfWidget(&window);
    layout->addWidget(shelf);
    TKeyShelf *ks = shelf->Shelf();
    ks->Font()->SetName(QStringLiteral("DejaVu Sans"));
    for (const char *c : {"apple", "banana", "cherry"})
        ks->Items()->Add()->SetCaption(QString::fromUtf8(c));
    window.resize(360, 220);
    window.show();
    QCoreApplication::processEvents();
    QSignalSpy clicks(shelf, &TKeyShelfWidget::tagClicked);
    TWordSwarmItem *banana = ks->Items()->FindItem(QStringLiteral("banana"));
    ASSERT_NE(banana, nullptr);
    const TRect r = banana->ItemRect();
    ASSERT_GT(r.Right, r.Left);
    const QPoint at((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    // Comes in from the widget's empty corner first, as Hover does for the cloud.
    QTest::mouseMove(ks->Widget(), QPoint(ks->Widget()->width() - 2, ks->Widget()->height() - 2));
    QTest::mouseMove(ks->Widget(), at);
    QTest::mousePress(ks->Widget(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(ks->Widget(), Qt::LeftButton, {}, at);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(ItemOf(clicks.at(0)), banana);
}

TEST(QtBridge, AWidgetGoesQuietlyWithATagUnderThePointer)
{
    auto host = std::make_unique<HostWindow>();
    host->Hover(host->Center("gamma"));
    ASSERT_EQ(host->cloud->Swarm()->HoverItem(), host->Item("gamma"));
    // Watches the cloud widget so that its destruction can be seen after the host is gone.
    QPointer<TWordSwarmWidget> cloud = host->cloud;
    int heard = 0;
    // A lambda with no parameters counts every emission of hoverChanged, whatever item it carries.
    QObject::connect(host->cloud, &TWordSwarmWidget::hoverChanged, [&] { ++heard; });
    // Destroys the window with gamma still under the pointer. The tests expect the widget to be
    // gone and no hover change reported.
    host.reset();
    EXPECT_TRUE(cloud.isNull());
    EXPECT_EQ(heard, 0);
}

} // namespace
