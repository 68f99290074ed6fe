// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// The standard input controls, each a thin wrapper of the matching Qt
// widget: TEdit (QLineEdit), TMemo (QPlainTextEdit), TButton (QPushButton),
// TCheckBox (QCheckBox) and TComboBox (QComboBox).
//
// What the wrappers keep from the original controls, because handlers rely
// on it:
// - Text() always holds the widget's current text; OnChange follows every
//   change of an edit or memo, from the user and from code alike.
// - TMemo::Lines() and TComboBox::Items() are string lists that read and
//   write the widget itself.
// - Setting TCheckBox::Checked from code raises OnClick just as a user click
//   does (but not while the form is being loaded).
// - TComboBox raises OnChange for the user's choices and edits only;
//   setting ItemIndex from code raises nothing.
//
// The widget's signals reach a wrapper through a receiver object that goes
// first when the wrapper is freed, so that nothing the widget reports while
// it is being deleted reaches a half-destroyed control.
//
// Sections: enumerations - TCustomEdit / TEdit - TMemo - TButton -
// TCheckBox - TComboBox
#include "framework/controls/WinControl.h"
#include "framework/core/StringList.h"
#include <QObject>
#include <QPointer>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QCheckBox;
class QComboBox;

// ---------------------------------------------------------------- enumerations

enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };
enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };
enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };

// ---------------------------------------------------------------- TCustomEdit / TEdit

class TCustomEdit : public TWinControl
{
public:
    explicit TCustomEdit(TComponent *AOwner);
    ~TCustomEdit() override;

    bool ReadOnly() const;
    void SetReadOnly(bool value);
    // 0: no limit.
    Integer MaxLength() const { return maxLength_; }
    void SetMaxLength(Integer value);
    TEditCharCase CharCase() const { return charCase_; }
    void SetCharCase(TEditCharCase value);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value);
    // Grey text shown while the edit is empty.
    const String &TextHint() const { return textHint_; }
    void SetTextHint(const String &value);

    Integer SelStart() const;
    void SetSelStart(Integer value);
    Integer SelLength() const;
    void SetSelLength(Integer value);
    String SelText() const;
    void SelectAll();
    void Clear() { SetText(String()); }

    TNotifyEvent OnChange() const { return onChange_; }
    void SetOnChange(TNotifyEvent h) { onChange_ = std::move(h); }

    QLineEdit *LineEdit() const;

protected:
    // Raises OnChange.
    virtual void Change();
    void CMTextChanged() override;
    void CMFontChanged() override;
    void CMColorChanged() override;

private:
    void widgetTextChanged(const QString &text);
    std::unique_ptr<QObject> receiver_; // the context of the widget's signals
    Integer maxLength_ = 0;
    TEditCharCase charCase_ = ecNormal;
    TAlignment alignment_ = taLeftJustify;
    String textHint_;
    TNotifyEvent onChange_;
};

class TEdit : public TCustomEdit
{
public:
    explicit TEdit(TComponent *AOwner) : TCustomEdit(AOwner) {}
};

// ---------------------------------------------------------------- TMemo

class TMemoStrings;

class TMemo : public TWinControl
{
public:
    explicit TMemo(TComponent *AOwner);
    ~TMemo() override;

    // The memo's lines. A final line break starts no further line, so a memo
    // showing "a" and an empty last line has one line.
    TStrings *Lines() const;
    void SetLines(TStrings *value);
    TScrollStyle ScrollBars() const { return scrollBars_; }
    void SetScrollBars(TScrollStyle value);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool value);
    bool ReadOnly() const;
    void SetReadOnly(bool value);
    bool WantReturns() const { return wantReturns_; }
    void SetWantReturns(bool value) { wantReturns_ = value; }
    bool WantTabs() const;
    void SetWantTabs(bool value);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value);
    void Clear() { SetText(String()); }
    void SelectAll();

    TNotifyEvent OnChange() const { return onChange_; }
    void SetOnChange(TNotifyEvent h) { onChange_ = std::move(h); }

    QPlainTextEdit *TextEdit() const;

protected:
    virtual void Change();
    void CMTextChanged() override;
    void CMFontChanged() override;
    void CMColorChanged() override;

