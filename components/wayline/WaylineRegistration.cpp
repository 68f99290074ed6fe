// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The path label's published properties for form files: the framework
// label's usual ones (a name the framework has not registered is skipped),
// then the label's own, with the defaults its constructor sets. HoverStyle
// has no declared default: it follows the font at construction, so it is
// always written.
#include "components/wayline/WaylineLabel.h"
#include "framework/streaming/Streaming.h"

void RegisterWaylineClasses()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    RegisterControlsClasses();

    using L = TWaylineLabel;
    using D = TWaylineDefaults;
    RegisterClass<L, TCustomLabel>("TWaylineLabel")
        .Publish("Align")
        .Property("Alignment", &L::Alignment, &L::SetAlignment, taLeftJustify)
        .Publish("Anchors")
        .Property("AutoSize", &L::AutoSize, &L::SetAutoSize, true)
        .Publish("BiDiMode")
        .Property("Caption", &L::Caption, &L::SetCaption, String())
        .Publish("Color")
        .Publish("Constraints")
        .Publish("DragCursor")
        .Publish("DragKind")
        .Publish("DragMode")
        .Publish("EllipsisPosition")
        .Publish("Enabled")
        .Publish("FocusControl")
        .Publish("Font")
        .Property("GlowSize", &L::GlowSize, &L::SetGlowSize, Integer(0))
        .Publish("ParentBiDiMode")
        .Publish("ParentColor")
        .Publish("ParentFont")
        .Publish("ParentShowHint")
        .Publish("PopupMenu")
        .Property("ShowAccelChar", &L::ShowAccelChar, &L::SetShowAccelChar, true)
        .Publish("ShowHint")
        .Property("TabStop", &L::TabStop, &L::SetTabStop, false)
        .Property("Transparent", &L::Transparent, &L::SetTransparent)
        .Stored([](L *l) { return l->TransparentSet(); })
        .Publish("Visible")
        .Property("WordWrap", &L::WordWrap, &L::SetWordWrap, false)
        .Publish("OnClick")
        .Publish("OnContextPopup")
        .Publish("OnDblClick")
        .Publish("OnDragDrop")
        .Publish("OnDragOver")
        .Publish("OnEndDock")
        .Publish("OnEndDrag")
        .Publish("OnMouseActivate")
        .Publish("OnMouseDown")
        .Publish("OnMouseMove")
        .Publish("OnMouseUp")
        .Publish("OnMouseEnter")
        .Publish("OnMouseLeave")
        .Publish("OnStartDock")
        .Publish("OnStartDrag")
        .ColorProperty("HoverColor", &L::HoverColor, &L::SetHoverColor, D::HoverColor)
        .Property("HoverCursor", &L::HoverCursor, &L::SetHoverCursor, D::HoverCursor)
        .Property("HoverStyle", &L::HoverStyle, &L::SetHoverStyle)
        .Property("PathDelimiter", &L::PathDelimiter, &L::SetPathDelimiter, D::PathDelimiter.toString())
        .ColorProperty("WaylineColor", &L::WaylineColor, &L::SetWaylineColor, D::WaylineColor)
        .Property("WaylineDelimiter", &L::WaylineDelimiter, &L::SetWaylineDelimiter,
                  D::WaylineDelimiter.toString())
        .Property("OnPathClick", &L::OnPathClick, &L::SetOnPathClick);
}
