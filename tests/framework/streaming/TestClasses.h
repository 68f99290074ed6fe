// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// Small streamable classes for the streaming tests: a sub-object (TTestFont),
// a collection (TTestItems of TTestItem), a widget with every kind of
// property, a panel that holds widgets through the parent hook, and a form.
// They keep a journal of Loaded calls and of the loading state seen by
// setters, and count live widgets so tests can see that nothing leaked.
#include "framework/core/Colors.h"
#include "framework/core/StringList.h"
#include "framework/streaming/Streaming.h"
#include <memory>

enum TTestMood { tmCalm, tmHappy, tmAngry };
using TTestMoods = TSet<TTestMood>;
using TPickEvent = std::function<void(TObject *Sender, Integer &Value)>;

class TTestFont : public TPersistent
{
public:
    const String &Name() const { return name_; }
    void SetName(const String &v) { name_ = v; }
    Integer Size() const { return size_; }
    void SetSize(Integer v) { size_ = v; }
    TFontStyles Style() const { return style_; }
    void SetStyle(TFontStyles v) { style_ = v; }
    TColor Color() const { return color_; }
    void SetColor(TColor v) { color_ = v; }

private:
    String name_ = QStringLiteral("Tahoma");
    Integer size_ = 8;
    TFontStyles style_;
    TColor color_ = clWindowText;
};

class TTestWidget;

class TTestItem : public TCollectionItem
{
public:
    using TCollectionItem::TCollectionItem;
    const String &Caption() const { return caption_; }
    void SetCaption(const String &v) { caption_ = v; }
    Int64 Value() const { return value_; }
    void SetValue(Int64 v) { value_ = v; }
    TColor Color() const { return color_; }
    void SetColor(TColor v) { color_ = v; }
    TTestWidget *Link() const { return link_; }
    void SetLink(TTestWidget *v) { link_ = v; }
    TTestFont *Font() { return &font_; }
    const TPickEvent &OnPick() const { return onPick_; }
    void SetOnPick(const TPickEvent &e) { onPick_ = e; }

private:
    String caption_;
    Int64 value_ = 0;
    TColor color_ = clBlack;
    TTestWidget *link_ = nullptr;
    TTestFont font_;
    TPickEvent onPick_;
};

class TTestItems : public TCollection
{
public:
    TTestItems() : TCollection(FactoryOf<TTestItem>(), QStringLiteral("TTestItem")) {}
    TTestItem *Items(Integer i) const { return static_cast<TTestItem *>(GetItem(i)); }
    TTestItem *Add() { return static_cast<TTestItem *>(TCollection::Add()); }
};

// Journal shared by the test components: what happened, in order.
struct TestJournal
{
    std::vector<String> loaded;     // names, in Loaded order
    std::vector<String> notLoading; // "Name.Prop" of setters that ran without csLoading
    int liveWidgets = 0;
    static TestJournal &Get()
    {
        static TestJournal j;
        return j;
    }
    void Clear()
    {
        loaded.clear();
        notLoading.clear();
    }
};

class TTestWidget : public TComponent
{
public:
    explicit TTestWidget(TComponent *owner) : TComponent(owner) { ++TestJournal::Get().liveWidgets; }
    ~TTestWidget() override { --TestJournal::Get().liveWidgets; }

