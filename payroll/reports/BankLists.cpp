#include "BankLists.h"

#include "PayrollPage.h"
#include "appcore.h"
#include "core/AfxCodePage.h"
#include "core/AfxDocuments.h"
#include "core/AfxProcess.h"
#include "gridbase.h"
#include "ncalcset.h"
#include "ndbcore.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace npaymar {

const char* g_bankArchiver = "arj";
int g_bankArchiverTimeoutMs = 60000;

namespace {

const char* const kProfileSection = "ComputerData";
const char* const kFolderKey = "paymar_bank_folder";

// The writs of the code an employee of the outer row (n) has, with a further
// condition.
CString WritsOf(long code, const CString& more)
{
    return FormatText("from paymar_isp i where i.tn=n.tn and i.kou=%ld %s", code, more);
}

// What the employee's writs of the code (with `more`) took in the month.
CString TakenByWrits(const BankListQuery& q, const CString& more)
{
    return FormatText("(select sum(i1.s) from paymar_isp i join paymar_isp1 i1 on i1.tn=i.tn and i1.npp=i.npp and "
                      "i1.g=%ld and i1.ms=%ld where i.tn=n.tn and i.kou=%ld %s)",
                      q.year, q.month, q.code, more);
}

CString RightAligned(const CString& text, int width)
{
    const QString t = text.ToQString();
    return CString(t.size() >= width ? t : QString(width - t.size(), QLatin1Char(' ')) + t);
}

// The name cut to its field and padded to it.
CString NameField(const CString& text, int width)
{
    return PadR(text.Left(width), width);
}

// Whether every character of the text is one of the bank's code page: the
// conversion makes "?" of each one it lacks, so the text comes back from it
// unchanged exactly when it holds no more "?" than the text did. The
// converted bytes are left in `bytes`.
bool InCodePage(const CString& text, std::string& bytes)
{
    bytes = AfxToCodePage(text);
    const QString original = text.ToQString();
    return std::count(bytes.begin(), bytes.end(), '?') == original.count(QLatin1Char('?'));
}

bool InCodePage(const CString& text)
{
    std::string bytes;
    return InCodePage(text, bytes);
}

CString Amount(double value)
{
    return FormatNumber(value, "", 2);
}

CString HeadRow(const char* caption, const CString& value)
{
    return FormatText("<tr><td width=50%%>&nbsp;%s</td><td width=50%%>&nbsp;%s</td></tr>", caption, value);
}

// The thirteen rows of the list's head: the bank's details of the sheet, the
// number of listed employees and their sum.
CString HeadRows(long sheet, int count, const CString& sum)
{
    const CString bik = GetOrgBIK(sheet);
    CString html = HeadRow("Номер", "") + HeadRow("Дата", DMGtoStr(COleDateTime::GetCurrentTime())) +
                   HeadRow("Наименование предприятия", HtmlText(GetConstant("ORG_NAME", 0))) +
                   HeadRow("Номер расчетного (текущего) счета предприятия", HtmlText(GetOrgRS(sheet))) +
                   HeadRow("Наименование подразделения Сбербанка-получателя",
                           HtmlText(GetFromSPR("spr_bik", bik, nullptr))) +
                   HeadRow("Дополнительная информация", "") +
                   HeadRow("Количество операций", FormatText("%d", count)) +
                   HeadRow("Валюта расчетного (текущего) счета", "Рубли") + HeadRow("Общая сумма ", sum) +
                   HeadRow("ИНН", HtmlText(GetOrgINN(sheet))) +
                   HeadRow("КПП", HtmlText(GetConstant("ORG_KPP", 0))) +
                   HeadRow("к/с", HtmlText(GetOrgKS(sheet))) + HeadRow("БИК", HtmlText(bik));
    return html;
}

// The appendix box: the contract's number and its date as day, month in the
// genitive and year.
CString AppendixBox(BankListKind kind, const BankContract& contract)
{
    const COleDateTime date = qwDMG(contract.date, 1);
    const int day = date.GetStatus() == COleDateTime::valid ? date.GetDay() : 0;
    const CString month = date.GetStatus() == COleDateTime::valid ? GetMonthName0(date.GetMonth()) : CString();
    const int year = date.GetStatus() == COleDateTime::valid ? date.GetYear() : 0;
    if (kind == BankListKind::Cards)
        return FormatText("<tr><td align=right colspan=4><table><tr><td><b>Приложение 3<br>к Договору № "
                          "<u>&nbsp;&nbsp;%s&nbsp;&nbsp;</u><br>от &nbsp;\"<u>&nbsp;&nbsp;%02d&nbsp;&nbsp;</u>\"&nbsp;%s&nbsp;"
                          "%dг.</b></td></tr></table></td></tr>",
                          HtmlText(contract.number), day, month, year);
    return FormatText("<tr><td align=right><table><tr><td><b>Приложение № 3<br>к Договору № "
                      "<u>&nbsp;&nbsp;%s&nbsp;&nbsp;</u><br>от &nbsp;&nbsp;\"<u>&nbsp;&nbsp;%02d&nbsp;&nbsp;</u>\"&nbsp;&nbsp;"
                      "%s&nbsp;&nbsp;&nbsp;&nbsp;%dг.</b></td></tr></table></td></tr>",
                      HtmlText(contract.number), day, month, year);
}

CString Signatures(int width)
{
    const CString outer = width ? FormatText("<br><table width=%d cellpadding=0 cellspacing=0 border=0>", width)
                                : CString("<tr><td><table width=740>");
    const CString inner = width ? FormatText("<tr><td><table cellpadding=0 cellspacing=0 border=0 width=%d>", width)
                                : CString();
    CString html = outer + inner +
                   FormatText("<tr><td width=45%% nowrap>%s</td><td width=10%%>&nbsp;</td><td align=center>&nbsp;%s</td></tr>"
                              "<tr><td>&nbsp;</td><td align=center>(подпись)</td><td align=center>(ФИО)</td></tr></table>",
                              HtmlText(GetConstant("ORG_RUK_DOL", 0)), HtmlText(GetConstant("ORG_RUK", 1)));
    if (!width)
        html += "</td></tr><tr><td><br><table width=740>";
    else
        html += FormatText("<br><table width=%d cellpadding=0 cellspacing=0 border=0>", width);
    // The posts are signed on one line each, however narrow the list.
    html += FormatText("<tr><td width=45%% nowrap>Главный бухгалтер предприятия</td><td width=10%%>&nbsp;</td><td "
                       "align=center>&nbsp;%s</td></tr><tr><td>&nbsp;</td><td align=center>(подпись)</td><td "
                       "align=center>(ФИО)</td></tr></table>",
                       HtmlText(GetConstant("ORG_GL_BUH", 1)));
    if (!width)
        html += "</td></tr>";
    return html;
}

double Total(const std::vector<BankListRow>& rows)
{
    double total = 0;
    for (const BankListRow& row : rows)
        total += row.amount;
    return atof(Amount(total));
}

// Writes `bytes`, already in the bank's code page, into a new file; FALSE
// (said, the file named) when it cannot.
BOOL WriteBankFile(const CString& path, const std::string& bytes)
{
    HANDLE handle = CreateFile(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        AfxMessageBox("Ошибка создания файла " + path, MB_OK | MB_ICONSTOP);
        return FALSE;
    }
    BOOL written = TRUE;
    for (size_t done = 0; written && done < bytes.size();) {
        DWORD chunk = 0;
        written = WriteFile(handle, bytes.data() + done, DWORD(std::min<size_t>(bytes.size() - done, 1u << 30)), &chunk,
                            nullptr) &&
                  chunk > 0;
        done += chunk;
    }
    CloseHandle(handle);
    if (!written) {
        AfxMessageBox("Ошибка записи файла " + path, MB_OK | MB_ICONSTOP);
        DeleteFile(path);
    }
    return written;
}

CString TempFolder()
{
    char path[MAX_PATH + 1] = {};
    if (GetTempPath(MAX_PATH + 1, path) == 0)
        return CString();
    CString folder = path;
    if (!folder.IsEmpty() && folder.Right(1) != "/" && folder.Right(1) != "\\")
        folder += "/";
    return folder;
}

// Moves the file into the folder under its own name, replacing a file there.
BOOL MoveInto(const CString& file, const CString& folder)
{
    const CString target = folder + "/" + GetFileFromPath(file);
    DeleteFile(target);
    if (!MoveFile(file, target)) {
        AfxMessageBox("Ошибка создания файла " + target, MB_OK | MB_ICONSTOP);
        return FALSE;
    }
    return TRUE;
}

// Packs the two files into the archive, all three in `folder`. FALSE (said)
// when the archiver is missing, fails or leaves no archive; no archive is
// left then.
BOOL PackFiles(const CString& folder, const BankFileNames& names)
{
    const CString archive = folder + names.archive;
    DeleteFile(archive); // the archiver adds to an archive it finds
    const int status = AfxRunProgramWait(g_bankArchiver,
                                         {"a", "-e", names.archive.ToQString(), names.detail.ToQString(),
                                          names.header.ToQString()},
                                         folder, g_bankArchiverTimeoutMs);
    if (status == 0 && QFileInfo::exists(AfxNativePath(archive.ToQString())))
        return TRUE;
    DeleteFile(archive);
    CString why;
    switch (status) {
    case AFX_RUN_NOT_FOUND: why = "программа не найдена"; break;
    case AFX_RUN_NOT_STARTED: why = "программа не запустилась"; break;
    case AFX_RUN_TIMED_OUT: why = "программа не завершилась вовремя"; break;
    case AFX_RUN_CRASHED: why = "программа завершилась аварийно"; break;
    case 0: why = "архив не создан"; break;
    default: why = FormatText("программа завершилась с кодом %d", status); break;
    }
    AfxMessageBox(CString("Ошибка архивации ") + names.archive + " (" + g_bankArchiver + "): " + why,
                  MB_OK | MB_ICONSTOP);
    return FALSE;
}

} // namespace

