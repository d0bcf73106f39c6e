// Scalar types, codes and enumerations of the accounting SDK stand-in.
#pragma once

#include "platform/base/ComError.h"
#include "platform/base/Win32Types.h"

namespace qbsdk {

// The SDK's boolean: true is -1, false 0.
using VARIANT_BOOL = short;
constexpr VARIANT_BOOL VARIANT_TRUE = -1;
constexpr VARIANT_BOOL VARIANT_FALSE = 0;

// An OLE date: days since 30 December 1899, the time of day as the fraction.
using DATE = double;

// The reply text could not be turned into a response (not qbXML, or not well-formed).
constexpr HRESULT QB_E_XML_PARSE = static_cast<HRESULT>(0x80040400u);

// Error handling of a message set (the attribute onError). 1 is the value the program sets.
enum ENRqOnError { roeStop = 0, roeContinue = 1, roeRollback = 2 };

// ActiveStatus of a list query; 0, active only, is the default of qbXML as well.
enum ENActiveStatus { asActiveOnly = 0, asInactiveOnly = 1, asAll = 2 };

// The kind of a request in a message set.
enum ENRqType {
    rqtTimeTrackingAdd = 1,
    rqtClassQuery,
    rqtCustomerQuery,
    rqtEmployeeQuery,
    rqtItemServiceQuery,
    rqtOtherNameQuery,
    rqtVendorQuery,
    rqtPayrollItemWageQuery,
};

// The kind of a reply item (IResponse type); the list codes are the ones the program dispatches on.
enum ENResponseType {
    rtUnknown = 0,
    rtEmployeeQueryRs = 1002,
    rtOtherNameQueryRs = 1010,
    rtCustomerQueryRs = 1015,
    rtClassQueryRs = 1038,
    rtItemServiceQueryRs = 1047,
    rtPayrollItemWageQueryRs = 1066,
    rtTimeTrackingAddRs = 1105,
    rtVendorQueryRs = 1110,
};

// The kind of a reply item's detail (IQBBase type).
enum ENObjectType {
    otUnknown = 0,
    otTimeTracking = 344,
    otClassRetList = 2001,
    otCustomerRetList,
    otEmployeeRetList,
    otItemServiceRetList,
    otOtherNameRetList,
    otVendorRetList,
    otPayrollItemWageRetList,
};

} // namespace qbsdk
