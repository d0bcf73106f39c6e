/*
 * Asks the user for a computer name, or lets an installed picker answer in place of the dialog.
 * PickComputer looks at the one shared picker slot on each call and falls back to an editable list
 * filled from the local host names.
 */
#include "platform/ui/ComputerPicker.h"

#include <fstream>
#include <sstream>

#include <QInputDialog>
#include <QStringList>

#include "platform/base/ComputerName.h"
#include "platform/base/StringResource.h"
#include "resources/ids/framework.h"

namespace qm::ui {

namespace {

// Holds the picker slot, empty until SetComputerPicker fills it.
ComputerPicker& Installed()
{
    static ComputerPicker picker;
    return picker;
}

// The computers this one knows by name: itself and the names of /etc/hosts that are not this
// computer's loopback.
QStringList KnownComputers()
{
    QStringList names;
    const CString own = qm::ComputerName();
    if (!own.IsEmpty())
        names << QString::fromUtf8(own.GetString());
    std::ifstream hosts("/etc/hosts");
    std::string line;
    while (std::getline(hosts, line)) {
        // Without a '#', find gives npos and substr keeps the whole line. Blank and comment-only
        // lines then fail the address read below.
        line = line.substr(0, line.find('#'));
        std::istringstream fields(line);
        std::string address, name;
        if (!(fields >> address) || address.rfind("127.", 0) == 0 || address == "::1" ||
            address.rfind("fe00", 0) == 0 || address.rfind("ff0", 0) == 0)
            continue;
        while (fields >> name) {
            const QString text = QString::fromUtf8(name.c_str());
            // Drops repeats regardless of case, including this computer's own name.
            if (!names.contains(text, Qt::CaseInsensitive))
                names << text;
        }
    }
    return names;
}

CString AskForComputer(QWidget* owner, const CString& title)
{
    bool ok = false;
    const QString chosen =
        QInputDialog::getItem(owner, QString::fromUtf8(title.GetString()),
                              QString::fromUtf8(qm::LoadStringResource(qm::ids::kComputerPickerLabel).GetString()),
                              KnownComputers(), 0, true, &ok);
    // Cancelling and confirming a blank entry both give an empty string.
    return ok ? CString(chosen.trimmed().toUtf8().constData()) : CString();
}

} // namespace

ComputerPicker SetComputerPicker(ComputerPicker picker) { return std::exchange(Installed(), std::move(picker)); }

CString PickComputer(QWidget* owner, const CString& title)
{
    if (const ComputerPicker& picker = Installed())
        return picker(owner, title);
    return AskForComputer(owner, title);
}

} // namespace qm::ui
