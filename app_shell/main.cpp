#include <app_shell/Startup.h>

// The program takes nothing from its command line or environment.
int main()
{
    return pelmora::RunProcess();
}
