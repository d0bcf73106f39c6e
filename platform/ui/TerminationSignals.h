// SIGTERM, SIGINT and SIGHUP (a logout, a shutdown, Ctrl+C, a closed terminal) become a call on
// the user-interface thread, so that the program ends in order instead of at once. The handler
// only writes a byte to a socket pair; a notifier on the other end calls on.
#pragma once

#include <functional>
#include <memory>

#include <QObject>

class QSocketNotifier;

namespace qm {

class TerminationSignals : public QObject {
    Q_OBJECT
public:
    // Catches the signals until destroyed (then their earlier handling is back); one at a time.
    explicit TerminationSignals(std::function<void(int signal)> on, QObject* parent = nullptr);
    ~TerminationSignals() override;

    bool IsInstalled() const { return m_installed; }

private:
    void OnReadable();

    std::function<void(int)> m_on;
    std::unique_ptr<QSocketNotifier> m_notifier;
    bool m_installed = false;
};

} // namespace qm
