// Fields of requests and replies: each holds a value or nothing, with SetValue, GetValue and IsSet.
//
// A field left unset is not written; GetValue of an unset field throws a `_com_error` (E_POINTER),
// as reading an element the reply does not hold fails in the SDK. SetValue checks the qbXML limit
// of the field and throws E_INVALIDARG when the value breaks it.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/base/CString.h"
#include "platform/qbsdk/QBTypes.h"

namespace qbsdk {

class QBFieldBase {
public:
    explicit QBFieldBase(const char* element) : m_element(element) {}
    const char* ElementName() const { return m_element; }

protected:
    [[noreturn]] void ThrowUnset() const;
    [[noreturn]] void ThrowInvalid(const char* why) const;

private:
    const char* m_element;
};

// Text; maxChars counts characters (0: no limit).
class QBStringField : public QBFieldBase {
public:
    explicit QBStringField(const char* element, int maxChars = 0) : QBFieldBase(element), m_max(maxChars) {}
    void SetValue(const CString& value);
    CString GetValue() const;
    bool IsSet() const { return m_value.has_value(); }
    void Unset() { m_value.reset(); }
    int GetMaxLength() const { return m_max; }

private:
    int m_max;
    std::optional<CString> m_value;
};

// A list or transaction identifier (IDTYPE).
using QBIDField = QBStringField;

// An integer; minValue is checked by SetValue.
class QBIntField : public QBFieldBase {
public:
    explicit QBIntField(const char* element, int minValue = INT32_MIN) : QBFieldBase(element), m_min(minValue) {}
    void SetValue(int value);
    int GetValue() const;
    bool IsSet() const { return m_value.has_value(); }
    void Unset() { m_value.reset(); }

private:
    int m_min;
    std::optional<int> m_value;
};

class QBBoolField : public QBFieldBase {
public:
    using QBFieldBase::QBFieldBase;
    void SetValue(bool value) { m_value = value; }
    // VARIANT_TRUE (-1) or VARIANT_FALSE (0).
    VARIANT_BOOL GetValue() const;
    bool IsSet() const { return m_value.has_value(); }
    void Unset() { m_value.reset(); }

private:
    std::optional<bool> m_value;
};

// A date (DATETYPE); the time of day of the OLE date is not sent. Valid OLE dates are years 100
// to 9999.
class QBDateField : public QBFieldBase {
public:
    using QBFieldBase::QBFieldBase;
    void SetValue(DATE value);
    DATE GetValue() const;
    bool IsSet() const { return m_value.has_value(); }
    void Unset() { m_value.reset(); }
    // "YYYY-MM-DD".
    CString GetText() const;

private:
    std::optional<DATE> m_value;
};

// A time interval (TIMEINTERVALTYPE), sent as "PTnHnMnS" with minutes and seconds below 60.
class QBDurationField : public QBFieldBase {
public:
    using QBFieldBase::QBFieldBase;
    void SetValue(WORD hour, WORD minute, WORD second, BOOL isNegative);
    // The total in seconds (negative for a negative interval).
    long long GetSeconds() const;
    bool IsSet() const { return m_seconds.has_value(); }
    void Unset() { m_seconds.reset(); }
    CString GetText() const;

private:
    std::optional<long long> m_seconds;
};

template <typename E>
class QBEnumField : public QBFieldBase {
public:
    using QBFieldBase::QBFieldBase;
    void SetValue(E value) { m_value = value; }
    E GetValue() const
    {
        if (!m_value)
            ThrowUnset();
        return *m_value;
    }
    bool IsSet() const { return m_value.has_value(); }
    void Unset() { m_value.reset(); }

private:
    std::optional<E> m_value;
};

// A reference to a list entry: the program sends the ListID only.
struct QBRef {
    explicit QBRef(const char* element) : element(element) {}
    const char* element;
    QBIDField ListID{"ListID"};
};

} // namespace qbsdk
