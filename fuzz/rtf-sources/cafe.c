/* Größe der Tabelle für das Café */
#include <stdio.h>

int main(void)
{
    const char *name = "Straß" "e";
    for (int i = 0; i < 3; ++i)
        printf("%d: %s {braces} \\ backslash\n", i, name);
    return 0;
}
