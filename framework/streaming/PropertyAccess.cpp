// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#include "framework/streaming/PropertyAccess.h"
#include "framework/streaming/ValueText.h"

using namespace StreamingDetail;

namespace {

[[noreturn]] void invalidValue()
{
    throw EPropertyError(QStringLiteral("Invalid property value"));
}

// Resolves the path or raises EPropertyError, with ResolvePath's message when it gives one; a null
// instance gives "Property <path> does not exist".
const TPropInfo *resolveOrThrow(TObject *instance, const String &path, TObject *&holder)
{
    String error;
    const TPropInfo *p = instance ? ResolvePath(instance, path, holder, error) : nullptr;
    if (!p)
        throw EPropertyError(error.isEmpty() ? QStringLiteral("Property %1 does not exist").arg(path)
                                             : error);
    return p;
}

// Finds a reference as SetPropValue reads it: "Owner.Name" only when Owner is root's own name,
// compared without case, e.g. "Form1.Button1" with root Form1; a bare name among root's components
// first, then root itself.
TComponent *findReference(TComponent *root, const String &name)
{
    if (!root)
        return nullptr;
    qsizetype dot = name.indexOf(u'.');
    if (dot >= 0)
        return name.left(dot).compare(root->Name(), Qt::CaseInsensitive) == 0
                   ? root->FindComponent(name.mid(dot + 1))
                   : nullptr;
    if (TComponent *c = root->FindComponent(name))
        return c;
    return root->Name().compare(name, Qt::CaseInsensitive) == 0 ? root : nullptr;
}

// Converts text to the ordinal of an Integer-like property; raises "Invalid property value" when
// no form matches.
Int64 ordinalFromText(const TPropInfo &p, const String &raw)
{
    const String text = raw.trimmed();
    Int64 value = 0;
    switch (p.Kind) {
    case pkChar:
        // Uses raw, not the trimmed text, so a single blank is a valid Char and " a" is not.
        if (raw.size() == 1)
            return raw.at(0).unicode();
        invalidValue();
    case pkSet: {
        String inner = text;
        // Brackets are optional and blank elements are dropped, so "[fsBold, fsUnderline]" and
        // "fsBold,fsUnderline" give the same two elements.
        if (inner.startsWith(u'[') && inner.endsWith(u']'))
            inner = inner.mid(1, inner.size() - 2);
        std::vector<String> elements;
        for (const String &e : inner.split(u',', Qt::SkipEmptyParts))
            if (!e.trimmed().isEmpty())
                elements.push_back(e.trimmed());
        if (SetFromElements(p, elements, value))
            return value;
        invalidValue();
    }
    case pkBoolean:
        // "0" and "1" are only accepted here: Booleans are kept out of the number parse below, so
        // "2" is invalid.
        if (text == QLatin1String("0") || text == QLatin1String("1"))
            return text == QLatin1String("1");
        break;
    default:
        break;
    }
    // Identifiers are tried before numbers.
    if (IdentToOrdinal(p, text, value))
        return value;
    if (p.Kind != pkBoolean && ParseOrdinalNumber(p, text, value)) {
        if (p.Kind == pkEnum) {
            const TEnumInfo *e = p.Enum();
            // An enumeration ordinal must have a name, e.g. for TAlign's seven names "6" is
            // accepted and "7" is not.
            if (!e || value < 0 || value >= e->Count())
                invalidValue();
        }
        return value;
    }
    invalidValue();
}

} // namespace

// Unlike the accessors below, a bad path gives nullptr, not an exception; *Holder is written only
// on success.
const TPropInfo *FindPropInfo(TObject *Instance, const String &Path, TObject **Holder)
{
    if (!Instance)
        return nullptr;
    TObject *holder = nullptr;
    String error;
    const TPropInfo *p = ResolvePath(Instance, Path, holder, error);
    if (p && Holder)
        *Holder = holder;
    return p;
}

bool IsPublishedProp(TObject *Instance, const String &Path)
{
    return FindPropInfo(Instance, Path) != nullptr;
}

