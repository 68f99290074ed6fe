// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Reading form descriptions: the parsed tree is applied to the root and to
// the components it creates; references are fixed up and Loaded runs at the
// end. Any error frees what this read created.
//
// Sections: reader state - properties - values - components - entry points
#include "framework/streaming/FormReader.h"
#include "framework/core/Files.h"
#include "framework/core/Streams.h"
#include "framework/core/UpdateBracket.h"
#include "framework/streaming/FormText.h"
#include "framework/streaming/ValueText.h"
#include <QFile>
#include <algorithm>

using namespace StreamingDetail;

namespace {

// ---------------------------------------------------------------- reader state

// A reference to a component that did not exist yet when it was read.
struct Fixup
{
    // The object that ResolvePath reported for the property path. Its setter receives the
    // component once the name resolves.
    TObject *holder = nullptr;
    // By name, looked up again when fixed: a constructor that registers
    // classes meanwhile may have rebuilt the property entries.
    String propName;
    // The component name as written, possibly "Form.Component". findComponent looks it up again
    // when the reference is resolved.
    String name;
    // The line, context and path are kept so that an unresolved name reports the same location as
    // a direct assignment error would.
    int line = 0;
    String context;
    String path;
    // The collection items the holder lives in: when one of their
    // collections is read again, the items go and so must the fixup.
    std::vector<TCollectionItem *> items;
};

// Sets csLoading on c alone. TComponent::BeginLoading marks the whole owned
// tree; components the text does not describe must not stay loading (they
// would never get Loaded), so their earlier state is put back.
void markLoading(TComponent *c)
{
    // These are owned components that are not loading yet. They are collected before BeginLoading
    // flags them, so their state can be restored.
    std::vector<TComponent *> others;
    std::vector<TComponent *> stack{c};
    // The whole ownership tree is walked with an explicit stack, so deep trees do not recurse.
    while (!stack.empty()) {
        TComponent *x = stack.back();
        stack.pop_back();
        for (Integer i = 0; i < x->ComponentCount(); ++i) {
            TComponent *owned = x->Components(i);
            if (!owned->ComponentState().Contains(csLoading))
                others.push_back(owned);
            stack.push_back(owned);
        }
    }
    // BeginLoading flags c and its entire owned tree. The base TComponent::Loaded, called
    // non-virtually, then clears csLoading on the collected components without running their own
    // Loaded overrides.
    c->BeginLoading();
    for (TComponent *o : others)
        o->TComponent::Loaded();
}

// Holds the state of one read: the owner that new components get, the root that names are resolved
// in, pending references, the stack of collection items being read, and the lists that drive
// Loaded or the undo after an error.
class Reader
{
public:
    // file_ and handlers_ are stored as references, so the caller's file name and handler table
    // must outlive the reader.
    Reader(const String &fileName, const THandlerTable &handlers, TComponent *owner)
        : file_(fileName), handlers_(handlers), owner_(owner)
    {}

    // Components this read created, in reading order.
    std::vector<TComponent *> created;
    // Every component this read assigns (the root, existing "inherited"
    // ones and the created ones), in reading order: each gets Loaded once.
    std::vector<TComponent *> loaded;

    // References such as "wsCloud" or "MainForm.wsCloud" are resolved against this root.
    void setLookupRoot(TComponent *root) { lookupRoot_ = root; }
    void setOwner(TComponent *owner) { owner_ = owner; }

    [[noreturn]] void error(int line, const String &message) const
    {
        throw EReadError(LocatedMessage(file_, line, message));
    }
    [[noreturn]] void propertyError(int line, const String &context, const String &path,
                                    const String &message) const
    {
        // For example, context Label1, path Font.Name and message X give "Error reading
        // Label1.Font.Name: X" at that line.
        error(line, QStringLiteral("Error reading %1.%2: %3").arg(context, path, message));
    }

    // Uses the component's current name, then the name written in the text, then the class name.
    // An unnamed "object TFoo" therefore reports as TFoo.
    static String contextName(TComponent *c, const FormObject &node)
    {
        if (!c->Name().isEmpty())
            return c->Name();
        return node.name.isEmpty() ? node.className : node.name;
    }

    // ---------------------------------------------------------------- properties

    void readProperties(TObject *obj, const String &context, const std::vector<FormProperty> &props)
    {
        for (const FormProperty &p : props)
            readProperty(obj, context, p);
    }

