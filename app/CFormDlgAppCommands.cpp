// CFormDlg: the application's commands that the Time Table window maps itself and passes on.
#include "app/CFormDlg.h"
#include "app/CQuillmarkApp.h"

void CFormDlg::OnGeneralPreferences()
{
    if (CQuillmarkApp* app = QuillmarkApp())
        app->OnGeneralPreferences();
}

void CFormDlg::OnHelpContents()
{
    if (CQuillmarkApp* app = QuillmarkApp())
        app->OnHelpContents();
}
