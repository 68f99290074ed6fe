// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// The published-property registry: for each streamable class its published
// properties in declaration order, with kind, getter, setter, declared
// default and stored rule. Registries chain through inheritance: a class
// inherits its registered ancestor's properties, may re-publish one of them
// at its own position (with a new default) or hide it.
//
// Sections: kinds and values - enumerations - property entries - class
// entries - registry - class builder - event handlers
//
// Registering (each layer in its own folder, once, before the first form is
// read; static libraries drop unreferenced static initialisers, so call an
// idempotent RegisterXxxClasses() from code that surely runs):
//
//   RegisterEnum<TAlignment>("TAlignment", {"taLeftJustify", "taRightJustify", "taCenter"});
//   RegisterEnum<TFontStyle>("TFontStyle", {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"});
//
//   RegisterClass<TFont, TPersistent>("TFont")              // a sub-object class: no factory
//       .Property("Name", &TFont::Name, &TFont::SetName, String("Tahoma"))
//       .Property("Size", &TFont::Size, &TFont::SetSize)   // no default: always written
//       .Property("Style", &TFont::Style, &TFont::SetStyle, TFontStyles())
//       .ColorProperty("Color", &TFont::Color, &TFont::SetColor, clWindowText);
//
//   RegisterClass<TLabel, TGraphicControl>("TLabel")       // factory: new TLabel(owner)
//       .Property("Caption", &TLabel::Caption, &TLabel::SetCaption)
//       .Property("AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize, true)
//       .Property("Transparent", &TLabel::Transparent, &TLabel::SetTransparent)
//       .Stored([](TLabel *l) { return l->TransparentSet(); })   // rule of the last property
//       .Property("Font", &TLabel::Font)                   // sub-object: written as Font.Name = ...
//       .Property("Items", &TLabel::Items)                 // collection: Items = < item ... end >
//       .Stored([](TLabel *l) { return l->Items()->Count() > 0; })
//       .Property("OnClick", &TLabel::OnClick, &TLabel::SetOnClick)   // event, bound by name
//       .Publish("Align").Default(alNone)                 // inherited, re-published here
//       .Hide("Hint");                                     // inherited, not published here
//
//   RegisterClass<TMyItem, TCollectionItem>("TMyItem")      // items are made by TCollection::Add
//       .Property("Value", &TMyItem::Value, &TMyItem::SetValue, Int64(0));
//
// The kind of a property follows from the getter's value type: bool ->
// Boolean; int8..int32, uint8..uint32 -> Integer (range-checked); int64 ->
// Int64; int16 (TCursor) -> Cursor; QChar -> Char; a registered enumeration
// -> Enum; TSet<E> -> Set; float types -> Float; String -> String;
// QStringList or pointer to a TStrings -> StringList; pointer to a
// TCollection -> Collection; to a TComponent -> component reference (by
// name); to another TPersistent -> Class (sub-object); std::function<...> ->
// Event. TColor is an Integer in
// C++, so colours use ColorProperty (a plain Property of a TColor is written
// as a number). Getters and setters are member functions or callables taking
// T * (and the value); overloaded member functions need a static_cast to
// pick one.
//
// Already registered here: the enumerations of UITypes.h (TFontStyle,
// TFontPitch, TPenStyle, TBrushStyle, TAlignment, TVerticalAlignment,
// TBiDiMode, TAlign, TAnchorKind, TMouseButton, TShiftStateFlag), and the
// classes TPersistent, TCollectionItem and TComponent (Name, never written
// as a property since the object header carries it; Tag, default 0).
//
// The controls layer installs SetParentHook (the reader's "enclosing object
// becomes the parent") and SetChildrenHook (the writer's nesting); see the
// registry section.
#include "framework/core/Classes.h"
#include "framework/core/StringList.h"
#include "framework/core/UITypes.h"
#include "framework/core/UpdateBracket.h"
#include <QStringList>
#include <any>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

// ---------------------------------------------------------------- kinds and values

