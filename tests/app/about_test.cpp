// The About box and its links, the web page commands and Help: what each opens, and what the
// user sees when the desktop cannot open it.
#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTest>

#include "AppFixture.h"
#include "app/AppProfile.h"
#include "app/CAboutDlg.h"
#include "app/CLinkLabel.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/ShellOpen.h"
#include "resources/ids/AboutDlg.h"
#include "resources/ids/commands.h"

namespace {

namespace ids = qm::idc::about;
using namespace qm::cmd;

// Records what would be opened, and answers for the desktop.
class OpenedUrls {
public:
    // The installed opener keeps a pointer to this object, so the object must stay where it was
    // built for as long as the opener is in use. The answer, by contrast, is copied in and stays
    // fixed for the object's life.
    explicit OpenedUrls(bool succeed = true)
    {
        m_previous = qm::SetUrlOpenerForTesting([this, succeed](const QUrl& url) {
            urls.push_back(url);
            return succeed;
        });
    }
    // Puts back the opener found at construction, so tests that follow do not write into a vector
    // that is gone.
    ~OpenedUrls() { qm::SetUrlOpenerForTesting(m_previous); }
    std::vector<QUrl> urls;

private:
    qm::UrlOpener m_previous;
};

class AboutTest : public AppFixture {
protected:
    // The About box as the Help menu shows it; step runs while it is up.
    void RunAbout(std::function<void(QDialog&)> step)
    {
        qm::ui::DialogScript script;
        // The step is queued before the command is routed, and the counts below are read right
        // after it, so the box has to come and go within RouteCommand.
        script.Then([&](QDialog& d) {
            step(d);
            // An ASSERT that fails inside step returns from step alone. The box is therefore still
            // closed here, and the test does not hang in it.
            qm::ui::ClickButton(d, IDCANCEL);
        });
        Main()->RouteCommand(kAppAbout);
        EXPECT_EQ(script.Unscripted(), 0);
        EXPECT_EQ(script.LeftOpen(), 0);
    }
};

// Reads the label's palette. The tests expect (0, 0, 238) for a link at rest, (255, 0, 0) under
// the mouse and (85, 26, 139) once visited.
QColor TextColour(QWidget* label) { return label->palette().color(QPalette::WindowText); }

TEST_F(AboutTest, ShowsTheNameTheVersionAndTheThreeAddressesAsLinks)
{
    // Written before Start, so the setting is in place when the application comes up. Only the
    // support address is set; the other two links are expected to show their built-in addresses.
    qm::WriteProfileString(CQuillmarkApp::kSection, "SupportWebPage", "https://help.example.org/quillmark");
    Start();
    // Without this flag the test would pass with no checks made if the box never came up, since
    // the expectations live in the step.
    bool shown = false;
    RunAbout([&](QDialog& d) {
        shown = true;
        EXPECT_EQ(d.windowTitle(), "About Quillmark");
        EXPECT_EQ(qm::ui::TextOf(d, ids::kProductName), "Quillmark®");
        EXPECT_EQ(qm::ui::DialogControl(d, ids::kProductName)->font().pointSize(), 18);
        EXPECT_EQ(qm::ui::TextOf(d, ids::kVersion), "2.5.1");
        // Each link shows its address, has it as its tool tip and a hand cursor.
        const std::pair<UINT, QString> links[] = {{ids::kProductLink, "https://www.kelworth.example/quillmark"},
                                                  {ids::kSupportLink, "https://help.example.org/quillmark"},
                                                  {ids::kCompanyLink, "https://www.kelworth.example/"}};
        for (const auto& [id, address] : links) {
            QWidget* label = qm::ui::DialogControl(d, id);
            ASSERT_NE(label, nullptr) << id;
            EXPECT_EQ(qm::ui::TextOf(d, id), address);
            EXPECT_EQ(label->toolTip(), address);
            EXPECT_EQ(label->cursor().shape(), Qt::PointingHandCursor);
            EXPECT_EQ(TextColour(label), QColor(0, 0, 238));
            EXPECT_FALSE(label->font().underline());
        }
        EXPECT_TRUE(qm::ui::IsControlShown(d, IDCANCEL));
        EXPECT_EQ(qm::ui::TextOf(d, IDCANCEL), "CLOSE");
    });
    EXPECT_TRUE(shown);
}

TEST_F(AboutTest, AClickOpensTheAddressShownAndTheLinkTurnsVisited)
{
    Start();
    OpenedUrls opened;
    RunAbout([&](QDialog& d) {
        QWidget* label = qm::ui::DialogControl(d, ids::kCompanyLink);
        QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(2, 2));
        // Guards the index on the next line; on failure it leaves the step, and RunAbout still
        // closes the box.
        ASSERT_EQ(opened.urls.size(), 1u);
        EXPECT_EQ(opened.urls[0], QUrl("https://www.kelworth.example/"));
        EXPECT_EQ(TextColour(label), QColor(85, 26, 139));
    });
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(AboutTest, AFailedOpenBeepsAndSaysWhy)
{
    Start();
    // Stands for a desktop that refuses the address. The user then gets the text that
    // EachFailureCodeHasItsReason pairs with code 31.
    OpenedUrls refused(false);
    RunAbout([&](QDialog& d) {
        QWidget* label = qm::ui::DialogControl(d, ids::kProductLink);
        QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(2, 2));
        // A link that did not open must not look visited, so the colour is still that of a link at
        // rest.
        EXPECT_EQ(TextColour(label), QColor(0, 0, 238));
    });
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0],
              "Unable to open hyperlink:\n\nThere is no application associated\nwith the given filename extension.");
}

