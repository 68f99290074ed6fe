// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// Registration of the control classes (TControl, TWinControl,
// TGraphicControl, TCustomControl, TCustomLabel / TLabel, TForm, TTimer and
// the sub-objects TMargins, TPadding, TSizeConstraints) with the
// published-property registry, plus the reader's parent hook and the
// writer's children hook. Idempotent; TApplication::Initialize and the TForm
// constructor call it, so reading a form finds these classes.
void RegisterControlsClasses();
