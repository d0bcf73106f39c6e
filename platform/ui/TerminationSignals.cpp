/*
 * Turns a signal into an ordinary callback by way of a socket pair. The constructor makes the
 * pair, puts a notifier on its read end and only then installs the handlers; a signal writes its
 * number as one byte, which OnReadable later reads in the event loop and passes to m_on. The pair
 * is process-wide, so a second object stays uninstalled while the first holds it.
 */
#include "platform/ui/TerminationSignals.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>

namespace qm {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

int g_pair[2] = {-1, -1};
struct sigaction g_previous[3];

// Async-signal-safe: one write, errno kept.
void OnSignal(int signal)
{
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(g_pair[0], &byte, 1);
    errno = saved;
}

} // namespace

TerminationSignals::TerminationSignals(std::function<void(int)> on, QObject* parent)
    : QObject(parent), m_on(std::move(on))
{
    if (g_pair[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_pair) != 0)
        return;
    // Neither end may block: a full pair must not stall the handler, and the loop in OnReadable
    // must end once nothing is left.
    for (int fd : g_pair)
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    m_notifier = std::make_unique<QSocketNotifier>(g_pair[1], QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &TerminationSignals::OnReadable);
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < 3; ++i)
        ::sigaction(kSignals[i], &action, &g_previous[i]);
    m_installed = true;
}

TerminationSignals::~TerminationSignals()
{
    if (!m_installed)
        return;
    // The earlier handling returns first, so a later signal does not reach OnSignal once the pair
    // is closed.
    for (int i = 0; i < 3; ++i)
        ::sigaction(kSignals[i], &g_previous[i], nullptr);
    m_notifier.reset();
    for (int& fd : g_pair) {
        ::close(fd);
        fd = -1;
    }
}

void TerminationSignals::OnReadable()
{
    unsigned char byte = 0;
    while (::read(g_pair[1], &byte, 1) == 1) {
        if (m_on)
            m_on(byte);
    }
}

} // namespace qm
