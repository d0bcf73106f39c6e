// The ledgerhost program itself: started as the accounting computer would run it.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/rphost/RPHost.h"
#include "platform/rphost/TransportSettings.h"
#include "support/TempDir.h"
#include "tools/ledgerhost/CompanyData.h"

namespace {

struct Child {
    pid_t pid = -1;
    FILE* out = nullptr;
};

Child Spawn(const std::vector<std::string>& args)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return {};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        std::vector<char*> argv;
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(pipeFds[1]);
    return {pid, fdopen(pipeFds[0], "r")};
}

int Stop(Child& c)
{
    kill(c.pid, SIGTERM);
    int status = 0;
    waitpid(c.pid, &status, 0);
    fclose(c.out);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST(LedgerHostProgram, ServesBothServersOnTheAnnouncedPortsWithItsSwitches)
{
    qm::test::TempDir dir;
    qm::ledgerhost::CompanyData company;
    company.companyName = "Company.QBW";
    std::string error;
    ASSERT_TRUE(company.Save(dir.File("c.xml"), error));
    qm::test::WriteWholeFile(dir.File("secret"), "s-123\n");

    Child child = Spawn({QM_LEDGERHOST_EXE, "--data", dir.File("c.xml"), "--iu-port", "0", "--lu-port", "0",
                         "--secret-file", dir.File("secret"), "--refuse-iu-runas"});
    ASSERT_GT(child.pid, 0);
    char line[128] = {};
    ASSERT_TRUE(fgets(line, sizeof line, child.out));
    int iu = 0, lu = 0;
    ASSERT_EQ(std::sscanf(line, "ledgerhost listening iu=%d lu=%d", &iu, &lu), 2) << line;

    qm::rphost::TransportSettings s;
    s.iuPort = iu;
    s.luPort = lu;
    s.secret = "s-123";
    qm::rphost::SetTransportSettings(s);
    std::shared_ptr<IRPHostIU> first;
    EXPECT_EQ(CreateLedgerHostIU("", 21, &first), CO_E_RUNAS_LOGON_FAILURE);
    std::shared_ptr<IRPHostLU> second;
    ASSERT_EQ(CreateLedgerHostLU("", 21, &second), S_OK);
    second->OpenConnection("", "Quillmark");
    EXPECT_STREQ(second->GetCompanyFileName(second->BeginSession("", 2)), "Company.QBW");
    second.reset();
    qm::rphost::SetTransportSettings(std::nullopt);
    EXPECT_EQ(Stop(child), 0);
}

TEST(LedgerHostProgram, RefusesBadArgumentsAndMalformedData)
{
    qm::test::TempDir dir;
    qm::test::WriteWholeFile(dir.File("bad.xml"), "<nope/>");
    struct Case {
        std::vector<std::string> args;
        int code;
    } cases[] = {
        {{QM_LEDGERHOST_EXE}, 2},
        {{QM_LEDGERHOST_EXE, "--data", dir.File("x.xml"), "--iu-port", "70000"}, 2},
        {{QM_LEDGERHOST_EXE, "--data", dir.File("bad.xml"), "--iu-port", "0", "--lu-port", "0"}, 1},
    };
    for (Case& c : cases) {
        Child child = Spawn(c.args);
        int status = 0;
        waitpid(child.pid, &status, 0);
        fclose(child.out);
        EXPECT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), c.code) << c.args.size();
    }
    EXPECT_EQ(qm::test::ReadWholeFile(dir.File("bad.xml")), "<nope/>");
}
