#include "platform/rphost/Tls.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <mutex>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace qm::rphost {
namespace {

constexpr const char* kIdentity = "quillmark-ledgerhost";
constexpr const char* kKeySalt = "quillmark-ledgerhost-tls13-psk";
constexpr int kKeyIterations = 200000;
// TLS_AES_128_GCM_SHA256: the key is bound to SHA-256, so only the SHA-256 suites are offered.
constexpr unsigned char kPskCipher[] = {0x13, 0x01};
constexpr const char* kCipherSuites = "TLS_AES_128_GCM_SHA256:TLS_CHACHA20_POLY1305_SHA256";

// OpenSSL's own socket BIO writes with write(), which raises SIGPIPE on a closed connection;
// this one sends with MSG_NOSIGNAL and never blocks (the channel waits with poll).
int SocketOf(BIO* bio) { return static_cast<int>(reinterpret_cast<std::intptr_t>(BIO_get_data(bio))); }

int BioWrite(BIO* bio, const char* data, int size)
{
    BIO_clear_retry_flags(bio);
    const ssize_t n = send(SocketOf(bio), data, static_cast<size_t>(size), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
        BIO_set_retry_write(bio);
    return static_cast<int>(n);
}

int BioRead(BIO* bio, char* data, int size)
{
    BIO_clear_retry_flags(bio);
    const ssize_t n = recv(SocketOf(bio), data, static_cast<size_t>(size), MSG_DONTWAIT);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
        BIO_set_retry_read(bio);
    return static_cast<int>(n);
}

long BioCtrl(BIO*, int command, long, void*) { return command == BIO_CTRL_FLUSH ? 1 : 0; }

int BioCreate(BIO* bio)
{
    BIO_set_init(bio, 1);
    return 1;
}

BIO_METHOD* SocketBioMethod()
{
    static BIO_METHOD* method = [] {
        BIO_METHOD* m = BIO_meth_new(BIO_get_new_index() | BIO_TYPE_SOURCE_SINK, "quillmark socket");
        if (m) {
            BIO_meth_set_write(m, BioWrite);
            BIO_meth_set_read(m, BioRead);
            BIO_meth_set_ctrl(m, BioCtrl);
            BIO_meth_set_create(m, BioCreate);
        }
        return m;
    }();
    return method;
}

SSL_SESSION* PskSession(SSL* ssl, const PresharedKey& key)
{
    const SSL_CIPHER* cipher = SSL_CIPHER_find(ssl, kPskCipher);
    SSL_SESSION* session = cipher ? SSL_SESSION_new() : nullptr;
    if (session && SSL_SESSION_set1_master_key(session, key.data(), key.size()) == 1 &&
        SSL_SESSION_set_cipher(session, cipher) == 1 && SSL_SESSION_set_protocol_version(session, TLS1_3_VERSION) == 1)
        return session;
    SSL_SESSION_free(session);
    return nullptr;
}

int UsePskSession(SSL* ssl, const EVP_MD* md, const unsigned char** id, size_t* idLength, SSL_SESSION** session)
{
    *session = nullptr;
    *id = nullptr;
    *idLength = 0;
    const auto* key = static_cast<const PresharedKey*>(SSL_get_app_data(ssl));
    const SSL_CIPHER* cipher = SSL_CIPHER_find(ssl, kPskCipher);
    if (!key || !cipher)
        return 0;
    // After a retry request the server has fixed the hash; a key of another hash would not fit.
    if (md && SSL_CIPHER_get_handshake_digest(cipher) != md)
        return 1;
    *session = PskSession(ssl, *key);
    if (!*session)
        return 0;
    *id = reinterpret_cast<const unsigned char*>(kIdentity);
    *idLength = std::strlen(kIdentity);
    return 1;
}

int FindPskSession(SSL* ssl, const unsigned char* identity, size_t identityLength, SSL_SESSION** session)
{
    *session = nullptr;
    const auto* key = static_cast<const PresharedKey*>(SSL_CTX_get_app_data(SSL_get_SSL_CTX(ssl)));
    if (!key)
        return 0;
    // Another identity is no client of ours; without a certificate the handshake then fails.
    if (identityLength != std::strlen(kIdentity) || std::memcmp(identity, kIdentity, identityLength) != 0)
        return 1;
    *session = PskSession(ssl, *key);
    return *session ? 1 : 0;
}

// Any certificate the other side might show instead of the key is refused.
int RefuseCertificate(int, X509_STORE_CTX*) { return 0; }

SSL_CTX* NewContext(bool server)
{
    SSL_CTX* ctx = SSL_CTX_new(server ? TLS_server_method() : TLS_client_method());
    if (!ctx)
        return nullptr;
    SSL_CTX_set_min_proto_version(ctx, TLS1_3_VERSION);
    SSL_CTX_set_max_proto_version(ctx, TLS1_3_VERSION);
    SSL_CTX_set_ciphersuites(ctx, kCipherSuites);
    SSL_CTX_set_session_cache_mode(ctx, SSL_SESS_CACHE_OFF);
    SSL_CTX_set_options(ctx, SSL_OP_NO_TICKET);
    SSL_CTX_set_num_tickets(ctx, 0);
    // An idle connection gives its record buffers back.
    SSL_CTX_set_mode(ctx, SSL_MODE_RELEASE_BUFFERS);
    if (server) {
        SSL_CTX_set_psk_find_session_callback(ctx, FindPskSession);
    } else {
        SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, RefuseCertificate);
        SSL_CTX_set_psk_use_session_callback(ctx, UsePskSession);
    }
    return ctx;
}

std::string ReasonText(unsigned long error)
{
    if (error == 0)
        return "the connection ended";
    char text[256];
    ERR_error_string_n(error, text, sizeof text);
    return text;
}

// The earliest error of this thread's queue, which names the cause; the queue is emptied.
unsigned long TakeError()
{
    const unsigned long first = ERR_get_error();
    ERR_clear_error();
    return first;
}

TlsFailure FailureOf(IoResult io, unsigned long error)
{
    if (io == IoResult::Timeout)
        return TlsFailure::Timeout;
    if (error == 0 || io == IoResult::Closed)
        return TlsFailure::Closed;
    if (ERR_GET_LIB(error) != ERR_LIB_SSL)
        return TlsFailure::NotTls;
    const int reason = ERR_GET_REASON(error);
    if (reason == SSL_R_UNEXPECTED_EOF_WHILE_READING)
        return TlsFailure::Closed;
    // A TLS alert from the peer, a binder that does not verify, or a certificate offered in the
    // key's place: the peer speaks TLS, but not with our key.
    if ((reason >= SSL_AD_REASON_OFFSET && reason < SSL_AD_REASON_OFFSET + 256) ||
        reason == SSL_R_BINDER_DOES_NOT_VERIFY || reason == SSL_R_CERTIFICATE_VERIFY_FAILED ||
        reason == SSL_R_NO_SHARED_CIPHER || reason == SSL_R_NO_SUITABLE_SIGNATURE_ALGORITHM ||
        reason == SSL_R_MISSING_PSK_KEX_MODES_EXTENSION)
        return TlsFailure::KeyMismatch;
    return TlsFailure::NotTls;
}

class TlsChannel final : public Channel {
public:
    TlsChannel(SSL* ssl, int fd, bool owned) : m_ssl(ssl), m_fd(fd), m_owned(owned) {}
    ~TlsChannel() override
    {
        if (!m_failed) {
            // A polite close_notify when it fits in the socket's buffer; no wait for the answer.
            ERR_clear_error();
            SSL_shutdown(m_ssl);
        }
        SSL_free(m_ssl);
        ERR_clear_error();
        if (m_owned)
            close(m_fd);
    }

