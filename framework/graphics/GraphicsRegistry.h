// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// Registration of the graphics classes (TFont, TPen, TBrush) and their
// enumerations with the published-property registry. Idempotent; the
// controls layer calls it from RegisterControlsClasses.
void RegisterGraphicsClasses();
