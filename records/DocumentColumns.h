// The 22 document columns in their fixed order; per-column settings are indexed by them.
#pragma once

enum DocColumn {
    START_DATE = 0,
    START_TIME = 1,
    STOP_DATE = 2,
    STOP_TIME = 3,
    ELAPSED_TIME = 4,
    PAUSED_TIME = 5,
    HOURLY_RATE = 6,
    CHARGE = 7,
    PROJECT = 8,
    CATEGORY = 9,
    CLIENT = 10,
    EXPENSE = 11,
    MARK = 12,
    NOTES = 13,
    EXPORTED = 14,
    BILLABLE = 15,
    CLASS = 16,
    ITEM = 17,
    CUSTOMER = 18,
    EMPLOYEE = 19,
    WAGE = 20,
    ID = 21,
};

constexpr int DOC_COLUMN_COUNT = 22;
