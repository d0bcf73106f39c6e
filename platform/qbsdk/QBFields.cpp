/*
 * Checks field values on the way in and reports missing ones on the way out. Setters with a limit
 * test the value first and store it last; ThrowInvalid does not return, so a refused value leaves
 * the former content in place. Getters end in ThrowUnset when nothing is stored. The text forms
 * are built on the getters, so they fail the same way for an unset field.
 */
#include "platform/qbsdk/QBFields.h"

#include <cmath>

#include "platform/qbsdk/OleDate.h"

namespace qbsdk {

void QBFieldBase::ThrowUnset() const
{
    CString text;
    text.Format("The element %s is not present.", m_element);
    qm::ThrowComError(E_POINTER, text, "QBFC");
}

void QBFieldBase::ThrowInvalid(const char* why) const
{
    CString text;
    text.Format("The value of %s is invalid: %s.", m_element, why);
    qm::ThrowComError(E_INVALIDARG, text, "QBFC");
}

void QBStringField::SetValue(const CString& value)
{
    if (m_max > 0 && qm::CharacterCount(value.str()) > static_cast<size_t>(m_max)) {
        CString why;
        why.Format("longer than %d characters", m_max);
        ThrowInvalid(why);
    }
    m_value = value;
}

CString QBStringField::GetValue() const
{
    if (!m_value)
        ThrowUnset();
    return *m_value;
}

void QBIntField::SetValue(int value)
{
    if (value < m_min) {
        CString why;
        why.Format("below %d", m_min);
        ThrowInvalid(why);
    }
    m_value = value;
}

int QBIntField::GetValue() const
{
    if (!m_value)
        ThrowUnset();
    return *m_value;
}

VARIANT_BOOL QBBoolField::GetValue() const
{
    if (!m_value)
        ThrowUnset();
    return *m_value ? VARIANT_TRUE : VARIANT_FALSE;
}

void QBDateField::SetValue(DATE value)
{
    int y = 0, m = 0, d = 0;
    if (!OleDateToCivil(value, y, m, d))
        ThrowInvalid("not a valid date");
    m_value = value;
}

DATE QBDateField::GetValue() const
{
    if (!m_value)
        ThrowUnset();
    return *m_value;
}

CString QBDateField::GetText() const
{
    int y = 0, m = 0, d = 0;
    // The result needs no test: GetValue throws for an unset field, and SetValue has already
    // refused values that OleDateToCivil cannot convert.
    OleDateToCivil(GetValue(), y, m, d);
    CString text;
    text.Format("%04d-%02d-%02d", y, m, d);
    return text;
}

void QBDurationField::SetValue(WORD hour, WORD minute, WORD second, BOOL isNegative)
{
    // Minutes and seconds above 59 are carried over: 1 hour and 90 minutes make 9000, which
    // GetText writes as PT2H30M0S.
    const long long total = hour * 3600LL + minute * 60LL + second;
    m_seconds = isNegative ? -total : total;
}

long long QBDurationField::GetSeconds() const
{
    if (!m_seconds)
        ThrowUnset();
    return *m_seconds;
}

CString QBDurationField::GetText() const
{
    const long long s = GetSeconds();
    // The sign is split off first because % of a negative number is not positive in C++; -5400
    // becomes -PT1H30M0S.
    const long long a = s < 0 ? -s : s;
    CString text;
    text.Format("%sPT%lldH%lldM%lldS", s < 0 ? "-" : "", a / 3600, (a / 60) % 60, a % 60);
    return text;
}

} // namespace qbsdk
