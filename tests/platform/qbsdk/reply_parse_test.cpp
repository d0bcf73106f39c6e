/*
 * Feeds XML replies to the session manager's parser and checks the objects that come out. A reply
 * holds optional message set attributes and an optional list of responses; each response has its
 * status and, where the request returned something, a detail object. The tests check a detail's
 * presence and cast it to its concrete type before reading fields. Parts that are absent show up
 * as null pointers or unset fields, whereas malformed replies and invalid reads throw _com_error.
 */
#include <gtest/gtest.h>

#include "platform/qbsdk/QBSessionManager.h"

using namespace qbsdk;

namespace {

std::shared_ptr<MsgSetResponse> Parse(const char* xml)
{
    // The manager ends with this call, so the reply it returns has to be usable without it.
    QBSessionManager manager;
    return manager.ToMsgSetResponse(xml, 1, 0);
}

} // namespace

TEST(ReplyParse, TimeTrackingAddReply)
{
    auto r = Parse(R"(<?xml version="1.0" ?>
<QBXML><QBXMLMsgsRs newMessageSetID="id-1" messageSetStatusCode="0">
<TimeTrackingAddRs requestID="1" statusCode="0" statusSeverity="Info" statusMessage="Status OK">
  <TimeTrackingRet><TxnID>1A-1234567890</TxnID><TimeCreated>2026-12-18T10:00:00</TimeCreated>
  <TxnDate>2026-12-18</TxnDate><EntityRef><ListID>E1</ListID><FullName>Ann</FullName></EntityRef>
  <Duration>PT1H30M0S</Duration></TimeTrackingRet>
</TimeTrackingAddRs>
<TimeTrackingAddRs requestID="2" statusCode="3120" statusSeverity="Error" statusMessage="Object &quot;K9&quot; specified in the request cannot be found."/>
</QBXMLMsgsRs></QBXML>)");
    ASSERT_TRUE(r->Attributes());
    EXPECT_STREQ(r->Attributes()->NewMessageSetID.GetValue(), "id-1");
    // The status of the message set is text, unlike the number that each response carries.
    EXPECT_STREQ(r->Attributes()->MessageStatusCode.GetValue(), "0");
    // The tests read through plain pointers taken from the reply and free none of them; r stays in
    // scope for as long as they are used.
    const QBResponseList* list = r->ResponseList();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->GetCount(), 2);

    const QBResponse* ok = list->GetAt(0);
    EXPECT_EQ(ok->StatusCode.GetValue(), 0);
    EXPECT_STREQ(ok->StatusSeverity.GetValue(), "Info");
    EXPECT_STREQ(ok->StatusMessage.GetValue(), "Status OK");
    EXPECT_STREQ(ok->RequestID.GetValue(), "1");
    EXPECT_EQ(ok->Type.GetValue(), rtTimeTrackingAddRs);
    ASSERT_TRUE(ok->Detail());
    EXPECT_EQ(ok->Detail()->Type(), otTimeTracking);
    // The detail is handed out by its base type. The cast gives null for another kind of detail,
    // hence the fatal check before any field is read.
    auto* txn = dynamic_cast<const TimeTrackingRet*>(ok->Detail());
    ASSERT_TRUE(txn);
    EXPECT_STREQ(txn->TxnID.GetValue(), "1A-1234567890");
    EXPECT_STREQ(txn->TxnDate.GetText(), "2026-12-18");
    EXPECT_STREQ(txn->EntityRef.ListID.GetValue(), "E1");
    // PT1H30M0S is 3600 + 1800 + 0 = 5400 seconds.
    EXPECT_EQ(txn->Duration.GetSeconds(), 5400);

    const QBResponse* failed = list->GetAt(1);
    EXPECT_EQ(failed->StatusCode.GetValue(), 3120);
    EXPECT_STREQ(failed->StatusSeverity.GetValue(), "Error");
    // The &quot; entities of the attribute arrive as plain quotation marks.
    EXPECT_STREQ(failed->StatusMessage.GetValue(), "Object \"K9\" specified in the request cannot be found.");
    // A response without child elements has no detail at all, so callers must test for null before
    // they cast.
    EXPECT_EQ(failed->Detail(), nullptr);
}

