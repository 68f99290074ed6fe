// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// The command line of wordswarm-render: what to read, how the cloud looks,
// and where the picture goes.
#include "framework/core/Types.h"
#include "framework/graphics/ExportCanvas.h"
#include <QStringList>
#include <optional>

enum class TRenderInput { Auto, Csv, Text };

struct TRenderOptions
{
    // ---- input
    String Input; // a file name, or "-" for standard input
    TRenderInput InputKind = TRenderInput::Auto;
    // CSV loading; unset options keep the cloud's (its defaults or the form's)
    std::optional<QChar> Separator;
    std::optional<Integer> ColCaption;
    std::optional<Integer> ColValue;
    std::optional<Integer> ColHint;
    std::optional<bool> SkipFirstRow;
    bool LowerCase = false;
    std::optional<Int64> Threshold;
    std::optional<Integer> MaxItems;
    // word counts of a text
    String StopWordsFile;
    Integer MinWordLength = 1;

    // ---- look
    String StyleFile;
    String FormFile;
    std::optional<Integer> Width;
    std::optional<Integer> Height;
    String FontName;
    std::optional<Integer> FontSize;
    std::optional<Integer> Page; // from 1; unset: the first
    bool AllPages = false;
    // The packed arrangement (--rotate and --mask imply it).
    bool Packed = false;
    std::optional<Integer> Rotate;
    String MaskFile;

    // ---- output
    String Output;
    TExportFormat Format = efPng;
    Integer Scale = 1;

    bool Help = false;
    bool Version = false;
};

// Exit codes: 0 done, 1 the work failed (a file missing, unreadable or
// malformed, a page that does not exist, the picture not written), 2 the
// command line is wrong.
inline constexpr int RenderExitFailure = 1;
inline constexpr int RenderExitUsage = 2;

// Reads the arguments after the program name. Returns false with the reason
// in Error for an unknown option, a missing or malformed value, or a
// missing input or output.
bool ParseRenderOptions(const QStringList &Args, TRenderOptions &Options, String &Error);

// The --help text.
String RenderUsage();
