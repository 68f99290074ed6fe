// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The standard input controls over their Qt widgets.
//
// Sections: helpers - TCustomEdit - TMemo and its lines - TButton -
// TCheckBox - TComboBox and its items
#include "framework/controls/StdCtrls.h"
#include "framework/controls/DocumentStrings.h"
#include "framework/graphics/QtConvert.h"
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleOption>
#include <QStylePainter>
#include <QTextDocument>
#include <QWheelEvent>

// ---------------------------------------------------------------- helpers

namespace {

// Gives a wrapped widget the control's font and font colour.
void applyFont(QWidget *w, const TFont *font)
{
    // Sets the font and gives the font colour to the Text, WindowText and ButtonText roles, so the
    // same helper serves editing widgets, check boxes and buttons.
    w->setFont(font->Handle());
    QPalette pal = w->palette();
    const QColor text = ColorToQColor(font->Color());
    pal.setColor(QPalette::Text, text);
    pal.setColor(QPalette::WindowText, text);
    pal.setColor(QPalette::ButtonText, text);
    w->setPalette(pal);
}

// The control's colour as the widget's editing background.
void applyBase(QWidget *w, TColor color)
{
    // Only the Base role changes, so the widget's window background stays as the style draws it;
    // the edit and memo call this, while the button and check box do not.
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, ColorToQColor(color));
    w->setPalette(pal);
}

// The vertical part is always centred. Any value other than taRightJustify or taCenter,
// taLeftJustify included, maps to left. The memo masks the vertical flag off again.
Qt::Alignment qtAlignment(TAlignment a)
{
    switch (a) {
    case taRightJustify:
        return Qt::AlignRight | Qt::AlignVCenter;
    case taCenter:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// A combo box that leaves the wheel alone unless it has the focus, so that
// turning the wheel over a form does not change its choices by accident.
class TComboWidget : public QComboBox
{
protected:
    // An ignored wheel event passes on to the parent widget, so a scrolling form under the pointer
    // still scrolls.
    void wheelEvent(QWheelEvent *e) override
    {
        if (hasFocus())
            QComboBox::wheelEvent(e);
        else
            e->ignore();
    }
};

// A push button that keeps its caption inside the face: the caption is
// centred in the style's contents rectangle less the style's button margin
// on either side, and clipped there, as the platform's buttons do, so that a
// caption too long for the button is cut short instead of running over the
// frame.
class TButtonWidget : public QPushButton
{
public:
    // Only half of the style's button margin is taken from each side, and the height is left
    // alone; with a margin of 6 the caption area is the contents rectangle less 3 pixels left and
    // right. TButton::CaptionRect reports the same rectangle.
    QRect captionRect() const
    {
        QStyleOptionButton opt;
        initStyleOption(&opt);
        const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &opt, this);
        const int margin = style()->pixelMetric(QStyle::PM_ButtonMargin, &opt, this) / 2;
        return contents.adjusted(margin, 0, -margin, 0);
    }

protected:
    // The bevel is drawn with the full option first, then the label with its rectangle narrowed.
    // The clip is saved and restored so that the focus frame, measured from the unnarrowed option,
    // is not clipped to the caption area.
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter p(this);
        QStyleOptionButton opt;
        initStyleOption(&opt);
        p.drawControl(QStyle::CE_PushButtonBevel, opt);
        QStyleOptionButton label = opt;
        label.rect = captionRect();
        p.save();
        p.setClipRect(label.rect);
        p.drawControl(QStyle::CE_PushButtonLabel, label);
        p.restore();
        if (opt.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect focus;
            focus.QStyleOption::operator=(opt);
            focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &opt, this);
            p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
        }
    }
};

} // namespace

// ---------------------------------------------------------------- TCustomEdit

