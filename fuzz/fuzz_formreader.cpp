// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// libs: WordSwarm::Streaming
// The text form reader on arbitrary text: a small set of streamable classes
// with a property of every kind (numbers, booleans, characters, enumerations,
// sets, colours, cursors, floats, strings, string lists, sub-objects,
// collections, component references, events) stands in for the real
// components.
//
// Checked: a text either reads or raises EReadError, and nothing else; a
// failed read leaves no component behind; what was read is written out and
// read again into a fresh form with the same result, written the same way.
#include "framework/core/Colors.h"
#include "framework/core/StringList.h"
#include "framework/streaming/Streaming.h"
#include "fuzz/FuzzSupport.h"
#include <memory>

namespace {

// Registered by name in RegisterFuzzClasses, this enumeration gives the reader a plain enumeration
// property (Mood) and, through TFzMoods, a set property (Moods).
enum TFzMood { fmCalm, fmHappy, fmAngry };
using TFzMoods = TSet<TFzMood>;
using TFzPick = std::function<void(TObject *Sender, Integer &Value)>;

// A persistent sub-object held by value inside items, widgets and the form; its initial values
// (Tahoma, 8, clWindowText) are the same defaults passed when it is registered, so a font left
// untouched matches them.
class TFzFont : public TPersistent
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

// Declared ahead so that TFzItem can hold a Link to a widget, which puts a component reference
// inside a collection item.
class TFzWidget;

class TFzItem : public TCollectionItem
{
public:
    using TCollectionItem::TCollectionItem;
    const String &Caption() const { return caption_; }
    void SetCaption(const String &v) { caption_ = v; }
    Int64 Value() const { return value_; }
    void SetValue(Int64 v) { value_ = v; }
    TFzWidget *Link() const { return link_; }
    void SetLink(TFzWidget *v) { link_ = v; }
    // Returns the address of the member and is registered without a setter, so the reader fills
    // the existing font in place.
    TFzFont *Font() { return &font_; }

private:
    String caption_;
    Int64 value_ = 0;
    TFzWidget *link_ = nullptr;
    TFzFont font_;
};

// Each item the collection creates comes from FactoryOf<TFzItem>, so items read from text are
// TFzItem objects with their registered properties.
class TFzItems : public TCollection
{
public:
    TFzItems() : TCollection(FactoryOf<TFzItem>(), QStringLiteral("TFzItem")) {}
};

// Constructed widgets minus destroyed ones; Read takes it before a read and compares after a
// failure, so a widget left alive by a failed read shows up as a difference.
int liveWidgets = 0;

// A component with one registered property per kind the reader supports; its initial field values
// match the defaults given in RegisterFuzzClasses.
class TFzWidget : public TComponent
{
public:
    explicit TFzWidget(TComponent *owner) : TComponent(owner) { ++liveWidgets; }
    ~TFzWidget() override { --liveWidgets; }

