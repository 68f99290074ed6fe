// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// TCustomRadioGroup / TRadioGroup: a captioned group box holding one radio
// button per line of Items, of which at most one is checked (ItemIndex).
// The box is a QGroupBox; its buttons are QRadioButtons that the group
// creates, places and frees itself (they are no controls of their own).
//
// Buttons fill Columns columns from top to bottom, then left to right: a
// column holds (Count + Columns - 1) / Columns buttons, each column is
// (Width - 10) / Columns wide, and the rows share the height below the
// caption. With right-to-left alignment the columns run from the right.
//
// OnClick follows every change that checks a button: the user's choice
// (mouse or keyboard) and setting ItemIndex from code alike, as TCheckBox
// does for Checked. It is not raised while the form is being loaded, when
// ItemIndex keeps its value, or when ItemIndex becomes -1 (no button is
// checked then). Clicking the frame or the caption raises nothing.
#include "framework/controls/WinControl.h"
#include "framework/core/StringList.h"
#include <memory>
#include <vector>

class QButtonGroup;
class QGroupBox;
class QRadioButton;

class TCustomRadioGroup : public TWinControl
{
public:
    explicit TCustomRadioGroup(TComponent *AOwner);
    ~TCustomRadioGroup() override;

    // One button per line. Changing the lines keeps ItemIndex where it
    // still names a line, else it becomes the last line's index.
    TStrings *Items() const;
    void SetItems(TStrings *value);
    // The checked button, -1 for none. Values are clamped to -1 .. Count - 1;
    // while the form is being loaded the value waits for the Items.
    Integer ItemIndex() const { return itemIndex_; }
    void SetItemIndex(Integer value);
    // 1 .. 16.
    Integer Columns() const { return columns_; }
    void SetColumns(Integer value);

    Integer ButtonCount() const { return static_cast<Integer>(buttons_.size()); }
    // The button of a line (for tests and the framework).
    QRadioButton *Buttons(Integer index) const;
    QGroupBox *GroupBox() const;

    void Loaded() override;

protected:
    void CMTextChanged() override;
    void CMFontChanged() override;
    void CMBiDiModeChanged(Integer WParam) override;
    void BoundsChanged(bool sizeChanged) override;

private:
    void itemsChanged();
    // Makes one button per line, then checks and places them.
    void updateButtons();
    void arrangeButtons();
    // Shows itemIndex_ on the buttons without raising anything.
    void checkButtons();
    void buttonToggled(int id, bool checked);

    std::unique_ptr<QObject> receiver_; // the context of the buttons' signals
    std::unique_ptr<TStringList> items_;
    QButtonGroup *group_ = nullptr; // child of the group box
    std::vector<QRadioButton *> buttons_;
    Integer itemIndex_ = -1;
    Integer columns_ = 1;
    bool updating_ = false;
};

class TRadioGroup : public TCustomRadioGroup
{
public:
    explicit TRadioGroup(TComponent *AOwner) : TCustomRadioGroup(AOwner) {}
};
