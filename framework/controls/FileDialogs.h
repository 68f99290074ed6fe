// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// TOpenDialog: the dialog for choosing a file to open, over Qt's file
// dialog. Execute shows it modally and returns true when the user chose a
// file, whose full path is then FileName.
//
// Filter lists pairs of a description and its patterns, all separated by
// "|"; the patterns of one entry are separated by ";":
//   "Test documents (*.rtf, *.txt)|*.rtf;*.txt|All files|*"
// FilterIndex counts the entries from 1. The dialog opens in InitialDir, or
// else in the folder of FileName, or else in the current folder.
//
// Tests and headless runs answer the dialog with SetOpenDialogHandler, as
// ShowMessage's messages are caught with SetShowMessageHandler: the handler
// gets the dialog, may set FileName (and FilterIndex), and returns what
// Execute returns. Without a handler, on a platform without a screen
// (offscreen, minimal) Execute returns false at once: nobody could answer.
#include "framework/core/Classes.h"
#include <QStringList>
#include <functional>

class TOpenDialog : public TComponent
{
public:
    explicit TOpenDialog(TComponent *AOwner);

    const String &FileName() const { return fileName_; }
    void SetFileName(const String &value) { fileName_ = value; }
    const String &Filter() const { return filter_; }
    void SetFilter(const String &value) { filter_ = value; }
    Integer FilterIndex() const { return filterIndex_; }
    void SetFilterIndex(Integer value) { filterIndex_ = value; }
    const String &InitialDir() const { return initialDir_; }
    void SetInitialDir(const String &value) { initialDir_ = value; }
    // The dialog's caption; empty: the platform's ("Open").
    const String &Title() const { return title_; }
    void SetTitle(const String &value) { title_ = value; }

    virtual bool Execute();

    // Filter as Qt's name filters, one per entry: "description (patterns)",
    // the patterns separated by blanks. Entries without patterns are left out.
    QStringList NameFilters() const;
    // The folder the dialog opens in (see above).
    String StartFolder() const;

private:
    String fileName_;
    String filter_;
    Integer filterIndex_ = 1;
    String initialDir_;
    String title_;
};

using TOpenDialogHandler = std::function<bool(TOpenDialog *Dialog)>;
// Returns the previous handler; an empty handler restores the dialog.
TOpenDialogHandler SetOpenDialogHandler(TOpenDialogHandler handler);

// Registers TOpenDialog with the published-property registry. Idempotent.
void RegisterFileDialogClasses();