enum TPropKind {
    pkInteger,    // Integer and smaller integers, range-checked on reading
    pkInt64,      // Int64
    pkBoolean,    // False / True
    pkChar,       // one UTF-16 unit: 'x' or #59
    pkEnum,       // identifier of an enumeration's name table
    pkSet,        // [a, b] of an enumeration's identifiers
    pkColor,      // TColor: clRed, $00FF8000 or a number
    pkCursor,     // TCursor: crHandPoint or a number
    pkFloat,      // long double
    pkString,     // 'text'#13#10'more'
    pkStringList, // Lines.Strings = ( 'a' 'b' )
    pkClass,      // owned sub-object, written property by property: Font.Name = 'Tahoma'
    pkCollection, // Items = < item ... end >
    pkComponent,  // reference to another component of the form, by name
    pkEvent       // handler name, bound through the form's handler table
};

// A property value as the registry passes it around: ordinal kinds (Integer,
// Int64, Boolean, Char, Enum, Set bits, Color, Cursor) as Int64, Float as
// long double, String, StringList as QStringList, object kinds as TObject *.
// Events have no value here (see TPropInfo::HandlerName / BindHandler).
using TPropValue = std::variant<std::monostate, Int64, long double, String, QStringList, TObject *>;

// ---------------------------------------------------------------- enumerations

// The name table of an enumeration: ordinal 0..Count-1 <-> identifier.
class TEnumInfo
{
public:
    TEnumInfo(const String &typeName, std::vector<String> names);
    const String &TypeName() const { return typeName_; }
    Integer Count() const { return static_cast<Integer>(names_.size()); }
    // The identifier of an ordinal; empty when out of range.
    String Name(Int64 ordinal) const;
    // The ordinal of an identifier (case-insensitive); -1 when unknown.
    Integer Ordinal(const String &ident) const;

private:
    String typeName_;
    std::vector<String> names_;
};

void RegisterEnumInfo(std::type_index type, const String &typeName, std::vector<String> names);
const TEnumInfo *FindEnumInfo(std::type_index type);
const TEnumInfo *FindEnumInfo(const String &typeName);

template <class E> void RegisterEnum(const String &typeName, std::initializer_list<const char *> names)
{
    static_assert(std::is_enum_v<E>, "RegisterEnum needs an enumeration type");
    std::vector<String> v;
    for (const char *n : names)
        v.push_back(QString::fromLatin1(n));
    RegisterEnumInfo(typeid(E), typeName, std::move(v));
}

// ---------------------------------------------------------------- property entries

class TPropInfo
{
public:
    String Name;
    TPropKind Kind = pkInteger;
    // Enum and Set: the enumeration's C++ type; its table is looked up when
    // used, so enumerations may be registered after the classes.
    std::optional<std::type_index> EnumType;
    // Integer kinds: the range the setter accepts.
    Int64 MinValue = std::numeric_limits<Int64>::min();
    Int64 MaxValue = std::numeric_limits<Int64>::max();
    // Float: sizeof the C++ type, so a double is written with the digits
    // that read back to the same double.
    int FloatSize = sizeof(long double);

    std::function<TPropValue(TObject *)> Get;
    // Empty for sub-objects and collections read through their getter only.
    // Component references raise EConvertError for an object of the wrong class.
    std::function<void(TObject *, const TPropValue &)> Set;

    // Declared default: a property that holds it is not written. No default:
    // always written (object kinds: see Stored below).
    std::optional<TPropValue> Default;
    // Special stored rule, asked first; empty = stored.
    std::function<bool(TObject *)> StoredRule;

    // Events: the bound handler's name (empty when unassigned or assigned in
    // code), binding a handler from a handler table (false when its type
    // does not fit the event), and unassigning.
    std::function<String(TObject *)> HandlerName;
    std::function<bool(TObject *, const String &name, const std::any &handler)> BindHandler;
    std::function<void(TObject *)> ClearHandler;

