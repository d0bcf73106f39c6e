// The ten job lists of a document, in their fixed order, and the question a record built from a
// file asks of the document being loaded.
#pragma once

#include <array>

#include "platform/base/Win32Types.h"

enum JobListNumber {
    JOB_PROJECT = 0,
    JOB_CATEGORY = 1,
    JOB_CLIENT = 2,
    JOB_EXPORTED = 3,
    JOB_BILLABLE = 4,
    JOB_CLASS = 5,
    JOB_ITEM = 6,
    JOB_CUSTOMER = 7,
    JOB_EMPLOYEE = 8,
    JOB_WAGE = 9,
};

constexpr int JOB_LIST_COUNT = 10;

// One slot index per job list, as a record holds them.
using JobIndexes = std::array<int, JOB_LIST_COUNT>;

// Answers whether a slot index names an entry of a job list; the job lists of a document
// implement it, tests may fake it.
class IJobIndexCheck {
public:
    virtual BOOL IsValidJobIndex(int list, int index) const = 0;

protected:
    ~IJobIndexCheck() = default;
};