// Event properties give the bound handler's name; every other kind needs a getter and a variant of
// the type the kind expects, or raises "Invalid property value".
String GetPropValue(TObject *Instance, const String &Path)
{
    TObject *holder = nullptr;
    const TPropInfo *p = resolveOrThrow(Instance, Path, holder);
    if (p->Kind == pkEvent)
        return p->HandlerName ? p->HandlerName(holder) : String();
    if (!p->Get)
        invalidValue();
    const TPropValue v = p->Get(holder);
    switch (p->Kind) {
    case pkFloat:
        if (auto *f = std::get_if<long double>(&v))
            return FloatText(*p, *f);
        break;
    case pkString:
        if (auto *s = std::get_if<String>(&v))
            return *s;
        break;
    case pkStringList:
        if (auto *l = std::get_if<QStringList>(&v))
            return l->join(u'\n');
        break;
    case pkClass:
    case pkCollection:
    // Class and collection objects give their ClassName, a component reference its bare Name, a
    // null object empty text.
    case pkComponent:
        if (auto *o = std::get_if<TObject *>(&v)) {
            if (!*o)
                return String();
            if (p->Kind == pkComponent) {
                auto *c = dynamic_cast<TComponent *>(*o);
                return c ? c->Name() : String();
            }
            return (*o)->ClassName();
        }
        break;
    case pkChar:
        if (auto *i = std::get_if<Int64>(&v))
            return String(QChar(static_cast<char16_t>(*i)));
        break;
    case pkSet:
        // Elements are joined with "," without the blank the form writer puts after each comma.
        if (auto *i = std::get_if<Int64>(&v))
            return SetText(*p, *i, QStringLiteral(","));
        break;
    default:
        if (auto *i = std::get_if<Int64>(&v))
            return OrdinalText(*p, *i);
        break;
    }
    invalidValue();
}

// Resolves the path, then converts Value by the property's kind and calls the holder's setter;
// each conversion failure raises EPropertyError.
void SetPropValue(TObject *Instance, const String &Path, const String &Value, TComponent *Root,
                  const THandlerTable *Handlers)
{
    TObject *holder = nullptr;
    const TPropInfo *p = resolveOrThrow(Instance, Path, holder);
    if (p->Kind == pkEvent) {
        const String name = Value.trimmed();
        // An empty or "nil" value clears the handler; any other name must be in Handlers and
        // accepted by BindHandler.
        if (name.isEmpty() || name.compare(QLatin1String("nil"), Qt::CaseInsensitive) == 0) {
            if (!p->ClearHandler)
                invalidValue();
            p->ClearHandler(holder);
            return;
        }
        const std::any *h = Handlers ? Handlers->Find(name) : nullptr;
        if (!h || !p->BindHandler || !p->BindHandler(holder, name, *h))
            invalidValue();
        return;
    }
    // Class and collection properties have no text form to set; the check comes before the
    // read-only test, so they give "Invalid property value" even without a setter.
    if (p->Kind == pkClass || p->Kind == pkCollection)
        invalidValue();
    if (!p->Set)
        throw EPropertyError(QStringLiteral("Property %1 is read-only").arg(Path));
    switch (p->Kind) {
    case pkFloat: {
        long double f = 0;
        if (!ParseFloatText(*p, Value.trimmed(), f))
            invalidValue();
        p->Set(holder, f);
        return;
    }
    case pkString:
        p->Set(holder, Value);
        return;
    case pkStringList: {
        String text = Value;
        // Line ends are normalised first, e.g. "a\r\nb" gives the two lines "a" and "b"; empty
        // text gives an empty list rather than one empty line.
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        p->Set(holder, text.isEmpty() ? QStringList() : text.split(u'\n'));
        return;
    }
    case pkComponent: {
        const String name = Value.trimmed();
        if (name.isEmpty() || name.compare(QLatin1String("nil"), Qt::CaseInsensitive) == 0) {
            p->Set(holder, static_cast<TObject *>(nullptr));
            return;
        }
        TComponent *c = findReference(Root, name);
        if (!c)
            invalidValue();
        try {
            p->Set(holder, static_cast<TObject *>(c));
        } catch (const EConvertError &) {
            invalidValue();
        }
        return;
    }
    case pkClass:
    case pkCollection:
        invalidValue();
    default:
        // Every remaining kind is set from the Int64 that ordinalFromText derives.
        p->Set(holder, ordinalFromText(*p, Value));
        return;
    }
}