    void readProperty(TObject *obj, const String &context, const FormProperty &p)
    {
        TObject *holder = nullptr;
        String message;
        // ResolvePath returns the property at the end of the dotted path and the object that owns
        // it in holder. On failure it returns null and puts the reason in message.
        const TPropInfo *prop = ResolvePath(obj, p.path, holder, message);
        if (!prop)
            propertyError(p.line, context, p.path, message);
        try {
            assign(holder, prop, p, context);
        } catch (const EReadError &) {
            throw;
        } catch (const Exception &e) {
            // Errors of setters and factories, with the place they came from.
            propertyError(p.line, context, p.path, e.Message());
        }
    }

    // ---------------------------------------------------------------- values

    [[noreturn]] void invalid(const FormProperty &p, const String &context, const String &detail = String())
    {
        String m = QStringLiteral("Invalid property value");
        if (!detail.isEmpty())
            m += QStringLiteral(": ") + detail;
        // Invalid values are reported at the value's line, which differs from the property's line
        // when a list or collection starts on a later line.
        propertyError(p.value.line, context, p.path, m);
    }

    void requireSetter(const TPropInfo *prop, const FormProperty &p, const String &context)
    {
        // This check comes before the value is converted, so a read-only property reports as
        // read-only rather than as an invalid value.
        if (!prop->Set)
            propertyError(p.line, context, p.path,
                          QStringLiteral("Property %1 is read-only").arg(prop->Name));
    }

    void assign(TObject *holder, const TPropInfo *prop, const FormProperty &p, const String &context)
    {
        const FormValue &v = p.value;
        // The property kind selects which value forms are accepted. Any other form the parser
        // produced becomes "Invalid property value".
        switch (prop->Kind) {
        case pkInteger:
        case pkInt64:
        case pkBoolean:
        case pkChar:
        case pkEnum:
        case pkSet:
        case pkColor:
        case pkCursor: {
            requireSetter(prop, p, context);
            // Every ordinal-like kind shares the single integer conversion in ordinalValue.
            prop->Set(holder, ordinalValue(prop, p, context));
            return;
        }
        case pkFloat: {
            requireSetter(prop, p, context);
            long double f = 0;
            // An integer literal also suits a float property, e.g. Value = 10. ParseFloatText
            // converts the text as written.
            if ((v.type != FormValue::Integer && v.type != FormValue::Float) ||
                !ParseFloatText(*prop, v.text, f))
                invalid(p, context);
            prop->Set(holder, f);
            return;
        }
        case pkString:
            requireSetter(prop, p, context);
            if (v.type != FormValue::Str)
                invalid(p, context);
            prop->Set(holder, v.text);
            return;
        case pkStringList: {
            requireSetter(prop, p, context);
            if (v.type != FormValue::List)
                invalid(p, context);
            // Each list element must be a string: ('a' 'b') gives two lines, while a number
            // anywhere in the list fails the whole property.
            QStringList lines;
            for (const FormValue &e : v.list) {
                if (e.type != FormValue::Str)
                    invalid(p, context);
                lines.append(e.text);
            }
            prop->Set(holder, lines);
            return;
        }
        case pkCollection:
            // Collections are not set through a setter. The collection object is fetched with Get
            // and refilled in place.
            readCollection(holder, prop, p, context);
            return;
        case pkComponent:
            requireSetter(prop, p, context);
            if (v.type != FormValue::Ident)
                invalid(p, context);
            // A later assignment to the same property discards any pending reference, so the last
            // value written wins.
            dropFixup(holder, prop->Name);
            // nil, in any letter case, clears the reference at once.
            if (v.text.compare(QLatin1String("nil"), Qt::CaseInsensitive) == 0) {
                prop->Set(holder, static_cast<TObject *>(nullptr));
            } else if (TComponent *target = findComponent(v.text)) {
                setReference(holder, prop, target, p.line, context, p.path);
            } else {
                // The current item stack is copied, so the pending reference can be dropped if an
                // enclosing collection is read again.
                fixups_.push_back({holder, prop->Name, v.text, p.line, context, p.path, items_});
            }
            return;
        case pkEvent:
            bindEvent(holder, prop, p, context);
            return;
        case pkClass:
            // An object-valued property takes no value itself. Only its sub-properties can be
            // written, as dotted paths like Font.Name.
            invalid(p, context, QStringLiteral("%1 is an object; set its properties").arg(prop->Name));
        }
        // Reached only for a kind that no case above handles.
        invalid(p, context);
    }

