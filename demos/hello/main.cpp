// Placeholder program: shows that a program links the framework. It gives
// way to the first real demo once the controls exist.
#include "framework/core/Classes.h"
#include <cstdio>

int main()
{
    TComponent form(nullptr);
    form.SetName(QStringLiteral("MainForm"));
    std::printf("%s %s\n", qPrintable(form.ClassName()), qPrintable(form.Name()));
    return 0;
}
