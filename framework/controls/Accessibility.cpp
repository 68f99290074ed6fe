// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The toolkit side of TAccessibleParts: an accessible object for the
// control's widget whose children are the control's parts, and the
// announcements of changes.
//
// Sections: mapping - one part - the control - factory and announcements
#include "framework/controls/Accessibility.h"
#include "framework/controls/Application.h"
#include "framework/graphics/QtConvert.h"
#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>
#include <unordered_map>

namespace {

// ---------------------------------------------------------------- mapping

QAccessible::Role RoleOf(TAccessibleRole role)
{
    // Every value not listed, arClient included, reaches the final return and becomes a client
    // object.
    switch (role) {
    case arList:
        return QAccessible::List;
    case arListItem:
        return QAccessible::ListItem;
    case arPageTabList:
        return QAccessible::PageTabList;
    case arPageTab:
        return QAccessible::PageTab;
    case arLink:
        return QAccessible::Link;
    case arSeparator:
        return QAccessible::Separator;
    case arPushButton:
        return QAccessible::Button;
    case arStaticText:
        return QAccessible::StaticText;
    case arClient:
        break;
    }
    return QAccessible::Client;
}

QAccessible::Event EventOf(TAccessibleEvent event)
{
    // aeReorder breaks out of the switch so that it, like any value not listed, is announced as an
    // object reorder.
    switch (event) {
    case aeFocus:
        return QAccessible::Focus;
    case aeSelection:
        return QAccessible::Selection;
    case aeSelectionAdd:
        return QAccessible::SelectionAdd;
    case aeSelectionRemove:
        return QAccessible::SelectionRemove;
    case aeSelectionWithin:
        return QAccessible::SelectionWithin;
    case aeStateChanged:
        return QAccessible::StateChanged;
    case aeNameChanged:
        return QAccessible::NameChanged;
    case aeDescriptionChanged:
        return QAccessible::DescriptionChanged;
    case aeReorder:
        break;
    }
    return QAccessible::ObjectReorder;
}

// Errors of event handlers run by a press end here, not in the toolkit.
void Guard(const std::function<void()> &f)
{
    // An exception derived from std::exception is handed to the application's handler, or dropped
    // when there is no Application, so it does not leave the call the toolkit made.
    try {
        f();
    } catch (const std::exception &e) {
        if (Application)
            Application->HandleException(e);
    }
}

// Declared early because a part object keeps a pointer back to its control object, which is
// defined below it.
class TControlAccessible;

// The accessible objects alive for each set of parts, so that parts going
// away before their widget leave no dangling reference behind.
std::unordered_map<const TAccessibleParts *, TControlAccessible *> &LiveObjects()
{
    // Built on first use. Each set of parts has one entry: the constructor of a control object
    // adds it, and the parts' destructor removes it and detaches the object.
    static std::unordered_map<const TAccessibleParts *, TControlAccessible *> live;
    return live;
}

// ---------------------------------------------------------------- one part

class TPartAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    // The key, not an index, is stored, so the object keeps standing for what it shows while the
    // parts are renumbered; owner_ is not owned.
    TPartAccessible(TControlAccessible *owner, TAccessibleKey key) : owner_(owner), key_(key) {}

    bool isValid() const override;
    // A part has no QObject of its own; window and parent come from the owning control object.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        // Only the action interface is offered, which is how readers reach actionNames and
        // doAction.
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

    // The part this object stands for now, -1 once it is gone.
    int Index() const;
    TAccessibleKey Key() const { return key_; }
    TControlAccessible *Owner() const { return owner_; }

private:
    // Fills p with the part that has the key now; false once the owner is detached or no part has
    // the key.
    bool part(TAccessiblePart &p) const;

    TControlAccessible *owner_;
    TAccessibleKey key_;
};

// ---------------------------------------------------------------- the control

class TControlAccessible : public QAccessibleWidget
{
public:
    // Registers itself under its parts so that their destructor can detach it before they go away.
    TControlAccessible(QWidget *widget, TAccessibleParts *parts)
        : QAccessibleWidget(widget, RoleOf(parts->AccessibleRole())), parts_(parts)
    {
        LiveObjects()[parts] = this;
    }