    // Runs one handshake step function to its end.
    template <typename Step>
    IoResult Handshake(Step step, const Deadline& deadline, unsigned long& error)
    {
        for (;;) {
            ERR_clear_error();
            const int rc = step(m_ssl);
            if (rc == 1)
                return IoResult::Ok;
            const IoResult r = Await(rc, deadline);
            if (r != IoResult::Ok) {
                error = TakeError();
                m_failed = true;
                return r;
            }
        }
    }

    IoResult SendAll(const char* data, std::size_t size, const Deadline& deadline) override
    {
        while (size > 0) {
            ERR_clear_error();
            std::size_t sent = 0;
            const int rc = SSL_write_ex(m_ssl, data, size, &sent);
            if (rc == 1) {
                data += sent;
                size -= sent;
                continue;
            }
            const IoResult r = Await(rc, deadline);
            if (r != IoResult::Ok)
                return Failed(r);
        }
        return IoResult::Ok;
    }

    IoResult ReceiveSome(char* data, std::size_t size, std::size_t& got, const Deadline& deadline) override
    {
        got = 0;
        for (;;) {
            ERR_clear_error();
            const int rc = SSL_read_ex(m_ssl, data, size, &got);
            if (rc == 1)
                return IoResult::Ok;
            const IoResult r = Await(rc, deadline);
            if (r != IoResult::Ok)
                return Failed(r);
        }
    }

