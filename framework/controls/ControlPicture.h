// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// Pictures of controls: a control painted onto any canvas (an exported page,
// a bitmap, another control's paint) by the very code that paints it on
// screen, and a control written as a picture file (PNG at a scale factor,
// SVG or PDF; see ExportCanvas.h). Programs' --screenshot option and the
// render command use these.
#include "framework/controls/Control.h"
#include "framework/graphics/ExportCanvas.h"

// Paints Control with its children onto Target, the control's top-left
// client corner at Origin. A window (a form) gets its background too; a
// graphic control paints only what its Paint draws.
void PaintControl(TControl *Control, TCanvas *Target, const TPoint &Origin = TPoint{0, 0});

// Writes Control as a picture file of its client size, the format taken from
// the extension. Raises EInvalidArgument for an extension other than .png,
// .svg and .pdf or a scale outside 1 .. MaxExportScale, EFCreateError when
// the file cannot be written (an existing file is then left as it was).
void SaveControlPicture(TControl *Control, const String &FileName, Integer Scale = 1);
