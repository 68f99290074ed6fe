// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// TDesignedForm: a form whose window is laid out in a form description (a
// file, or a Qt resource built into the program) instead of in code. The
// derived class states only what is its own: it reads its description from
// its constructor with ReadDesign, naming the handlers the description
// refers to, and points its fields at the components of the same names in
// BindFields.
//
//   TMainForm::TMainForm(TComponent *AOwner) : TDesignedForm(AOwner)
//   {
//       RegisterStdControls();
//       ReadDesign(QStringLiteral(":/demo/Main.form"), handlers());
//   }
//
//   void TMainForm::BindFields()
//   {
//       BindComponent(Cloud, "Cloud");
//   }
//
// The fields are bound before the components' own end of loading, which
// already raises events (a first layout) whose handlers use them. An error
// of OnCreate (a data file that cannot be read) is reported through the
// application, and the window opens all the same. An error of the
// description itself (it cannot be read, a component is missing or of
// another class) leaves the constructor.
#include "framework/controls/Form.h"
#include "framework/streaming/PropertyRegistry.h"

class TDesignedForm : public TForm
{
public:
    // Raises OnCreate (once); an error there is reported with
    // Application->HandleException instead of being passed on.
    void AfterConstruction() override;

protected:
    explicit TDesignedForm(TComponent *AOwner);

    // Reads the form description at Path (a file, or a resource ":/...")
    // into this form. Errors are the reader's (EFOpenError, EReadError) and
    // BindFields' (EComponentError).
    void ReadDesign(const String &Path, const THandlerTable &Handlers);

    // Points the form's fields at the components the description made
    // (BindComponent); runs once the description is read, before the
    // components' Loaded.
    virtual void BindFields() = 0;

    void Loaded() override;
};
