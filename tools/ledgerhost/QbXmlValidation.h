// The check of a request message set against qbXML 1.0 as the program uses it.
#pragma once

#include <string>

#include <pugixml.hpp>

namespace qm::ledgerhost {

// Whether an element name is a request's ("...Rq").
bool IsRequestName(const char* name);
// Checks one request element (TimeTrackingAddRq or a list query; any other request passes, to be
// answered as unsupported); "" when valid.
std::string ValidateRequestElement(const pugi::xml_node& request);
// Checks the document around the requests and each request; "" when valid.
std::string ValidateDocument(const pugi::xml_document& doc);

} // namespace qm::ledgerhost
