// Test entry for widget tests: the offscreen platform, a fixed locale and time zone, and one
// QApplication for the whole run.
#include <clocale>
#include <cstdlib>
#include <ctime>

#include <QApplication>
#include <QLocale>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("TZ", "America/New_York", 1);
    // Settings and data files of widget tests stay in the build folder, never in the user's own.
    setenv("XDG_CONFIG_HOME", QM_TEST_HOME "/config", 1);
    setenv("XDG_DATA_HOME", QM_TEST_HOME "/data", 1);
    tzset();
    // The user-locale runs (QM_TEST_USER_LOCALE, see tests/app/CMakeLists.txt) keep the locale
    // that the toolkit takes from the environment, as the program does; every other run is pinned.
    const bool userLocale = std::getenv("QM_TEST_USER_LOCALE") != nullptr;
    if (!userLocale)
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication app(argc, argv);
    if (!userLocale) {
        std::setlocale(LC_ALL, "C.UTF-8");
        std::setlocale(LC_NUMERIC, "C");
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
