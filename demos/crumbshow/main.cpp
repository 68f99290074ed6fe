// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// crumbshow: the demo of the path label, driven by a tree view.
// "--screenshot FILE" writes the main window as a PNG once start-up is done,
// and exits.
#include "demos/crumbshow/Main.h"

namespace {
TfrmMain *frmMain = nullptr;
} // namespace

int main(int argc, char **argv)
{
    Application->Initialize(argc, argv);
    Application->SetMainFormOnTaskBar(true);
    Application->CreateForm(frmMain);
    return Application->Run();
}