CString BankSheetsSql(BankListKind kind, long year, long month, long code)
{
    const CString writs = kind == BankListKind::Cards ? WritsOf(code, "")
                                                      : WritsOf(code, "and i.fil is not null and i.fil<>''");
    return FormatText("select distinct n.nv,nv.name from paymar_nuz n left join nv on nv.id=n.nv where n.g=%ld and "
                      "n.ms=%ld and n.kou=%ld %s and exists (select 1 %s) order by n.nv",
                      year, month, code, kind == BankListKind::Branches ? "and n.s>0" : "", writs);
}

CString BankBranchesSql(long year, long month, long code)
{
    return FormatText("select distinct i.fil from paymar_nuz n join paymar_isp i on i.tn=n.tn and i.kou=%ld where "
                      "n.g=%ld and n.ms=%ld and n.kou=%ld and n.s>0 and i.fil is not null and i.fil<>'' order by "
                      "i.fil",
                      code, year, month, code);
}

CString BankListRowsSql(const BankListQuery& q)
{
    const CString where = FormatText("where n.g=%ld and n.ms=%ld and n.kou=%ld and n.nv=%ld", q.year, q.month,
                                     q.code, q.sheet);
    if (q.kind == BankListKind::Cards)
        return FormatText("select n.tn,tn.fio_r as fio,(select max(i.ls) %s) as ls,(select max(i.fil) %s) as fil,"
                          "sum(n.s) as s from paymar_nuz n left join tn on tn.tn=n.tn %s and exists (select 1 %s) "
                          "group by n.tn,tn.fio_r order by %s",
                          WritsOf(q.code, ""), WritsOf(q.code, ""), where, WritsOf(q.code, ""),
                          (LPCTSTR)SqlNullsFirst("tn.fio_r,n.tn"));
    const CString branch = "and i.fil=" + CString("'") + MakeSqlStr(q.branch) + "'";
    return FormatText("select n.tn,%s as fio,(select max(i.ls) %s) as ls,'' as fil,"
                      "(select count(distinct i.fil) %s) as branches,%s as branch_s,%s as all_s,sum(n.s) as s "
                      "from paymar_nuz n left join tn on tn.tn=n.tn %s and exists (select 1 %s) "
                      "group by n.tn,tn.f,tn.i,tn.o order by fio,n.tn",
                      GL_SqlFio(), WritsOf(q.code, branch), WritsOf(q.code, "and i.fil is not null and i.fil<>''"),
                      TakenByWrits(q, branch), TakenByWrits(q, ""), where, WritsOf(q.code, branch));
}

