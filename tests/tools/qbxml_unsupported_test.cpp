// A request the stand-in server does not know gets the accounting program's own answer: the
// unsupported-request status, in a reply named after the request.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "platform/qbsdk/QBTypes.h"
#include "tools/ledgerhost/QbXmlProcessor.h"

namespace {

using qm::ledgerhost::CompanyData;
using qm::ledgerhost::ProcessMessageSet;

// The requests text goes in unescaped, so each caller must pass well-formed XML of its own.
std::string MessageSet(const std::string& onError, const std::string& requests)
{
    return "<?qbxml version=\"1.0\"?><QBXML><QBXMLMsgsRq onError=\"" + onError + "\">" + requests +
           "</QBXMLMsgsRq></QBXML>";
}

// The unknown request comes first on purpose: only then does a ClassQueryRs after it show that
// processing went on.
TEST(QbXmlUnsupportedRequest, IsAnsweredWith1030InAWellFormedReplyAndTheOthersGoOn)
{
    CompanyData data;
    const auto result = ProcessMessageSet(
        data,
        MessageSet("continueOnError", "<InvoiceAddRq requestID=\"7\"><InvoiceAdd/></InvoiceAddRq><ClassQueryRq/>"), {});
    ASSERT_EQ(result.hr, 0) << result.description;
    pugi::xml_document reply;
    // The reply is parsed instead of compared as text, so attribute order and spacing do not
    // matter.
    ASSERT_TRUE(reply.load_string(result.reply.c_str())) << result.reply;
    const pugi::xml_node msgs = reply.child("QBXML").child("QBXMLMsgsRs");
    const pugi::xml_node first = msgs.first_child();
    EXPECT_STREQ(first.name(), "InvoiceAddRs");
    EXPECT_STREQ(first.attribute("requestID").value(), "7");
    EXPECT_STREQ(first.attribute("statusCode").value(), "1030");
    EXPECT_STREQ(first.attribute("statusSeverity").value(), "Error");
    EXPECT_STREQ(first.attribute("statusMessage").value(), "This request is not supported by this implementation.");
    // The refusal is carried by the attributes alone; the reply element has no content.
    EXPECT_FALSE(first.first_child());
    EXPECT_STREQ(first.next_sibling().name(), "ClassQueryRs"); // continueOnError: answered too

    // stopOnError stops at it.
    const auto stopped = ProcessMessageSet(data, MessageSet("stopOnError", "<HostQueryRq/><ClassQueryRq/>"), {});
    pugi::xml_document stoppedReply;
    ASSERT_TRUE(stoppedReply.load_string(stopped.reply.c_str())) << stopped.reply;
    // Had processing gone on, ClassQueryRs would follow as a sibling, as it does under
    // continueOnError above.
    const pugi::xml_node only = stoppedReply.child("QBXML").child("QBXMLMsgsRs").first_child();
    EXPECT_STREQ(only.name(), "HostQueryRs");
    EXPECT_FALSE(only.next_sibling());
}

// The counterpart of the case above: InvoiceAddRq gets an answer of its own inside the reply,
// whereas a plain Invoice element makes the call itself fail through hr.
TEST(QbXmlUnsupportedRequest, AnElementThatIsNoRequestFailsTheWholeMessageSet)
{
    CompanyData data;
    const auto result = ProcessMessageSet(data, MessageSet("stopOnError", "<Invoice/>"), {});
    EXPECT_EQ(result.hr, qbsdk::QB_E_XML_PARSE);
    // Only part of the description is compared, so wording around it may change.
    EXPECT_NE(result.description.find("not a request: Invoice"), std::string::npos) << result.description;
}

} // namespace
