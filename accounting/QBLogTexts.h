// Lines the export and the list queries write to the integration's text log.
#pragma once

namespace qm::qblog {

inline constexpr const char* kStartExport = "************* Start of Export Time Records to Quickbooks Pro ";
inline constexpr const char* kStartCheckStatus =
    "************* Start of Check Status of an Export Time Records to Quickbooks Pro ";
inline constexpr const char* kConstructingLine = "Constructing the QB Export line for Time Record with ID = ";
inline constexpr const char* kStartExportResponse =
    "** Start of the processing of the response from Quickbooks for the export of time records.";
inline constexpr const char* kStatusCodeReturned = "The response status code returned = %d";
inline constexpr const char* kExportItemStatus =
    "Export Time Record to QB status = %d, Status Severity = %s, Status Message = %s, Old ID = %s";
inline constexpr const char* kExportItemError = "Export Time Record to QB Error, Status Message = %s, Old ID = %s";
inline constexpr const char* kExportedRecord = "Exported Time Record to Quickbooks, Old ID=%s, New ID=%s";

inline constexpr const char* kStartListQuery = "************* Start of Query of List from Quickbooks Pro ";
inline constexpr const char* kListQueryDescription = " Query, get all list entries with an Active status, ";
inline constexpr const char* kListQueryFromName = " Start the Query with the From Name = ";
inline constexpr const char* kListQueryMax = " and the Max number of list entries = %d ";
inline constexpr const char* kStartListResponse =
    "** Start of the processing of the response from Quickbooks for the query of lists.";
inline constexpr const char* kListItemStatus =
    "Query List object from QB: status = %d, Status Severity = %s, Status Message = %s";
inline constexpr const char* kListEntry = "Query List Object from QB: listID=%s, name=%s, entity=%s, isActive=%s";
inline constexpr const char* kMergeFailed = "Error New ProjectCost.";

} // namespace qm::qblog