BOOL ReadBankListRows(const BankListQuery& q, std::vector<BankListRow>& rows)
{
    rows.clear();
    const long read = ForEachRow(BankListRowsSql(q), [&](_RecordsetPtr& r) {
        BankListRow row;
        row.tn = atol(SafeArayToString(r->GetCollect("tn")));
        row.fio = SafeArayToString(r->GetCollect("fio"));
        row.account = SafeArayToString(r->GetCollect("ls"));
        row.branch = q.kind == BankListKind::Cards ? SafeArayToString(r->GetCollect("fil")) : q.branch;
        double amount = atof(SafeArayToString(r->GetCollect("s")));
        if (q.kind == BankListKind::Branches && atol(SafeArayToString(r->GetCollect("branches"))) > 1) {
            // Writs in several branches: each branch gets the part of the
            // sheet's deduction that its writs took in the month.
            const double all = atof(SafeArayToString(r->GetCollect("all_s")));
            const double branch = atof(SafeArayToString(r->GetCollect("branch_s")));
            amount = all != 0 ? amount * branch / all : 0;
        }
        row.amount = atof(Amount(amount));
        if (row.amount != 0)
            rows.push_back(row);
    });
    return read >= 0;
}

bool BankListBreakAfter(BankListKind kind, int n, int count)
{
    if (kind == BankListKind::Cards)
        return n == 28 || (count <= 28 && n == 26) || (count == 25 && n == 23);
    // A sheet holds 26 rows under the list's head, 23 with the totals, the sum
    // in words and the signatures: a list of 24 to 26 rows takes two rows over
    // to the tail's sheet, which would otherwise stand alone on it.
    return n == 26 || (count <= 19 && n == 18) || (count >= 24 && count <= 26 && n == count - 2);
}

