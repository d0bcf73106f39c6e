// The ledgerhost program itself: started as the accounting computer would run it.
#include <string>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "LedgerHostProcess.h"
#include "platform/rphost/RPHost.h"
#include "platform/rphost/TransportSettings.h"
#include "support/TempDir.h"
#include "tools/ledgerhost/CompanyData.h"

// Starts the real program with a saved company and a secret file, then calls it through the
// ordinary client functions, so a pass covers switch parsing, port announcement and a normal exit
// with code 0.
TEST(LedgerHostProgram, ServesBothServersOnTheAnnouncedPortsWithItsSwitches)
{
    qm::test::TempDir dir;
    qm::ledgerhost::CompanyData company;
    company.companyName = "Company.QBW";
    std::string error;
    ASSERT_TRUE(company.Save(dir.File("c.xml"), error));
    // The file ends in a newline and the client's secret below does not, so the program has to
    // drop the line end for the two to match.
    qm::test::WriteWholeFile(dir.File("secret"), "s-123\n");
    chmod(dir.File("secret").c_str(), 0600);

    LedgerHostProcess server(LedgerHostProcess::ServingArguments(
        dir.File("c.xml"), {"--secret-file", dir.File("secret"), "--refuse-iu-runas"}));
    ASSERT_TRUE(server.Started()) << server.Output();

    qm::rphost::TransportSettings s;
    s.iuPort = server.IUPort();
    s.luPort = server.LUPort();
    s.secret = "s-123";
    qm::rphost::SetTransportSettings(s);
    std::shared_ptr<IRPHostIU> first;
    // The run-as refusal comes from the switch and must stay with the IU server; the LU server on
    // its own port still answers.
    EXPECT_EQ(CreateLedgerHostIU("", 21, &first), CO_E_RUNAS_LOGON_FAILURE);
    std::shared_ptr<IRPHostLU> second;
    ASSERT_EQ(CreateLedgerHostLU("", 21, &second), S_OK);
    second->OpenConnection("", "Quillmark");
    EXPECT_STREQ(second->GetCompanyFileName(second->BeginSession("", 2)), "Company.QBW");
    second.reset();
    qm::rphost::SetTransportSettings(std::nullopt);
    EXPECT_EQ(server.Stop(), 0);
}

// Code 2 stands for arguments that cannot be accepted, including a secret file others may read,
// and code 1 for a data file that does not load. Port 70000 fails because ports end at 65535.
TEST(LedgerHostProgram, RefusesBadArgumentsAndMalformedData)
{
    qm::test::TempDir dir;
    qm::test::WriteWholeFile(dir.File("bad.xml"), "<nope/>");
    qm::test::WriteWholeFile(dir.File("open-secret"), "s-123\n");
    chmod(dir.File("open-secret").c_str(), 0644);
    struct Case {
        std::vector<std::string> args;
        int code;
    } cases[] = {
        {{}, 2},
        {{"--data", dir.File("x.xml"), "--iu-port", "70000"}, 2},
        {{"--data", dir.File("bad.xml"), "--iu-port", "0", "--lu-port", "0"}, 1},
        {{"--data", dir.File("x.xml"), "--secret-file", dir.File("open-secret")}, 2},
    };
    for (const Case& c : cases) {
        LedgerHostProcess program(c.args);
        EXPECT_FALSE(program.Started());
        EXPECT_EQ(program.WaitForExit(LedgerHostProcess::kStopMs), c.code) << c.args.size();
    }
    // A refused data file must keep its exact contents.
    EXPECT_EQ(qm::test::ReadWholeFile(dir.File("bad.xml")), "<nope/>");
}
