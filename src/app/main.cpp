/*
 * Passes the command line to RunQuillmere and returns its exit code.
 */
#include "Quillmere.h"

int main(int argc, char **argv)
{
    return RunQuillmere(argc, argv);
}
