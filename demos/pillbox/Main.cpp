// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The delete-tags demo's main window: drawing the delete mark into the tag
// under the pointer, and removing a tag when its mark is clicked.
//
// Sections: construction - drawing - clicks
#include "demos/pillbox/Main.h"
#include "demos/pillbox/DeleteMark.h"
#include "framework/controls/SystemInfo.h"

// ---------------------------------------------------------------- construction

String TForm3::WindowCaption()
{
    return QStringLiteral("WordSwarm components - delete-tags demo");
}

TForm3::TForm3(TComponent *AOwner) : TDesignedForm(AOwner)
{
    RegisterStdControls();
    RegisterWordSwarmClasses();
    ReadDesign(QStringLiteral(":/pillbox/Main.form"), handlers());
    imgDel->Picture()->SetGraphic(CreateDeleteMark().get());
}

THandlerTable TForm3::handlers()
{
    THandlerTable h;
    h.Add("wswEditAdvancedCustomDrawItem", this, &TForm3::wswEditAdvancedCustomDrawItem)
        .Add("wswEditTagClick", this, &TForm3::wswEditTagClick);
    return h;
}

void TForm3::BindFields()
{
    BindComponent(imgDel, "imgDel");
    BindComponent(Panel1, "Panel1");
    BindComponent(wswEdit, "wswEdit");
}

// ---------------------------------------------------------------- drawing

TRect TForm3::DeleteArea(TWordSwarmItem *Item, const TRect &FrameRect) const
{
    TRect r = FrameRect;
    if (!wswEdit->HoverColSpace() || !wswEdit->AddHoverColSpace(Item, r))
        return TRect{};
    // The area starts inside the frame, past its margin, so that the
    // separator stands close to the caption's end.
    r.Left = FrameRect.Right - wswEdit->HoverFrame()->FrameMargin() - 2;
    return r;
}

// The tag under the pointer gets a box widened by the hover column space,
// a separator and the delete mark centred in the delete area; the control
// then draws the caption over it (its own box stays invisible: the handler
// leaves a clear pen and brush).
void TForm3::wswEditAdvancedCustomDrawItem(TObject *, TCanvas *TargetCanvas, TWordSwarmItem *Item, TRect,
                                           TRect &FrameRect, TRect &, Cardinal &, bool &)
{
    const TRect area = DeleteArea(Item, FrameRect);
    if (IsRectEmpty(area))
        return;
    TTagItemFrame *look = wswEdit->HoverFrame();
    TRect box = FrameRect;
    wswEdit->AddHoverColSpace(Item, box);

    TargetCanvas->Brush()->SetStyle(bsSolid);
    TargetCanvas->Brush()->SetColor(look->BackColor());
    TargetCanvas->Pen()->SetColor(look->FrameColor());
    TargetCanvas->Pen()->SetWidth(look->FrameSize());
    TargetCanvas->Pen()->SetStyle(look->FrameStyle());
    TargetCanvas->RoundRect(box, look->RoundedSize(), look->RoundedSize());

    TargetCanvas->MoveTo(area.Left, area.Top);
    TargetCanvas->LineTo(area.Left, area.Bottom);

    if (TGraphic *mark = imgDel->Picture()->Graphic())
        TargetCanvas->Draw(area.Left + (area.Width() - mark->Width()) / 2,
                           area.Top + (area.Height() - mark->Height()) / 2, mark);

    TargetCanvas->Pen()->SetStyle(psClear);
    TargetCanvas->Brush()->SetStyle(bsClear);
}

// ---------------------------------------------------------------- clicks

// Judged by where the click happened, not by where the pointer is by the
// time the handler runs. Only a click inside the drawn delete area removes
// the tag. The control reports a click only while a tag is hovered, and it
// hovers a tag a few pixels beyond what is drawn for it (its hit area
// reaches the whole column spacing past the box); a click anywhere there
// outside the delete area is a click on the tag and shows the message, so
// that no click on a hovered tag goes unanswered and a slip of the pointer
// past the cross does not lose the tag.
void TForm3::wswEditTagClick(TObject *, TWordSwarmItem *Item)
{
    TTagItemLayout layout;
    wswEdit->GetItemLayout(Item, layout);
    const TPoint p = wswEdit->ScreenToClient(GetMessagePos());
    if (PtInRect(DeleteArea(Item, layout.HoverFrameRect), p)) {
        wswEdit->Items()->Delete(Item->Index());
        return;
    }
    ShowMessage(QStringLiteral("Item \"%1\" has been clicked").arg(Item->Caption()));
}
