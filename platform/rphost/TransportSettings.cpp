/*
 * Supplies the connection settings: those a caller set last, or else a set built afresh from the
 * environment on each request. The override lives in g_settings under g_mutex and is handed out by
 * copy, so later changes do not reach a caller's settings. The environment reader starts from the
 * struct's defaults and replaces only what a variable validly gives, taking the secret from an
 * owner-only file when one is named.
 */
#include "platform/rphost/TransportSettings.h"

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>

#include <sys/stat.h>

#include "platform/base/NumberText.h"

namespace qm::rphost {
namespace {

std::mutex g_mutex;
std::optional<TransportSettings> g_settings;

// Leaves value as it was when the variable is unset, empty, not an integer or outside min..max: a
// port of 70000 keeps the default.
void ReadInt(const char* name, int& value, int min, int max)
{
    const char* text = std::getenv(name);
    if (!text || !*text)
        return;
    long long v = 0;
    if (qm::ParseInteger(text, v) && v >= min && v <= max)
        value = static_cast<int>(v);
}

} // namespace

CString ReadSecretFile(const char* path, std::string* why)
{
    // A secret that others can read is no secret: such a file is refused, as ssh refuses keys.
    struct stat st {};
    if (stat(path, &st) != 0) {
        if (why)
            *why = "the secret file cannot be read";
        return {};
    }
    if ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        if (why)
            *why = "the secret file must be readable by its owner only (chmod 600)";
        return {};
    }
    std::ifstream in(path, std::ios::binary);
    std::string line;
    if (!in || !std::getline(in, line)) {
        if (why)
            *why = "the secret file is missing or empty";
        return {};
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return CString(line);
}

TransportSettings TransportSettingsFromEnvironment()
{
    TransportSettings s;
    if (const char* folder = std::getenv("QM_LEDGERHOST_SOCKET_DIR"); folder && *folder)
        s.socketFolder = folder;
    ReadInt("QM_LEDGERHOST_IU_PORT", s.iuPort, 1, 65535);
    ReadInt("QM_LEDGERHOST_LU_PORT", s.luPort, 1, 65535);
    ReadInt("QM_LEDGERHOST_TIMEOUT_MS", s.callTimeoutMs, 1, 24 * 3600 * 1000);
    ReadInt("QM_LEDGERHOST_TIMEOUT_MS", s.requestTimeoutMs, 1, 24 * 3600 * 1000);
    ReadInt("QM_LEDGERHOST_CONNECT_TIMEOUT_MS", s.connectTimeoutMs, 1, 3600 * 1000);
    // A named file decides alone: if it is refused, the secret stays empty and
    // QM_LEDGERHOST_SECRET is not read.
    if (const char* file = std::getenv("QM_LEDGERHOST_SECRET_FILE"); file && *file)
        s.secret = ReadSecretFile(file);
    else if (const char* secret = std::getenv("QM_LEDGERHOST_SECRET"))
        s.secret = secret;
    return s;
}

TransportSettings GetTransportSettings()
{
    {
        std::lock_guard lock(g_mutex);
        if (g_settings)
            return *g_settings;
    }
    return TransportSettingsFromEnvironment();
}

// nullopt drops the override, so the next GetTransportSettings reads the environment again.
void SetTransportSettings(std::optional<TransportSettings> settings)
{
    std::lock_guard lock(g_mutex);
    g_settings = std::move(settings);
}

} // namespace qm::rphost
