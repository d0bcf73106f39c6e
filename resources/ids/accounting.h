// String ids of the accounting integration (resources/strings/accounting.inc): the steps a
// failure names, the program's own failures, and the formats of reports and logs.
#pragma once

namespace qm::ids {

constexpr unsigned kDocumentMissing = 178; // "The Quillmark Doc pointer is null."
constexpr unsigned kNotInitialized = 180; // "QuillmarkQB Class not initialized."
constexpr unsigned kGetCompanyFileStep = 188; // "Error, GetCompanyFileName()"
constexpr unsigned kClearRequestsStep = 210; // "Error ClearRequests."
constexpr unsigned kCreateMessageSetStep = 211; // "Error Creating Instance of CLSID_MsgSetRequest."
constexpr unsigned kCreateSessionManagerStep = 212; // "Reinstall Quillmark on the computer running Quillmark for..."
constexpr unsigned kAttributesInitStep = 214; // "Error AttribRq Init."
constexpr unsigned kProcessRequestStep = 216; // "Error ProcessRequest."
constexpr unsigned kPutNewMessageSetIdStep = 219; // "Error Put NewMessageSetID."
constexpr unsigned kPutOldMessageSetIdStep = 222; // "Error Put OldMessageSetID."
constexpr unsigned kEndSessionStep = 239; // "Error End Session."
constexpr unsigned kCloseConnectionStep = 240; // "Error Close Connection."
constexpr unsigned kSettingsMissing = 274; // "Error, the QBIntegration pointer is null."
constexpr unsigned kReportDescriptionFormat = 317; // "Error Desc = %s, "
constexpr unsigned kReportSourceFormat = 318; // "Error Source = %s, "
constexpr unsigned kReportMessageFormat = 319; // "Error Message = %s, "
constexpr unsigned kReportResultFormat = 322; // "HResult = 0x%x "
constexpr unsigned kXmlRequestStamp = 323; // "%x %X -- XML Request ******************\n"
constexpr unsigned kXmlResponseStamp = 324; // "%x %X -- XML Response ******************\n"
constexpr unsigned kParseResponseStep = 326; // "Error interjecting the XML response."
constexpr unsigned kProgressMissing = 342; // "Error, The QBProgress pointer is null."
constexpr unsigned kStoppedByUser = 343; // "User requested abort QuickBooks processing."
constexpr unsigned kNoRequestProcessor = 354; // "Error, Null pointer to the Request Processor Wrappers."
constexpr unsigned kOpenConnectionIUStep = 370; // "Error, LedgerHostIU OpenConnection function."
constexpr unsigned kOpenConnectionLUStep = 371; // "Error, LedgerHostLU OpenConnection function."
constexpr unsigned kBeginSessionIUStep = 372; // "Error LedgerHostIU BeginSession function."
constexpr unsigned kBeginSessionLUStep = 373; // "Error LedgerHostLU BeginSession function."

// The progress dialog, the integration dialogs and the settings' operations.
constexpr unsigned kCompanyFileTitle = 186; // "Get Company FileName Currently Open in QuickBooks"
constexpr unsigned kPreferencesChanged = 197; // "The QuickBooks Preferences have been changed in this..."
constexpr unsigned kNoStoredReply = 228; // "Error Response Message Status Code 9002 ..."
constexpr unsigned kIntegrationOff = 275; // "The QuickBooks functions cannot be executed without..."
constexpr unsigned kPendingExportFound = 276; // "There is a pending export to QuickBooks Pro.  ..."
constexpr unsigned kCancelPendingExport = 277; // "The previous export time records to Quickbooks may or may not..."
constexpr unsigned kPendingExportCompleted = 278; // "The previous export to Quickbooks has been completed.  ..."
constexpr unsigned kNothingPending = 279; // "There are no pending exports to Quickbooks to check the status on."
constexpr unsigned kCloseButton = 341; // "Close"
constexpr unsigned kExportTitle = 344; // "Export Time Records"
constexpr unsigned kQueryListsTitle = 345; // "Query QuickBooks Lists"
constexpr unsigned kCheckExportTitle = 346; // "Check Export"
constexpr unsigned kThreadNotStarted = 347; // "Error.  Failed to create thread to handle the QuickBooks Request - ERROR = %x"
constexpr unsigned kReallyAbort = 349; // "Do you really want to abort the QuickBooks operation?  ..."

} // namespace qm::ids
