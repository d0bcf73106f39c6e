// CProjectCost: one entry of a job list (a project, a category, a client, ...): its name, hourly
// rate and what the accounting program knows of it.
#pragma once

#include "platform/base/CObject.h"
#include "platform/base/CString.h"

class CProjectCost : public CObject {
    DECLARE_SERIAL(CProjectCost)

public:
    static constexpr int kMaxNameLength = 254;
    // Entity types of the accounting program.
    enum EntityType {
        ENTITY_NONE = 0,
        ENTITY_CUSTOMER = 1,
        ENTITY_VENDOR = 2,
        ENTITY_EMPLOYEE = 3,
        ENTITY_OTHER_NAME = 4
    };

    // Name " ", rate 0, active, not in the accounting program.
    CProjectCost() = default;
    CProjectCost(const CString& name, float rate, BOOL active, const CString& listID, BOOL inAccounting, int entityType,
                 int number);
    CProjectCost(const CProjectCost& src);
    CProjectCost& operator=(const CProjectCost& src);
    ~CProjectCost() override = default;

    // Longer names keep their first 254 bytes (never splitting a character).
    void SetName(const CString& name);
    void SetRate(float rate) { m_rate = rate; }
    void SetListID(const CString& listID) { m_listID = listID; }
    void SetActive(BOOL active) { m_active = active; }
    void SetInAccounting(BOOL inAccounting) { m_inAccounting = inAccounting; }
    // Values outside 0..4 store 0.
    void SetEntityType(int entityType);

    CString GetName() const { return m_name; }
    CString GetListID() const { return m_listID; }

    // The legacy archives hold the name and the rate only.
    void Serialize(CArchive& ar) override;

    CString m_name = " ";
    float m_rate = 0.0f;
    int m_number = 0; // entry number of a document file's entry record; only copied
    CString m_listID;
    BOOL m_active = TRUE;
    BOOL m_inAccounting = FALSE;
    int m_entityType = ENTITY_NONE;

private:
    // Every field, through the setters but for the foreign number.
    void CopyFrom(const CProjectCost& src);
};