    TPropValue ordinalValue(const TPropInfo *prop, const FormProperty &p, const String &context)
    {
        const FormValue &v = p.value;
        Int64 value = 0;
        switch (v.type) {
        case FormValue::Ident:
            // Identifiers go through IdentToOrdinal for every ordinal kind except Integer, Int64
            // and Char, which take no identifier at all.
            if (prop->Kind != pkInteger && prop->Kind != pkInt64 && prop->Kind != pkChar &&
                IdentToOrdinal(*prop, v.text, value))
                return value;
            break;
        case FormValue::Integer:
            // Booleans and sets never accept a bare number, so Visible = 1 is invalid.
            if (prop->Kind == pkBoolean || prop->Kind == pkSet)
                break;
            // A number for an enum must be an index inside the enum. With three elements, 0 to 2
            // pass and 3 or -1 fail.
            if (prop->Kind == pkEnum) {
                const TEnumInfo *e = prop->Enum();
                if (ParseOrdinalNumber(*prop, v.text, value) && e && value >= 0 && value < e->Count())
                    return value;
                break;
            }
            if (ParseOrdinalNumber(*prop, v.text, value))
                return value;
            break;
        case FormValue::Str:
            // A one-character string sets a Char property to its UTF-16 code unit, so 'A' gives
            // 65. Empty or longer strings fail.
            if (prop->Kind == pkChar && v.text.size() == 1)
                return Int64(v.text.at(0).unicode());
            break;
        case FormValue::Set:
            // A bracketed list such as [fsBold, fsUnderline] is accepted only for set properties,
            // and SetFromElements converts its elements.
            if (prop->Kind == pkSet && SetFromElements(*prop, v.elements, value))
                return value;
            break;
        default:
            break;
        }
        // Every combination not returned above is an invalid value.
        invalid(p, context);
    }

    void readCollection(TObject *holder, const TPropInfo *prop, const FormProperty &p, const String &context)
    {
        if (p.value.type != FormValue::Collection)
            invalid(p, context);
        // Get must yield a TObject that is a TCollection; anything else means the value does not
        // fit this property.
        TPropValue got = prop->Get(holder);
        auto *obj = std::get_if<TObject *>(&got);
        auto *collection = obj ? dynamic_cast<TCollection *>(*obj) : nullptr;
        if (!collection)
            invalid(p, context);
        // The old items go: so do pending references held by them.
        std::erase_if(fixups_, [collection](const Fixup &f) {
            for (TCollectionItem *item : f.items)
                if (item->Collection() == collection)
                    return true;
            return false;
        });
        // This is the depth of the enclosing item stack. It is restored on error, so a failed
        // nested read leaves items_ as it was found.
        const size_t depth = items_.size();
        // bracket.End runs only after every item has been read. On an error the bracket is left to
        // its destructor.
        TUpdateBracket bracket(collection);
        try {
            // Existing items are replaced, not merged: the text describes the whole collection.
            collection->Clear();
            Integer index = 0;
            for (const FormItem &item : p.value.items) {
                TCollectionItem *it = collection->Add();
                // The item stays on the stack while its properties are read, so any reference it
                // leaves pending records the item.
                items_.push_back(it);
                // With context wsCloud and path Items, the first item reports as
                // "wsCloud.Items[0]".
                readProperties(it, QStringLiteral("%1.%2[%3]").arg(context, p.path).arg(index),
                               item.properties);
                items_.pop_back();
                ++index;
            }
        } catch (...) {
            items_.resize(depth);
            throw;
        }
        bracket.End();
    }

