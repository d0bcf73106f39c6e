// Test entry for toolkit-free tests: a fixed locale and time zone, so results never depend on
// the machine the tests run on.
#include <clocale>
#include <cstdlib>
#include <ctime>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    setenv("TZ", "America/New_York", 1);
    tzset();
    std::setlocale(LC_ALL, "C.UTF-8");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
