#include "platform/ui/SingleInstance.h"

#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace qm {
namespace {

// A request line longer than this is not a path of ours.
constexpr qint64 kMaxLine = 64 * 1024;
const QByteArray kOpen = "open ";

// The user's runtime folder (XDG_RUNTIME_DIR when it is the user's own and closed to others;
// otherwise Qt makes one of its own like it).
QString RuntimeFolder() { return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation); }

// A socket path must stay short: the key goes in as a digest.
QString SocketPath(const QString& name, const QString& sessionKey)
{
    const QByteArray digest =
        QCryptographicHash::hash(sessionKey.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return QDir(RuntimeFolder())
        .filePath(name + QLatin1Char('-') + QString::number(getuid()) + QLatin1Char('-') + QString::fromLatin1(digest));
}

} // namespace

QString SingleInstance::SessionKey()
{
    return QStringLiteral("session=%1\ndisplay=%2\nwayland=%3")
        .arg(qEnvironmentVariable("XDG_SESSION_ID"), qEnvironmentVariable("DISPLAY"),
             qEnvironmentVariable("WAYLAND_DISPLAY"));
}

SingleInstance::SingleInstance(const QString& name, QObject* parent) : SingleInstance(name, SessionKey(), parent) {}

SingleInstance::SingleInstance(const QString& name, const QString& sessionKey, QObject* parent)
    : QObject(parent), m_serverName(SocketPath(name, sessionKey))
{}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::Listen()
{
    // Asked first: listening with access options replaces any socket file of that name.
    {
        // The inner scope closes the probe connection before the server is set up.
        QLocalSocket probe;
        probe.connectToServer(m_serverName);
        if (probe.waitForConnected(500))
            return false;
    }
    // Nobody answers: a socket left by a program that ended is taken over.
    QLocalServer::removeServer(m_serverName);
    m_server = std::make_unique<QLocalServer>();
    // Must come before listen, which creates the socket with these access rights.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_serverName)) {
        m_server.reset();
        return false;
    }
    connect(m_server.get(), &QLocalServer::newConnection, this, &SingleInstance::OnNewConnection);
    return true;
}

void SingleInstance::OnNewConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        // The server owns its sockets; this frees each one when its client leaves instead of
        // keeping it until the server goes.
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // One signal may bring several lines or part of one; an unfinished line stays buffered
            // until its newline arrives.
            while (socket->canReadLine()) {
                const QByteArray line = socket->readLine(kMaxLine).trimmed();
                if (line.startsWith(kOpen)) {
                    const QString path = QString::fromUtf8(line.mid(kOpen.size()));
                    // Replies before calling the handler, so a slow open does not run the waiting
                    // client into its timeout. "ok" therefore means received, not opened.
                    socket->write("ok\n");
                    socket->flush();
                    if (m_openHandler && !path.isEmpty())
                        m_openHandler(path);
                } else {
                    socket->write("error\n");
                    socket->flush();
                }
            }
            if (socket->bytesAvailable() > kMaxLine)
                socket->abort();
        });
    }
}

bool SingleInstance::HandOver(const QString& path, int timeoutMs) const
{
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    QByteArray line = kOpen + path.toUtf8();
    // A newline inside the path would end the request early.
    line.replace('\n', ' ');
    socket.write(line + '\n');
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    while (!socket.canReadLine()) {
        // The timeout applies to each wait separately, not to the whole exchange.
        if (!socket.waitForReadyRead(timeoutMs))
            return false;
    }
    return socket.readLine(16).trimmed() == "ok";
}

} // namespace qm
