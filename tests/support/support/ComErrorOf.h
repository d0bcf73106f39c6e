// Runs a call that may raise a COM error; answers its HRESULT (S_OK when none was raised) and,
// when asked, its description.
#pragma once

#include <functional>

#include "platform/base/ComError.h"

namespace qm::test {

inline HRESULT ComErrorOf(const std::function<void()>& call, CString* description = nullptr)
{
    try {
        call();
    } catch (const _com_error& e) {
        if (description)
            *description = e.Description();
        return e.Error();
    }
    return S_OK;
}

} // namespace qm::test
