// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// hello: the smallest program on the framework. One window with a label;
// "--screenshot FILE" writes the window as a PNG and exits.
#include "framework/controls/Controls.h"

namespace {
class THelloForm : public TForm
{
public:
    explicit THelloForm(TComponent *AOwner) : TForm(AOwner)
    {
        SetCaption(QStringLiteral("Hello"));
        SetPosition(poScreenCenter);
        SetDesktopFont(true);
        SetClientWidth(320);
        SetClientHeight(120);
        Label = new TLabel(this);
        Label->SetParent(this);
        Label->SetAutoSize(false);
        Label->SetAlign(alClient);
        Label->SetAlignment(taCenter);
        Label->SetLayout(tlCenter);
        Label->Font()->SetSize(16);
        Label->SetCaption(QStringLiteral("Hello from the framework"));
    }

    TLabel *Label = nullptr;
};

THelloForm *HelloForm = nullptr;
} // namespace

int main(int argc, char **argv)
{
    Application->Initialize(argc, argv);
    Application->SetMainFormOnTaskBar(true);
    Application->SetTitle(QStringLiteral("Hello"));
    Application->CreateForm(HelloForm);
    return Application->Run();
}