TCustomEdit::TCustomEdit(TComponent *AOwner)
    : TWinControl(AOwner, new QLineEdit), receiver_(std::make_unique<QObject>())
{
    // ParentColor is turned off so the control keeps its own Color as the editing background. The
    // default size is 121 by 21.
    SetParentColor(false);
    SetBounds(0, 0, 121, 21);
    SetTabStop(true);
    applyFont(Widget(), Font());
    applyBase(Widget(), Color());
    // The connection lives as long as receiver_. Members are destroyed before the TWinControl
    // base, so the lambda that captures this is disconnected before the base part of the control
    // goes away.
    QObject::connect(LineEdit(), &QLineEdit::textChanged, receiver_.get(),
                     [this](const QString &t) { Guarded([&] { widgetTextChanged(t); }); });
}

TCustomEdit::~TCustomEdit() = default;

QLineEdit *TCustomEdit::LineEdit() const
{
    return static_cast<QLineEdit *>(Widget());
}

bool TCustomEdit::ReadOnly() const
{
    return LineEdit()->isReadOnly();
}

void TCustomEdit::SetReadOnly(bool value)
{
    LineEdit()->setReadOnly(value);
}

// Negative values count as 0, and 0 means no limit, which Qt is given as 32767. For example, -5 is
// stored as 0 and the widget gets 32767. The early return keeps repeated equal settings from
// touching the widget.
void TCustomEdit::SetMaxLength(Integer value)
{
    value = std::max(0, value);
    if (value == maxLength_)
        return;
    maxLength_ = value;
    LineEdit()->setMaxLength(value > 0 ? value : 32767);
}

// The current text is run through the case rule at once: "abc" under ecUpperCase makes the widget
// show "ABC".
void TCustomEdit::SetCharCase(TEditCharCase value)
{
    if (value == charCase_)
        return;
    charCase_ = value;
    widgetTextChanged(LineEdit()->text());
}

void TCustomEdit::SetAlignment(TAlignment value)
{
    if (value == alignment_)
        return;
    alignment_ = value;
    LineEdit()->setAlignment(qtAlignment(value));
}

void TCustomEdit::SetTextHint(const String &value)
{
    textHint_ = value;
    LineEdit()->setPlaceholderText(value);
}

// Qt reports -1 for the selection start when nothing is selected, so the cursor position stands
// in. An empty selection therefore starts at the caret.
Integer TCustomEdit::SelStart() const
{
    const int s = LineEdit()->selectionStart();
    return s >= 0 ? s : LineEdit()->cursorPosition();
}

void TCustomEdit::SetSelStart(Integer value)
{
    LineEdit()->setCursorPosition(std::max(0, value));
}

Integer TCustomEdit::SelLength() const
{
    return static_cast<Integer>(LineEdit()->selectedText().size());
}

// The selection grows from the current SelStart. Negative lengths are clamped to 0.
void TCustomEdit::SetSelLength(Integer value)
{
    const int start = SelStart();
    LineEdit()->setSelection(start, std::max(0, value));
}

String TCustomEdit::SelText() const
{
    return LineEdit()->selectedText();
}

void TCustomEdit::SelectAll()
{
    LineEdit()->selectAll();
}

// Converted text is written back, and the widget's textChanged signal arrives again with text that
// is already converted. That second pass stores Text and raises OnChange, so each edit raises it
// only once. setText moves the caret to the end, so the saved position is put back.
void TCustomEdit::widgetTextChanged(const QString &text)
{
    QString t = text;
    if (charCase_ == ecUpperCase)
        t = text.toUpper();
    else if (charCase_ == ecLowerCase)
        t = text.toLower();
    if (t != text) {
        // The widget reports the converted text again.
        const int pos = LineEdit()->cursorPosition();
        LineEdit()->setText(t);
        LineEdit()->setCursorPosition(pos);
        return;
    }
    // This comparison stops the loop through CMTextChanged: when the text came from the widget,
    // Text already matches after SetText.
    if (t != Text())
        SetText(t);
    Change();
}

// When the text came from the widget, the two are already equal and nothing is written back.
void TCustomEdit::CMTextChanged()
{
    TWinControl::CMTextChanged();
    // Text set from code: the widget's change signal raises OnChange.
    if (LineEdit()->text() != Text())
        LineEdit()->setText(Text());
}