    void bindEvent(TObject *holder, const TPropInfo *prop, const FormProperty &p, const String &context)
    {
        const FormValue &v = p.value;
        // Events accept only identifiers, and only on properties that can bind a handler.
        if (v.type != FormValue::Ident || !prop->BindHandler)
            invalid(p, context);
        // nil clears the handler when the property offers ClearHandler. Otherwise it is accepted
        // and does nothing.
        if (v.text.compare(QLatin1String("nil"), Qt::CaseInsensitive) == 0) {
            if (prop->ClearHandler)
                prop->ClearHandler(holder);
            return;
        }
        // The name must be in the caller's handler table. BindHandler returning false means the
        // handler stored under that name does not fit the event.
        const std::any *handler = handlers_.Find(v.text);
        if (!handler)
            invalid(p, context, QStringLiteral("no handler %1").arg(v.text));
        if (!prop->BindHandler(holder, v.text, *handler))
            invalid(p, context, QStringLiteral("handler %1 does not fit %2").arg(v.text, prop->Name));
    }

    // ---------------------------------------------------------------- references

    TComponent *findComponent(const String &name) const
    {
        // Without a root no name resolves, so every reference waits until readComponent makes the
        // first created component the root.
        if (!lookupRoot_)
            return nullptr;
        qsizetype dot = name.indexOf(u'.');
        // With root MainForm, "mainform.wsCloud" searches for wsCloud, while "Other.wsCloud" finds
        // nothing.
        if (dot >= 0) {
            // "Form.Component": only the root's own name can stand first.
            if (name.left(dot).compare(lookupRoot_->Name(), Qt::CaseInsensitive) != 0)
                return nullptr;
            return lookupRoot_->FindComponent(name.mid(dot + 1));
        }
        // A plain name is first looked up among the root's components and then compared with the
        // root's own name, so a reference can point at the form itself.
        if (TComponent *c = lookupRoot_->FindComponent(name))
            return c;
        // An empty root name never matches, not even an empty reference.
        if (!lookupRoot_->Name().isEmpty() && lookupRoot_->Name().compare(name, Qt::CaseInsensitive) == 0)
            return lookupRoot_;
        return nullptr;
    }

    void setReference(TObject *holder, const TPropInfo *prop, TComponent *target, int line,
                      const String &context, const String &path)
    {
        // Any Exception from the setter is reported with the target's name and class, e.g.
        // "Invalid property value: Label1 is a TLabel".
        try {
            prop->Set(holder, static_cast<TObject *>(target));
        } catch (const Exception &) {
            propertyError(line, context, path,
                          QStringLiteral("Invalid property value: %1 is a %2")
                              .arg(target->Name(), target->ClassName()));
        }
    }

    void dropFixup(TObject *holder, const String &propName)
    {
        // A pending reference is identified by its holder and property name, so at most one stays
        // pending per property.
        std::erase_if(fixups_, [&](const Fixup &f) { return f.holder == holder && f.propName == propName; });
    }

    void resolveFixups()
    {
        // fixups_ is taken over and then explicitly cleared, because a moved-from vector is only
        // guaranteed to be valid, not empty.
        std::vector<Fixup> pending = std::move(fixups_);
        fixups_.clear();
        for (const Fixup &f : pending) {
            TComponent *target = findComponent(f.name);
            if (!target)
                propertyError(f.line, f.context, f.path,
                              QStringLiteral("Invalid property value: component %1 not found").arg(f.name));
            const TClassInfo *ci = ClassInfoOf(f.holder);
            const TPropInfo *prop = ci ? ci->FindProperty(f.propName) : nullptr;
            // The property is found again on the holder's class at this point. If it has gone or
            // has no setter, it is reported as missing.
            if (!prop || !prop->Set)
                propertyError(f.line, f.context, f.path,
                              QStringLiteral("Property %1 does not exist").arg(f.path));
            setReference(f.holder, prop, target, f.line, f.context, f.path);
        }
    }

    // ---------------------------------------------------------------- components

    const TClassInfo *creatableClass(const FormObject &node) const
    {
        // A registered class without a factory is reported exactly like an unknown class.
        const TClassInfo *ci = FindClassInfo(node.className);
        if (!ci || !ci->CanCreate())
            error(node.line, QStringLiteral("Class %1 not found").arg(node.className));
        return ci;
    }

