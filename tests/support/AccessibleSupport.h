// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// Assistive technology for the tests: while an AccessibleSpy lives, its
// update handler records every announcement instead of the platform (the
// offscreen platform has no accessibility of its own, so Qt never reports
// itself active there; the framework counts an installed handler as a
// listener). Helpers read
// the accessible tree of a control through Qt's own interfaces.
#include "framework/controls/Control.h"
#include <QAccessible>
#include <QAccessibleInterface>
#include <QWidget>
#include <vector>

struct AccessibleNote
{
    QAccessible::Event Type;
    QObject *Object;
    int Child;
    // The object the announcement names, and its name, as a reader finds
    // them when it hears of it.
    QAccessible::Id Id = 0;
    QString Name;
};

class AccessibleSpy
{
public:
    AccessibleSpy()
    {
        Notes().clear();
        previous_ = QAccessible::installUpdateHandler(&AccessibleSpy::record);
    }
    ~AccessibleSpy()
    {
        QAccessible::installUpdateHandler(previous_);
        Notes().clear();
    }
    AccessibleSpy(const AccessibleSpy &) = delete;
    AccessibleSpy &operator=(const AccessibleSpy &) = delete;

    static std::vector<AccessibleNote> &Notes()
    {
        static std::vector<AccessibleNote> notes;
        return notes;
    }
    // The recorded announcements of one kind, as child numbers.
    static std::vector<int> Children(QAccessible::Event type)
    {
        std::vector<int> children;
        for (const AccessibleNote &n : Notes())
            if (n.Type == type)
                children.push_back(n.Child);
        return children;
    }
    static int Count(QAccessible::Event type) { return static_cast<int>(Children(type).size()); }
    static void Clear() { Notes().clear(); }

private:
    static void record(QAccessibleEvent *event)
    {
        AccessibleNote note{event->type(), event->object(), event->child(), 0, QString()};
        // Only for announcements of a present object: one of a widget being
        // destroyed must not make the toolkit build an interface for it.
        const bool named = event->type() == QAccessible::Focus || event->type() == QAccessible::Selection;
        if (QAccessibleInterface *iface = named ? event->accessibleInterface() : nullptr) {
            note.Id = QAccessible::uniqueId(iface);
            note.Name = iface->text(QAccessible::Name);
        }
        Notes().push_back(note);
    }

    QAccessible::UpdateHandler previous_ = nullptr;
};

// The last announcement of one kind, or a note of type -1.
inline AccessibleNote LastNote(QAccessible::Event type)
{
    for (auto it = AccessibleSpy::Notes().rbegin(); it != AccessibleSpy::Notes().rend(); ++it)
        if (it->Type == type)
            return *it;
    return AccessibleNote{QAccessible::Event(-1), nullptr, -1, 0, QString()};
}

inline QAccessibleInterface *AccessibleOf(TControl *control)
{
    return QAccessible::queryAccessibleInterface(control->Widget());
}

// The names of a control's accessible children, in order.
inline std::vector<QString> ChildNames(TControl *control)
{
    std::vector<QString> names;
    QAccessibleInterface *iface = AccessibleOf(control);
    for (int i = 0; i < iface->childCount(); ++i)
        names.push_back(iface->child(i)->text(QAccessible::Name));
    return names;
}

// Runs the press action of child Index, as a screen reader's "activate" does.
inline void PressChild(TControl *control, int index)
{
    QAccessibleInterface *child = AccessibleOf(control)->child(index);
    child->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}