TEST(ReplyParse, ListReplyEntries)
{
    auto r = Parse(R"(<QBXML><QBXMLMsgsRs>
<CustomerQueryRs requestID="1" statusCode="0" statusSeverity="Info" statusMessage="Status OK">
  <CustomerRet><ListID>80-1</ListID><Name>Job &amp; Co</Name><FullName>Acme:Job &amp; Co</FullName><IsActive>true</IsActive></CustomerRet>
  <CustomerRet><ListID>80-2</ListID><Name>Old</Name><FullName>Old</FullName><IsActive>false</IsActive></CustomerRet>
</CustomerQueryRs>
<EmployeeQueryRs requestID="2" statusCode="1" statusSeverity="Info" statusMessage="A query request did not find a matching object in QuickBooks"/>
<PayrollItemWageQueryRs requestID="3" statusCode="0" statusSeverity="Warn" statusMessage="w">
  <PayrollItemWageRet><ListID>W-1</ListID><Name>Regular</Name><IsActive>true</IsActive></PayrollItemWageRet>
</PayrollItemWageQueryRs>
</QBXMLMsgsRs></QBXML>)");
    // A message set without attributes gives null, not an object with unset fields.
    EXPECT_EQ(r->Attributes(), nullptr);
    const QBResponseList* list = r->ResponseList();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->GetCount(), 3);

    const QBResponse* customers = list->GetAt(0);
    EXPECT_EQ(customers->Type.GetValue(), rtCustomerQueryRs);
    // Customers and wage items both arrive as a ListRetList, so the response's type is what tells
    // them apart.
    auto* rets = dynamic_cast<const ListRetList*>(customers->Detail());
    ASSERT_TRUE(rets);
    EXPECT_EQ(rets->Type(), otCustomerRetList);
    ASSERT_EQ(rets->GetCount(), 2);
    EXPECT_STREQ(rets->GetAt(0)->ListID.GetValue(), "80-1");
    EXPECT_STREQ(rets->GetAt(0)->Name.GetValue(), "Job & Co");
    EXPECT_STREQ(rets->GetAt(0)->FullName.GetValue(), "Acme:Job & Co");
    // VARIANT_TRUE is -1, so a comparison with 1 or with the C++ true would fail.
    EXPECT_EQ(rets->GetAt(0)->IsActive.GetValue(), VARIANT_TRUE);
    EXPECT_EQ(rets->GetAt(1)->IsActive.GetValue(), VARIANT_FALSE);

    EXPECT_EQ(list->GetAt(1)->Type.GetValue(), rtEmployeeQueryRs);
    EXPECT_EQ(list->GetAt(1)->StatusCode.GetValue(), 1);
    // A query that matched nothing has status 1 with severity Info, and its detail is null, not an
    // empty list.
    EXPECT_EQ(list->GetAt(1)->Detail(), nullptr);

    const QBResponse* wages = list->GetAt(2);
    EXPECT_EQ(wages->Type.GetValue(), rtPayrollItemWageQueryRs);
    auto* wageRets = dynamic_cast<const ListRetList*>(wages->Detail());
    ASSERT_TRUE(wageRets);
    // Wage items carry no FullName element. IsSet tells an absent element from an empty one, and
    // reading the absent one throws E_POINTER.
    EXPECT_FALSE(wageRets->GetAt(0)->FullName.IsSet());
    try {
        wageRets->GetAt(0)->FullName.GetValue();
        FAIL() << "an absent element must not read as empty";
    } catch (const _com_error& e) {
        EXPECT_EQ(e.Error(), E_POINTER);
    }
    try {
        // Indexes start at 0, so with three responses 3 is the first one out of range.
        list->GetAt(3);
        FAIL();
    } catch (const _com_error& e) {
        EXPECT_EQ(e.Error(), E_INVALIDARG);
    }
}

TEST(ReplyParse, StoredReplyMissingHasStatusAndNoList)
{
    auto r =
        Parse(R"(<?xml version="1.0"?><QBXML><QBXMLMsgsRs newMessageSetID="X" messageSetStatusCode="9002"/></QBXML>)");
    ASSERT_TRUE(r->Attributes());
    EXPECT_STREQ(r->Attributes()->MessageStatusCode.GetValue(), "9002");
    // The message set has a status but no children, and its list is null, not a list of length 0.
    EXPECT_EQ(r->ResponseList(), nullptr);
}

TEST(ReplyParse, KeepsCarriageReturnsAndUnknownItems)
{
    // XML parsers normalise line breaks written literally, but a carriage return written as &#13;
    // must survive.
    auto r = Parse(
        "<QBXML><QBXMLMsgsRs><HostQueryRs statusCode=\"0\" statusSeverity=\"Info\" statusMessage=\"a&#13;&#10;b\"/>"
        "</QBXMLMsgsRs></QBXML>");
    const QBResponse* item = r->ResponseList()->GetAt(0);
    // An element name the parser does not know still yields a response whose status can be read.
    EXPECT_EQ(item->Type.GetValue(), rtUnknown);
    EXPECT_STREQ(item->StatusMessage.GetValue(), "a\r\nb");
}