CString BankListWindowTitle(BankListKind kind, const CString& sheetName)
{
    // Each list's window is named as its page is headed, so the two lists of
    // one run are told apart among the open windows.
    return (kind == BankListKind::Cards ? "СПИСОК НА ЗАЧИСЛЕНИЕ НА СЧЕТА \"ЗАРПЛАТНЫХ\" КАРТ - "
                                        : "Список удержанных сумм по вкладам - ") +
           sheetName;
}

CString BankListBody(const BankListQuery& q, const BankListTitle& title, const std::vector<BankListRow>& rows,
                     bool complete)
{
    const bool cards = q.kind == BankListKind::Cards;
    const int width = cards ? 700 : 740;
    const double total = Total(rows);
    const int count = int(rows.size());
    CString html = cards ? "<table cellpadding=0 cellspacing=0 border=0 width=700>"
                         : "<table cellpadding=0 cellspacing=0 border=0 width=740 valign=top>";
    html += AppendixBox(q.kind, title.contract);
    if (cards)
        html += FormatText("<tr><td align=center><br><br><br><b>СПИСОК НА ЗАЧИСЛЕНИЕ НА СЧЕТА \"ЗАРПЛАТНЫХ\" КАРТ "
                           "(%s)</b><br>за %s %ldг.<br></td></tr>",
                           HtmlText(title.sheetName), GetMonthName(q.month), q.year);
    else
        html += FormatText("<tr><td align=center><br><br><br><b>Список удержанных сумм по вкладам (%s)</b><br>за %s "
                           "%ldг.<br></td></tr>",
                           HtmlText(title.sheetName), GetMonthName(q.month), q.year);
    html += cards ? "<tr><td><table border=1 width=700 cellpadding=0 cellspacing=0>"
                  : "<tr><td><table border=1 width=100% cellpadding=0 cellspacing=0>";
    if (!cards)
        html += HeadRow("Номер с\\к", HtmlText(title.branch));
    html += HeadRows(q.sheet, count, Amount(total));
    html += cards ? "</table><br></td></tr></table>" : "</table></td></tr></table><br><br>";
    html += FormatText("<table border=1 width=%d cellpadding=0 cellspacing=0><tr><td align=center><b>№</b></td><td "
                       "align=center><b>Ф.И.О.</b></td><td align=center><b>№ счета</b></td><td "
                       "align=center><b>Сумма</b></td></tr>",
                       width);
    int n = 0;
    int onPage = 0;
    // A list has a row for each of some thousands of employees: the row's
    // markup is made text once and each piece goes on the end of the page.
    static const CString number("<tr height=22><td align=right width=40>"), name("&nbsp;</td><td width=400>&nbsp;"),
        account("</td><td align=right width=200>"), amount("&nbsp;</td><td align=right width=100>"),
        close("&nbsp;</td></tr>"), cardsClose("&nbsp;</td></tr>\r\n");
    for (const BankListRow& row : rows) {
        ++n;
        html += number;
        html += CString(QString::number(n));
        html += name;
        html += HtmlText(row.fio);
        html += account;
        html += HtmlText(row.account);
        html += amount;
        html += Amount(row.amount);
        html += cards ? cardsClose : close;
        ++onPage;
        // No break after the last row: the totals and the signatures stay on
        // its sheet (a list of exactly 26 rows would have them alone on the next).
        if (n < count && BankListBreakAfter(q.kind, onPage, count)) {
            html += FormatText("</table><P style=\"page-break-before: always\"><table border=1 width=%d cellpadding=0 "
                               "cellspacing=0>",
                               width);
            onPage = 0;
        }
    }
    if (!complete)
        html += "</table>" + IncompleteMark();
    if (cards) {
        if (complete)
            html += FormatText("<tr><td colspan=3 align=center><b>ИТОГО:</b></td><td align=right><b>%s&nbsp;</b></td>"
                               "</tr></table>",
                               Amount(total));
        html += Signatures(700);
        return html + "<tr><td><br><br><br><b>М.П.</b></td></tr></table>";
    }
    if (complete)
        html += FormatText("<tr><td colspan=3 align=center><b>&nbsp;ИТОГО:</b></td><td align=right><b>%s&nbsp;</b>"
                           "</td></tr></table><br>",
                           Amount(total)) +
                FormatText("<tr><td>Итого прописью</td></tr><tr><td>&nbsp;%s<br><br></td></tr>",
                           HtmlText(CHelpers::GetWrittenRubles(total, 0)));
    html += Signatures(0);
    return html + "<tr><td><br><br><br><b>М.П.</b></td></tr></table></td></tr></table>";
}

