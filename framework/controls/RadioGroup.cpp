// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// TCustomRadioGroup over a QGroupBox with a QButtonGroup of radio buttons.
#include "framework/controls/RadioGroup.h"
#include "framework/graphics/QtConvert.h"
#include "framework/graphics/TextMetrics.h"
#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <algorithm>

namespace {

// The group box and, through Qt's propagation, its buttons get the
// control's font and font colour.
void applyFont(QWidget *w, const TFont *font)
{
    // The palette is read back from the widget and changed, so only the WindowText and ButtonText
    // roles change and every other role keeps the widget's value.
    w->setFont(font->Handle());
    QPalette pal = w->palette();
    const QColor text = ColorToQColor(font->Color());
    pal.setColor(QPalette::WindowText, text);
    pal.setColor(QPalette::ButtonText, text);
    w->setPalette(pal);
}

// Upper limit that SetColumns clamps to. The lower limit is 1, so arrangeButtons never divides by
// zero columns.
constexpr Integer MaxColumns = 16;

} // namespace

TCustomRadioGroup::TCustomRadioGroup(TComponent *AOwner)
    : TWinControl(AOwner, new QGroupBox), receiver_(std::make_unique<QObject>()),
      items_(std::make_unique<TStringList>())
{
    // Only the buttons report choices; presses on the frame are no clicks.
    SetControlStyle(ControlStyle() - TControlStyle{csClickEvents, csDoubleClicks});
    SetBounds(0, 0, 185, 105);
    // The QButtonGroup is a child of the group box, so Qt frees it with the box. It only keeps the
    // buttons exclusive and numbers them; placing them is left to arrangeButtons.
    group_ = new QButtonGroup(GroupBox());
    group_->setExclusive(true);
    applyFont(Widget(), Font());
    // idToggled fires for both the button that turns on and the one that turns off, and
    // buttonToggled keeps only the first. Tying the connection to receiver_ ends it when the
    // control's members are destroyed.
    QObject::connect(group_, &QButtonGroup::idToggled, receiver_.get(),
                     [this](int id, bool checked) { Guarded([&] { buttonToggled(id, checked); }); });
    // Edits to the list reach the buttons only through this OnChange handler, which runs
    // itemsChanged.
    items_->SetOnChange([this](TObject *) { itemsChanged(); });
}

TCustomRadioGroup::~TCustomRadioGroup() = default;

QGroupBox *TCustomRadioGroup::GroupBox() const
{
    return static_cast<QGroupBox *>(Widget());
}

TStrings *TCustomRadioGroup::Items() const
{
    return items_.get();
}

void TCustomRadioGroup::SetItems(TStrings *value)
{
    items_->Assign(value);
}

QRadioButton *TCustomRadioGroup::Buttons(Integer index) const
{
    // The range is checked against the buttons, not the Items lines; the two counts match after
    // every updateButtons.
    if (index < 0 || index >= ButtonCount())
        TList::IndexError(index);
    return buttons_[static_cast<size_t>(index)];
}

void TCustomRadioGroup::SetItemIndex(Integer value)
{
    if (ComponentState().Contains(csLoading)) {
        // The Items may come later in the form; Loaded applies the value.
        itemIndex_ = value;
        return;
    }
    // Example: with 3 buttons, 7 becomes 2 and -5 becomes -1.
    value = std::clamp(value, Integer(-1), ButtonCount() - 1);
    // Setting the same index again returns here, so OnClick is raised once per real change.
    if (value == itemIndex_)
        return;
    itemIndex_ = value;
    // checkButtons sets updating_, so the toggled signal of the checked button does not raise
    // Click a second time; the single Click comes from the next lines.
    checkButtons();
    if (itemIndex_ >= 0)
        Click();
}

void TCustomRadioGroup::SetColumns(Integer value)
{
    value = std::clamp(value, Integer(1), MaxColumns);
    if (value == columns_)
        return;
    columns_ = value;
    arrangeButtons();
}

void TCustomRadioGroup::Loaded()
{
    TWinControl::Loaded();
    // The value stored while loading may name a line that never arrived: with 3 buttons a stored 5
    // becomes 2. Loaded raises no Click.
    itemIndex_ = std::clamp(itemIndex_, Integer(-1), ButtonCount() - 1);
    checkButtons();
    arrangeButtons();
}

