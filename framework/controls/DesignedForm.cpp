// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// TDesignedForm: a form read from its form description.
#include "framework/controls/DesignedForm.h"
#include "framework/controls/Application.h"
#include "framework/streaming/FormReader.h"

TDesignedForm::TDesignedForm(TComponent *AOwner) : TForm(AOwner) {}

void TDesignedForm::ReadDesign(const String &Path, const THandlerTable &Handlers)
{
    ReadFormFile(this, Path, Handlers);
}

void TDesignedForm::Loaded()
{
    BindFields();
    TForm::Loaded();
}

void TDesignedForm::AfterConstruction()
{
    try {
        TForm::AfterConstruction();
    } catch (const std::exception &e) {
        Application->HandleException(e);
    }
}
