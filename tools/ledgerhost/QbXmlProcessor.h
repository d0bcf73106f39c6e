// Answers one qbXML message set against a company's data, as the accounting program would.
//
// The request is checked first against the element order, types and limits of qbXML 1.0 as the
// program uses it; a request that breaks them fails as a whole (QB_E_XML_PARSE), like the
// accounting program's parser. Then the requests are processed in order (stopOnError or
// continueOnError), references to list entries are checked, and the reply is kept under its
// newMessageSetID until an empty message set with that oldMessageSetID clears it.
#pragma once

#include <string>

#include "platform/base/Win32Types.h"
#include "tools/ledgerhost/CompanyData.h"

namespace qm::ledgerhost {

struct ProcessOptions {
    // 1-based position of a request of every message set that is answered with an error.
    int errorItem = 0;
    int errorStatusCode = 3120;
    std::string errorMessage = "The request was refused for a test.";
};

struct ProcessResult {
    HRESULT hr = 0;          // 0, or the failure of the whole request
    std::string description; // of the failure
    std::string reply;       // the reply text when hr is 0
    bool changed = false;    // the company data changed and must be saved
};

ProcessResult ProcessMessageSet(CompanyData& data, const std::string& requestXml, const ProcessOptions& options);

// Only the check of the request: "" when it is valid, else what is wrong.
std::string ValidateMessageSet(const std::string& requestXml);

} // namespace qm::ledgerhost
