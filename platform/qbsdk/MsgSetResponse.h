// A parsed reply: message-set attributes and one response item per request.
//
// Objects are owned by the MsgSetResponse; pointers stay valid while it lives.
#pragma once

#include <memory>
#include <vector>

#include "platform/qbsdk/QBFields.h"

namespace qbsdk {

// Attributes of QBXMLMsgsRs, kept as the reply's texts.
struct MsgSetResponseAttributes {
    QBStringField NewMessageSetID{"newMessageSetID"};
    QBStringField MessageStatusCode{"messageSetStatusCode"};
};

// The detail of a reply item (IQBBase).
class QBBase {
public:
    virtual ~QBBase() = default;
    virtual ENObjectType Type() const = 0;
};

// The transaction a TimeTrackingAdd created.
class TimeTrackingRet : public QBBase {
public:
    ENObjectType Type() const override { return otTimeTracking; }
    QBIDField TxnID{"TxnID"};
    QBDateField TxnDate{"TxnDate"};
    QBRef EntityRef{"EntityRef"};
    QBDurationField Duration{"Duration"};
};

// One entry of a list reply (ClassRet, CustomerRet, ...). FullName is present for classes,
// customers and service items only.
struct ListRet {
    QBIDField ListID{"ListID"};
    QBStringField Name{"Name"};
    QBStringField FullName{"FullName"};
    QBBoolField IsActive{"IsActive"};
};

// The entries of a list query reply item.
class ListRetList : public QBBase {
public:
    explicit ListRetList(ENObjectType type) : m_type(type) {}
    ENObjectType Type() const override { return m_type; }
    int GetCount() const { return static_cast<int>(m_items.size()); }
    // Throws E_INVALIDARG when the index is out of range.
    const ListRet* GetAt(int index) const;
    ListRet& Append();

private:
    ENObjectType m_type;
    std::vector<std::unique_ptr<ListRet>> m_items;
};

// One reply item (IResponse).
class QBResponse {
public:
    QBStringField RequestID{"requestID"};
    QBIntField StatusCode{"statusCode"};
    QBStringField StatusSeverity{"statusSeverity"};
    QBStringField StatusMessage{"statusMessage"};
    QBEnumField<ENResponseType> Type{"type"};
    // Null when the item carries no returned object.
    const QBBase* Detail() const { return m_detail.get(); }
    void SetDetail(std::unique_ptr<QBBase> detail) { m_detail = std::move(detail); }

private:
    std::unique_ptr<QBBase> m_detail;
};

class QBResponseList {
public:
    int GetCount() const { return static_cast<int>(m_items.size()); }
    // Throws E_INVALIDARG when the index is out of range.
    const QBResponse* GetAt(int index) const;
    QBResponse& Append();

private:
    std::vector<std::unique_ptr<QBResponse>> m_items;
};

class MsgSetResponse {
public:
    // Null when QBXMLMsgsRs carries neither attribute.
    const MsgSetResponseAttributes* Attributes() const { return m_attributes.get(); }
    // Null when the reply holds no item.
    const QBResponseList* ResponseList() const { return m_list.get(); }

    MsgSetResponseAttributes& MakeAttributes();
    QBResponseList& MakeResponseList();

private:
    std::unique_ptr<MsgSetResponseAttributes> m_attributes;
    std::unique_ptr<QBResponseList> m_list;
};

// Parses reply text. Text that is not a well-formed qbXML reply throws a `_com_error` with
// QB_E_XML_PARSE and a description of what is wrong.
std::shared_ptr<MsgSetResponse> ParseMsgSetResponse(const CString& xml);

} // namespace qbsdk
