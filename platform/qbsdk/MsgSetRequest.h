// A message-set request: its attributes and the requests it carries, turned into qbXML text.
//
// Requests are owned by the message set; the pointers the Append functions answer stay valid
// until ClearRequests or the message set's end.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/qbsdk/QBFields.h"

namespace qbsdk {

class QbXmlWriter;

// Attributes of QBXMLMsgsRq. Empty message-set IDs are left out of the text.
struct MsgSetRequestAttributes {
    QBEnumField<ENRqOnError> OnError{"onError"};
    QBStringField NewMessageSetID{"newMessageSetID"};
    QBStringField OldMessageSetID{"oldMessageSetID"};
};

class QBRequest {
public:
    virtual ~QBRequest() = default;
    virtual ENRqType Type() const = 0;
    // The element name of the request, e.g. "TimeTrackingAddRq".
    virtual const char* RequestName() const = 0;
    // Writes the request element; throws a `_com_error` when a required field is missing.
    virtual void WriteXml(QbXmlWriter& out, int requestID) const = 0;
};

// TimeTrackingAdd, its fields in the order qbXML wants them.
class TimeTrackingAdd : public QBRequest {
public:
    ENRqType Type() const override { return rqtTimeTrackingAdd; }
    const char* RequestName() const override { return "TimeTrackingAddRq"; }
    void WriteXml(QbXmlWriter& out, int requestID) const override;

    QBDateField TxnDate{"TxnDate"};
    QBRef EntityRef{"EntityRef"}; // required
    QBRef CustomerRef{"CustomerRef"};
    QBRef ItemServiceRef{"ItemServiceRef"};
    QBDurationField Duration{"Duration"}; // required
    QBRef ClassRef{"ClassRef"};
    QBRef PayrollItemWageRef{"PayrollItemWageRef"};
    QBStringField Notes{"Notes", 4095};
    QBBoolField IsBillable{"IsBillable"};
};

struct QBNameRangeFilter {
    QBStringField FromName{"FromName"};
    QBStringField ToName{"ToName"};
};

// The filter form of a list query (ORListQuery's ListFilter).
struct QBListFilter {
    QBIntField MaxReturned{"MaxReturned", 1};
    QBEnumField<ENActiveStatus> ActiveStatus{"ActiveStatus"};
    QBNameRangeFilter NameRangeFilter;
};

// One of the seven list queries (class, customer, employee, service item, other name, vendor,
// payroll wage item); they share one shape.
class ListQuery : public QBRequest {
public:
    explicit ListQuery(ENRqType type);
    ENRqType Type() const override { return m_type; }
    const char* RequestName() const override;
    void WriteXml(QbXmlWriter& out, int requestID) const override;

    QBListFilter ListFilter;

private:
    ENRqType m_type;
};

class QBRequestList {
public:
    int GetCount() const { return static_cast<int>(m_items.size()); }
    // Null when the index is out of range.
    QBRequest* GetAt(int index) const;

private:
    friend class MsgSetRequest;
    std::vector<std::unique_ptr<QBRequest>> m_items;
};

class MsgSetRequest {
public:
    MsgSetRequest(short majorVersion, short minorVersion);

    MsgSetRequestAttributes Attributes;

    // Drops every request; the attributes stay.
    void ClearRequests();

    TimeTrackingAdd* AppendTimeTrackingAddRq();
    ListQuery* AppendClassQueryRq() { return AppendListQuery(rqtClassQuery); }
    ListQuery* AppendCustomerQueryRq() { return AppendListQuery(rqtCustomerQuery); }
    ListQuery* AppendEmployeeQueryRq() { return AppendListQuery(rqtEmployeeQuery); }
    ListQuery* AppendItemServiceQueryRq() { return AppendListQuery(rqtItemServiceQuery); }
    ListQuery* AppendOtherNameQueryRq() { return AppendListQuery(rqtOtherNameQuery); }
    ListQuery* AppendVendorQueryRq() { return AppendListQuery(rqtVendorQuery); }
    ListQuery* AppendPayrollItemWageQueryRq() { return AppendListQuery(rqtPayrollItemWageQuery); }
    // Any of the seven list query types; others throw E_INVALIDARG.
    ListQuery* AppendListQuery(ENRqType type);

    const QBRequestList& RequestList() const { return m_requests; }

    // The whole message set as qbXML text; requests are numbered requestID 1, 2, ... in order.
    // Throws a `_com_error` when a request lacks a required field.
    CString ToXMLString() const;

    short MajorVersion() const { return m_major; }
    short MinorVersion() const { return m_minor; }

private:
    short m_major;
    short m_minor;
    QBRequestList m_requests;
};

} // namespace qbsdk