    const TEnumInfo *Enum() const { return EnumType ? FindEnumInfo(*EnumType) : nullptr; }
    bool IsOrdinal() const { return Kind <= pkCursor; }
    bool IsObject() const { return Kind == pkClass || Kind == pkCollection || Kind == pkComponent; }
    // Whether the writer writes this property of obj: the stored rule, then
    // the default. Nil references, unbound events and empty string lists
    // are never written; sub-objects are written when any of their own
    // properties is; collections are written (as <> when empty) unless a
    // stored rule says otherwise.
    bool IsStored(TObject *obj) const;
};

// ---------------------------------------------------------------- class entries

using TComponentFactory = std::function<TComponent *(TComponent *Owner)>;

class TClassInfo
{
public:
    const String &Name() const { return name_; }
    std::type_index Type() const { return type_; }
    // The nearest registered ancestor (nullptr for TPersistent).
    const TClassInfo *Parent() const;
    bool InheritsFrom(const TClassInfo *ancestor) const;
    bool InheritsFrom(const String &className) const;
    bool IsInstance(const TObject *obj) const { return isInstance_(obj); }

    // Components with a factory can be created by the reader.
    bool CanCreate() const { return static_cast<bool>(factory_); }
    TComponent *Create(TComponent *Owner) const;

    // Published properties, inherited ones first, each in declaration order;
    // a re-published property stands at the re-publishing class's place.
    const std::vector<const TPropInfo *> &Properties() const;
    // By name, case-insensitive; nullptr when not published.
    const TPropInfo *FindProperty(const String &name) const;

private:
    friend class TPropertyRegistry;
    template <class T> friend class TClassBuilder;

    // One declaration of this class: a new property, a re-published one
    // (with optional new default and stored rule) or a hidden one.
    struct Declaration
    {
        enum Mode { Declare, Publish, Hide } mode = Declare;
        TPropInfo info;
        bool defaultChanged = false;
        std::optional<TPropValue> newDefault;
        std::function<bool(TObject *)> newStored;
    };

    TClassInfo(const String &name, std::type_index type, std::optional<std::type_index> parent);

    String name_;
    std::type_index type_;
    std::optional<std::type_index> parentType_;
    std::function<bool(const TObject *)> isInstance_;
    TComponentFactory factory_;
    std::vector<Declaration> declarations_;
    // Built on demand from the chain; dropped whenever anything registers.
    mutable std::vector<std::unique_ptr<TPropInfo>> resolved_;
    mutable std::vector<const TPropInfo *> properties_;
    mutable unsigned long resolvedAt_ = 0;
};

// ---------------------------------------------------------------- registry

// Called by the reader for each created component whose enclosing object in
// the file is a component (the controls layer makes it the parent control).
using TParentHook = std::function<void(TComponent *Child, TComponent *Parent)>;
// Tells the writer which components to nest inside Component when writing
// Root (the controls layer returns the child controls). Without a hook the
// root's owned components are written flat inside the root.
using TChildrenHook = std::function<std::vector<TComponent *>(TComponent *Component, TComponent *Root)>;

class TPropertyRegistry
{
public:
    static TPropertyRegistry &Instance();

    // Registers (or registers again, replacing the declarations) a class.
    TClassInfo &AddClass(const String &name, std::type_index type, std::optional<std::type_index> parent,
                         std::function<bool(const TObject *)> isInstance, TComponentFactory factory);

    const TClassInfo *FindClass(const String &name) const;
    const TClassInfo *FindClass(std::type_index type) const;
    // The most derived registered class of obj's run-time class.
    const TClassInfo *ClassOf(const TObject *obj) const;

    void SetParentHook(TParentHook hook) { parentHook_ = std::move(hook); }
    const TParentHook &ParentHook() const { return parentHook_; }
    void SetChildrenHook(TChildrenHook hook) { childrenHook_ = std::move(hook); }
    const TChildrenHook &ChildrenHook() const { return childrenHook_; }

    // Bumped by every registration; resolved property lists compare to it.
    unsigned long Generation() const { return generation_; }
    void Changed();

private:
    TPropertyRegistry();
    struct Private;
    std::unique_ptr<Private> d;
    TParentHook parentHook_;
    TChildrenHook childrenHook_;
    unsigned long generation_ = 1;
};

