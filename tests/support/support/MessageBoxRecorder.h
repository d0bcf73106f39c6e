// Records every message box shown while it lives and answers them as scripted.
#pragma once

#include <deque>
#include <vector>

#include "platform/base/MessageBox.h"

namespace qm::test {

struct ShownMessageBox {
    CString text;
    CString caption;
    UINT type = 0;
};

class MessageBoxRecorder {
public:
    MessageBoxRecorder();
    ~MessageBoxRecorder();
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    // The answers of the next message boxes, in order; once used up, each answers its default button.
    void ScriptAnswers(std::vector<int> answers) { m_answers.assign(answers.begin(), answers.end()); }

    const std::vector<ShownMessageBox>& Shown() const { return m_shown; }
    std::vector<CString> Texts() const;
    void Clear() { m_shown.clear(); }

private:
    MessageBoxHandler m_previous;
    std::vector<ShownMessageBox> m_shown;
    std::deque<int> m_answers;
};

} // namespace qm::test