    // Creates the component of node with the read's owner, names it, gives
    // it its parent and reads its properties and children.
    TComponent *readComponent(const FormObject &node, TComponent *parent)
    {
        // An "inherited" node reads into an existing component instead of creating one.
        if (node.inherited)
            return readExisting(node);
        const TClassInfo *ci = creatableClass(node);
        TComponent *c = nullptr;
        try {
            // The factory receives the read's owner. Its exceptions become a located "Error
            // creating" message.
            c = ci->Create(owner_);
        } catch (const Exception &e) {
            error(node.line, QStringLiteral("Error creating %1: %2").arg(node.className, e.Message()));
        }
        if (!c)
            error(node.line, QStringLiteral("Error creating %1").arg(node.className));
        // The component is recorded before anything else can fail, so discardCreated frees it and
        // runLoaded reaches it in reading order.
        created.push_back(c);
        loaded.push_back(c);
        // Without an owner, the first created component owns the rest. ReadComponent(text,
        // nullptr, ...) thus yields a tree owned by its root.
        if (!owner_)
            owner_ = c;
        // The first created component likewise becomes the lookup root when none was given.
        if (!lookupRoot_)
            lookupRoot_ = c;
        // Components that c's constructor already created are not left loading, because the text
        // may never describe them.
        markLoading(c);
        try {
            if (!node.name.isEmpty())
                c->SetName(node.name);
            // When a parent hook is registered, it connects c to its enclosing component. Without
            // a hook, parent is ignored.
            if (parent && TPropertyRegistry::Instance().ParentHook())
                TPropertyRegistry::Instance().ParentHook()(c, parent);
        } catch (const Exception &e) {
            error(node.line, QStringLiteral("Error reading %1: %2").arg(contextName(c, node), e.Message()));
        }
        // Properties and children are read after the name and the parent are set.
        readBody(c, node);
        return c;
    }

    // "inherited Name: TClass": a component the owner has already; only its
    // properties and children are read.
    TComponent *readExisting(const FormObject &node)
    {
        // The inherited component is looked up by its written name among the owner's components.
        // Without an owner it is never found.
        TComponent *c = owner_ ? owner_->FindComponent(node.name) : nullptr;
        if (!c)
            error(node.line, QStringLiteral("Component %1 not found").arg(node.name));
        const TClassInfo *ci = ClassInfoOf(c);
        // The component must be of the written class or of a registered class that inherits from
        // it.
        if (c->ClassName().compare(node.className, Qt::CaseInsensitive) != 0 &&
            !(ci && ci->InheritsFrom(node.className)))
            error(node.line, QStringLiteral("Component %1 is a %2, not a %3")
                                 .arg(node.name, c->ClassName(), node.className));
        beginExisting(c);
        readBody(c, node);
        return c;
    }

    // Marks an existing component as loading for this read.
    void beginExisting(TComponent *c)
    {
        // A component named by "inherited" more than once is marked and listed only once, so
        // Loaded runs on it once.
        if (std::find(loaded.begin(), loaded.end(), c) != loaded.end())
            return;
        // Only components that this read put into loading are reset on error. One that was already
        // loading keeps that state.
        if (!c->ComponentState().Contains(csLoading)) {
            markLoading(c);
            resetOnError_.push_back(c);
        }
        loaded.push_back(c);
    }

    // After an error: frees what was created and takes csLoading (without
    // Loaded) from the existing components this read marked.
    void abandon()
    {
        discardCreated();
        // The base Loaded clears the flag without running the class's own Loaded code.
        for (TComponent *c : resetOnError_)
            if (c->ComponentState().Contains(csLoading))
                c->TComponent::Loaded();
    }

    // Loaded on every component of the read, in reading order, each once.
    void runLoaded()
    {
        try {
            // Loaded runs only after all references have been resolved, so each component sees its
            // final property values.
            for (TComponent *c : loaded)
                c->Loaded();
        } catch (...) {
            // If any Loaded throws, every component still loading gets the base Loaded, and then
            // everything this read created is freed.
            for (TComponent *c : loaded)
                if (c->ComponentState().Contains(csLoading))
                    c->TComponent::Loaded();
            discardCreated();
            throw;
        }
    }

    void readBody(TComponent *c, const FormObject &node)
    {
        // All properties come before any child, and children are read in text order. The error
        // context is computed once for the whole body.
        readProperties(c, contextName(c, node), node.properties);
        for (const FormObject &child : node.children)
            readComponent(child, c);
    }

    // References are resolved only after the whole tree is read, so a property may name an object
    // that appears later in the text.
    void finish() { resolveFixups(); }