    Integer Width() const { return width_; }
    void SetWidth(Integer v) { width_ = v; }
    bool Visible() const { return visible_; }
    void SetVisible(bool v) { visible_ = v; }
    const String &Caption() const { return caption_; }
    void SetCaption(const String &v) { caption_ = v; }
    TFzMood Mood() const { return mood_; }
    void SetMood(TFzMood v) { mood_ = v; }
    TFzMoods Moods() const { return moods_; }
    void SetMoods(TFzMoods v) { moods_ = v; }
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
    // Lines, Font and Items hand out pointers to members and are registered with getters only, so
    // reading changes these objects rather than replacing them.
    TStringList *Lines() { return &lines_; }
    TFzFont *Font() { return &font_; }
    TFzItems *Items() { return &items_; }
    TFzWidget *Buddy() const { return buddy_; }
    void SetBuddy(TFzWidget *v) { buddy_ = v; }
    const TNotifyEvent &OnClick() const { return onClick_; }
    void SetOnClick(const TNotifyEvent &e) { onClick_ = e; }
    const TFzPick &OnPick() const { return onPick_; }
    void SetOnPick(const TFzPick &e) { onPick_ = e; }

private:
    Integer width_ = 0;
    bool visible_ = true;
    String caption_;
    TFzMood mood_ = fmCalm;
    TFzMoods moods_;
    TColor color_ = clBtnFace;
    TCursor cursor_ = crDefault;
    double ratio_ = 1.0;
    Int64 big_ = 0;
    QChar separator_ = u';';
    uint8_t tiny_ = 0;
    TStringList lines_;
    TFzFont font_;
    TFzItems items_;
    // Both references start null, and Read checks that no widget survives a failure, so a failed
    // read leaves nothing for Buddy or Link to refer to.
    TFzWidget *buddy_ = nullptr;
    TNotifyEvent onClick_;
    TFzPick onPick_;
};

class TFzForm : public TComponent
{
public:
    using TComponent::TComponent;
    const String &Caption() const { return caption_; }
    void SetCaption(const String &v) { caption_ = v; }
    TFzFont *Font() { return &font_; }
    void Click(TObject *) {}
    void Pick(TObject *, Integer &value) { value = 42; }

private:
    String caption_;
    TFzFont font_;
};

// Must run before any Read or WriteForm, since the reader resolves class, enumeration and property
// names through these registrations; LLVMFuzzerInitialize calls it once per process.
void RegisterFuzzClasses()
{
    RegisterEnum<TFzMood>("TFzMood", {"fmCalm", "fmHappy", "fmAngry"});
    RegisterClass<TFzFont, TPersistent>("TFzFont")
        .Property("Name", &TFzFont::Name, &TFzFont::SetName, "Tahoma")
        .Property("Size", &TFzFont::Size, &TFzFont::SetSize)
        .Property("Style", &TFzFont::Style, &TFzFont::SetStyle, TFontStyles())
        .ColorProperty("Color", &TFzFont::Color, &TFzFont::SetColor, clWindowText);
    RegisterClass<TFzItem, TCollectionItem>("TFzItem")
        .Property("Caption", &TFzItem::Caption, &TFzItem::SetCaption)
        .Property("Value", &TFzItem::Value, &TFzItem::SetValue, Int64(0))
        .Property("Link", &TFzItem::Link, &TFzItem::SetLink)
        .Property("Font", &TFzItem::Font);
    // Items carries a Stored predicate, so the collection counts as stored only while it holds at
    // least one item.
    RegisterClass<TFzWidget, TComponent>("TFzWidget")
        .Property("Width", &TFzWidget::Width, &TFzWidget::SetWidth)
        .Property("Visible", &TFzWidget::Visible, &TFzWidget::SetVisible, true)
        .Property("Caption", &TFzWidget::Caption, &TFzWidget::SetCaption)
        .Property("Mood", &TFzWidget::Mood, &TFzWidget::SetMood, fmCalm)
        .Property("Moods", &TFzWidget::Moods, &TFzWidget::SetMoods, TFzMoods())
        .ColorProperty("Color", &TFzWidget::Color, &TFzWidget::SetColor, clBtnFace)
        .Property("Cursor", &TFzWidget::Cursor, &TFzWidget::SetCursor, crDefault)
        .Property("Ratio", &TFzWidget::Ratio, &TFzWidget::SetRatio, 1.0)
        .Property("Big", &TFzWidget::Big, &TFzWidget::SetBig, Int64(0))
        .Property("Separator", &TFzWidget::Separator, &TFzWidget::SetSeparator, QChar(u';'))
        .Property("Tiny", &TFzWidget::Tiny, &TFzWidget::SetTiny, 0)
        .Property("Lines", &TFzWidget::Lines)
        .Property("Font", &TFzWidget::Font)
        .Property("Items", &TFzWidget::Items)
        .Stored([](TFzWidget *w) { return w->Items()->Count() > 0; })
        .Property("Buddy", &TFzWidget::Buddy, &TFzWidget::SetBuddy)
        .Property("OnClick", &TFzWidget::OnClick, &TFzWidget::SetOnClick)
        .Property("OnPick", &TFzWidget::OnPick, &TFzWidget::SetOnPick);
    RegisterClass<TFzForm, TComponent>("TFzForm")
        .Property("Caption", &TFzForm::Caption, &TFzForm::SetCaption)
        .Property("Font", &TFzForm::Font);
}

// Maps the handler names Click and Pick to methods of this particular form, so OnClick and OnPick
// in the text can be bound to it; each Read builds a new table for its own form.
THandlerTable Handlers(TFzForm *form)
{
    THandlerTable h;
    h.Add("Click", form, &TFzForm::Click);
    h.Add("Pick", form, &TFzForm::Pick);
    return h;
}

// Reads text into a fresh form; the form on success, null on EReadError.
std::unique_ptr<TFzForm> Read(const String &text)
{
    // A form with no owner; on success the caller takes it, and on EReadError it is destroyed when
    // this function returns.
    auto form = std::make_unique<TFzForm>(nullptr);
    const int before = liveWidgets;
    try {
        ReadForm(form.get(), text, QStringLiteral("Fuzz.dfm"), Handlers(form.get()));
    } catch (const EReadError &) {
        // Whatever the failed read created is gone again.
        FUZZ_CHECK(liveWidgets == before);
        // Besides the widget count, the form itself must list no components, so nothing half-read
        // stays attached to it.
        FUZZ_CHECK(form->ComponentCount() == 0);
        return nullptr;
    }
    return form;
}

} // namespace

// Registration happens here once, not per input.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    RegisterFuzzClasses();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The input is taken as UTF-8 text; the reader decides whether it is a valid form.
    const String text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    std::unique_ptr<TFzForm> form = Read(text);
    if (!form)
        return 0;
    // Written from what was read, not from the input text, so later comparisons are between the
    // writer's own outputs.
    const String written = WriteForm(form.get());
    std::unique_ptr<TFzForm> again = Read(written);
    if (!again) {
        // Printed before the check aborts, so the text that would not read back appears with the
        // failure.
        std::fprintf(stderr, "written form does not read back:\n%s\n", qPrintable(written));
        FUZZ_CHECK(again);
    }
    // Writing the re-read form must give the same text, so a read followed by a write settles on
    // one form after the first write.
    FUZZ_CHECK(WriteForm(again.get()) == written);
    return 0;
}
