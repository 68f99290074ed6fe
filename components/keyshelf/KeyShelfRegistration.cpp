// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The keyword index's published properties for form files.
//
// TKeyShelf inherits the tag cloud's properties from TCustomWordSwarm and
// hides those an index does not publish: the ones it sets itself
// (AutoShrinkRows, AutoSize, MaxFontSize, ShrinkDiacritic, Sorted, Filter and
// OnFilter, which the label choice drives), the ones that make no sense for
// an index of one font size (Colors, CustomScale, LogScale, LoadingOptions,
// HoverColSpace) and OnPageCountChanged and OnTagDblClick. Of the framework's
// control properties it keeps position, size, Cursor and Hint and the ones the
// tag cloud re-publishes, and hides AlignWithMargins and the wheel events.
// Direction and FixedColWidth are re-published with the index's defaults.
#include "components/keyshelf/KeyShelf.h"
#include "framework/streaming/Streaming.h"

void RegisterKeyShelfClasses()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    RegisterWordSwarmClasses();

    RegisterEnum<TKSLabelsPosition>("TKSLabelsPosition", {"tlpTop", "tlpLeft", "tlpRight"});
    RegisterEnum<TKSPageNumberStyle>("TKSPageNumberStyle", {"pnsTabs", "pnsButtons"});

    using K = TKeyShelf;
    using D = TKeyShelfDefaults;
    RegisterClass<K, TCustomWordSwarm>("TKeyShelf")
        .Hide("AlignWithMargins")
        .Hide("AutoShrinkRows")
        .Hide("AutoSize")
        .Hide("Colors")
        .Hide("CustomScale")
        .Hide("Filter")
        .Hide("HoverColSpace")
        .Hide("LoadingOptions")
        .Hide("LogScale")
        .Hide("MaxFontSize")
        .Hide("ShrinkDiacritic")
        .Hide("Sorted")
        .Hide("OnFilter")
        .Hide("OnMouseWheel")
        .Hide("OnMouseWheelDown")
        .Hide("OnMouseWheelUp")
        .Hide("OnPageCountChanged")
        .Hide("OnTagDblClick")
        .Publish("Direction")
        .Default(D::Direction)
        .Publish("FixedColWidth")
        .Default(D::FixedColWidth)
        .Property("AutoCheckLabels", &K::AutoCheckLabels, &K::SetAutoCheckLabels, D::AutoCheckLabels)
        .Property("CustomLabels", &K::CustomLabels)
        .Property("LabelFont", &K::LabelFont)
        .Property("LabelFrame", &K::LabelFrame)
        .Property("LabelsPosition", &K::LabelsPosition, &K::SetLabelsPosition, D::LabelsPosition)
        .Property("PageNumberStyle", &K::PageNumberStyle, &K::SetPageNumberStyle, D::PageNumberStyle)
        .Property("SelectedLabel", &K::SelectedLabel, &K::SetSelectedLabel, String())
        .ColorProperty("SelLabelColor", &K::SelLabelColor, &K::SetSelLabelColor, D::SelLabelColor)
        .Property("SelLabelFrame", &K::SelLabelFrame)
        .Property("SelLabelStyle", &K::SelLabelStyle, &K::SetSelLabelStyle)
        .Property("ShowPageNumbers", &K::ShowPageNumbers, &K::SetShowPageNumbers, D::ShowPageNumbers)
        .Property("OnFilterLabel", &K::OnFilterLabel, &K::SetOnFilterLabel);
}
