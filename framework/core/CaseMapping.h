// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// Case mapping into a buffer the caller keeps, for parses that lower-case
// every word of a long text.
#include "framework/core/SysUtils.h"

// AnsiLowerCase(s) written into Out. Out's buffer is reused when it is not
// shared, so a parse that lower-cases every word into the same String
// allocates only when a longer word comes or a caption took the last one.
// s must not view Out itself.
void AnsiLowerCaseTo(QStringView s, String &Out);