BankFileNames BankFileNamesOf(const CString& contractNumber, int day)
{
    const CString stem = FormatText("1811%04ld", atol(contractNumber));
    return {FormatText("%s.k%02d", stem, day), FormatText("%s.s%02d", stem, day), stem + ".arj"};
}

BOOL BankHeaderLine(const CString& organisation, const CString& contractNumber, int lines, double total,
                    CString& line, CString& error)
{
    const CString sum = DB_Digit(Amount(total));
    if (contractNumber.GetLength() > 4) {
        error = "Номер договора длиннее 4 знаков: " + contractNumber;
        return FALSE;
    }
    if (sum.GetLength() > 15) {
        error = "Общая сумма не помещается в заголовок файла банка: " + sum;
        return FALSE;
    }
    line = NameField(organisation, 30) + PadR(contractNumber, 4) + FormatText("%07d", lines) +
           RightAligned(sum, 15) + "\r\n";
    if (!InCodePage(line)) {
        error = "В наименовании организации или номере договора есть знаки, которых нет в кодировке банка "
                "(Windows-1251)";
        return FALSE;
    }
    return TRUE;
}

BOOL BankDetailLine(int row, const BankListRow& employee, const CString& branch, CString& line, CString& error)
{
    auto who = [&] { return FormatText("%s (таб. № %ld)", employee.fio, employee.tn); };
    const QString fil = branch.ToQString();
    const int slash = fil.indexOf('/');
    const QString first = slash < 0 ? fil : fil.left(slash);
    const QString second =
        QString("%1").arg(slash < 0 ? 0L : atol(CString(fil.mid(slash + 1)).GetString()), 4, 10, QChar('0'));
    if (first.size() > 4 || second.size() > 4) {
        error = "Код филиала " + branch + " не помещается в строку файла банка: " + who();
        return FALSE;
    }
    const QString account = employee.account.ToQString();
    if (account.size() > 26) {
        error = "Номер счета " + employee.account + " длиннее 26 знаков: " + who();
        return FALSE;
    }
    // The amount's text is already the digits with a point that DB_Digit
    // would give, so it is not run through it once per employee.
    const QString sum = Amount(employee.amount).ToQString() + "810";
    if (sum.size() > 25) {
        error = "Сумма не помещается в строку файла банка: " + who();
        return FALSE;
    }
    // Words as the name holds them, each blank a separator; the third field
    // takes the words from the third on as they stand.
    const QStringList words = employee.fio.ToQString().toUpper().split(' ');
    const auto word = [&](int i) { return i < words.size() ? QStringView(words[i]) : QStringView(); };
    // The line is written field by field into one text: a list has a line
    // for each of some thousands of employees.
    QString text;
    text.reserve(212);
    // Fills the field begun at `start` with blanks up to `width` characters.
    const auto padTo = [&text](qsizetype start, qsizetype width) {
        if (text.size() < start + width)
            text.resize(start + width, u' ');
    };
    // A text cut to its field and padded to it.
    const auto field = [&](QStringView value, qsizetype width) {
        const qsizetype start = text.size();
        text.append(value.left(width));
        padTo(start, width);
    };
    // A text that fits its field, blanks before it.
    const auto rightField = [&text](const QString& value, qsizetype width) {
        if (value.size() < width)
            text.resize(text.size() + width - value.size(), u' ');
        text.append(value);
    };
    text.append(QString::number(row));
    padTo(0, 10);
    qsizetype start = text.size();
    text.append(first);
    padTo(start, 4);
    text.append(second);
    padTo(start, 28);
    field(word(0), 30);
    field(word(1), 30);
    field(words.size() > 2 ? words.mid(2).join(' ') : QString(), 29);
    rightField(account, 26);
    text.append(u' ');
    rightField(sum, 25);
    text.resize(text.size() + 29, u' ');
    text.append(u"\r\n");
    line = CString(text);
    return TRUE;
}

