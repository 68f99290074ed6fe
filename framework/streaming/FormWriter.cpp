// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#include "framework/streaming/FormWriter.h"
#include "framework/streaming/FormReader.h"
#include "framework/streaming/ValueText.h"
#include <cmath>

using namespace StreamingDetail;

namespace {

// Walks a component tree and appends its text form to out; root_ decides which references are
// written as bare names and, when no children hook is registered, which component lists children.
class Writer
{
public:
    Writer(TComponent *root, bool rootRunTimeName) : root_(root), rootRunTimeName_(rootRunTimeName) {}

    // Accumulated text, one line per line() call, each ended by '\n'; WriteForm and WriteComponent
    // return it after writeComponent.
    String out;

    // Writes an object block: header, stored properties and creatable children at indent + 2, then
    // end. At depth MaxFormNesting, or for an object without a registered class, nothing is
    // written, so a block is never left without its end.
    void writeComponent(TComponent *c, int indent, int depth)
    {
        const TClassInfo *ci = ClassInfoOf(c);
        if (!ci || depth >= MaxFormNesting)
            return;
        // A form keeps its own class name (ReadForm accepts it); components
        // are written as the registered class the reader can create.
        const String className = c == root_ && rootRunTimeName_ ? c->ClassName() : ci->Name();
        // A component with an empty Name gets a header with the class name only, without the
        // "Name: " part.
        line(indent, QStringLiteral("object ") +
                         (c->Name().isEmpty() ? String() : c->Name() + QStringLiteral(": ")) + className);
        writeProperties(c, String(), indent + 2, depth);
        for (TComponent *child : children(c)) {
            const TClassInfo *childClass = ClassInfoOf(child);
            // Skipping c itself stops a hook that lists a component among its own children from
            // recursing; a class that cannot be created is left out because the reader could not
            // rebuild it.
            if (child && child != c && childClass && childClass->CanCreate())
                writeComponent(child, indent + 2, depth + 1);
        }
        line(indent, QStringLiteral("end"));
    }

    // Writes one line per stored property in registry order; prefix carries the dotted path into
    // sub-objects, so a sub-object's Name is written as "Font.Name = ..." at the same indent as
    // its owner's properties.
    void writeProperties(TObject *obj, const String &prefix, int indent, int depth)
    {
        const TClassInfo *ci = ClassInfoOf(obj);
        if (!ci || depth >= MaxFormNesting)
            return;
        for (const TPropInfo *p : ci->Properties()) {
            // IsStored is false for class, collection and component properties whose object is
            // null, so the branches below only see set objects.
            if (!p->IsStored(obj))
                continue;
            const String name = prefix + p->Name;
            switch (p->Kind) {
            case pkClass: {
                TPropValue v = p->Get(obj);
                // A sub-object level counts toward MaxFormNesting like a nested component.
                writeProperties(std::get<TObject *>(v), name + u'.', indent, depth + 1);
                break;
            }
            case pkCollection: {
                TPropValue v = p->Get(obj);
                writeCollection(dynamic_cast<TCollection *>(std::get<TObject *>(v)), name, indent, depth);
                break;
            }
            case pkStringList: {
                TPropValue v = p->Get(obj);
                const QStringList &lines = std::get<QStringList>(v);
                // A list is written as "Lines.Strings = (" with one quoted row per line and ")"
                // appended to the last row; IsStored skips empty lists, so there is always a last
                // row to close it.
                line(indent, name + QStringLiteral(".Strings = ("));
                for (qsizetype i = 0; i < lines.size(); ++i)
                    line(indent + 2, QuotedString(lines.at(i)) +
                                         (i + 1 == lines.size() ? QStringLiteral(")") : String()));
                break;
            }
            case pkEvent:
                line(indent, name + QStringLiteral(" = ") + p->HandlerName(obj));
                break;
            case pkComponent: {
                TPropValue v = p->Get(obj);
                String ref = referenceName(dynamic_cast<TComponent *>(std::get<TObject *>(v)));
                // A reference that cannot be named from root_ is left out rather than written as a
                // name the reader would not find.
                if (!ref.isEmpty())
                    line(indent, name + QStringLiteral(" = ") + ref);
                break;
            }
            default: {
                String text = valueText(p, p->Get(obj));
                // Empty text means the value has no text form that reads back, so the whole
                // property line is omitted.
                if (!text.isEmpty())
                    line(indent, name + QStringLiteral(" = ") + text);
                break;
            }
            }
        }
    }

private:
    void line(int indent, const String &text)
    {
        // indent blanks, e.g. indent 4 gives four spaces.
        out += String(indent, u' ');
        out += text;
        out += u'\n';
    }

