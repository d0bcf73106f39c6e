// Dialog templates: each is a Qt Designer form (resources/forms/*.ui) registered under its
// template number. A dialog is built from its template when it runs, so its controls exist only
// while its window does. Every control carries its resource id in the property "controlId".
//
//   #include "ui_MarkRecordsDlg.h"
//   QM_DIALOG_FORM(173, Ui::MarkRecordsDlg)   // in the dialog's .cpp
#pragma once

#include <functional>

#include <QDialog>

#include "platform/base/Win32Types.h"

namespace qm::ui {

// Creates a template's controls on the dialog (the form's setupUi).
using FormBuilder = std::function<void(QDialog& dialog)>;

// Answers true; registering a number twice keeps the first form.
bool RegisterDialogForm(UINT templateId, FormBuilder builder);
// Builds the form of templateId on dialog; false when no form has that number.
bool BuildDialogForm(UINT templateId, QDialog& dialog);
bool HasDialogForm(UINT templateId);

// The control with resource id under root (the dialog or a page), or nullptr. A spin box also
// answers to the id in its "spinControlId" property.
QWidget* FindControl(const QWidget* root, UINT id);

} // namespace qm::ui

#define QM_DIALOG_FORM_CONCAT2(a, b) a##b
#define QM_DIALOG_FORM_CONCAT(a, b) QM_DIALOG_FORM_CONCAT2(a, b)
#define QM_DIALOG_FORM(templateId, UiClass)                                                                            \
    static const bool QM_DIALOG_FORM_CONCAT(qmDialogFormRegistered_, __LINE__) =                                       \
        ::qm::ui::RegisterDialogForm((templateId), [](QDialog& dialog) { UiClass().setupUi(&dialog); })