TEST_F(AboutTest, HoveringUnderlinesInRedUntilTheTimerFindsTheMouseGone)
{
    Start();
    RunAbout([&](QDialog& d) {
        // The cast is unchecked and relies on kAppAbout showing a CAboutDlg; it gives access to
        // the link object behind the label.
        auto* about = static_cast<CAboutDlg*>(&d);
        CLinkLabel& link = about->m_supportLink;
        QWidget* label = link.Widget();
        ASSERT_NE(label, nullptr);
        // The pointer is moved before OnMouseMove is called by hand, because the timer later goes
        // by where the pointer really is, not by mouse events.
        QCursor::setPos(label->mapToGlobal(QPoint(3, 3)));
        link.OnMouseMove();
        EXPECT_TRUE(link.IsHovering());
        EXPECT_TRUE(label->font().underline());
        EXPECT_EQ(TextColour(label), QColor(255, 0, 0));
        EXPECT_EQ(m_timers->Period(link, CLinkLabel::kHoverTimer), 100u);
        // Still over it: nothing changes.
        m_timers->Fire(link, CLinkLabel::kHoverTimer);
        EXPECT_TRUE(link.IsHovering());
        // Gone: back to the link colour, without underline, and the timer stops.
        QCursor::setPos(label->mapToGlobal(QPoint(-40, -40)));
        m_timers->Fire(link, CLinkLabel::kHoverTimer);
        EXPECT_FALSE(link.IsHovering());
        EXPECT_FALSE(label->font().underline());
        EXPECT_EQ(TextColour(label), QColor(0, 0, 238));
        EXPECT_FALSE(m_timers->IsRunning(link, CLinkLabel::kHoverTimer));
        // Always underlined keeps the underline when the mouse leaves.
        link.SetUnderline(1);
        // The setting shows at once, with the mouse away and no hover going on.
        EXPECT_TRUE(label->font().underline());
        // The pointer is still at (-40, -40), so this starts a hover that the very next tick ends.
        // What is left is the underline of the setting, not of the hover.
        link.OnMouseMove();
        m_timers->Fire(link, CLinkLabel::kHoverTimer);
        EXPECT_TRUE(label->font().underline());
    });
}

TEST(LinkLabelText, EachFailureCodeHasItsReason)
{
    // Codes 7 and -5 have no reason of their own and are quoted by number, sign included. The
    // blank that ends the text for 26 is part of what is compared.
    const std::pair<int, const char*> cases[] = {
        {0, "The operating system is out\nof memory or resources."},
        {2, "The specified file was not found."},
        {26, "A sharing violation occurred. "},
        {31, "There is no application associated\nwith the given filename extension."},
        {32, "The specified dynamic-link library was not found."},
        {7, "Unknown Error (7) occurred."},
        {-5, "Unknown Error (-5) occurred."},
    };
    for (const auto& [code, reason] : cases)
        EXPECT_EQ(std::string(CLinkLabel::OpenErrorText(code).GetString()),
                  std::string("Unable to open hyperlink:\n\n") + reason)
            << code;
}