    // Frees what this read created, newest first (children before parents).
    void discardCreated()
    {
        while (!created.empty()) {
            TComponent *c = created.back();
            created.pop_back();
            // Removing the component from loaded keeps runLoaded and abandon away from freed
            // components.
            std::erase(loaded, c);
            delete c;
        }
    }

private:
    const String &file_;
    const THandlerTable &handlers_;
    // The owner given to new components. readComponent sets it to the first created component when
    // it is null.
    TComponent *owner_ = nullptr;
    TComponent *lookupRoot_ = nullptr;
    // References still waiting for their component, each carrying its error location.
    std::vector<Fixup> fixups_;
    // The collection items whose properties are being read, innermost last.
    std::vector<TCollectionItem *> items_;
    // Existing components that this read set loading, to be reset after an error.
    std::vector<TComponent *> resetOnError_;
};

} // namespace

// ---------------------------------------------------------------- entry points

void ReadForm(TComponent *Form, const String &Text, const String &FileName, const THandlerTable &Handlers)
{
    // A null form is rejected before parsing, using the file name alone as the location.
    if (!Form)
        throw EReadError(QStringLiteral("%1: no form to read into").arg(FileName));
    // Parsing first: a text with a syntax error touches nothing.
    const FormObject tree = ParseFormText(Text, FileName);
    // The text's class must match the form's class name or be one of its registered ancestors, so
    // a text written for a base class can be read into a derived form.
    const TClassInfo *formClass = ClassInfoOf(Form);
    if (tree.className.compare(Form->ClassName(), Qt::CaseInsensitive) != 0 &&
        !(formClass && formClass->InheritsFrom(tree.className)))
        throw EReadError(LocatedMessage(
            FileName, tree.line,
            QStringLiteral("Form class %1 does not match %2").arg(tree.className, Form->ClassName())));

    Reader reader(FileName, Handlers, Form);
    reader.setLookupRoot(Form);
    // The old name is restored if the read fails, so a name taken from the text does not survive a
    // failed read.
    const String oldName = Form->Name();
    try {
        // The form is marked loading before anything is created, which puts it first in loaded, so
        // its Loaded runs first.
        reader.beginExisting(Form);
        // A form that already has a name keeps it. The text's name is applied only to an unnamed
        // form.
        if (Form->Name().isEmpty() && !tree.name.isEmpty()) {
            try {
                Form->SetName(tree.name);
            } catch (const Exception &e) {
                // A SetName failure is reported at the root object's line.
                reader.error(tree.line, e.Message());
            }
        }
        reader.readBody(Form, tree);
        reader.finish();
    } catch (...) {
        reader.abandon();
        // Restoring the name must not replace the error being propagated, so its own exceptions
        // are swallowed.
        try {
            Form->SetName(oldName);
        } catch (...) {
        }
        throw;
    }
    // runLoaded does its own cleanup when a Loaded fails. The name is not restored in that case.
    reader.runLoaded();
}

void ReadFormFile(TComponent *Form, const String &Path, const THandlerTable &Handlers)
{
    QByteArray bytes;
    // A leading ':' marks a Qt resource path, which is read through QFile. Any other path is read
    // through TFileStream.
    if (Path.startsWith(u':')) {
        // A form built into the program as a Qt resource.
        QFile file(Path);
        if (!file.open(QIODevice::ReadOnly))
            throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(Path, file.errorString()));
        bytes = file.readAll();
    } else {
        TFileStream stream(Path, fmOpenRead | fmShareDenyWrite);
        bytes = stream.ReadToEnd();
    }
    // The path as given, resource prefix included, is the file name shown in error messages.
    ReadForm(Form, DecodeTextFile(bytes), Path, Handlers);
}

TComponent *ReadComponent(const String &Text, TComponent *Owner, TComponent *Parent, const String &FileName,
                          const THandlerTable &Handlers)
{
    // Parsing happens before the reader exists, so a syntax error creates nothing.
    const FormObject tree = ParseFormText(Text, FileName);
    Reader reader(FileName, Handlers, Owner);
    // References resolve among Owner's components. With no Owner, the first created component
    // becomes the root.
    reader.setLookupRoot(Owner);
    TComponent *result = nullptr;
    try {
        // An "inherited" root is read into the existing component of Owner with that name, and
        // that component is returned.
        result = reader.readComponent(tree, Parent);
        reader.finish();
    } catch (...) {
        reader.abandon();
        throw;
    }
    reader.runLoaded();
    return result;
}
