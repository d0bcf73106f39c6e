// A started application whose printer writes a PDF file, with the print dialog answered by the
// test, and the printed pages read back as text (pdftotext -layout, one string per page).
#pragma once

#include <string>
#include <vector>

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>

#include "TimeTableFixture.h"
#include "platform/ui/CPrintInfo.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/PainterDC.h"
#include "platform/ui/PrintDriver.h"
#include "resources/ids/commands.h"

class PrintFixture : public TimeTableFixture {
protected:
    static constexpr int kDpi = 300;

    void SetUp() override
    {
        TimeTableFixture::SetUp();
        m_pdf = Path("printed.pdf");
        QPrinter* printer = m_app->Printer();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(QString::fromStdString(m_pdf));
        printer->setResolution(kDpi);
        printer->setFullPage(false);
        printer->setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        m_previousDialog = qm::SetPrintDialogHandler([this](QPrinter&, CPrintInfo&, QWidget*) {
            ++m_printDialogs;
            return m_acceptPrintDialog;
        });
    }

    void TearDown() override
    {
        qm::SetPrintDialogHandler(m_previousDialog);
        EXPECT_EQ(m_script.Unscripted(), 0);
        EXPECT_EQ(m_script.LeftOpen(), 0);
        EXPECT_EQ(m_script.Remaining(), 0);
        TimeTableFixture::TearDown();
    }

    // The line height of the document's print font on the printer.
    int PrinterLineHeight(CLedgerlyDoc& doc)
    {
        QPrinter* printer = m_app->Printer();
        PainterDC dc(nullptr, printer);
        LOGFONT font;
        doc.GetPrintFont(font);
        font.lfHeight = -MulDiv(font.lfHeight / 10, kDpi, 72);
        CFont f;
        f.CreateFontIndirect(&font);
        dc.SelectObject(&f);
        TEXTMETRIC tm;
        dc.GetTextMetrics(&tm);
        return tm.tmHeight;
    }

    // A page whose body holds exactly `lines` lines (header and column names on).
    void UsePageHolding(CLedgerlyDoc& doc, int lines)
    {
        const int lh = PrinterLineHeight(doc);
        // Header and page number take two lines each, the column names two more.
        const int height = 2 * (kDpi / 2) + 6 * lh + lines * lh + lh / 2;
        m_app->Printer()->setPageLayout(
            QPageLayout(QPageSize(QSizeF(8.5, static_cast<double>(height) / kDpi), QPageSize::Inch),
                        QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    }

    // The printed pages as text; empty when nothing was printed.
    std::vector<std::string> PrintedPages() const
    {
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"),
                        {QStringLiteral("-layout"), QString::fromStdString(m_pdf), QStringLiteral("-")});
        if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0)
            return {};
        const std::string text = pdftotext.readAllStandardOutput().toStdString();
        std::vector<std::string> pages;
        std::string page;
        for (char c : text) {
            if (c == '\f') {
                pages.push_back(page);
                page.clear();
            } else {
                page += c;
            }
        }
        if (!page.empty() && page.find_first_not_of(" \n") != std::string::npos)
            pages.push_back(page);
        return pages;
    }

    // The page's lines that hold some text, without their leading and trailing blanks.
    static std::vector<std::string> TextLines(const std::string& page)
    {
        std::vector<std::string> lines;
        size_t start = 0;
        while (start <= page.size()) {
            size_t end = page.find('\n', start);
            if (end == std::string::npos)
                end = page.size();
            std::string line = page.substr(start, end - start);
            const size_t a = line.find_first_not_of(' ');
            if (a != std::string::npos)
                lines.push_back(line.substr(a, line.find_last_not_of(' ') - a + 1));
            start = end + 1;
        }
        return lines;
    }

    // Only these columns are printed.
    static void PrintOnly(CLedgerlyDoc& doc, std::initializer_list<int> columns)
    {
        for (int c = 0; c < DOC_COLUMN_COUNT; ++c)
            doc.SetColumnPrint(c, FALSE);
        for (int c : columns)
            doc.SetColumnPrint(c, TRUE);
    }

    // Print Preferences, the first thing every Print and Print Preview shows, is left with OK.
    void AcceptPrintPreferences()
    {
        m_script.Then([](QDialog& dialog) { qm::ui::ClickButton(dialog, IDOK); });
    }

    // Runs Print on the active document window as the user does with Ctrl+P.
    void PrintActive()
    {
        AcceptPrintPreferences();
        Main()->RouteCommand(qm::cmd::kFilePrint);
        Settle();
    }

    qm::ui::DialogScript m_script;
    std::string m_pdf;
    int m_printDialogs = 0;
    bool m_acceptPrintDialog = true;
    qm::PrintDialogHandler m_previousDialog;
};
