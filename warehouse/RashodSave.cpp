// The requisition's save and delete, its printed page and its journal.
#include "CRashodView.h"
#include "LineRefusal.h"
#include "MaterialLines.h"

#include "CFormGridView.h"
#include "appcore.h"
#include "ncalcset.h"
#include "ndbcore.h"
#include "res/resource.h"

#include <cstdlib>

namespace nstovan {

namespace {

// Grid columns read by the line checks: material code in 1, quantity in 4 and the rest in 5.
enum Column { kCode = 1, kQuantity = 4, kRest = 5 };

// A format for FormatText with eight %s slots: the organisation's name, number, date, department,
// statement and two names, then the lines table. %% yields a literal percent sign.
const char* const kPageHeader =
    "<table width=100%% cellpadding=0 cellspacing=0 border=0><tr height=10><td colspan=6><i>%s</i></td></tr>"
    "<tr><td colspan=3 nowrap><b>Требование №:</b>&nbsp;<font size=3>%s</font></td><td align=right colspan=3>"
    "<b>Дата:</b> %s</td></tr><tr><td colspan=6><b>Подразделение:</b> %s</td></tr><tr><td colspan=6>"
    "<b>Ведомость:</b> %s</td></tr><tr><td colspan=6><b>Кому:</b> %s</td></tr><tr><td colspan=6><b>От кого:</b> "
    "%s</td></tr></table>%s";
const char* const kCell = "border:solid windowtext 1.0pt;";

CString Html(const CString& text)
{
    return CString(text.ToQString().toHtmlEscaped());
}

} // namespace

// Builds m_strPage from the record and does not display it. The lines table has a head row, one
// row per line and a signature row, and it fills the last slot of kPageHeader. PrintRequisition
// shows whatever page was last built.
void CRashodView::BuildPage(const CRashodRecord& record)
{
    CString table = FormatText(
        "<table width=100%% cellpadding=2 cellspacing=0 style=\"border-collapse:collapse\"><tr>"
        "<td style=\"%s\">н/п</td><td style=\"%s\">код</td><td style=\"%s\">Наименование предметов</td>"
        "<td style=\"%s\">Изм.</td><td style=\"%s\">К-во</td><td style=\"%s\">"
        "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;</td></tr>",
        kCell, kCell, kCell, kCell, kCell, kCell);
    // Lines are numbered from 1, so the third line of record.lines prints 3. Each line's last cell
    // is left blank.
    for (size_t k = 0; k < record.lines.size(); ++k) {
        const CRashodLine& line = record.lines[k];
        table += FormatText("<tr height=25><td align=right style=\"%s\">%d</td><td align=right style=\"%s\">%s</td>"
                            "<td style=\"%s\">%s</td><td style=\"%s\">%s</td><td align=right style=\"%s\">%s</td>"
                            "<td style=\"%s\">&nbsp;</td></tr>",
                            kCell, int(k + 1), kCell, Html(line.id), kCell, Html(line.name), kCell, Html(line.unit),
                            kCell, Html(Number(line.kol, 0)), kCell);
    }
    table += "<tr height=40><td colspan=3 valign=bottom><b>Выдал:</b></td>"
             "<td colspan=3 valign=bottom><b>Получил:</b></td></tr></table>";
    CString numberText = record.ntreb;
    // Department and statement are shown by the names found in their references. The two people
    // are the current user, from g_lTN, and the record's tn.
    m_strPage = FormatText(kPageHeader, Html(GetConstant("ORG_NAME")), Html(numberText), Html(DMG(record.date, 1, 0)),
                           Html(GetFromSPR("spr_stovan_prd", record.prd, nullptr)),
                           Html(GetFromSPR("nv", record.nv, nullptr)), Html(GetFio(utoa(g_lTN))),
                           Html(GetFio(record.tn)), table);
}

void CRashodView::PrintRequisition(int flag)
{
    if (Text(IDC_NTREB).Trim().IsEmpty()) {
        Refuse(IDC_NTREB, "Укажите № требования", false);
        return;
    }
    // Two copies of the same page side by side, each 45% of a 740-wide table with a 3% gap.
    const CString html = FormatText("<table width=740 cellpadding=0 cellspacing=0 border=0><tr><td width=45%% "
                                    "valign=top>%s</td><td width=3%%>&nbsp;</td><td width=45%% valign=top>%s</td>"
                                    "</tr></table>",
                                    m_strPage, m_strPage);
    CHelpers::DisplayMessage(html, "Требование", 0, 9, "", -1, flag);
}

int CRashodView::SaveRequisition(int ask)
{
    CWaitCursor wait;
    if (!CheckRead())
        return 0;
    const CString date = Text(IDC_DATE).Trim();
    if (date.IsEmpty()) {
        Refuse(IDC_DATE, "Укажите дату выдачи", false);
        return 0;
    }
    const CString day = DMG(date, 1, 0);
    if (day.IsEmpty()) {
        Refuse(IDC_DATE, nullptr, true);
        return 0;
    }
    struct Check {
        int field;
        BOOL failed;
        const char* message;
        bool select;
    };
    const CString prd = Text(IDC_PRD).Trim(), nv = Text(IDC_NV).Trim(), org = Text(IDC_ORG).Trim(),
                  tn = Text(IDC_TN).Trim(), kab = Text(IDC_KAB).Trim();
    // Every condition is evaluated while the array is built, so each reference lookup runs even
    // after an earlier check has failed. Only the reporting follows the array's order.
    const Check checks[] = {
        {IDC_PRD, prd.IsEmpty(), "Укажите подразделение", false},
        {IDC_PRD, !SprOk("spr_stovan_prd", prd), "Нет такого подразделения", true},
        {IDC_NV, nv.IsEmpty(), "Укажите Ведомость", false},
        {IDC_NV, !SprOk("nv", nv), "Нет такой ведомости", true},
        {IDC_ORG, org.IsEmpty() && tn.IsEmpty(), "Укажите организацию или табельный №", false},
        {IDC_ORG, !org.IsEmpty() && !tn.IsEmpty(), "Только организацию или табельный №", true},
        {IDC_ORG, !org.IsEmpty() && !SprOk("spr_org", org), "Нет такой организации", true},
        {IDC_TN, !tn.IsEmpty() && !TnOk(tn), "Нет такого работника", true},
        {IDC_KAB, kab.IsEmpty(), "Укажите № кабинета", false},
        {IDC_KAB, !SprOk("kab", kab), "Нет такого кабинета", true},
    };
    // The refusals in order: the first that holds is said.
    for (const Check& c : checks)
        if (c.failed) {
            Refuse(c.field, c.message, c.select);
            return 0;
        }
    long year = 0, month = 0;
    if (!otp(day, year, month) || year != g_lYear || month != g_lMonth) {
        Refuse(IDC_DATE, "Дата не вашего отчетного периода", true);
        return 0;
    }
    CheckStock();
    // Rows with an empty code are skipped. The first row whose quantity is not above zero, or
    // whose rest is below zero, is refused on its quantity cell. For example, quantity 0 is
    // refused as missing, and quantity 3 with rest -1 as stock below zero.
    for (long row = 0; row < m_grid.GetNRows(); ++row) {
        if (m_grid.GetCellValue(kCode, row).Trim().IsEmpty())
            continue;
        const char* refusal = nullptr;
        if (std::atof(NullInt0(m_grid.GetCellValue(kQuantity, row))) <= 0)
            refusal = "Укажите расход";
        else if (std::atof(NullInt0(m_grid.GetCellValue(kRest, row))) < 0)
            refusal = "Остаток меньше нуля";
        if (refusal) {
            appcore::ShowLineRefusal(m_grid, row, kQuantity, refusal);
            return 0;
        }
    }
    if (!LinesPassAndSaveAgreed(m_grid, kCode, kQuantity, ask))
        return 0;
    CRashodRecord record = Fields();
    record.date = day;
    // -1 means no short line. Save may set it to the row whose stock ran out, and sets created for
    // a newly made requisition.
    long shortLine = -1;
    bool created = false;
    if (!record.Save(shortLine, created)) {
        // Without a short line, the save's own failure is all there is, and the form is left
        // unchanged.
        if (shortLine >= 0) {
            // Another issue took the stock meanwhile.
            CheckStock();
            appcore::ShowLineRefusal(m_grid, shortLine, kQuantity, "Остаток меньше нуля");
        }
        return 0;
    }
    if (Text(IDC_NTREB) == record.ntreb)
        LoadRequisition();
    else
        SetDlgItemText(IDC_NTREB, record.ntreb);
    // Posted rather than handled at once, so printing runs after this save has returned. Only a
    // newly created requisition is printed.
    if (created)
        PostMessage(WM_COMMAND, ID_PRINT_REQUISITION);
    Refuse(IDC_NTREB, nullptr, true);
    InputSaved();
    return 1;
}

// Only the requisition's number is required here, with no date or department checks. After
// deletion the number field gets the focus without selection.
void CRashodView::DeleteRequisition()
{
    if (!CheckRead())
        return;
    if (Text(IDC_NTREB).Trim().IsEmpty()) {
        Refuse(IDC_NTREB, "Укажите № требования", false);
        return;
    }
    if (AfxMessageBox("Удалить эту запись ? ", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (!Fields().Delete())
        return;
    SetDlgItemText(IDC_NTREB, "");
    Refuse(IDC_NTREB, nullptr, false);
}

namespace {

// Callback that fills the journal window. The text is "handle:control:date" as built by OnJournal.
// Parts 1 and 2 name the view's window and its answer field, which become the document's answer
// target.
void __stdcall FillJournal(CderivedDocument* document, CFormView* view, const char* text)
{
    auto* form = dynamic_cast<CFormGridView*>(view);
    if (!document || !form)
        return;
    const CString parameter(text ? text : "");
    // The window handle travels as decimal text and is turned back into an HWND through UINT_PTR.
    const long long handle = std::atoll(GetPart(parameter, ":", 1));
    document->SetAnswer(CWnd::FromHandle(reinterpret_cast<HWND>(static_cast<UINT_PTR>(handle))),
                        std::atoi(GetPart(parameter, ":", 2)), -1);
    document->m_nAnswerMode = -2;
    CCellwork& grid = form->m_grid;
    struct Column {
        const char* caption;
        int width;
        bool centred;
    };
    // Seven columns. Those marked centred get alignment 2.
    const Column columns[] = {{"№ Треб.", 10, true}, {"Дата", 15, false}, {"подр.", 7, true}, {"вед.", 7, true},
                              {"Таб.№", 10, true},   {"Ф.И.О.", 60, false}, {"каб.", 10, true}};
    grid.SetNRows(0);
    grid.SetNCols(long(std::size(columns)));
    for (long col = 0; col < long(std::size(columns)); ++col) {
        grid.SetColCaption(col, columns[col].caption);
        grid.SetColWidth(col, columns[col].width);
        if (columns[col].centred)
            grid.SetColAlign(col, 2);
    }
    grid.SetShowFullRow(1);
    // Requisitions dated within the reporting month's bounds, sorted by number, then department.
    // "who" is the organisation's code, else the personnel number, as text. "whom" is the
    // organisation's name, else the person's name.
    const CString sql = FormatText(
        "select ntreb,stovan_rsx0.d,stovan_rsx0.prd,stovan_rsx0.nv,coalesce(%s,%s) as who,"
        "coalesce(spr_org.name,%s) as whom,stovan_rsx0.kab from stovan_rsx0 left join spr_org on spr_org.id=org "
        "left join tn on tn.tn=stovan_rsx0.tn where stovan_rsx0.d>=%s and stovan_rsx0.d<=%s "
        "order by ntreb,stovan_rsx0.prd",
        SqlAsText("stovan_rsx0.org"), SqlAsText("stovan_rsx0.tn"), GL_SqlFio(),
        ChangeDateUS0(GetOtpD1(g_lYear, g_lMonth), 0), ChangeDateUS0(GetOtpD2(g_lYear, g_lMonth), 0));
    appcore::FillGridFromQuery(grid, sql, false);
    grid.KeepRatio();
    // A current cell is set only when the query gave rows.
    if (grid.GetNRows() > 0)
        grid.SetCurCell(0, 0);
    grid.SetFocus();
}

} // namespace

// The journal is titled with the document's title and the month's name. Its parameter passes this
// view, the answer field's id and the current date to FillJournal.
void CRashodView::OnJournal()
{
    CHelpers::FN_OpenDocument("CellworkForm", GetDocument()->GetTitle() + " за " + GetMonthName(g_lMonth), -1, 0,
                              800, MaxY(), FormatText("%s:%d:%s", utoa(this), IDC_JOURNAL_ANSWER, Text(IDC_DATE)),
                              nullptr, this, nullptr, nullptr, FillJournal, -1, nullptr);
}

// The answer is "~"-separated: number in part 1, date in part 2, department in part 3. An empty
// field does nothing.
void CRashodView::OnJournalAnswer()
{
    const CString answer = Text(IDC_JOURNAL_ANSWER);
    if (answer.IsEmpty())
        return;
    SetDlgItemText(IDC_JOURNAL_ANSWER, "");
    // The department and date first, so the number loads that department's requisition.
    SetDlgItemText(IDC_PRD, GetPart(answer, "~", 3));
    SetDlgItemText(IDC_DATE, GetPart(answer, "~", 2));
    const CString number = GetPart(answer, "~", 1);
    if (Text(IDC_NTREB) == number)
        LoadRequisition();
    else
        SetDlgItemText(IDC_NTREB, number);
    m_editNumber.SetFocus();
}

} // namespace nstovan
