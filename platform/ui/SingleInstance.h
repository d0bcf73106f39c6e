// One running program per user and screen: a second start hands its document to the running one
// over a local socket and ends. The socket lives in the user's runtime folder and is keyed by the
// desktop session and display, so a start never hands over to a program the user cannot see; it
// is open to the same user only. Each request is one line, "open <absolute path>", answered with
// "ok".
#pragma once

#include <functional>
#include <memory>

#include <QObject>
#include <QString>

class QLocalServer;

namespace qm {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // name: the program's name for the socket; the session key of this process's environment
    // (SessionKey) is added to it.
    explicit SingleInstance(const QString& name, QObject* parent = nullptr);
    SingleInstance(const QString& name, const QString& sessionKey, QObject* parent = nullptr);

    // The desktop session and display this process shows on (XDG_SESSION_ID, DISPLAY,
    // WAYLAND_DISPLAY).
    static QString SessionKey();
    ~SingleInstance() override;

    // Starts answering second starts; a stale socket of a program that ended is replaced.
    // False when another program of this user already answers on it.
    bool Listen();

    // Called with each path a second start hands over.
    void SetOpenHandler(std::function<void(const QString& path)> handler) { m_openHandler = std::move(handler); }

    // Second start: hands path to the running program; false when none answered within
    // timeoutMs (then this start goes on as the first).
    bool HandOver(const QString& path, int timeoutMs = 3000) const;

    QString ServerName() const { return m_serverName; }

private:
    void OnNewConnection();

    QString m_serverName;
    std::unique_ptr<QLocalServer> m_server;
    std::function<void(const QString&)> m_openHandler;
};

} // namespace qm