    ~TControlAccessible() override
    {
        // A detached object was already erased by the parts' destructor, so only an attached one
        // removes its entry. The part objects are deleted through the ids they were registered
        // under.
        if (parts_)
            LiveObjects().erase(parts_);
        for (const auto &[index, id] : children_)
            QAccessible::deleteAccessibleInterface(id);
    }

    // After this, isValid is false, childCount is 0 and texts come only from the widget.
    void Detach() { parts_ = nullptr; }
    TAccessibleParts *Parts() const { return parts_; }

    bool isValid() const override { return parts_ && QAccessibleWidget::isValid(); }

    QAccessible::Role role() const override
    {
        return parts_ ? RoleOf(parts_->AccessibleRole()) : QAccessibleWidget::role();
    }

    QString text(QAccessible::Text t) const override
    {
        if (parts_) {
            String own;
            // Only Name and Description can come from the parts; an empty one, like every other
            // text, falls back to the widget's.
            if (t == QAccessible::Name)
                own = parts_->AccessibleName();
            else if (t == QAccessible::Description)
                own = parts_->AccessibleDescription();
            if (!own.isEmpty())
                return own;
        }
        return QAccessibleWidget::text(t);
    }

    // A negative part count is treated as no parts.
    int childCount() const override { return parts_ ? std::max(0, parts_->AccessiblePartCount()) : 0; }

    // One object per key, made when first asked for.
    QAccessibleInterface *child(int index) const override
    {
        // A cached id whose object is no longer registered yields null, and a fresh object
        // replaces it. Example: keys 7 and 3 at indexes 0 and 1; after the parts swap, child(1)
        // returns the object made for key 7.
        if (!parts_ || index < 0 || index >= childCount())
            return nullptr;
        const TAccessibleKey key = parts_->AccessiblePartKey(index);
        if (const auto it = children_.find(key); it != children_.end())
            if (QAccessibleInterface *known = QAccessible::accessibleInterface(it->second))
                return known;
        auto *part = new TPartAccessible(const_cast<TControlAccessible *>(this), key);
        children_[key] = QAccessible::registerAccessibleInterface(part);
        return part;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // An interface of another kind or of another control is no child of this one.
        const auto *part = dynamic_cast<const TPartAccessible *>(child);
        if (!part || part->Owner() != this)
            return -1;
        return part->Index();
    }

    // The part that has Key now, or -1.
    int IndexOfKey(TAccessibleKey key) const
    {
        if (!parts_)
            return -1;
        const Integer index = parts_->AccessiblePartIndex(key);
        // The range is checked again because an overriding AccessiblePartIndex may return an index
        // beyond the count; with a count of 3, key 5 under the default mapping gives -1.
        return index >= 0 && index < childCount() ? index : -1;
    }

    // Lets go of the objects whose parts are gone; a reader still holding
    // one finds it invalid.
    void Prune()
    {
        // The entry is erased before its object is deleted, and erase returns the next position,
        // so the loop does not step through a removed element.
        for (auto it = children_.begin(); it != children_.end();) {
            if (IndexOfKey(it->first) < 0) {
                const QAccessible::Id id = it->second;
                it = children_.erase(it);
                QAccessible::deleteAccessibleInterface(id);
            } else
                ++it;
        }
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        if (!parts_)
            return nullptr;
        // Readers give screen coordinates, while part bounds are client coordinates. Where parts
        // overlap, the lowest index containing the point wins.
        const QPoint local = widget()->mapFromGlobal(QPoint(x, y));
        const TPoint p{local.x(), local.y()};
        TAccessiblePart part;
        for (int i = 0; i < childCount(); ++i)
            if (parts_->GetAccessiblePart(i, part) && PtInRect(part.Bounds, p))
                return child(i);
        return nullptr;
    }

    QAccessibleInterface *focusChild() const override
    {
        if (!parts_ || !widget()->hasFocus())
            return nullptr;
        // A focus part of -1 fails child's range check and yields null.
        return child(parts_->AccessibleFocusPart());
    }

    QWidget *Widget() const { return widget(); }

    void Press(int index)
    {
        // Once detached, a press does nothing; AccessiblePress's result is not used.
        if (parts_)
            Guard([&] { parts_->AccessiblePress(index); });
    }

private:
    TAccessibleParts *parts_;
    // Mutable because Qt's child() is const while objects are made and cached lazily.
    mutable std::unordered_map<TAccessibleKey, QAccessible::Id> children_;
};

