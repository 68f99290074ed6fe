// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#include "framework/streaming/PropertyRegistry.h"
#include <QHash>
#include <unordered_map>

// ---------------------------------------------------------------- enumerations

TEnumInfo::TEnumInfo(const String &typeName, std::vector<String> names)
    : typeName_(typeName), names_(std::move(names))
{}

// Empty text for an ordinal outside 0..Count()-1; the form writer uses this to leave out values it
// cannot write by name.
String TEnumInfo::Name(Int64 ordinal) const
{
    if (ordinal < 0 || ordinal >= Count())
        return String();
    return names_[static_cast<size_t>(ordinal)];
}

// Compares without case; gives the first match, or -1 when no name matches.
Integer TEnumInfo::Ordinal(const String &ident) const
{
    for (size_t i = 0; i < names_.size(); ++i)
        if (names_[i].compare(ident, Qt::CaseInsensitive) == 0)
            return static_cast<Integer>(i);
    return -1;
}

namespace {

// byType owns the entries; byName holds the same pointers under the lower-cased type name, so
// lookups by name ignore case.
struct EnumTables
{
    std::unordered_map<std::type_index, std::unique_ptr<TEnumInfo>> byType;
    QHash<String, TEnumInfo *> byName;
};

// Function-local static, built on first use, so registration during static initialisation finds
// the tables ready.
EnumTables &enumTables()
{
    static EnumTables tables;
    return tables;
}

} // namespace

void RegisterEnumInfo(std::type_index type, const String &typeName, std::vector<String> names)
{
    EnumTables &t = enumTables();
    auto info = std::make_unique<TEnumInfo>(typeName, std::move(names));
    TEnumInfo *raw = info.get();
    // Registering the same type again replaces the entry stored under it.
    t.byType[type] = std::move(info);
    t.byName.insert(typeName.toLower(), raw);
}

const TEnumInfo *FindEnumInfo(std::type_index type)
{
    TPropertyRegistry::Instance(); // the framework's own enumerations
    EnumTables &t = enumTables();
    auto it = t.byType.find(type);
    return it == t.byType.end() ? nullptr : it->second.get();
}

const TEnumInfo *FindEnumInfo(const String &typeName)
{
    TPropertyRegistry::Instance();
    return enumTables().byName.value(typeName.toLower(), nullptr);
}

// Throws EConvertError, not EPropertyError; SetPropValue turns it into EPropertyError for
// component references.
void StreamingDetail::InvalidValue()
{
    throw EConvertError(QStringLiteral("Invalid property value"));
}

// ---------------------------------------------------------------- property entries

bool TPropInfo::IsStored(TObject *obj) const
{
    // A StoredRule that answers false wins over every kind below.
    if (StoredRule && !StoredRule(obj))
        return false;
    switch (Kind) {
    case pkEvent:
        // An event is stored only when a handler is bound.
        return HandlerName && !HandlerName(obj).isEmpty();
    case pkClass:
    case pkCollection:
    case pkComponent: {
        TPropValue v = Get(obj);
        auto *o = std::get_if<TObject *>(&v);
        // An object is stored whenever it is set; its own properties are then checked one by one
        // when it is written.
        return o && *o;
    }
    case pkStringList: {
        TPropValue v = Get(obj);
        auto *l = std::get_if<QStringList>(&v);
        // An empty list is never stored, even when the default is a non-empty list.
        return l && !l->isEmpty() && (!Default || v != *Default);
    }
    default:
        if (!Get)
            return false;
        // Without a default every readable value is stored; with one only values that differ, e.g.
        // Tag with default 0 is left out while it is 0.
        return !Default || Get(obj) != *Default;
    }
}

// ---------------------------------------------------------------- class entries

TClassInfo::TClassInfo(const String &name, std::type_index type, std::optional<std::type_index> parent)
    : name_(name), type_(type), parentType_(parent)
{}

// The parent is looked up by type on each call, so it follows re-registration; a class registered
// as its own parent has none.
const TClassInfo *TClassInfo::Parent() const
{
    if (!parentType_)
        return nullptr;
    const TClassInfo *p = TPropertyRegistry::Instance().FindClass(*parentType_);
    return p == this ? nullptr : p;
}

bool TClassInfo::InheritsFrom(const TClassInfo *ancestor) const
{
    // The 256-step guard ends the walk on a cycle of parents.
    int guard = 0;
    for (const TClassInfo *c = this; c && guard < 256; c = c->Parent(), ++guard)
        if (c == ancestor)
            return true;
    return false;
}

