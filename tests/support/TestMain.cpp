#include <framework/ClassRecord.h>
#include <framework/Runtime.h>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    // In-process tests never need a display; the end-to-end run brings its own.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    testing::InitGoogleTest(&argc, argv);
    fw::RuntimeInit();
    fw::RuntimePerformInitializers();
    return RUN_ALL_TESTS();
}