TEST(ShellOpen, AnAddressGoesToTheDesktopWholeAndNothingRunsIt)
{
    OpenedUrls opened;
    // Characters a shell would act on stay inside the one address handed over.
    EXPECT_GT(qm::ShellOpenUrl("https://example.org/a;touch${IFS}/tmp/x&b=`id`", SW_SHOW), 32);
    ASSERT_EQ(opened.urls.size(), 1u);
    EXPECT_EQ(opened.urls[0].host(), "example.org");
    EXPECT_TRUE(opened.urls[0].toString().contains("touch"));
    // Nothing to open: answered as not found, nothing handed over.
    for (const char* bad : {"", "   ", "no scheme here", "/no/such/file.html"})
        EXPECT_EQ(qm::ShellOpenUrl(bad, SW_SHOW), qm::kShellOpenNotFound) << bad;
    // Still the one address from above: none of the four bad inputs reached the opener.
    EXPECT_EQ(opened.urls.size(), 1u);
}

TEST(WebAddressSetting, OnlyWholeWebAddressesAreKept)
{
    // clang-format off
    const std::pair<const char*, bool> cases[] = {
        {"https://www.example.org/quillmark", true}, {"http://example.org", true},
        {"https://", false},                         {"https:///path", false},
        {"ftp://example.org/", false},               {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},               {"https://example.org/a b", false},
        {"", false},                                 {"example.org", false},
    };
    // clang-format on
    for (const auto& [text, kept] : cases)
        EXPECT_EQ(qm::app::IsWebAddress(text), kept) << text;
}

TEST_F(AboutTest, WebPageCommandsOpenTheirSettingsAndABadSettingFallsBack)
{
    qm::WriteProfileString(CQuillmarkApp::kSection, "ProductWebPage", "https://shop.example.net/q");
    // A file address is not a web address, so the support command is expected to use its built-in
    // page, while the valid product setting next to it is used as written.
    qm::WriteProfileString(CQuillmarkApp::kSection, "SupportWebPage", "file:///etc/passwd");
    Start();
    m_app->OnFileNew();
    Settle();
    OpenedUrls opened;
    EXPECT_TRUE(Main()->RouteCommand(kProductPage));
    EXPECT_TRUE(Main()->RouteCommand(kSupportPage));
    ASSERT_EQ(opened.urls.size(), 2u);
    EXPECT_EQ(opened.urls[0], QUrl("https://shop.example.net/q"));
    EXPECT_EQ(opened.urls[1], QUrl("https://www.kelworth.example/quillmark/support"));
}

TEST_F(AboutTest, HelpOpensTheManualBesideTheProgramWithAndWithoutADocument)
{
    Start();
    // This path lies in the program's own folder, not in the test's temporary one, which is why
    // the test removes the file both before and after.
    const QString manual = CQuillmarkApp::HelpFilePath();
    EXPECT_TRUE(manual.endsWith("/" + QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + ".html"));
    OpenedUrls opened;
    // Without the file there is nothing to open, and the user is told where it should be.
    QFile::remove(manual);
    // The command counts as handled even when there is no manual; the failure shows only in the
    // message.
    EXPECT_TRUE(Main()->RouteCommand(kHelpContents));
    EXPECT_TRUE(opened.urls.empty());
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_NE(m_messages[0].find(manual.toStdString()), std::string::npos);

    QFile file(manual);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<html></html>");
    file.close();
    // The tool-bar button and the no-document menu's Contents, then the document menu's item.
    EXPECT_TRUE(Main()->RouteCommand(kHelpContents));
    EXPECT_TRUE(Main()->RouteCommand(kHelpContentsNoDocument));
    m_app->OnFileNew();
    Settle();
    EXPECT_TRUE(Main()->RouteCommand(kHelpContents));
    // Removed before the checks, since a failed ASSERT would leave the test and the file would
    // stay behind for the next run.
    QFile::remove(manual);
    ASSERT_EQ(opened.urls.size(), 3u);
    for (const QUrl& url : opened.urls)
        EXPECT_EQ(url, QUrl::fromLocalFile(manual));
    // The count is unchanged from the missing-file case, so the three successful opens told the
    // user nothing.
    EXPECT_EQ(m_messages.size(), 1u);
}

} // namespace