bool TClassInfo::InheritsFrom(const String &className) const
{
    int guard = 0;
    for (const TClassInfo *c = this; c && guard < 256; c = c->Parent(), ++guard)
        if (c->name_.compare(className, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// A class registered without a factory cannot be created and raises EComponentError.
TComponent *TClassInfo::Create(TComponent *Owner) const
{
    if (!factory_)
        throw EComponentError(QStringLiteral("Cannot create an instance of %1").arg(name_));
    return factory_(Owner);
}

// Builds the effective property list once per registry generation: starts from the parent's list,
// then applies this class's declarations in order.
const std::vector<const TPropInfo *> &TClassInfo::Properties() const
{
    const unsigned long generation = TPropertyRegistry::Instance().Generation();
    if (resolvedAt_ == generation)
        return properties_;
    // Mark first: a class registered as its own ancestor must not recurse.
    resolvedAt_ = generation;
    std::vector<const TPropInfo *> list;
    if (const TClassInfo *parent = Parent())
        list = parent->Properties();
    std::vector<std::unique_ptr<TPropInfo>> owned;
    // Removes and returns the inherited entry with that name, compared without case, so a name
    // never appears twice in the list.
    auto take = [&list](const String &name) -> const TPropInfo * {
        for (auto it = list.begin(); it != list.end(); ++it)
            if ((*it)->Name.compare(name, Qt::CaseInsensitive) == 0) {
                const TPropInfo *p = *it;
                list.erase(it);
                return p;
            }
        return nullptr;
    };
    for (const Declaration &d : declarations_) {
        const TPropInfo *inherited = take(d.info.Name);
        switch (d.mode) {
        case Declaration::Declare:
            // A new or redeclared property goes to the end; inherited ones not mentioned keep the
            // parent's order, e.g. parent [Name, Tag] and a Declare of Name give [Tag, Name].
            list.push_back(&d.info);
            break;
        case Declaration::Publish:
            // Publishing a name the parent does not have adds nothing.
            if (!inherited)
                break;
            if (d.defaultChanged || d.newStored) {
                // A changed default or stored rule needs a copy so the parent's entry stays as it
                // is; resolved_ keeps these copies alive with the list.
                auto copy = std::make_unique<TPropInfo>(*inherited);
                if (d.defaultChanged)
                    copy->Default = d.newDefault;
                if (d.newStored)
                    copy->StoredRule = d.newStored;
                inherited = copy.get();
                owned.push_back(std::move(copy));
            }
            list.push_back(inherited);
            break;
        // take has already removed the inherited entry, so the property is gone for this class and
        // for classes built on its list.
        case Declaration::Hide:
            break;
        }
    }
    resolved_ = std::move(owned);
    properties_ = std::move(list);
    return properties_;
}

// Searches the resolved list without case, so hidden properties are not found.
const TPropInfo *TClassInfo::FindProperty(const String &name) const
{
    for (const TPropInfo *p : Properties())
        if (p->Name.compare(name, Qt::CaseInsensitive) == 0)
            return p;
    return nullptr;
}

// ---------------------------------------------------------------- registry

struct TPropertyRegistry::Private
{
    // classes owns every entry; byName, keyed by the lower-cased name, and byType point to the
    // same objects.
    std::vector<std::unique_ptr<TClassInfo>> classes;
    QHash<String, TClassInfo *> byName;
    std::unordered_map<std::type_index, TClassInfo *> byType;
    // Run-time class -> most derived registered class, for ClassOf.
    mutable std::unordered_map<std::type_index, const TClassInfo *> runtimeCache;
    // Generation the runtimeCache was filled at; ClassOf clears the cache when the registry's
    // generation differs.
    mutable unsigned long cacheGeneration = 0;
    bool builtinsDone = false;
};

TPropertyRegistry::TPropertyRegistry() : d(std::make_unique<Private>()) {}

// Each change to the class table bumps the generation, which drops the per-class property lists
// and ClassOf's cache on their next use.
void TPropertyRegistry::Changed()
{
    ++generation_;
}

static void registerBuiltins();

TPropertyRegistry &TPropertyRegistry::Instance()
{
    static TPropertyRegistry registry;
    // The flag is set before registering, so a call back into Instance() during registerBuiltins
    // returns the registry without starting the registration again.
    if (!registry.d->builtinsDone) {
        registry.d->builtinsDone = true;
        registerBuiltins();
    }
    return registry;
}

// Adds a class, or re-registers one by type: the existing entry is kept, so pointers to it stay
// valid, but it gets the new name, parent, predicate and factory and an empty declaration list.
TClassInfo &TPropertyRegistry::AddClass(const String &name, std::type_index type,
                                        std::optional<std::type_index> parent,
                                        std::function<bool(const TObject *)> isInstance,
                                        TComponentFactory factory)
{
    Changed();
    TClassInfo *info = nullptr;
    auto it = d->byType.find(type);
    if (it != d->byType.end()) {
        // Registering again replaces the declarations: Register functions
        // may safely run twice.
        info = it->second;
        // The old name is unmapped first so a renamed class is not found under both names.
        d->byName.remove(info->name_.toLower());
        info->name_ = name;
        info->parentType_ = parent;
        info->declarations_.clear();
    } else {
        d->classes.push_back(std::unique_ptr<TClassInfo>(new TClassInfo(name, type, parent)));
        info = d->classes.back().get();
        d->byType[type] = info;
    }
    info->isInstance_ = std::move(isInstance);
    info->factory_ = std::move(factory);
    d->byName.insert(name.toLower(), info);
    return *info;
}

const TClassInfo *TPropertyRegistry::FindClass(const String &name) const
{
    return d->byName.value(name.toLower(), nullptr);
}

const TClassInfo *TPropertyRegistry::FindClass(std::type_index type) const
{
    auto it = d->byType.find(type);
    return it == d->byType.end() ? nullptr : it->second;
}

// An exactly registered type is returned directly; otherwise the registered class whose predicate
// accepts obj and has the longest parent chain is chosen and cached per run-time type.
const TClassInfo *TPropertyRegistry::ClassOf(const TObject *obj) const
{
    if (!obj)
        return nullptr;
    const std::type_index type(typeid(*obj));
    if (const TClassInfo *exact = FindClass(type))
        return exact;
    if (d->cacheGeneration != generation_) {
        d->runtimeCache.clear();
        d->cacheGeneration = generation_;
    }
    auto cached = d->runtimeCache.find(type);
    if (cached != d->runtimeCache.end())
        return cached->second;
    const TClassInfo *best = nullptr;
    int bestDepth = -1;
    for (const auto &c : d->classes) {
        // A class without a predicate is never a candidate for an object whose run-time type is
        // not registered.
        if (!c->isInstance_ || !c->isInstance_(obj))
            continue;
        int depth = 0;
        for (const TClassInfo *p = c->Parent(); p && depth < 256; p = p->Parent())
            ++depth;
        // Strictly greater, so among equally deep matches the first registered class wins.
        if (depth > bestDepth) {
            best = c.get();
            bestDepth = depth;
        }
    }
    // A miss is cached too, as nullptr, until the next registry change.
    d->runtimeCache[type] = best;
    return best;
}

// ---------------------------------------------------------------- event handlers

const std::any *THandlerTable::Find(const String &name) const
{
    // Compares without case and gives the first match; the pointer refers into entries_.
    for (const Entry &e : entries_)
        if (e.name.compare(name, Qt::CaseInsensitive) == 0)
            return &e.handler;
    return nullptr;
}

// ---------------------------------------------------------------- the core's own classes

static void registerBuiltins()
{
    RegisterEnum<TFontStyle>("TFontStyle", {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"});
    RegisterEnum<TFontPitch>("TFontPitch", {"fpDefault", "fpVariable", "fpFixed"});
    RegisterEnum<TPenStyle>("TPenStyle", {"psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot",
                                          "psClear", "psInsideFrame", "psUserStyle", "psAlternate"});
    RegisterEnum<TBrushStyle>("TBrushStyle", {"bsSolid", "bsClear", "bsHorizontal", "bsVertical",
                                              "bsFDiagonal", "bsBDiagonal", "bsCross", "bsDiagCross"});
    RegisterEnum<TAlignment>("TAlignment", {"taLeftJustify", "taRightJustify", "taCenter"});
    RegisterEnum<TVerticalAlignment>("TVerticalAlignment",
                                     {"taAlignTop", "taAlignBottom", "taVerticalCenter"});
    RegisterEnum<TBiDiMode>(
        "TBiDiMode", {"bdLeftToRight", "bdRightToLeft", "bdRightToLeftNoAlign", "bdRightToLeftReadingOnly"});
    RegisterEnum<TAlign>("TAlign",
                         {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient", "alCustom"});
    RegisterEnum<TAnchorKind>("TAnchorKind", {"akLeft", "akTop", "akRight", "akBottom"});
    RegisterEnum<TMouseButton>("TMouseButton", {"mbLeft", "mbRight", "mbMiddle"});
    RegisterEnum<TShiftStateFlag>(
        "TShiftStateFlag", {"ssShift", "ssAlt", "ssCtrl", "ssLeft", "ssRight", "ssMiddle", "ssDouble"});

    // TPersistent names itself as parent; Parent() treats that as no parent, so it ends every
    // chain.
    RegisterClass<TPersistent, TPersistent>("TPersistent");
    RegisterClass<TCollectionItem, TPersistent>("TCollectionItem");
    // Name is written in the object header, never as a property.
    RegisterClass<TComponent, TPersistent>("TComponent")
        .Property("Name", &TComponent::Name, &TComponent::SetName)
        .Stored(false)
        .Property("Tag", &TComponent::Tag, &TComponent::SetTag, Int64(0));
}