void TCustomEdit::CMFontChanged()
{
    TWinControl::CMFontChanged();
    applyFont(Widget(), Font());
}

void TCustomEdit::CMColorChanged()
{
    TWinControl::CMColorChanged();
    applyBase(Widget(), Color());
}

void TCustomEdit::Change()
{
    if (onChange_)
        onChange_(this);
}

// ---------------------------------------------------------------- TMemo and its lines

// The memo's lines, read from and written to its document.
class TMemoStrings : public TDocumentStrings
{
public:
    // memo_ is not owned. The memo owns this object through lines_, so the pointer is valid for
    // the object's whole life.
    explicit TMemoStrings(TMemo *memo) : memo_(memo) {}

    // Clearing the widget fires its textChanged signal, which updates Text and raises OnChange.
    void Clear() override { memo_->TextEdit()->clear(); }

    String Text() const override { return memo_->TextEdit()->toPlainText(); }
    // This goes through the memo so that line breaks are normalised and only one change notice is
    // raised.
    void SetText(const String &text) override { memo_->SetText(text); }

protected:
    QTextDocument *Document() const override { return memo_->TextEdit()->document(); }
    // While updating is true, the widget does not repaint.
    void SetUpdateState(bool updating) override { memo_->TextEdit()->setUpdatesEnabled(!updating); }

private:
    TMemo *memo_;
};

// The default size is 185 by 89. Tab moves the focus unless WantTabs is set.
TMemo::TMemo(TComponent *AOwner)
    : TWinControl(AOwner, new QPlainTextEdit), receiver_(std::make_unique<QObject>()),
      lines_(std::make_unique<TMemoStrings>(this))
{
    SetParentColor(false);
    SetBounds(0, 0, 185, 89);
    SetTabStop(true);
    TextEdit()->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    TextEdit()->setTabChangesFocus(true);
    // SetScrollBars works out the wrap mode from wordWrap_ and the scroll style, so it decides the
    // final wrap mode after the setting above.
    SetScrollBars(ssNone);
    applyFont(Widget(), Font());
    applyBase(Widget(), Color());
    QObject::connect(TextEdit(), &QPlainTextEdit::textChanged, receiver_.get(),
                     [this] { Guarded([&] { widgetTextChanged(); }); });
}

TMemo::~TMemo() = default;

QPlainTextEdit *TMemo::TextEdit() const
{
    return static_cast<QPlainTextEdit *>(Widget());
}

TStrings *TMemo::Lines() const
{
    return lines_.get();
}

// The items are copied into the memo's own lines. value is neither kept nor owned.
void TMemo::SetLines(TStrings *value)
{
    lines_->Assign(value);
}