inline const TClassInfo *FindClassInfo(const String &name)
{
    return TPropertyRegistry::Instance().FindClass(name);
}
inline const TClassInfo *ClassInfoOf(const TObject *obj)
{
    return TPropertyRegistry::Instance().ClassOf(obj);
}
inline void SetParentHook(TParentHook hook)
{
    TPropertyRegistry::Instance().SetParentHook(std::move(hook));
}
inline void SetChildrenHook(TChildrenHook hook)
{
    TPropertyRegistry::Instance().SetChildrenHook(std::move(hook));
}

// ---------------------------------------------------------------- event handlers

// A handler bound from a handler table remembers its name, so that the
// writer can write the binding back (OnClick = sbParseClick). Handlers
// assigned in code are plain functions and are not written.
template <class F> class TNamedHandler
{
public:
    String Name;
    F Handler;
    template <class... A> decltype(auto) operator()(A &&...args) const
    {
        return Handler(std::forward<A>(args)...);
    }
};

// The handler name of an event value, empty when it is not a named handler.
template <class R, class... A> String HandlerNameOf(const std::function<R(A...)> &f)
{
    auto *named = f.template target<TNamedHandler<std::function<R(A...)>>>();
    return named ? named->Name : String();
}

// The form's table of event handlers by name. The function type of each
// entry must be exactly the event's type (TNotifyEvent, TWordSwarmEvent ...).
//
//   THandlerTable h;
//   h.Add("sbParseClick", this, &TMainForm::sbParseClick);       // member function
//   h.Add("wsTagClick", [this](TObject *s, TWordSwarmItem *i) { ... });
class THandlerTable
{
public:
    template <class R, class... A> THandlerTable &Add(const String &name, std::function<R(A...)> handler)
    {
        entries_.push_back({name, std::any(std::move(handler))});
        return *this;
    }
    template <class C, class R, class... A>
    THandlerTable &Add(const String &name, C *object, R (C::*method)(A...))
    {
        return Add(name, std::function<R(A...)>([object, method](A... args) -> R {
                       return (object->*method)(std::forward<A>(args)...);
                   }));
    }
    template <class C, class R, class... A>
    THandlerTable &Add(const String &name, const C *object, R (C::*method)(A...) const)
    {
        return Add(name, std::function<R(A...)>([object, method](A... args) -> R {
                       return (object->*method)(std::forward<A>(args)...);
                   }));
    }
    // Any callable with one call signature (a lambda that is not generic).
    template <class Fn> THandlerTable &Add(const String &name, Fn handler)
    {
        return Add(name, std::function{std::move(handler)});
    }

    // The handler of that name (case-insensitive), nullptr when none.
    const std::any *Find(const String &name) const;
    bool IsEmpty() const { return entries_.empty(); }

private:
    struct Entry
    {
        String name;
        std::any handler;
    };
    std::vector<Entry> entries_;
};

// ---------------------------------------------------------------- class builder