CString BankFolderRoot()
{
    const CString fallback = CString(AfxGetDocumentsFolder()) + "/Банкомат";
    CString root = AfxGetApp()->GetProfileString(kProfileSection, kFolderKey, fallback);
    root.Trim();
    return root.IsEmpty() ? fallback : root;
}

CString BankListFolder(const BankListQuery& q, const CString& sheetName)
{
    const CString month = FormatText("%s/%ld/%s/", BankFolderRoot(), q.year, GetMonthName(q.month));
    if (q.kind == BankListKind::Cards) {
        CString folder = month + FormatText("Банкомат_%ld ", q.code) + sheetName;
        folder.TrimRight();
        return folder;
    }
    CString branch = q.branch;
    branch.Replace("\\", "_");
    branch.Replace("/", "_");
    return month + FormatText("Сберкнижки_%ld ", q.code) + sheetName + " " + branch;
}

int PrepareBankList(const BankListQuery& q, const BankListTitle& title, bool toDisk, BankListOutput& out)
{
    out = BankListOutput();
    out.complete = ReadBankListRows(q, out.rows) != FALSE;
    if (out.complete && out.rows.empty())
        return 0;
    if (!toDisk || !out.complete)
        return 1;
    // Every line is checked before the list is shown or a file written.
    CString error;
    int n = 0;
    for (const BankListRow& row : out.rows) {
        CString line;
        if (!BankDetailLine(++n, row, q.kind == BankListKind::Cards ? row.branch : q.branch, line, error)) {
            AfxMessageBox("Ведомость \"" + title.sheetName + "\" не выгружена в банк. " + error, MB_OK | MB_ICONSTOP);
            return -1;
        }
        out.detail += line;
    }
    // The code page is asked once for the whole file; only a refusal looks
    // for the employee whose line it is.
    if (!InCodePage(out.detail, out.detailBytes)) {
        n = 0;
        for (const BankListRow& row : out.rows) {
            CString line;
            BankDetailLine(++n, row, q.kind == BankListKind::Cards ? row.branch : q.branch, line, error);
            if (!InCodePage(line)) {
                AfxMessageBox("Ведомость \"" + title.sheetName + "\" не выгружена в банк. В строке файла банка есть "
                              "знаки, которых нет в кодировке банка (Windows-1251): " +
                                  FormatText("%s (таб. № %ld)", row.fio, row.tn),
                              MB_OK | MB_ICONSTOP);
                return -1;
            }
        }
    }
    if (!BankHeaderLine(GetConstant("ORG_NAME", 1), title.contract.number, n, Total(out.rows), out.header, error)) {
        AfxMessageBox("Ведомость \"" + title.sheetName + "\" не выгружена в банк. " + error, MB_OK | MB_ICONSTOP);
        return -1;
    }
    return 1;
}

