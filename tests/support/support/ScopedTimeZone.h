// Sets TZ for the object's life and puts the zone the tests pin back after.
#pragma once

#include <cstdlib>
#include <ctime>
#include <string>

namespace qm::test {

class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone)
    {
        if (const char* old = std::getenv("TZ"))
            m_old = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone()
    {
        setenv("TZ", m_old.c_str(), 1);
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::string m_old = "America/New_York";
};

} // namespace qm::test
