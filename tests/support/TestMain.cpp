// The tests' main(): Google Test with a fresh world for every test.
#include <gtest/gtest.h>

#include "engine/TestEnv.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new enginetest::FreshWorldPerTest);
    return RUN_ALL_TESTS();
}