int TPartAccessible::Index() const
{
    // Resolved from the key on every call, so it follows the part as the parts are renumbered.
    return owner_->IndexOfKey(key_);
}

bool TPartAccessible::part(TAccessiblePart &p) const
{
    TAccessibleParts *parts = owner_->Parts();
    const int index = Index();
    return parts && index >= 0 && parts->GetAccessiblePart(index, p);
}

bool TPartAccessible::isValid() const
{
    // Invalid once the owner is detached or invalid, or once no part has the key.
    return owner_->isValid() && Index() >= 0;
}

QWindow *TPartAccessible::window() const
{
    return owner_->window();
}

QAccessibleInterface *TPartAccessible::parent() const
{
    return owner_;
}

QString TPartAccessible::text(QAccessible::Text t) const
{
    TAccessiblePart p;
    if (!part(p))
        return QString();
    switch (t) {
    case QAccessible::Name:
        return p.Name;
    case QAccessible::Description:
        return p.Description;
    case QAccessible::Value:
        return p.Value;
    default:
        return QString();
    }
}

QRect TPartAccessible::rect() const
{
    TAccessiblePart p;
    if (!part(p))
        return QRect();
    const QRect r = ToQRect(p.Bounds);
    // Only the top-left corner is mapped to the screen; the size stays as the part gave it.
    return QRect(owner_->Widget()->mapToGlobal(r.topLeft()), r.size());
}

QAccessible::Role TPartAccessible::role() const
{
    TAccessiblePart p;
    return part(p) ? RoleOf(p.Role) : QAccessible::NoRole;
}

QAccessible::State TPartAccessible::state() const
{
    QAccessible::State s;
    TAccessiblePart p;
    // A gone part reports only invalid, so a reader can drop the object.
    if (!part(p)) {
        s.invalid = true;
        return s;
    }
    const QWidget *w = owner_->Widget();
    s.selected = p.States.Contains(asSelected);
    s.hotTracked = p.States.Contains(asHotTracked);
    // Disabled also follows the widget, and focused also requires the widget to have the focus.
    s.disabled = p.States.Contains(asUnavailable) || !w->isEnabled();
    s.focusable = p.States.Contains(asFocusable);
    s.focused = p.States.Contains(asFocused) && w->hasFocus();
    s.selectable = p.States.Contains(asSelectable);
    s.linked = p.States.Contains(asLinked);
    s.invisible = !w->isVisible();
    // A part scrolled or clipped out of sight is not showing.
    s.offscreen = s.invisible || !w->visibleRegion().intersects(ToQRect(p.Bounds));
    return s;
}

QStringList TPartAccessible::actionNames() const
{
    TAccessiblePart p;
    // A part without a press lists no actions.
    if (!part(p) || !p.Pressable)
        return {};
    return {QAccessibleActionInterface::pressAction()};
}

void TPartAccessible::doAction(const QString &actionName)
{
    TAccessiblePart p;
    // Pressability is checked again at the moment of the action, and the index is found afresh
    // from the key.
    if (actionName == QAccessibleActionInterface::pressAction() && part(p) && p.Pressable)
        owner_->Press(Index());
}

// ---------------------------------------------------------------- factory and announcements

QAccessibleInterface *PartsFactory(const QString &, QObject *object)
{
    // Only a widget whose control derives from TAccessibleParts gets a control object; null leaves
    // the widget to the toolkit's other factories.
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    auto *parts = dynamic_cast<TAccessibleParts *>(TControl::ControlOf(widget));
    if (!parts)
        return nullptr;
    return new TControlAccessible(widget, parts);
}

} // namespace

TAccessibleParts::TAccessibleParts()
{
    // Runs once per process, at the first construction of any control with parts.
    static const bool installed = [] {
        QAccessible::installFactory(PartsFactory);
        return true;
    }();
    (void)installed;
}

Integer TAccessibleParts::AccessiblePartIndex(TAccessibleKey Key) const
{
    // Keys equal indexes by default. With 4 parts, key 2 gives 2 and key 4 gives -1; with a
    // negative count every key gives -1.
    return Key < static_cast<TAccessibleKey>(std::max(0, AccessiblePartCount())) ? static_cast<Integer>(Key)
                                                                                 : -1;
}