    void Shutdown() override { shutdown(m_fd, SHUT_RDWR); }
    int Fd() const override { return m_fd; }
    SSL* Ssl() const { return m_ssl; }

private:
    // After a call that did not complete: waits for the socket, or tells why it cannot go on.
    IoResult Await(int rc, const Deadline& deadline)
    {
        switch (SSL_get_error(m_ssl, rc)) {
        case SSL_ERROR_WANT_READ: return WaitFor(m_fd, POLLIN, deadline);
        case SSL_ERROR_WANT_WRITE: return WaitFor(m_fd, POLLOUT, deadline);
        case SSL_ERROR_ZERO_RETURN: return IoResult::Closed;
        case SSL_ERROR_SYSCALL:
            return errno == 0 || errno == ECONNRESET || errno == EPIPE ? IoResult::Closed : IoResult::Error;
        case SSL_ERROR_SSL: {
            const unsigned long e = ERR_peek_error();
            return ERR_GET_LIB(e) == ERR_LIB_SSL && ERR_GET_REASON(e) == SSL_R_UNEXPECTED_EOF_WHILE_READING
                       ? IoResult::Closed
                       : IoResult::Error;
        }
        default: return IoResult::Error;
        }
    }
    IoResult Failed(IoResult r)
    {
        // A time-out leaves the session usable; anything else ends it.
        if (r != IoResult::Timeout)
            m_failed = true;
        ERR_clear_error();
        return r;
    }

    SSL* m_ssl;
    int m_fd;
    bool m_owned;
    bool m_failed = false;
};

// Puts a new TLS object of this context on the socket; null when OpenSSL cannot make one.
SSL* NewSsl(SSL_CTX* ctx, int fd)
{
    BIO_METHOD* method = SocketBioMethod();
    SSL* ssl = ctx && method ? SSL_new(ctx) : nullptr;
    BIO* bio = ssl ? BIO_new(method) : nullptr;
    if (!bio) {
        SSL_free(ssl);
        return nullptr;
    }
    BIO_set_data(bio, reinterpret_cast<void*>(static_cast<std::intptr_t>(fd)));
    SSL_set_bio(ssl, bio, bio);
    return ssl;
}

// The key was used: a handshake that completed without it would have no proof of the secret.
bool KeyWasUsed(SSL* ssl) { return SSL_session_reused(ssl) == 1; }

} // namespace

PresharedKey KeyFromSecret(std::string_view secret)
{
    PresharedKey key{};
    PKCS5_PBKDF2_HMAC(secret.data(), static_cast<int>(secret.size()), reinterpret_cast<const unsigned char*>(kKeySalt),
                      static_cast<int>(std::strlen(kKeySalt)), kKeyIterations, EVP_sha256(),
                      static_cast<int>(key.size()), key.data());
    return key;
}

std::unique_ptr<Channel> TlsConnect(int fd, const PresharedKey& key, const Deadline& deadline, TlsFailure& failure,
                                    std::string& why)
{
    failure = TlsFailure::None;
    why.clear();
    SSL_CTX* ctx = NewContext(false);
    SSL* ssl = NewSsl(ctx, fd);
    SSL_CTX_free(ctx); // the TLS object holds its own reference
    if (!ssl) {
        close(fd);
        failure = TlsFailure::NotTls;
        why = ReasonText(TakeError());
        return nullptr;
    }
    // The key only has to live through the handshake, where the callback reads it.
    const PresharedKey copy = key;
    SSL_set_app_data(ssl, const_cast<PresharedKey*>(&copy));
    auto channel = std::make_unique<TlsChannel>(ssl, fd, true);
    unsigned long error = 0;
    const IoResult r = channel->Handshake(SSL_connect, deadline, error);
    SSL_set_app_data(ssl, nullptr);
    if (r != IoResult::Ok || !KeyWasUsed(ssl)) {
        failure = r == IoResult::Ok ? TlsFailure::KeyMismatch : FailureOf(r, error);
        why = r == IoResult::Ok ? "the server did not use the shared key" : ReasonText(error);
        return nullptr;
    }
    return channel;
}

struct TlsServer::Context {
    PresharedKey key;
    SSL_CTX* ctx = nullptr;
};

TlsServer::TlsServer(const PresharedKey& key) : m_context(std::make_unique<Context>())
{
    m_context->key = key;
    m_context->ctx = NewContext(true);
    if (m_context->ctx)
        SSL_CTX_set_app_data(m_context->ctx, &m_context->key);
}

TlsServer::~TlsServer()
{
    SSL_CTX_free(m_context->ctx);
    OPENSSL_cleanse(m_context->key.data(), m_context->key.size());
}

std::unique_ptr<Channel> TlsServer::Accept(int fd, const Deadline& deadline, TlsFailure& failure, std::string& why)
{
    failure = TlsFailure::None;
    why.clear();
    SSL* ssl = NewSsl(m_context->ctx, fd);
    if (!ssl) {
        failure = TlsFailure::NotTls;
        why = ReasonText(TakeError());
        return nullptr;
    }
    auto channel = std::make_unique<TlsChannel>(ssl, fd, false);
    unsigned long error = 0;
    const IoResult r = channel->Handshake(SSL_accept, deadline, error);
    if (r != IoResult::Ok || !KeyWasUsed(ssl)) {
        failure = r == IoResult::Ok ? TlsFailure::KeyMismatch : FailureOf(r, error);
        why = r == IoResult::Ok ? "the client did not use the shared key" : ReasonText(error);
        return nullptr;
    }
    return channel;
}

} // namespace qm::rphost