    Integer Width() const { return width_; }
    void SetWidth(Integer v)
    {
        note("Width");
        width_ = v;
    }
    Integer Height() const { return height_; }
    void SetHeight(Integer v) { height_ = v; }
    bool Visible() const { return visible_; }
    void SetVisible(bool v) { visible_ = v; }
    const String &Caption() const { return caption_; }
    void SetCaption(const String &v) { caption_ = v; }
    const String &Hint() const { return hint_; }
    void SetHint(const String &v) { hint_ = v; }
    TTestMood Mood() const { return mood_; }
    void SetMood(TTestMood v) { mood_ = v; }
    TTestMoods Moods() const { return moods_; }
    void SetMoods(TTestMoods v) { moods_ = v; }
    TColor Color() const { return color_; }
    void SetColor(TColor v) { color_ = v; }
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor v) { cursor_ = v; }
    double Ratio() const { return ratio_; }
    void SetRatio(double v) { ratio_ = v; }
    Int64 Big() const { return big_; }
    void SetBig(Int64 v) { big_ = v; }
    QChar Separator() const { return separator_; }
    void SetSeparator(QChar v) { separator_ = v; }
    uint8_t Tiny() const { return tiny_; }
    void SetTiny(uint8_t v) { tiny_ = v; }
    TStringList *Lines() { return &lines_; }
    TTestFont *Font() { return &font_; }
    TTestItems *Items() { return &items_; }
    TTestWidget *Buddy() const { return buddy_; }
    void SetBuddy(TTestWidget *v) { buddy_ = v; }
    const TNotifyEvent &OnClick() const { return onClick_; }
    void SetOnClick(const TNotifyEvent &e) { onClick_ = e; }
    const TPickEvent &OnPick() const { return onPick_; }
    void SetOnPick(const TPickEvent &e) { onPick_ = e; }
    // Written only after it was set once (its initial value depends on the
    // environment in real controls).
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool v)
    {
        transparent_ = v;
        transparentSet_ = true;
    }
    bool TransparentSet() const { return transparentSet_; }

    // Set by the parent hook the tests install.
    TComponent *ParentComponent = nullptr;
    // What Loaded saw: the buddy's width (-1 without buddy), and whether
    // csLoading was still set.
    Integer BuddyWidthAtLoaded = -2;
    bool LoadingAtLoaded = false;

    void Loaded() override
    {
        LoadingAtLoaded = ComponentState().Contains(csLoading);
        BuddyWidthAtLoaded = buddy_ ? buddy_->Width() : -1;
        TComponent::Loaded();
        TestJournal::Get().loaded.push_back(Name());
    }

private:
    void note(const char *prop)
    {
        if (!ComponentState().Contains(csLoading))
            TestJournal::Get().notLoading.push_back(Name() + u'.' + QLatin1String(prop));
    }

    Integer width_ = 0;
    Integer height_ = 20;
    bool visible_ = true;
    String caption_;
    String hint_;
    TTestMood mood_ = tmCalm;
    TTestMoods moods_;
    TColor color_ = clBtnFace;
    TCursor cursor_ = crDefault;
    double ratio_ = 1.0;
    Int64 big_ = 0;
    QChar separator_ = u';';
    uint8_t tiny_ = 0;
    TStringList lines_;
    TTestFont font_;
    TTestItems items_;
    TTestWidget *buddy_ = nullptr;
    TNotifyEvent onClick_;
    TPickEvent onPick_;
    bool transparent_ = false;
    bool transparentSet_ = false;
};

// A widget that holds others (through the parent hook) and republishes a
// narrower set of properties.
class TTestPanel : public TTestWidget
{
public:
    using TTestWidget::TTestWidget;
    Integer BorderWidth() const { return border_; }
    void SetBorderWidth(Integer v) { border_ = v; }

private:
    Integer border_ = 0;
};

class TTestForm : public TComponent
{
public:
    using TComponent::TComponent;
    const String &Caption() const { return caption_; }
    void SetCaption(const String &v) { caption_ = v; }
    Integer ClientWidth() const { return clientWidth_; }
    void SetClientWidth(Integer v) { clientWidth_ = v; }
    TTestFont *Font() { return &font_; }
    void Loaded() override
    {
        TComponent::Loaded();
        TestJournal::Get().loaded.push_back(Name());
    }

    // Handlers bound by name from the form files.
    int clicks = 0;
    void ButtonClick(TObject *) { ++clicks; }
    void ItemPick(TObject *, Integer &value) { value = 42; }

private:
    String caption_;
    Integer clientWidth_ = 0;
    TTestFont font_;
};

// A form class of a program: not registered itself.
class TTestMainForm : public TTestForm
{
public:
    using TTestForm::TTestForm;
};

// Registers the test classes (idempotent) and installs parent and children
// hooks that use TTestWidget::ParentComponent; RemoveTestHooks takes them out.
void RegisterTestClasses();
void InstallTestHooks();
void RemoveTestHooks();
THandlerTable TestHandlers(TTestForm *form);