TAccessibleParts::~TAccessibleParts()
{
    // Detaching leaves the control object with its widget but stops it from calling into parts
    // being destroyed.
    auto &live = LiveObjects();
    if (const auto it = live.find(this); it != live.end()) {
        it->second->Detach();
        live.erase(it);
    }
}

// Someone listens when the platform says assistive technology is running,
// or when an update handler watches the announcements (accessibility
// bridges and test tools install one; the platform then hears nothing).
namespace {
QAccessible::UpdateHandler InstalledHandler()
{
    // There is no call that only reads the handler; installing null returns the current one, and
    // reinstalling it leaves things as they were.
    const QAccessible::UpdateHandler handler = QAccessible::installUpdateHandler(nullptr);
    QAccessible::installUpdateHandler(handler);
    return handler;
}

// The toolkit passes announcements on only while the platform's support
// is active; an installed handler without it is given them directly.
void Deliver(QAccessibleEvent &event)
{
    // When the platform support is active the event goes through the toolkit, which also reaches
    // any handler installed there.
    if (QAccessible::isActive())
        QAccessible::updateAccessibility(&event);
    else if (const QAccessible::UpdateHandler handler = InstalledHandler())
        handler(&event);
}
} // namespace

bool AccessibilityActive()
{
    return QAccessible::isActive() || InstalledHandler() != nullptr;
}

void NotifyAccessible(TControl *Control, TAccessibleEvent Event, Integer Part)
{
    // Returns before any work while nothing listens, and sends nothing for a control being
    // destroyed.
    if (!AccessibilityActive() || !Control || !Control->Widget() ||
        Control->ComponentState().Contains(csDestroying))
        return;
    QWidget *widget = Control->Widget();
    // Pruning comes before the announcement, so a reader asking again meets no objects of parts
    // that are gone.
    if (Event == aeReorder)
        if (const auto *parts = dynamic_cast<const TAccessibleParts *>(Control))
            if (const auto it = LiveObjects().find(parts); it != LiveObjects().end())
                it->second->Prune();
    if (Event == aeStateChanged) {
        // Which states changed is not known here, so selected, hot-tracked, focused and disabled
        // are all marked as possibly changed.
        QAccessible::State changed;
        changed.selected = true;
        changed.hotTracked = true;
        changed.focused = true;
        changed.disabled = true;
        QAccessibleStateChangeEvent ev(widget, changed);
        ev.setChild(Part);
        Deliver(ev);
        return;
    }
    QAccessibleEvent ev(widget, EventOf(Event));
    // A Part of -1 names the control itself.
    ev.setChild(Part);
    Deliver(ev);
}

void NotifyAccessibleFocusLater(TControl *Control, Integer Part)
{
    if (!AccessibilityActive() || !Control || !Control->Widget() || Part < 0)
        return;
    // A control without parts of its own keys is told by position.
    const auto *parts = dynamic_cast<const TAccessibleParts *>(Control);
    // A part beyond the count is dropped now, since it has no key to remember.
    if (parts && Part >= parts->AccessiblePartCount())
        return;
    // The key is taken now so the later call finds the part even if it has moved; a control
    // without parts uses the position as both key and index.
    const TAccessibleKey key = parts ? parts->AccessiblePartKey(Part) : TAccessibleKey(Part);
    // Queued on the widget: a control destroyed meanwhile takes the call
    // with it.
    QMetaObject::invokeMethod(
        Control->Widget(),
        [Control, parts, key] {
            // The focus is checked again when the call runs, since the control may have lost it
            // meanwhile.
            if (!Control->Widget()->hasFocus() || Control->ComponentState().Contains(csDestroying))
                return;
            const Integer index = parts ? parts->AccessiblePartIndex(key) : Integer(key);
            const Integer focused = parts ? parts->AccessibleFocusPart() : -1;
            // A focus part of -1 does not block the announcement; only a different focused part
            // does.
            if (index < 0 || (focused >= 0 && focused != index))
                return;
            NotifyAccessible(Control, aeFocus, index);
        },
        Qt::QueuedConnection);
}
