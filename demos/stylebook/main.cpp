// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// stylebook: the styles demo. Style files from the folder "Styles" beside
// the program applied to three tag clouds at once. "--screenshot FILE"
// writes the main window as a PNG once start-up is done, and exits.
#include "demos/stylebook/Main.h"

namespace {
TfrmMain *frmMain = nullptr;
} // namespace

int main(int argc, char **argv)
{
    Application->Initialize(argc, argv);
    Application->SetMainFormOnTaskBar(true);
    Application->SetTitle(TfrmMain::WindowCaption());
    Application->CreateForm(frmMain);
    return Application->Run();
}