namespace StreamingDetail {

template <class V> struct IsSet : std::false_type
{
};
template <class E> struct IsSet<TSet<E>> : std::true_type
{
    using Enum = E;
};
template <class V> struct IsFunction : std::false_type
{
};
template <class R, class... A> struct IsFunction<std::function<R(A...)>> : std::true_type
{
};

template <class V> constexpr TPropKind KindOf()
{
    if constexpr (std::is_same_v<V, bool>)
        return pkBoolean;
    else if constexpr (std::is_same_v<V, TCursor>)
        return pkCursor;
    else if constexpr (std::is_same_v<V, QChar>)
        return pkChar;
    else if constexpr (std::is_enum_v<V>)
        return pkEnum;
    else if constexpr (IsSet<V>::value)
        return pkSet;
    else if constexpr (std::is_integral_v<V> && sizeof(V) == 8)
        return pkInt64;
    else if constexpr (std::is_integral_v<V>)
        return pkInteger;
    else if constexpr (std::is_floating_point_v<V>)
        return pkFloat;
    else if constexpr (std::is_same_v<V, String>)
        return pkString;
    else if constexpr (std::is_same_v<V, QStringList>)
        return pkStringList;
    else if constexpr (IsFunction<V>::value)
        return pkEvent;
    else if constexpr (std::is_pointer_v<V>) {
        using C = std::remove_cv_t<std::remove_pointer_t<V>>;
        static_assert(std::is_base_of_v<TPersistent, C>, "object properties point to TPersistent classes");
        if constexpr (std::is_base_of_v<TStrings, C>)
            return pkStringList;
        else if constexpr (std::is_base_of_v<TCollection, C>)
            return pkCollection;
        else if constexpr (std::is_base_of_v<TComponent, C>)
            return pkComponent;
        else
            return pkClass;
    } else {
        static_assert(sizeof(V) == 0, "this property type cannot be published");
        return pkInteger;
    }
}

template <class V> TPropValue ToValue(const V &v)
{
    if constexpr (std::is_same_v<V, QChar>)
        return Int64(v.unicode());
    else if constexpr (std::is_enum_v<V>)
        return Int64(static_cast<std::underlying_type_t<V>>(v));
    else if constexpr (IsSet<V>::value)
        return static_cast<Int64>(v.Bits());
    else if constexpr (std::is_integral_v<V>)
        return Int64(v);
    else if constexpr (std::is_floating_point_v<V>)
        return static_cast<long double>(v);
    else if constexpr (std::is_same_v<V, String> || std::is_same_v<V, QStringList>)
        return v;
    else if constexpr (std::is_pointer_v<V>)
        return static_cast<TObject *>(const_cast<std::remove_cv_t<std::remove_pointer_t<V>> *>(v));
    else
        return std::monostate();
}

// Throws EConvertError when the value does not fit V (wrong variant kind or
// an object of another class).
[[noreturn]] void InvalidValue();

template <class V> V FromValue(const TPropValue &pv)
{
    if constexpr (std::is_floating_point_v<V>) {
        if (auto *f = std::get_if<long double>(&pv))
            return static_cast<V>(*f);
        if (auto *i = std::get_if<Int64>(&pv))
            return static_cast<V>(*i);
        InvalidValue();
    } else if constexpr (std::is_same_v<V, String> || std::is_same_v<V, QStringList>) {
        if (auto *s = std::get_if<V>(&pv))
            return *s;
        InvalidValue();
    } else if constexpr (std::is_pointer_v<V>) {
        auto *o = std::get_if<TObject *>(&pv);
        if (!o)
            InvalidValue();
        if (!*o)
            return nullptr;
        auto *c = dynamic_cast<V>(*o);
        if (!c)
            InvalidValue();
        return c;
    } else {
        auto *i = std::get_if<Int64>(&pv);
        if (!i)
            InvalidValue();
        if constexpr (std::is_same_v<V, QChar>)
            return QChar(static_cast<char16_t>(*i));
        else if constexpr (IsSet<V>::value)
            return V::FromBits(static_cast<uint64_t>(*i));
        else if constexpr (std::is_same_v<V, bool>)
            return *i != 0;
        else
            return static_cast<V>(*i);
    }
}

template <class T, class G> using GetterValue = std::remove_cvref_t<std::invoke_result_t<G, T *>>;

} // namespace StreamingDetail

