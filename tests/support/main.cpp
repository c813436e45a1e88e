#define DOCTEST_CONFIG_IMPLEMENT
#include <doctest/doctest.h>

#include "host/entry.h"

int main(int argc, char** argv)
{
    // The framework that is linked in finds its resources in this program.
    DllMain(GetModuleHandleA(nullptr), DLL_PROCESS_ATTACH, nullptr);
    return doctest::Context(argc, argv).run();
}