    // An empty collection is the single line "Items = <>"; otherwise each item is an "item ...
    // end" block and the last end is written as "end>" to close the list.
    void writeCollection(TCollection *collection, const String &name, int indent, int depth)
    {
        if (!collection)
            return;
        if (collection->Count() == 0) {
            line(indent, name + QStringLiteral(" = <>"));
            return;
        }
        line(indent, name + QStringLiteral(" = <"));
        for (Integer i = 0; i < collection->Count(); ++i) {
            line(indent + 2, QStringLiteral("item"));
            writeProperties(collection->Items(i), String(), indent + 4, depth + 1);
            line(indent + 2, i + 1 == collection->Count() ? QStringLiteral("end>") : QStringLiteral("end"));
        }
    }

    // Text of a simple property value, or empty when the variant does not hold the type the kind
    // expects.
    static String valueText(const TPropInfo *p, const TPropValue &v)
    {
        switch (p->Kind) {
        case pkFloat: {
            auto *f = std::get_if<long double>(&v);
            // Infinities and NaN have no text form that reads back.
            return f && std::isfinite(*f) ? FloatText(*p, *f) : String();
        }
        case pkString: {
            auto *s = std::get_if<String>(&v);
            return s ? QuotedString(*s) : String();
        }
        default:
            break;
        }
        auto *i = std::get_if<Int64>(&v);
        if (!i)
            return String();
        switch (p->Kind) {
        case pkSet:
            return SetText(*p, *i, QStringLiteral(", "));
        case pkChar:
            // A Char is written as a one-character quoted string built from the low 16 bits of the
            // ordinal.
            return QuotedString(String(QChar(static_cast<char16_t>(*i))));
        case pkEnum: {
            const TEnumInfo *e = p->Enum();
            // An ordinal outside the name table cannot be read back.
            return e && !e->Name(*i).isEmpty() ? e->Name(*i) : String();
        }
        default:
            return OrdinalText(*p, *i);
        }
    }

    // Name under which the reader finds c: root_ and components owned by root_ by their bare name,
    // a component owned by another named component as "Owner.Name"; anything else gives empty
    // text.
    String referenceName(TComponent *c) const
    {
        if (!c || c->Name().isEmpty())
            return String();
        if (c == root_ || c->Owner() == root_)
            return c->Name();
        if (c->Owner() && !c->Owner()->Name().isEmpty())
            return c->Owner()->Name() + u'.' + c->Name();
        return String();
    }

    // A registered children hook decides the nesting; without one only the root lists children,
    // its owned components, so they stand one level inside it.
    std::vector<TComponent *> children(TComponent *c) const
    {
        if (const TChildrenHook &hook = TPropertyRegistry::Instance().ChildrenHook())
            return hook(c, root_);
        std::vector<TComponent *> list;
        if (c == root_)
            for (Integer i = 0; i < c->ComponentCount(); ++i)
                list.push_back(c->Components(i));
        return list;
    }

    TComponent *root_;
    bool rootRunTimeName_;
};

} // namespace

// Null gives empty text. The form is its own root, so references to its owned components are bare
// names.
String WriteForm(TComponent *Form)
{
    if (!Form)
        return String();
    Writer w(Form, true);
    w.writeComponent(Form, 0, 0);
    return w.out;
}

String WriteComponent(TComponent *Component)
{
    if (!Component)
        return String();
    // The owner is used as root so references to siblings stay bare names; without a hook this
    // writes no children unless the component has no owner, since only root_ lists its components.
    Writer w(Component->Owner() ? Component->Owner() : Component, false);
    w.writeComponent(Component, 0, 0);
    return w.out;
}
