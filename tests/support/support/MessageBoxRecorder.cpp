/*
 * Puts a handler in place that logs each message box and answers it from a script, then reinstates
 * the earlier handler on destruction.
 */
#include "MessageBoxRecorder.h"

namespace qm::test {

MessageBoxRecorder::MessageBoxRecorder()
{
    // The handler holds this, so the recorder must stay at one address.
    m_previous = SetMessageBoxHandler([this](const CString& text, const CString& caption, UINT type) {
        m_shown.push_back({text, caption, type});
        if (m_answers.empty())
            return DefaultMessageBoxAnswer(type);
        const int answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    });
}

MessageBoxRecorder::~MessageBoxRecorder() { SetMessageBoxHandler(std::move(m_previous)); }

std::vector<CString> MessageBoxRecorder::Texts() const
{
    std::vector<CString> texts;
    for (const auto& shown : m_shown)
        texts.push_back(shown.text);
    return texts;
}

} // namespace qm::test