// Bars are either always shown or always hidden, never shown only as needed. For example, ssBoth
// shows both and turns off wrapping, while ssVertical with wordWrap_ set wraps to the widget
// width.
void TMemo::SetScrollBars(TScrollStyle value)
{
    scrollBars_ = value;
    const bool horz = value == ssHorizontal || value == ssBoth;
    const bool vert = value == ssVertical || value == ssBoth;
    TextEdit()->setHorizontalScrollBarPolicy(horz ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    TextEdit()->setVerticalScrollBarPolicy(vert ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // Lines run on under a horizontal scroll bar instead of wrapping.
    TextEdit()->setLineWrapMode(wordWrap_ && !horz ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

// The wrap mode depends on the scroll style as well, so it is applied again through SetScrollBars.
void TMemo::SetWordWrap(bool value)
{
    if (value == wordWrap_)
        return;
    wordWrap_ = value;
    SetScrollBars(scrollBars_);
}

bool TMemo::ReadOnly() const
{
    return TextEdit()->isReadOnly();
}

void TMemo::SetReadOnly(bool value)
{
    TextEdit()->setReadOnly(value);
}

bool TMemo::WantTabs() const
{
    return !TextEdit()->tabChangesFocus();
}

void TMemo::SetWantTabs(bool value)
{
    TextEdit()->setTabChangesFocus(!value);
}

// Only the horizontal flag goes into the document's default text option, because qtAlignment also
// adds vertical centring.
void TMemo::SetAlignment(TAlignment value)
{
    if (value == alignment_)
        return;
    alignment_ = value;
    QTextOption option = TextEdit()->document()->defaultTextOption();
    option.setAlignment(qtAlignment(value) & Qt::AlignHorizontal_Mask);
    TextEdit()->document()->setDefaultTextOption(option);
}

void TMemo::SelectAll()
{
    TextEdit()->selectAll();
}

// Storing Text only when it differs keeps CMTextChanged from writing the same text back. OnChange
// is raised for every change the widget reports.
void TMemo::widgetTextChanged()
{
    const String t = TextEdit()->toPlainText();
    if (t != Text())
        SetText(t);
    Change();
}

void TMemo::CMTextChanged()
{
    TWinControl::CMTextChanged();
    // The widget is compared with the normalised text, so setting text that differs only in its
    // line breaks from what is shown changes nothing and raises no OnChange.
    const String t = NormalizeLineBreaks(Text());
    if (TextEdit()->toPlainText() != t) {
        // One change notice for the whole replacement.
        {
            const QSignalBlocker block(TextEdit());
            TextEdit()->setPlainText(t);
        }
        // This reads the widget's text back into Text and raises OnChange once.
        widgetTextChanged();
    }
}

void TMemo::CMFontChanged()
{
    TWinControl::CMFontChanged();
    applyFont(Widget(), Font());
}

void TMemo::CMColorChanged()
{
    TWinControl::CMColorChanged();
    applyBase(Widget(), Color());
}

void TMemo::Change()
{
    if (onChange_)
        onChange_(this);
}

// ---------------------------------------------------------------- TButton

TButton::TButton(TComponent *AOwner)
    : TWinControl(AOwner, new TButtonWidget), receiver_(std::make_unique<QObject>())
{
    // Clicks come from the button's own signal (mouse, keyboard, shortcut),
    // not from the generic press-and-release rule.
    SetControlStyle(ControlStyle() - TControlStyle{csClickEvents, csDoubleClicks});
    // The default size is 75 by 25.
    SetBounds(0, 0, 75, 25);
    SetTabStop(true);
    // Without auto-default, the button does not become a dialog's default just by taking the
    // focus; only SetDefault makes it the default.
    PushButton()->setAutoDefault(false);
    applyFont(Widget(), Font());
    // The clicked signal covers mouse, keyboard and shortcut activation, and each one becomes
    // Click.
    QObject::connect(PushButton(), &QPushButton::clicked, receiver_.get(),
                     [this] { Guarded([&] { Click(); }); });
}

TButton::~TButton() = default;

QPushButton *TButton::PushButton() const
{
    return static_cast<QPushButton *>(Widget());
}

TRect TButton::CaptionRect() const
{
    // The cast holds because the constructor always creates a TButtonWidget.
    return FromQRect(static_cast<TButtonWidget *>(Widget())->captionRect());
}

void TButton::SetDefault(bool value)
{
    if (value == default_)
        return;
    default_ = value;
    PushButton()->setDefault(value);
}

void TButton::Click()
{
    TWinControl::Click();
}

void TButton::CMTextChanged()
{
    TWinControl::CMTextChanged();
    PushButton()->setText(Caption());
}

void TButton::CMFontChanged()
{
    TWinControl::CMFontChanged();
    applyFont(Widget(), Font());
}

// ---------------------------------------------------------------- TCheckBox

TCheckBox::TCheckBox(TComponent *AOwner)
    : TWinControl(AOwner, new QCheckBox), receiver_(std::make_unique<QObject>())
{
    // Clicks come from state changes reported by the widget, not from the generic
    // press-and-release rule. The default size is 97 by 17.
    SetControlStyle(ControlStyle() - TControlStyle{csClickEvents, csDoubleClicks});
    SetBounds(0, 0, 97, 17);
    SetTabStop(true);
    applyFont(Widget(), Font());
    QObject::connect(CheckBox(), &QCheckBox::stateChanged, receiver_.get(),
                     [this](int s) { Guarded([&] { widgetStateChanged(s); }); });
}

TCheckBox::~TCheckBox() = default;

QCheckBox *TCheckBox::CheckBox() const
{
    return static_cast<QCheckBox *>(Widget());
}

void TCheckBox::SetChecked(bool value)
{
    // Checked is a view of State: true maps to cbChecked and false to cbUnchecked.
    SetState(value ? cbChecked : cbUnchecked);
}

void TCheckBox::SetState(TCheckBoxState value)
{
    // state_ is not written here. An equal value returns early, so it raises no OnClick.
    if (value == state_)
        return;
    // Without AllowGrayed, the widget is made tristate for a while so that it accepts the partial
    // state. widgetStateChanged turns tristate off once the box leaves that state.
    if (value == cbGrayed && !allowGrayed_)
        CheckBox()->setTristate(true);
    // The widget's change signal stores the state and raises OnClick.
    CheckBox()->setCheckState(value == cbChecked  ? Qt::Checked
                              : value == cbGrayed ? Qt::PartiallyChecked
                                                  : Qt::Unchecked);
}

// Runs for changes made by the user and by code alike. Duplicate reports are dropped by the
// comparison with state_.
void TCheckBox::widgetStateChanged(int qtState)
{
    const TCheckBoxState s = qtState == Qt::Checked            ? cbChecked
                             : qtState == Qt::PartiallyChecked ? cbGrayed
                                                               : cbUnchecked;
    if (s == state_)
        return;
    state_ = s;
    // Once the box is no longer grayed, tristate goes off again when AllowGrayed is off, so later
    // user clicks only toggle between checked and unchecked.
    if (s != cbGrayed && !allowGrayed_)
        CheckBox()->setTristate(false);
    // Handlers bound while a form is read must not run before it is complete.
    if (!ComponentState().Contains(csLoading))
        Click();
}

void TCheckBox::SetAllowGrayed(bool value)
{
    if (value == allowGrayed_)
        return;
    allowGrayed_ = value;
    // Tristate stays on while the box is grayed, even after AllowGrayed is turned off, so the
    // widget can go on showing that state.
    CheckBox()->setTristate(value || state_ == cbGrayed);
}

void TCheckBox::SetAlignment(TAlignment value)
{
    if (value == alignment_)
        return;
    alignment_ = value;
    // taLeftJustify lays the widget out right to left, which puts the caption before the box. Any
    // other value lays it out left to right.
    CheckBox()->setLayoutDirection(value == taLeftJustify ? Qt::RightToLeft : Qt::LeftToRight);
}

void TCheckBox::CMTextChanged()
{
    TWinControl::CMTextChanged();
    CheckBox()->setText(Caption());
}

void TCheckBox::CMFontChanged()
{
    TWinControl::CMFontChanged();
    applyFont(Widget(), Font());
}

// ---------------------------------------------------------------- TComboBox and its items

class TComboBoxStrings : public TStrings
{
public:
    // The items are the widget's own entries, not a separate copy, so Count and Get read the
    // widget directly.
    explicit TComboBoxStrings(TComboBox *combo) : combo_(combo) {}

    Integer Count() const override { return combo_->ComboBox()->count(); }
    String Get(Integer index) const override
    {
        check(index, Count());
        return combo_->ComboBox()->itemText(index);
    }
    void Put(Integer index, const String &s) override
    {
        check(index, Count());
        combo_->ComboBox()->setItemText(index, s);
        // The changed item may be the current one, so the shown text is brought into line.
        combo_->syncText();
    }
    void Insert(Integer index, const String &s) override
    {
        // The limit is Count() + 1 so that an item can be appended at index Count().
        check(index, Count() + 1);
        QComboBox *cb = combo_->ComboBox();
        const int before = cb->currentIndex();
        cb->insertItem(index, s);
        // Qt makes the first item of a list current; the control keeps
        // "no choice" until one is made.
        if (before < 0 && cb->currentIndex() >= 0)
            cb->setCurrentIndex(-1);
        combo_->syncText();
    }
    void Delete(Integer index) override
    {
        check(index, Count());
        // Removing the current item moves the widget's current index, so the text is brought into
        // line afterwards.
        combo_->ComboBox()->removeItem(index);
        combo_->syncText();
    }
    void Clear() override
    {
        combo_->ComboBox()->clear();
        combo_->syncText();
    }

private:
    // limit is exclusive. With 3 items, Get accepts 0 to 2 and Insert accepts 0 to 3; any other
    // index goes to TList::IndexError.
    static void check(Integer index, Integer limit)
    {
        if (index < 0 || index >= limit)
            TList::IndexError(index);
    }
    TComboBox *combo_;
};

TComboBox::TComboBox(TComponent *AOwner)
    : TWinControl(AOwner, new TComboWidget), receiver_(std::make_unique<QObject>()),
      items_(std::make_unique<TComboBoxStrings>(this))
{
    // The widget starts editable, so SetStyle(csDropDown) below finds no change in editability and
    // only connects the line edit. NoInsert keeps Enter from adding typed text as an item. The
    // default size is 145 by 21.
    SetParentColor(false);
    SetBounds(0, 0, 145, 21);
    SetTabStop(true);
    ComboBox()->setEditable(true);
    ComboBox()->setMaxVisibleItems(dropDownCount_);
    ComboBox()->setInsertPolicy(QComboBox::NoInsert);
    applyFont(Widget(), Font());
    // Every change of the current index, from code or from the user, copies the widget's text into
    // Text. Only activated raises OnSelect and OnChange.
    QObject::connect(ComboBox(), &QComboBox::currentIndexChanged, receiver_.get(),
                     [this](int) { syncText(); });
    QObject::connect(ComboBox(), &QComboBox::activated, receiver_.get(),
                     [this](int i) { Guarded([&] { widgetActivated(i); }); });
    SetStyle(csDropDown);
}

TComboBox::~TComboBox() = default;

QComboBox *TComboBox::ComboBox() const
{
    return static_cast<QComboBox *>(Widget());
}

TStrings *TComboBox::Items() const
{
    return items_.get();
}

void TComboBox::SetItems(TStrings *value)
{
    items_->Assign(value);
}

void TComboBox::SetStyle(TComboBoxStyle value)
{
    // csDropDown and csSimple use a line edit, and any other style shows a plain list.
    const bool editable = value == csDropDown || value == csSimple;
    style_ = value;
    // Switching editability can lose the current index, so it is restored.
    if (ComboBox()->isEditable() != editable) {
        const int index = ComboBox()->currentIndex();
        ComboBox()->setEditable(editable);
        ComboBox()->setCurrentIndex(index);
    }
    QLineEdit *le = ComboBox()->lineEdit();
    // connectedEdit_ makes sure each new line edit is connected once and gets the stored maximum
    // length, with 0 again meaning 32767.
    if (le && le != connectedEdit_) {
        connectedEdit_ = le;
        le->setMaxLength(maxLength_ > 0 ? maxLength_ : 32767);
        QObject::connect(le, &QLineEdit::textEdited, receiver_.get(),
                         [this](const QString &t) { Guarded([&] { widgetTextEdited(t); }); });
    }
    syncText();
}

Integer TComboBox::ItemIndex() const
{
    // -2 means nothing is pending. While a form loads, a stored index is reported even before its
    // items exist.
    if (pendingIndex_ != -2)
        return pendingIndex_;
    return ComboBox()->currentIndex();
}

void TComboBox::SetItemIndex(Integer value)
{
    // An index read before its items is kept for Loaded. For example, ItemIndex 3 is read while
    // only 2 items are loaded.
    if (ComponentState().Contains(csLoading) && value >= Items()->Count()) {
        pendingIndex_ = value;
        return;
    }
    // Any index outside the items means no choice. The explicit syncText covers the case where the
    // index did not change, so the widget emits no signal.
    if (value < 0 || value >= Items()->Count())
        value = -1;
    ComboBox()->setCurrentIndex(value);
    syncText();
}

void TComboBox::Loaded()
{
    TWinControl::Loaded();
    if (pendingIndex_ != -2) {
        const Integer index = pendingIndex_;
        // The pending value is cleared first, so that ItemIndex reads the widget afterwards and
        // SetItemIndex applies the index, or -1 if the items still fall short.
        pendingIndex_ = -2;
        SetItemIndex(index);
    }
}

void TComboBox::SetDropDownCount(Integer value)
{
    // At least one row is always shown.
    value = std::max(1, value);
    dropDownCount_ = value;
    ComboBox()->setMaxVisibleItems(value);
}

void TComboBox::SetMaxLength(Integer value)
{
    // The value is stored, so that a line edit created later by SetStyle gets it too.
    maxLength_ = std::max(0, value);
    if (QLineEdit *le = ComboBox()->lineEdit())
        le->setMaxLength(maxLength_ > 0 ? maxLength_ : 32767);
}

void TComboBox::SetSorted(bool value)
{
    if (value == sorted_)
        return;
    sorted_ = value;
    // Sorting happens only when the setting is turned on; turning it off does not restore the
    // earlier order. The current item is found again by its text, and with duplicate texts the
    // first match wins.
    if (value) {
        const String current = ComboBox()->currentText();
        const int index = ComboBox()->currentIndex();
        ComboBox()->model()->sort(0);
        if (index >= 0)
            ComboBox()->setCurrentIndex(ComboBox()->findText(current));
    }
}

bool TComboBox::DroppedDown() const
{
    return ComboBox()->view()->isVisible();
}

void TComboBox::SetDroppedDown(bool value)
{
    if (value)
        ComboBox()->showPopup();
    else
        ComboBox()->hidePopup();
}

void TComboBox::Clear()
{
    // Empties the items and the edit text alike.
    items_->Clear();
    SetText(String());
}

void TComboBox::syncText()
{
    // While syncing_ is set, CMTextChanged returns early, so text copied from the widget is not
    // written back into it. Calls made again from currentIndexChanged during that time are also
    // dropped.
    if (syncing_)
        return;
    syncing_ = true;
    SetText(ComboBox()->currentText());
    syncing_ = false;
}

void TComboBox::CMTextChanged()
{
    TWinControl::CMTextChanged();
    if (syncing_)
        return;
    syncing_ = true;
    if (ComboBox()->isEditable()) {
        // In a list, text with no exact match, for example "red" among "Red" and "Green", clears
        // the choice. The check below then sets Text to the empty shown text.
        ComboBox()->setEditText(Text());
    } else {
        // A list takes the text of one of its items, or none.
        ComboBox()->setCurrentIndex(
            ComboBox()->findText(Text(), Qt::MatchFixedString | Qt::MatchCaseSensitive));
    }
    syncing_ = false;
    // Any difference left between the widget and Text is settled in favour of what the widget
    // shows.
    const String shown = ComboBox()->currentText();
    if (shown != Text())
        syncText();
}

void TComboBox::widgetActivated(int)
{
    // Nothing is raised while the control is being destroyed. On a user's choice, Text is updated
    // and OnSelect is raised before OnChange.
    if (ComponentState().Contains(csDestroying))
        return;
    syncText();
    Select();
    Change();
}

void TComboBox::widgetTextEdited(const QString &)
{
    // textEdited is emitted only for typing, not for setEditText, so text set from code raises no
    // OnChange here.
    if (ComponentState().Contains(csDestroying))
        return;
    syncText();
    Change();
}

void TComboBox::CMFontChanged()
{
    TWinControl::CMFontChanged();
    applyFont(Widget(), Font());
}

void TComboBox::Change()
{
    if (onChange_)
        onChange_(this);
}

void TComboBox::Select()
{
    if (onSelect_)
        onSelect_(this);
}
