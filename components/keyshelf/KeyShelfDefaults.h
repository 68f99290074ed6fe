// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// Defaults of the keyword index's published properties: its own, and the two
// tag cloud properties it publishes with other defaults than the tag cloud's.
// The index starts from them (member initialisers and its constructor), and
// the form registry declares them, so that a property still at its default
// is left out of a form file. SelLabelStyle follows the label font at
// construction and is set by the constructor.
#include "components/keyshelf/KeyShelfTypes.h"
#include "components/wordswarm/WordSwarmTypes.h"
#include "framework/core/Types.h"

struct TKeyShelfDefaults
{
    static constexpr bool AutoCheckLabels = true;
    static constexpr TKSLabelsPosition LabelsPosition = tlpTop;
    static constexpr TKSPageNumberStyle PageNumberStyle = pnsTabs;
    static constexpr TColor SelLabelColor = clDefault;
    static constexpr bool ShowPageNumbers = true;
    // An index stands in columns filled top to bottom.
    static constexpr TWordSwarmDirection Direction = wsdVertical;
    static constexpr Integer FixedColWidth = 100;
};
