/*
 * Prints to standard error that no game window exists yet, then exits successfully.
 */
#include <cstdio>

int main()
{
    std::fputs("Vantorr: the engine core is built, but the game itself is not yet: "
               "there is no window to open yet. Run ./test to build and test the engine.\n",
               stderr);
    return 0;
}
