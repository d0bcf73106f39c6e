// A scripted request-processor server in place of the transport: records every call, answers
// ProcessRequest with a canned reply, and fails the calls a test names.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/rphost/RPHost.h"

struct FakeHostScript {
    // Calls made, in order, as "Method" or "Method(arg)".
    std::vector<std::string> calls;
    std::vector<CString> requests;
    // Failing methods: name -> HRESULT (with the description "scripted failure").
    std::map<std::string, HRESULT> failures;
    // When set, the reply to each request; else reply.
    std::function<CString(const CString&)> replyFor;
    CString reply = "<?xml version=\"1.0\"?><QBXML><QBXMLMsgsRs></QBXMLMsgsRs></QBXML>";
    CString companyFile = "C:\\Company\\Sample.qbw";
    // Activation: kind, computer name and class context of each attempt.
    struct Activation {
        RPHostKind kind;
        CString computer;
        DWORD context;
    };
    std::vector<Activation> activations;
    HRESULT activateIU = S_OK;
    HRESULT activateLU = S_OK;
};

template <typename Interface>
class FakeRPHost : public Interface {
public:
    explicit FakeRPHost(std::shared_ptr<FakeHostScript> script, const char* kind)
        : m_script(std::move(script)), m_kind(kind)
    {}

    HRESULT OpenConnection(const CString& appID, const CString& appName) override
    {
        Call("OpenConnection", appName);
        return S_OK;
    }
    HRESULT CloseConnection() override
    {
        Call("CloseConnection", "");
        return S_OK;
    }
    CString BeginSession(const CString& file, int mode) override
    {
        Call("BeginSession", file + "," + CString(std::to_string(mode)));
        return "ticket-1";
    }
    HRESULT EndSession(const CString& ticket) override
    {
        Call("EndSession", ticket);
        return S_OK;
    }
    CString ProcessRequest(const CString& ticket, const CString& xml) override
    {
        m_script->requests.push_back(xml);
        Call("ProcessRequest", ticket);
        return m_script->replyFor ? m_script->replyFor(xml) : m_script->reply;
    }
    CString GetCompanyFileName(const CString& ticket) override
    {
        Call("GetCompanyFileName", ticket);
        return m_script->companyFile;
    }
    void Disconnect() override {}

private:
    void Call(const std::string& method, const CString& arg)
    {
        m_script->calls.push_back(m_kind + ":" + method + (arg.IsEmpty() ? "" : "(" + arg.str() + ")"));
        auto it = m_script->failures.find(method);
        if (it != m_script->failures.end()) {
            qm::SetThreadErrorInfo(std::make_shared<ComErrorInfo>("scripted failure", "fake host"));
            qm::ThrowComError(it->second, "scripted failure", "fake host");
        }
    }

    std::shared_ptr<FakeHostScript> m_script;
    std::string m_kind;
};

// Installs the fake as the activation of both servers for the life of the object.
class ScopedFakeActivation {
public:
    explicit ScopedFakeActivation(std::shared_ptr<FakeHostScript> script) : m_script(std::move(script))
    {
        auto s = m_script;
        qm::rphost::SetActivatorForTesting(
            [s](RPHostKind kind, const CString& computer, DWORD context, std::shared_ptr<IRPHost>* out) -> HRESULT {
                s->activations.push_back({kind, computer, context});
                const HRESULT hr = kind == RPHostKind::IU ? s->activateIU : s->activateLU;
                if (FAILED(hr))
                    return hr;
                if (kind == RPHostKind::IU)
                    *out = std::make_shared<FakeRPHost<IRPHostIU>>(s, "IU");
                else
                    *out = std::make_shared<FakeRPHost<IRPHostLU>>(s, "LU");
                return S_OK;
            });
    }
    ~ScopedFakeActivation() { qm::rphost::SetActivatorForTesting({}); }

private:
    std::shared_ptr<FakeHostScript> m_script;
};