void TCustomRadioGroup::itemsChanged()
{
    // While loading, the streamed index is left as it is for Loaded to clamp. Otherwise, with 4
    // lines and index 3, dropping a line makes it 2, while an index of 1 stays 1.
    if (!ComponentState().Contains(csLoading))
        itemIndex_ = std::min(itemIndex_, items_->Count() - 1);
    updateButtons();
}

void TCustomRadioGroup::updateButtons()
{
    const auto count = static_cast<size_t>(items_->Count());
    // Surplus buttons are taken from the end, so each remaining button keeps the id it was given,
    // equal to its position in buttons_.
    while (buttons_.size() > count) {
        QRadioButton *b = buttons_.back();
        buttons_.pop_back();
        group_->removeButton(b);
        // Later: the button may be the one whose signal is being handled.
        b->hide();
        b->deleteLater();
    }
    while (buttons_.size() < count) {
        auto *b = new QRadioButton(GroupBox());
        // The id is the button's position, which buttonToggled stores as the ItemIndex.
        group_->addButton(b, static_cast<int>(buttons_.size()));
        b->show();
        buttons_.push_back(b);
    }
    // Every button's text is set again, not only the new ones, because any line may have changed.
    for (size_t i = 0; i < count; ++i)
        buttons_[i]->setText(items_->Strings(static_cast<Integer>(i)));
    checkButtons();
    arrangeButtons();
}

void TCustomRadioGroup::checkButtons()
{
    updating_ = true;
    if (itemIndex_ >= 0 && itemIndex_ < ButtonCount()) {
        buttons_[static_cast<size_t>(itemIndex_)]->setChecked(true);
    } else if (QAbstractButton *checked = group_->checkedButton()) {
        // An exclusive group keeps one button checked; none may be.
        group_->setExclusive(false);
        checked->setChecked(false);
        group_->setExclusive(true);
    }
    updating_ = false;
}

void TCustomRadioGroup::buttonToggled(int id, bool checked)
{
    // This ignores three cases: the unchecked half of a toggle pair, changes made by checkButtons,
    // and re-checking the current button.
    if (updating_ || !checked || id == itemIndex_)
        return;
    itemIndex_ = id;
    Click();
}

void TCustomRadioGroup::arrangeButtons()
{
    const Integer count = ButtonCount();
    if (count == 0)
        return;
    // Example: 5 buttons in 2 columns give (5 + 1) / 2 = 3 buttons per column. With Height 105 and
    // a text height of 16, rowSpace is 84, so each row is 28 high and top is 17.
    const Integer perColumn = (count + columns_ - 1) / columns_;
    const Integer textHeight = GetTextMetrics(*Font()).tmHeight;
    // Ten pixels of frame come off the width before it is split. With Width 185 and 2 columns,
    // each column is 87 wide.
    const Integer buttonWidth = std::max(0, (Width() - 10) / columns_);
    const Integer rowSpace = std::max(0, Height() - textHeight - 5);
    const Integer buttonHeight = rowSpace / perColumn;
    // What the rows leave over is shared above and below them.
    const Integer top = textHeight + 1 + (rowSpace % perColumn) / 2;
    const bool mirrored = UseRightToLeftAlignment();
    for (Integer i = 0; i < count; ++i) {
        // Index i goes to column i / perColumn and row i % perColumn. In the example above, button
        // 4 sits at left 87 + 8 = 95 and y 28 + 17 = 45.
        Integer left = (i / perColumn) * buttonWidth + 8;
        if (mirrored)
            left = ClientWidth() - left - buttonWidth;
        buttons_[static_cast<size_t>(i)]->setGeometry(left, (i % perColumn) * buttonHeight + top, buttonWidth,
                                                      buttonHeight);
    }
}

void TCustomRadioGroup::CMTextChanged()
{
    TWinControl::CMTextChanged();
    GroupBox()->setTitle(Caption());
}

void TCustomRadioGroup::CMFontChanged()
{
    TWinControl::CMFontChanged();
    applyFont(Widget(), Font());
    // The caption's text height depends on the font, so the rows are placed again.
    arrangeButtons();
}

void TCustomRadioGroup::CMBiDiModeChanged(Integer WParam)
{
    TWinControl::CMBiDiModeChanged(WParam);
    arrangeButtons();
}

void TCustomRadioGroup::BoundsChanged(bool sizeChanged)
{
    TWinControl::BoundsChanged(sizeChanged);
    // A move alone leaves the layout inside the box unchanged.
    if (sizeChanged)
        arrangeButtons();
}
