/*
 * Builds qbXML requests through the session manager's object model and checks the text that
 * ToXMLString makes of them. NewRequest gives each request test a fresh message set; the test
 * appends requests to it, sets fields with SetValue and then compares the text, or the HRESULT
 * that ComErrorOf draws from a refused value. A limit on a value is checked when it is set, a
 * missing required field only when the text is made. The last table leaves the object model aside
 * and calls EscapeXml directly.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "platform/qbsdk/OleDate.h"
#include "platform/qbsdk/QBSessionManager.h"
#include "platform/qbsdk/QbXmlText.h"
#include "support/ComErrorOf.h"

using namespace qbsdk;

using qm::test::ComErrorOf;

namespace {

// The manager is local and goes away on return, so the request has to stay usable without it. The
// check is an EXPECT because gtest's ASSERT macros work only in functions that return void.
std::shared_ptr<MsgSetRequest> NewRequest()
{
    std::shared_ptr<QBSessionManager> manager;
    EXPECT_EQ(CreateQBSessionManager(&manager), S_OK);
    auto request = manager->CreateMsgSetRequest(1, 0);
    // This is the onError="continueOnError" that the expected texts below contain; changing it
    // here breaks them.
    request->Attributes.OnError.SetValue(roeContinue);
    return request;
}

} // namespace

// The whole document is compared, so indentation, the two declaration lines, the reference
// elements' nesting and the final line feed are all fixed by this test.
TEST(RequestXml, TimeTrackingAddInQbXmlOrderWhateverTheOrderOfSetting)
{
    auto request = NewRequest();
    request->Attributes.NewMessageSetID.SetValue("abc1234567890xxxxxxx");
    TimeTrackingAdd* add = request->AppendTimeTrackingAddRq();
    // Set backwards on purpose: the text must follow qbXML's order, not ours.
    add->IsBillable.SetValue(true);
    // Holds the five characters that XML escapes and a CR LF. In the expected text the CR becomes
    // &#13; while the LF stays as it is.
    add->Notes.SetValue("Fix <x> & \"y\" 'z'\r\nline two");
    add->PayrollItemWageRef.ListID.SetValue("W1");
    add->ClassRef.ListID.SetValue("C1");
    // Ninety minutes carry over into hours: 0 h 90 min is written as PT1H30M0S.
    add->Duration.SetValue(0, 90, 0, FALSE);
    add->ItemServiceRef.ListID.SetValue("I1");
    add->CustomerRef.ListID.SetValue("K1");
    add->EntityRef.ListID.SetValue("E1");
    // The 0.75 is a time of day, 18:00. The field writes a date only, so the fraction must vanish
    // without moving the day.
    add->TxnDate.SetValue(CivilToOleDate(2026, 12, 18) + 0.75);

    EXPECT_STREQ(request->ToXMLString(),
                 "<?xml version=\"1.0\"?>\n"
                 "<?qbxml version=\"1.0\"?>\n"
                 "<QBXML>\n"
                 "  <QBXMLMsgsRq onError=\"continueOnError\" newMessageSetID=\"abc1234567890xxxxxxx\">\n"
                 "    <TimeTrackingAddRq requestID=\"1\">\n"
                 "      <TimeTrackingAdd>\n"
                 "        <TxnDate>2026-12-18</TxnDate>\n"
                 "        <EntityRef>\n"
                 "          <ListID>E1</ListID>\n"
                 "        </EntityRef>\n"
                 "        <CustomerRef>\n"
                 "          <ListID>K1</ListID>\n"
                 "        </CustomerRef>\n"
                 "        <ItemServiceRef>\n"
                 "          <ListID>I1</ListID>\n"
                 "        </ItemServiceRef>\n"
                 "        <Duration>PT1H30M0S</Duration>\n"
                 "        <ClassRef>\n"
                 "          <ListID>C1</ListID>\n"
                 "        </ClassRef>\n"
                 "        <PayrollItemWageRef>\n"
                 "          <ListID>W1</ListID>\n"
                 "        </PayrollItemWageRef>\n"
                 "        <Notes>Fix &lt;x&gt; &amp; &quot;y&quot; &apos;z&apos;&#13;\nline two</Notes>\n"
                 "        <IsBillable>true</IsBillable>\n"
                 "      </TimeTrackingAdd>\n"
                 "    </TimeTrackingAddRq>\n"
                 "  </QBXMLMsgsRq>\n"
                 "</QBXML>\n");
}

TEST(RequestXml, NotesSurviveAnXmlParserByteForByte)
{
    auto request = NewRequest();
    TimeTrackingAdd* add = request->AppendTimeTrackingAddRq();
    add->EntityRef.ListID.SetValue("E1");
    // A zero duration still counts as set. Without this call ToXMLString would fail, since
    // Duration is required.
    add->Duration.SetValue(0, 0, 0, FALSE);
    // Each piece is something a careless writer or parser would change: CR LF, a tab, two spaces
    // in a row, the CDATA end mark, text that already looks like an entity, and characters of two
    // and three bytes. The "&amp;" must be escaped once more, to "&amp;amp;", to come back as
    // typed.
    const std::string notes = "a\r\nb\tc  ]]> &amp; \xC3\xA9\xE2\x82\xAC";
    add->Notes.SetValue(notes);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(request->ToXMLString()));
    // By default pugixml turns a raw CR LF into a single LF. The comparison holds because the CR
    // travels as a character reference, which the parser expands after that step.
    EXPECT_EQ(std::string(doc.select_node("//Notes").node().child_value()), notes);
}

TEST(RequestXml, OptionalFieldsLeftUnsetAreLeftOut)
{
    auto request = NewRequest();
    TimeTrackingAdd* add = request->AppendTimeTrackingAddRq();
    add->EntityRef.ListID.SetValue("E1");
    // Hours are not folded into days: 24 hours stay PT24H0M0S.
    add->Duration.SetValue(24, 0, 0, FALSE);
    const std::string xml = request->ToXMLString().str();
    EXPECT_NE(xml.find("<Duration>PT24H0M0S</Duration>"), std::string::npos);
    // The bare names are searched, without brackets, so that one loop covers elements and
    // attributes alike. This works because none of them is part of a name that the text does
    // contain.
    for (const char* absent : {"TxnDate", "CustomerRef", "ItemServiceRef", "ClassRef", "PayrollItemWageRef", "Notes",
                               "IsBillable", "newMessageSetID", "oldMessageSetID"})
        EXPECT_EQ(xml.find(absent), std::string::npos) << absent;
}

TEST(RequestXml, RequiredFieldsAndLimitsAreEnforced)
{
    auto request = NewRequest();
    TimeTrackingAdd* add = request->AppendTimeTrackingAddRq();
    // Duration is set first so that the missing EntityRef is the only reason for the first
    // failure. Unset then turns it round, with EntityRef present and Duration gone.
    add->Duration.SetValue(1, 0, 0, FALSE);
    EXPECT_EQ(ComErrorOf([&] { request->ToXMLString(); }), E_FAIL); // no EntityRef
    add->EntityRef.ListID.SetValue("E1");
    add->Duration.Unset();
    EXPECT_EQ(ComErrorOf([&] { request->ToXMLString(); }), E_FAIL); // no Duration

    // Notes count characters: 4095 two-byte characters fit, one more does not.
    std::string notes;
    for (int i = 0; i < 4095; ++i)
        notes += "\xC3\xA9";
    EXPECT_EQ(ComErrorOf([&] { add->Notes.SetValue(notes); }), S_OK);
    EXPECT_EQ(ComErrorOf([&] { add->Notes.SetValue(notes + "x"); }), E_INVALIDARG);
    // GetLength counts bytes, unlike the limit: 4095 characters of two bytes make 8190.
    EXPECT_EQ(add->Notes.GetValue().GetLength(), 8190); // the refused value changed nothing

    ListQuery* query = request->AppendCustomerQueryRq();
    EXPECT_EQ(ComErrorOf([&] { query->ListFilter.MaxReturned.SetValue(0); }), E_INVALIDARG);
    // Dates count days from 1899-12-30, and 3000000 days are more than 8200 years, which ends
    // after the year 10000.
    EXPECT_EQ(ComErrorOf([&] { add->TxnDate.SetValue(3000000.0); }), E_INVALIDARG); // beyond year 9999
}

TEST(RequestXml, DurationAndDateTexts)
{
    struct Case {
        // Minutes and seconds may exceed 59 and are carried upwards. For {1, 61, 61} the 61
        // seconds give 1 minute and 1 second, the 62 minutes then give 1 hour and 2 minutes, and
        // the result is PT2H2M1S.
        WORD h, m, s;
        const char* text;
    } cases[] = {{0, 0, 0, "PT0H0M0S"}, {0, 59, 0, "PT0H59M0S"}, {0, 1440, 0, "PT24H0M0S"}, {1, 61, 61, "PT2H2M1S"}};
    for (const Case& c : cases) {
        QBDurationField d("Duration");
        d.SetValue(c.h, c.m, c.s, FALSE);
        EXPECT_STREQ(d.GetText(), c.text);
    }
    struct DateCase {
        // In an OLE date the whole part is the day and the fraction's size is the time of day, for
        // negative values too. So -1.25 is 06:00 on 1899-12-29; rounding down to -2 would give the
        // 28th. The value 36526.99999 lies within a second of midnight and must not round up to
        // the next day.
        DATE value;
        const char* text;
    } dates[] = {{36526.0, "2000-01-01"},
                 {0.0, "1899-12-30"},
                 {-1.25, "1899-12-29"},
                 {36526.99999, "2000-01-01"},
                 {CivilToOleDate(2024, 2, 29), "2024-02-29"}};
    for (const DateCase& c : dates) {
        QBDateField d("TxnDate");
        d.SetValue(c.value);
        EXPECT_STREQ(d.GetText(), c.text) << c.value;
    }
}

TEST(RequestXml, ListQueryFilterInQbXmlOrder)
{
    auto request = NewRequest();
    ListQuery* query = request->AppendVendorQueryRq();
    // The filter fields are also set in reverse: the text must begin with MaxReturned, then
    // ActiveStatus, then the name range.
    query->ListFilter.NameRangeFilter.FromName.SetValue("A&B <C>");
    query->ListFilter.ActiveStatus.SetValue(asActiveOnly);
    query->ListFilter.MaxReturned.SetValue(50);
    const std::string xml = request->ToXMLString().str();
    EXPECT_NE(xml.find("    <VendorQueryRq requestID=\"1\">\n"
                       "      <MaxReturned>50</MaxReturned>\n"
                       "      <ActiveStatus>ActiveOnly</ActiveStatus>\n"
                       "      <NameRangeFilter>\n"
                       "        <FromName>A&amp;B &lt;C&gt;</FromName>\n"
                       "      </NameRangeFilter>\n"
                       "    </VendorQueryRq>\n"),
              std::string::npos)
        << xml;

    struct Case {
        // A pointer to a member function lets one loop call every append method in the table.
        ListQuery* (MsgSetRequest::*append)();
        const char* name;
        ENRqType type;
    } cases[] = {
        {&MsgSetRequest::AppendClassQueryRq, "ClassQueryRq", rqtClassQuery},
        {&MsgSetRequest::AppendCustomerQueryRq, "CustomerQueryRq", rqtCustomerQuery},
        {&MsgSetRequest::AppendEmployeeQueryRq, "EmployeeQueryRq", rqtEmployeeQuery},
        {&MsgSetRequest::AppendItemServiceQueryRq, "ItemServiceQueryRq", rqtItemServiceQuery},
        {&MsgSetRequest::AppendOtherNameQueryRq, "OtherNameQueryRq", rqtOtherNameQuery},
        {&MsgSetRequest::AppendVendorQueryRq, "VendorQueryRq", rqtVendorQuery},
        {&MsgSetRequest::AppendPayrollItemWageQueryRq, "PayrollItemWageQueryRq", rqtPayrollItemWageQuery},
    };
    for (const Case& c : cases) {
        // Request IDs follow the position in the list, so the list is emptied before each round;
        // otherwise the search for requestID="1" would find an earlier request.
        request->ClearRequests();
        ListQuery* q = ((*request).*c.append)();
        EXPECT_EQ(q->Type(), c.type);
        EXPECT_STREQ(q->RequestName(), c.name);
        EXPECT_EQ(request->RequestList().GetCount(), 1);
        EXPECT_NE(request->ToXMLString().str().find(std::string("<") + c.name + " requestID=\"1\">"),
                  std::string::npos);
    }
}

TEST(RequestXml, StatusAndClearMessageSets)
{
    auto request = NewRequest();
    request->Attributes.NewMessageSetID.SetValue("X1");
    request->Attributes.OldMessageSetID.SetValue("X1");
    // With no requests appended, the message element closes itself instead of having an end tag.
    EXPECT_NE(request->ToXMLString().str().find(
                  "<QBXMLMsgsRq onError=\"continueOnError\" newMessageSetID=\"X1\" oldMessageSetID=\"X1\"/>"),
              std::string::npos);
    request->Attributes.NewMessageSetID.SetValue("");
    EXPECT_NE(request->ToXMLString().str().find("<QBXMLMsgsRq onError=\"continueOnError\" oldMessageSetID=\"X1\"/>"),
              std::string::npos);

    request->AppendClassQueryRq();
    request->AppendClassQueryRq();
    EXPECT_EQ(request->RequestList().GetCount(), 2);
    EXPECT_NE(request->ToXMLString().str().find("requestID=\"2\""), std::string::npos);
    request->ClearRequests();
    EXPECT_EQ(request->RequestList().GetCount(), 0);
    // An index past the end answers null and does not throw.
    EXPECT_EQ(request->RequestList().GetAt(0), nullptr);
    EXPECT_STREQ(request->Attributes.OldMessageSetID.GetValue(), "X1"); // clearing keeps the attributes
}

TEST(XmlEscaping, Table)
{
    struct Case {
        const char* in;
        // In an attribute, line feeds and tabs must become character references, because a parser
        // would turn raw ones into spaces. In element text they stay as they are.
        bool attribute;
        const char* out;
    } cases[] = {
        {"plain", false, "plain"},
        {"& < > \" '", false, "&amp; &lt; &gt; &quot; &apos;"},
        {"a\rb", false, "a&#13;b"},
        {"a\nb\tc", false, "a\nb\tc"},
        {"a\nb\tc", true, "a&#10;b&#9;c"},
        {"bell\x07 nul-free \x1F", false, "bell nul-free "},     // controls XML cannot carry are dropped
        {"\xEF\xBF\xBE\xEF\xBF\xBF", false, ""},                 // U+FFFE, U+FFFF
        {"latin1 \xE9 byte", false, "latin1 \xEF\xBF\xBD byte"}, // not UTF-8: U+FFFD
        {"\xC0\xAF overlong", false, "\xEF\xBF\xBD\xEF\xBF\xBD overlong"},
        {"\xED\xA0\x80 surrogate", false, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD surrogate"},
        {"\xF0\x9F\x98\x80 emoji", false, "\xF0\x9F\x98\x80 emoji"},
    };
    // Bytes that are not valid UTF-8 are replaced one by one: \xC0\xAF gives two U+FFFD and
    // \xED\xA0\x80 gives three. A stray \xE9 costs only itself, and the space after it survives.
    for (const Case& c : cases)
        EXPECT_EQ(EscapeXml(c.in, c.attribute), c.out) << c.in;
}
