// Two bookkeepers save one stored document at once and the first one's
// connection breaks before its commit reaches the server: the server rolls
// the first save back, and the second, which loaded the same version, writes
// the very version number the first meant to write. The first bookkeeper is
// not told the document was written, and her next save is refused over the
// other's change, as a second connection sees. A save cut after its commit
// is still told it was written, and the next save goes on from it.
//
// Every ledger form saves a stored document through one path (the form's
// Write, SaveStoredDocumentOfVersion): the table takes one document of each
// shape that path writes: postings only (a manual operation, a budget
// request), service lines and a posting (an issued invoice), material lines
// (a materials receipt).
#include "CBudgZayavRecord.h"
#include "CMatPrixRecord.h"
#include "COperByHandRecord.h"
#include "CSchFakRecord.h"
#include "CThreadInterpriter.h"
#include "DocumentVersions.h"
#include "InteractionScript.h"
#include "SaveChecks.h"
#include "tests/LedgerDatabase.h"

#include <FreshDatabase.h>
#include <OvertakenSave.h>
#include <gridbase.h>
#include <ndbcore.h>

#include <QDate>

#include <functional>
#include <memory>

namespace {

using namespace nledmark;
using ledmark_test::LedgerDatabase;
using vornal::testing::OpenPaper;
using vornal::testing::PaperKind;

// A kind of stored document: its header table, the column of its note, and
// its record loaded from a stored row with a note of the bookkeeper's.
struct Kind {
    const char* name;
    const char* table;
    const char* noteColumn;
    std::function<std::unique_ptr<IStoredDocument>(long realId, const char* note)> load;
};

template <class Record>
Kind KindOf(const char* name, const char* table, const char* noteColumn, CString Record::*note,
            std::function<void(Record&)> checked = nullptr)
{
    return {name, table, noteColumn,
            [note, checked](long realId, const char* text) -> std::unique_ptr<IStoredDocument> {
                auto record = std::make_unique<Record>();
                if (!record->Load(realId))
                    return nullptr;
                (*record).*note = text;
                if (checked)
                    checked(*record);
                return record;
            }};
}

// What the invoice form's checks add before its save: the buyer's
// counterparty and the debit's kind of activity.
void InvoiceChecked(CSchFakRecord& r)
{
    r.counterparty = ExecuteString(FormatText("select id as str from spr_contr where tip=0 and id_tip=%s", r.org));
    r.debit2 = r.activity;
}

// A bookkeeper's open document: the record and the version her form keeps.
struct Opened {
    std::unique_ptr<IStoredDocument> record;
    long realId = 0;
    long version = -1;
};

class OvertakenSave : public LedgerDatabase {
protected:
    void SetUp() override
    {
        LedgerDatabase::SetUp();
        // The demonstration's documents are of the current year.
        g_lYear = QDate::currentDate().year();
    }
    void TearDown() override
    {
        for (const auto& report : dbReports.reports())
            ADD_FAILURE() << report.details.GetString();
        LedgerDatabase::TearDown();
    }
    // The demonstration's first document of each kind, as the two bookkeepers open it.
    static std::vector<PaperKind> Kinds()
    {
        std::vector<PaperKind> kinds;
        for (const Kind& kind : {
                 KindOf<COperByHandRecord>("ручная операция", COperByHandRecord::kTable, "prim",
                                           &COperByHandRecord::prim),
                 KindOf<CBudgZayavRecord>("заявка", CBudgZayavRecord::kTable, "prim", &CBudgZayavRecord::prim),
                 KindOf<CSchFakRecord>("счет-фактура выданный", CSchFakRecord::kTable, "prim", &CSchFakRecord::note,
                                       InvoiceChecked),
                 KindOf<CMatPrixRecord>("приход материалов", "ledmark_mat_prix", "prim", &CMatPrixRecord::prim),
             })
            kinds.push_back(PaperOf(kind));
        return kinds;
    }
    // The form opens the document: its version read before its row, as the
    // form reads them; it saves through the one path of every ledger form.
    // Typed again, the note comes with the stored row read anew, the form
    // keeping its version.
    static PaperKind PaperOf(const Kind& kind)
    {
        const long realId = long(ExecuteCount(FormatText("select min(real_id) from %s", kind.table)));
        EXPECT_GT(realId, 0) << kind.table;
        return {kind.name,
                [kind, realId](const char* note) -> std::shared_ptr<OpenPaper> {
                    auto opened = std::make_shared<Opened>();
                    opened->realId = realId;
                    opened->version = appcore::StoredVersion(kind.table, realId);
                    opened->record = kind.load(realId, note);
                    if (!opened->record)
                        return nullptr;
                    return std::make_shared<OpenPaper>(OpenPaper{
                        [opened] {
                            return opened->record && SaveStoredDocumentOfVersion(*opened->record, opened->realId,
                                                                                 opened->version) != FALSE;
                        },
                        [opened] { return opened->version; },
                        [opened, kind](const char* again) { opened->record = kind.load(opened->realId, again); }});
                },
                [kind, realId] { return Seen(kind, realId); },
                [](OpenPaper& paper) {
                    CThreadInterpriter scripts;  // the other clerk's posting scripts
                    return paper.save();
                }};
    }
    // "note|version" of the document as another connection reads it.
    static CString Seen(const Kind& kind, long realId)
    {
        _ConnectionPtr other = vornal::testing::OpenRawConnection();
        _RecordsetPtr row = other->Execute(
            _bstr_t(vornal::testing::ForTestServer(QString::fromUtf8(
                FormatText("select concat(coalesce(%s,''),'|',coalesce((select ver from system_doc_version where "
                           "tbl='%s' and real_id=%d),0)) from %s where real_id=%d",
                           kind.noteColumn, kind.table, realId, kind.table, realId)
                    .GetString()))),
            nullptr, adCmdText);
        return SafeArayToString(row->GetCollect(0L));
    }
};

// The other bookkeeper's save passes the version check once the first one's
// was rolled back and writes the number the first meant to write: the first
// is told hers was not written, keeps the version she loaded, and her next
// save is refused over the other's note.
TEST_F(OvertakenSave, ASaveOvertakenAtItsCommitIsNotTakenForWritten)
{
    for (const PaperKind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        vornal::testing::CheckSaveOvertakenAtItsCommit(kind);
    }
}

// Cut after the server committed, alone: the save is told it was written,
// the form takes the version it wrote, and the next save is written over it.
TEST_F(OvertakenSave, ASaveCutAfterItsCommitIsWrittenAndTheNextSaveGoesOn)
{
    for (const PaperKind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        vornal::testing::CheckSaveCutAfterItsCommit(kind);
    }
}

} // namespace