private:
    friend class TMemoStrings;
    void widgetTextChanged();
    std::unique_ptr<QObject> receiver_;
    std::unique_ptr<TMemoStrings> lines_;
    TScrollStyle scrollBars_ = ssNone;
    bool wordWrap_ = true;
    bool wantReturns_ = true;
    TAlignment alignment_ = taLeftJustify;
    TNotifyEvent onChange_;
};

// ---------------------------------------------------------------- TButton

class TButton : public TWinControl
{
public:
    explicit TButton(TComponent *AOwner);
    ~TButton() override;

    // The default button of its form (Enter presses it).
    bool Default() const { return default_; }
    void SetDefault(bool value);
    bool Cancel() const { return cancel_; }
    void SetCancel(bool value) { cancel_ = value; }
    // Presses the button from code: raises OnClick.
    void Click() override;
    // Where the caption is drawn, centred and clipped (client coordinates):
    // the face inside the frame, less a margin on the left and right.
    TRect CaptionRect() const;

    QPushButton *PushButton() const;

protected:
    void CMTextChanged() override;
    void CMFontChanged() override;

private:
    std::unique_ptr<QObject> receiver_;
    bool default_ = false;
    bool cancel_ = false;
};

// ---------------------------------------------------------------- TCheckBox

class TCheckBox : public TWinControl
{
public:
    explicit TCheckBox(TComponent *AOwner);
    ~TCheckBox() override;

    bool Checked() const { return state_ == cbChecked; }
    // Raises OnClick when the state changes (not while loading).
    void SetChecked(bool value);
    TCheckBoxState State() const { return state_; }
    void SetState(TCheckBoxState value);
    bool AllowGrayed() const { return allowGrayed_; }
    void SetAllowGrayed(bool value);
    // Side of the text: taRightJustify (the default) puts the text right of
    // the box, taLeftJustify left of it.
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool value) { wordWrap_ = value; }

    QCheckBox *CheckBox() const;

protected:
    void CMTextChanged() override;
    void CMFontChanged() override;

private:
    void widgetStateChanged(int qtState);
    std::unique_ptr<QObject> receiver_;
    TCheckBoxState state_ = cbUnchecked;
    bool allowGrayed_ = false;
    TAlignment alignment_ = taRightJustify;
    bool wordWrap_ = false;
};

// ---------------------------------------------------------------- TComboBox

class TComboBoxStrings;

class TComboBox : public TWinControl
{
public:
    explicit TComboBox(TComponent *AOwner);
    ~TComboBox() override;

    TComboBoxStyle Style() const { return style_; }
    void SetStyle(TComboBoxStyle value);
    TStrings *Items() const;
    void SetItems(TStrings *value);
    // -1: no item chosen. Out-of-range values choose none. Raises nothing.
    Integer ItemIndex() const;
    void SetItemIndex(Integer value);
    Integer DropDownCount() const { return dropDownCount_; }
    void SetDropDownCount(Integer value);
    Integer MaxLength() const { return maxLength_; }
    void SetMaxLength(Integer value);
    bool Sorted() const { return sorted_; }
    void SetSorted(bool value);
    bool DroppedDown() const;
    void SetDroppedDown(bool value);
    void Clear();

    // OnChange: the user chose an item or edited the text. OnSelect: the
    // user chose an item (before OnChange).
    TNotifyEvent OnChange() const { return onChange_; }
    void SetOnChange(TNotifyEvent h) { onChange_ = std::move(h); }
    TNotifyEvent OnSelect() const { return onSelect_; }
    void SetOnSelect(TNotifyEvent h) { onSelect_ = std::move(h); }

    QComboBox *ComboBox() const;

    void Loaded() override;

protected:
    virtual void Change();
    virtual void Select();
    void CMTextChanged() override;
    void CMFontChanged() override;

private:
    friend class TComboBoxStrings;
    void syncText();
    void widgetActivated(int index);
    void widgetTextEdited(const QString &text);
    std::unique_ptr<QObject> receiver_;
    std::unique_ptr<TComboBoxStrings> items_;
    TComboBoxStyle style_ = csDropDown;
    Integer dropDownCount_ = 16;
    Integer maxLength_ = 0;
    bool sorted_ = false;
    Integer pendingIndex_ = -2; // an ItemIndex read before the Items during loading
    bool syncing_ = false;
    QPointer<QLineEdit> connectedEdit_; // the line edit whose edits raise OnChange
    TNotifyEvent onChange_, onSelect_;
};