template <class T> class TClassBuilder
{
public:
    explicit TClassBuilder(TClassInfo &info) : info_(&info) {}

    // A property with getter and setter; no declared default.
    template <class G, class S> TClassBuilder &Property(const String &name, G getter, S setter)
    {
        using V = StreamingDetail::GetterValue<T, G>;
        add(make<V>(name, StreamingDetail::KindOf<V>(), std::move(getter), std::move(setter)));
        return *this;
    }
    // A property with getter, setter and declared default.
    template <class G, class S, class D>
    TClassBuilder &Property(const String &name, G getter, S setter, const D &def)
    {
        Property(name, std::move(getter), std::move(setter));
        using V = StreamingDetail::GetterValue<T, G>;
        last().info.Default = StreamingDetail::ToValue<V>(static_cast<V>(def));
        return *this;
    }
    // A sub-object, collection or read-only value published through its
    // getter only; the reader fills the object the getter returns.
    template <class G> TClassBuilder &Property(const String &name, G getter)
    {
        using V = StreamingDetail::GetterValue<T, G>;
        add(make<V>(name, StreamingDetail::KindOf<V>(), std::move(getter), nullptr));
        return *this;
    }
    // A TColor property (TColor is an Integer in C++).
    template <class G, class S> TClassBuilder &ColorProperty(const String &name, G getter, S setter)
    {
        using V = StreamingDetail::GetterValue<T, G>;
        static_assert(std::is_same_v<V, TColor>, "ColorProperty needs a TColor getter");
        add(make<V>(name, pkColor, std::move(getter), std::move(setter)));
        return *this;
    }
    template <class G, class S>
    TClassBuilder &ColorProperty(const String &name, G getter, S setter, TColor def)
    {
        ColorProperty(name, std::move(getter), std::move(setter));
        last().info.Default = Int64(def);
        return *this;
    }

    // Re-publishes an inherited property at this class's place in the
    // writing order (with the modifiers below applying to this class only).
    TClassBuilder &Publish(const String &name)
    {
        TClassInfo::Declaration d;
        d.mode = TClassInfo::Declaration::Publish;
        d.info.Name = name;
        add(std::move(d));
        return *this;
    }
    // An inherited property that this class does not publish.
    TClassBuilder &Hide(const String &name)
    {
        TClassInfo::Declaration d;
        d.mode = TClassInfo::Declaration::Hide;
        d.info.Name = name;
        add(std::move(d));
        return *this;
    }

    // Modifiers of the property declared last.
    template <class D> TClassBuilder &Default(const D &def)
    {
        setDefault(defaultValue(def));
        return *this;
    }
    TClassBuilder &NoDefault()
    {
        setDefault(std::nullopt);
        return *this;
    }
    // Special stored rule, a callable taking T * or a constant bool: the
    // property is written only when it gives true (and, when the property
    // has a default, does not hold it).
    template <class Fn> TClassBuilder &Stored(Fn rule)
    {
        std::function<bool(TObject *)> fn;
        if constexpr (std::is_same_v<Fn, bool>)
            fn = [rule](TObject *) { return rule; };
        else
            fn = [rule = std::move(rule)](TObject *o) {
                return static_cast<bool>(rule(static_cast<T *>(o)));
            };
        auto &d = last();
        if (d.mode == TClassInfo::Declaration::Publish)
            d.newStored = std::move(fn);
        else
            d.info.StoredRule = std::move(fn);
        return *this;
    }

    TClassInfo &Info() { return *info_; }

private:
    template <class V, class G, class S>
    TClassInfo::Declaration make(const String &name, TPropKind kind, G getter, S setter)
    {
        using namespace StreamingDetail;
        TClassInfo::Declaration d;
        TPropInfo &p = d.info;
        p.Name = name;
        p.Kind = kind;
        if constexpr (std::is_enum_v<V>)
            p.EnumType = std::type_index(typeid(V));
        else if constexpr (IsSet<V>::value)
            p.EnumType = std::type_index(typeid(typename IsSet<V>::Enum));
        if constexpr (std::is_integral_v<V> && !std::is_same_v<V, bool>) {
            p.MinValue = static_cast<Int64>(std::numeric_limits<V>::min());
            p.MaxValue = static_cast<Int64>(std::numeric_limits<V>::max());
        } else if constexpr (std::is_floating_point_v<V>) {
            p.FloatSize = sizeof(V);
        } else if constexpr (std::is_same_v<V, QChar>) {
            p.MinValue = 0;
            p.MaxValue = 0xFFFF;
        }
        if constexpr (IsFunction<V>::value) {
            p.HandlerName = [getter](TObject *o) {
                return HandlerNameOf(V(std::invoke(getter, static_cast<T *>(o))));
            };
            if constexpr (!std::is_null_pointer_v<S>) {
                p.BindHandler = [setter](TObject *o, const String &hname, const std::any &h) {
                    auto *fn = std::any_cast<V>(&h);
                    if (!fn)
                        return false;
                    std::invoke(setter, static_cast<T *>(o), V(TNamedHandler<V>{hname, *fn}));
                    return true;
                };
                p.ClearHandler = [setter](TObject *o) { std::invoke(setter, static_cast<T *>(o), V()); };
            }
        } else if constexpr (std::is_pointer_v<V> && KindOf<V>() == pkStringList) {
            // A TStrings is filled in place through the getter's object.
            p.Get = [getter](TObject *o) -> TPropValue {
                auto *list = std::invoke(getter, static_cast<T *>(o));
                return list ? list->ToStringList() : QStringList();
            };
            p.Set = [getter](TObject *o, const TPropValue &v) {
                auto *list = std::invoke(getter, static_cast<T *>(o));
                auto *lines = std::get_if<QStringList>(&v);
                if (!list || !lines)
                    InvalidValue();
                TUpdateBracket bracket(list);
                list->Clear();
                list->AddStrings(*lines);
                bracket.End();
            };
        } else {
            p.Get = [getter](TObject *o) { return ToValue<V>(std::invoke(getter, static_cast<T *>(o))); };
            if constexpr (!std::is_null_pointer_v<S>)
                p.Set = [setter](TObject *o, const TPropValue &v) {
                    std::invoke(setter, static_cast<T *>(o), FromValue<V>(v));
                };
        }
        return d;
    }

    template <class D> TPropValue defaultValue(const D &def)
    {
        if constexpr (std::is_convertible_v<D, String> && !std::is_arithmetic_v<D>)
            return String(def);
        else if constexpr (std::is_floating_point_v<D>)
            return static_cast<long double>(def);
        else
            return StreamingDetail::ToValue<D>(def);
    }
    void setDefault(std::optional<TPropValue> v)
    {
        auto &d = last();
        if (d.mode == TClassInfo::Declaration::Publish) {
            d.defaultChanged = true;
            d.newDefault = std::move(v);
        } else {
            d.info.Default = std::move(v);
        }
    }
    void add(TClassInfo::Declaration d);
    TClassInfo::Declaration &last();

    TClassInfo *info_;
};

