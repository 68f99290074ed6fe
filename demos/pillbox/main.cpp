// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// pillbox: the delete-tags demo of the tag cloud control. "--screenshot
// FILE" writes the main window as a PNG once start-up is done, and exits.
#include "demos/pillbox/Main.h"

namespace {
TForm3 *Form3 = nullptr;
} // namespace

int main(int argc, char **argv)
{
    Application->Initialize(argc, argv);
    Application->SetMainFormOnTaskBar(true);
    Application->SetTitle(TForm3::WindowCaption());
    Application->CreateForm(Form3);
    return Application->Run();
}