BOOL WriteBankFiles(const CString& folder, const BankFileNames& names, const BankListOutput& out)
{
    if (!WriteBankFile(folder + names.header, AfxToCodePage(out.header)))
        return FALSE;
    if (!WriteBankFile(folder + names.detail, out.detailBytes)) {
        DeleteFile(folder + names.header);
        return FALSE;
    }
    return TRUE;
}

BankExportEnd ExportBankList(const BankListQuery& q, const BankListTitle& title, bool toDisk)
{
    BankListOutput out;
    if (PrepareBankList(q, title, toDisk, out) <= 0)
        return BankExportEnd::Next;
    const std::vector<BankListRow>& rows = out.rows;
    const bool complete = out.complete;

    PayrollPage page(10, "Приложение 3");
    if (!page.Start() || !page.Write(BankListBody(q, title, rows, complete)))
        return BankExportEnd::Next;
    page.Show(BankListWindowTitle(q.kind, title.sheetName), -1);
    if (!toDisk || !complete)
        return BankExportEnd::Next;

    const CString temp = TempFolder();
    const BankFileNames names = BankFileNamesOf(title.contract.number, COleDateTime::GetCurrentTime().GetDay());
    std::vector<CString> files = {temp + names.header, temp + names.detail};
    auto removeTemp = [&] {
        for (const CString& file : files)
            DeleteFile(file);
    };
    if (temp.IsEmpty()) {
        AfxMessageBox("Ошибка создания временного файла", MB_OK | MB_ICONSTOP);
        return BankExportEnd::Next;
    }
    if (!WriteBankFiles(temp, names, out))
        return BankExportEnd::Next;
    if (q.kind == BankListKind::Branches) {
        if (!PackFiles(temp, names)) {
            removeTemp();
            return BankExportEnd::StopRun;
        }
        files.push_back(temp + names.archive);
    }
    const CString folder = BankListFolder(q, title.sheetName);
    if (!CreateFolder(folder)) {
        AfxMessageBox("Ошибка создания папки " + folder + "/", MB_OK | MB_ICONSTOP);
        removeTemp();
        return BankExportEnd::StopRun;
    }
    // The list's files reach the folder together or not at all.
    std::vector<CString> moved;
    for (const CString& file : files) {
        if (!MoveInto(file, folder)) {
            for (const CString& target : moved)
                DeleteFile(target);
            removeTemp();
            return BankExportEnd::StopRun;
        }
        moved.push_back(folder + "/" + GetFileFromPath(file));
    }
    return BankExportEnd::Next;
}

} // namespace npaymar