template <class T> void TClassBuilder<T>::add(TClassInfo::Declaration d)
{
    info_->declarations_.push_back(std::move(d));
    TPropertyRegistry::Instance().Changed();
}

template <class T> TClassInfo::Declaration &TClassBuilder<T>::last()
{
    if (info_->declarations_.empty())
        throw EInvalidOperation(
            QStringLiteral("No property declared before a modifier in %1").arg(info_->Name()));
    TPropertyRegistry::Instance().Changed();
    return info_->declarations_.back();
}

// Registers class T, derived from Base (TPersistent, TComponent,
// TCollectionItem or any registered class). Components constructible from
// an owner get the factory new T(Owner) unless one is given.
template <class T, class Base>
TClassBuilder<T> RegisterClass(const String &name, TComponentFactory factory = {})
{
    static_assert(std::is_base_of_v<Base, T> && std::is_base_of_v<TPersistent, T>,
                  "RegisterClass<T, Base>: T must derive from Base and TPersistent");
    if constexpr (std::is_base_of_v<TComponent, T> && !std::is_abstract_v<T> &&
                  std::is_constructible_v<T, TComponent *>) {
        if (!factory)
            factory = [](TComponent *owner) -> TComponent * { return new T(owner); };
    }
    std::optional<std::type_index> parent;
    if constexpr (!std::is_same_v<T, Base>)
        parent = std::type_index(typeid(Base));
    TClassInfo &info = TPropertyRegistry::Instance().AddClass(
        name, typeid(T), parent, [](const TObject *o) { return dynamic_cast<const T *>(o) != nullptr; },
        std::move(factory));
    return TClassBuilder<T>(info);
}
