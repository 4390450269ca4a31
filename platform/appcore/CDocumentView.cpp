/*
 * A form view for stored documents. It keeps the document's row key and load date on its
 * CconfigDocument, records the stored version of the row before the first read, and handles the
 * save, new, print, delete and postings commands. Every stored-row operation passes the table that
 * appcore derives from the document name, together with the row key, to appcore functions. A key
 * of -1 marks a document not yet stored.
 */
#include "CDocumentView.h"

#include "CHelpers.h"
#include "DocumentActions.h"
#include "DocumentVersions.h"
#include "ndbcore.h"

IMPLEMENT_DYNAMIC(CDocumentView, CderivedFormview)

BEGIN_MESSAGE_MAP(CDocumentView, CderivedFormview)
    ON_COMMAND(IDOK, OnSaveCommand)
    ON_COMMAND(ID_DOCUMENT_NEW, OnNewCommand)
    ON_COMMAND(ID_DOCUMENT_PRINT, OnPrintCommand)
    ON_COMMAND(ID_DOCUMENT_DELETE, OnDeleteCommand)
    ON_COMMAND(ID_DOCUMENT_POSTINGS, OnPostingsCommand)
END_MESSAGE_MAP()

CDocumentView::CDocumentView(UINT nIDTemplate, HINSTANCE hModule) : CderivedFormview(nIDTemplate, hModule) {}

CDocumentView::~CDocumentView() = default;

CconfigDocument* CDocumentView::GetDocument() const
{
    // The dynamic_cast gives null for any other document class; every accessor below then falls
    // back to -1 or an empty value, or does nothing.
    return dynamic_cast<CconfigDocument*>(CFormView::GetDocument());
}

long CDocumentView::GetRealId() const
{
    CconfigDocument* document = GetDocument();
    return document ? document->real_id : -1;
}

void CDocumentView::SetRealId(long id)
{
    if (CconfigDocument* document = GetDocument())
        document->real_id = id;
}

CString CDocumentView::GetLoadedDate() const
{
    CconfigDocument* document = GetDocument();
    return document ? document->m_strLoadedDate : CString();
}

void CDocumentView::SetLoadedDate(const CString& date)
{
    if (CconfigDocument* document = GetDocument())
        document->m_strLoadedDate = date;
}

void CDocumentView::OnInitialUpdate()
{
    // The version of the stored row, before the view reads the row (SetSql).
    // A form opened without a database (nothing to read) keeps none.
    const long realId = GetRealId();
    // Only a positive key names a stored row, so the table is looked up only for one.
    const CString table = realId > 0 ? StoredTable() : CString();
    // The table name must pass IsSqlIdentifier before it is used in a query; otherwise, or when
    // not connected, the kept version is 0.
    appcore::KeepLoadedVersion(GetDocument(), IsConnected() && IsSqlIdentifier(table.ToQString())
                                                  ? appcore::StoredVersion(table, realId)
                                                  : 0);
    CderivedFormview::OnInitialUpdate();
}

// Empty here; OnNewCommand calls it after clearing the key and the date.
void CDocumentView::SetSql() {}

void CDocumentView::PostOK(int notify, int clearModified)
{
    CconfigDocument* document = GetDocument();
    if (document && clearModified)
        document->SetModifiedFlag(FALSE);
    // Passes the key as it is after the save, so other views can react to that row.
    if (notify)
        appcore::NotifyDocumentSaved(this, GetRealId());
}

void CDocumentView::OnSaveCommand()
{
    Write(1);
}

void CDocumentView::OnNewCommand()
{
    if (AfxMessageBox("Ввести новый документ ? ", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    SetRealId(-1);
    SetLoadedDate(CString());
    SetSql();
    // Cleared after SetSql, so whatever SetSql puts into the form does not count as a change.
    if (CconfigDocument* document = GetDocument())
        document->SetModifiedFlag(FALSE);
}

void CDocumentView::OnPrintCommand()
{
    CString call;
    // Key 42 gives "prn(42)"; a new document gives "prn(-1)".
    call.Format("prn(%ld)", GetRealId());
    EXEC_ShowFormReport(call, 0, 1);
}

CString CDocumentView::StoredTable() const
{
    return appcore::DocumentTable(GetDocumentName());
}

BOOL CDocumentView::DeleteStored(long realId)
{
    return appcore::DeleteDocumentRow(StoredTable(), realId);
}

void CDocumentView::OnDeleteCommand()
{
    const long realId = GetRealId();
    // DeleteStored runs only after confirmation; if either step fails, the form stays open with
    // its modified flag as it was.
    if (!appcore::ConfirmDocumentDelete(StoredTable(), realId, GetLoadedDate()) || !DeleteStored(realId))
        return;
    // What the form showed of the deleted document is nothing to save.
    if (CconfigDocument* document = GetDocument())
        document->SetModifiedFlag(FALSE);
    OnCancel();
}

void CDocumentView::OnPostingsCommand()
{
    appcore::ShowDocumentPostings(StoredTable(), GetRealId());
}