TEST(ReplyParse, ABlankNameStaysABlank)
{
    auto r = Parse("<QBXML><QBXMLMsgsRs>\n<ClassQueryRs statusCode=\"0\" statusSeverity=\"Info\">\n"
                   "<ClassRet><ListID>1</ListID><Name> </Name><FullName> </FullName></ClassRet>\n"
                   "</ClassQueryRs>\n</QBXMLMsgsRs></QBXML>");
    auto* rets = dynamic_cast<const ListRetList*>(r->ResponseList()->GetAt(0)->Detail());
    ASSERT_TRUE(rets);
    // The line breaks between elements are skipped as layout, yet a blank that is an element's
    // whole text is kept as its value.
    EXPECT_STREQ(rets->GetAt(0)->Name.GetValue(), " ");
}

TEST(ReplyParse, MalformedRepliesFailWithParseErrorAndDescription)
{
    // The rows without a remark break one value each: a status code that is missing, not a number
    // or too large for 32 bits, a missing severity, a flag that is neither true nor false,
    // February 30, and a duration with an unknown unit. A bad field deep inside a detail fails the
    // whole reply.
    const char* cases[] = {
        "",
        "not xml at all",
        "<QBXML><QBXMLMsgsRs>",                              // cut short
        "<QBXML/>",                                          // no message set
        "<Other><QBXMLMsgsRs/></Other>",                     // wrong root
        "<QBXML><QBXMLMsgsRs><Junk/></QBXMLMsgsRs></QBXML>", // not a reply element
        "<QBXML><QBXMLMsgsRs><ClassQueryRs statusSeverity=\"Info\"/></QBXMLMsgsRs></QBXML>",
        "<QBXML><QBXMLMsgsRs><ClassQueryRs statusCode=\"x\" statusSeverity=\"Info\"/></QBXMLMsgsRs></QBXML>",
        "<QBXML><QBXMLMsgsRs><ClassQueryRs statusCode=\"99999999999\" statusSeverity=\"Info\"/></QBXMLMsgsRs></QBXML>",
        "<QBXML><QBXMLMsgsRs><ClassQueryRs statusCode=\"0\"/></QBXMLMsgsRs></QBXML>",
        "<QBXML><QBXMLMsgsRs><ClassQueryRs statusCode=\"0\" statusSeverity=\"Info\"><ClassRet><IsActive>maybe</IsActive>"
        "</ClassRet></ClassQueryRs></QBXMLMsgsRs></QBXML>",
        "<QBXML><QBXMLMsgsRs><TimeTrackingAddRs statusCode=\"0\" statusSeverity=\"Info\"><TimeTrackingRet>"
        "<TxnDate>2026-02-30</TxnDate></TimeTrackingRet></TimeTrackingAddRs></QBXMLMsgsRs></QBXML>",
        "<QBXML><QBXMLMsgsRs><TimeTrackingAddRs statusCode=\"0\" statusSeverity=\"Info\"><TimeTrackingRet>"
        "<Duration>PT1X</Duration></TimeTrackingRet></TimeTrackingAddRs></QBXMLMsgsRs></QBXML>",
    };
    for (const char* xml : cases) {
        try {
            Parse(xml);
            // Reached only when nothing was thrown. It records the failure and lets the loop go on
            // to the other rows.
            ADD_FAILURE() << "accepted: " << xml;
        } catch (const _com_error& e) {
            EXPECT_EQ(e.Error(), QB_E_XML_PARSE) << xml;
            // Find answers -1 when the text is not there. The wording is checked beside the code
            // because the description is part of what callers get.
            EXPECT_NE(e.Description().Find("not a valid qbXML response"), -1) << xml;
        }
    }
}

TEST(SessionManager, CreationFailureSeam)
{
    std::shared_ptr<QBSessionManager> manager;
    // The failure code stays in force for later creations until S_OK is set, so the reset below
    // also protects the tests that follow.
    SetSessionManagerFailureForTesting(REGDB_E_CLASSNOTREG);
    EXPECT_EQ(CreateQBSessionManager(&manager), REGDB_E_CLASSNOTREG);
    // A failed creation leaves the caller's pointer empty, and the same pointer can be used for
    // the next attempt.
    EXPECT_FALSE(manager);
    SetSessionManagerFailureForTesting(S_OK);
    EXPECT_EQ(CreateQBSessionManager(&manager), S_OK);
    EXPECT_TRUE(manager);
}
