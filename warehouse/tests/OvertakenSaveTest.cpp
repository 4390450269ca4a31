// Two storekeepers save one stored receipt or requisition at once and the
// first one's connection breaks before its commit reaches the server: the
// server rolls the first save back, and the second, which loaded the same
// version, writes the very version number the first meant to write. The
// first storekeeper is not told the document was written, and her next save
// is refused over the other's change, as a second connection sees. A save cut
// after its commit is still told it was written, and the next save goes on.
#include "CPrixodRecord.h"
#include "CRashodRecord.h"
#include "StockProgram.h"

#include <OvertakenSave.h>

#include <functional>
#include <memory>

namespace {

using namespace nstovan;
using vornal::testing::OpenPaper;
using vornal::testing::PaperKind;

// A storekeeper's open document as the two-clerk cases take it: its save, the
// version of the row it keeps, and her text typed again into `field`.
template <class Record>
std::shared_ptr<OpenPaper> PaperOf(std::shared_ptr<Record> r, CString Record::*field, std::function<bool()> save)
{
    return std::make_shared<OpenPaper>(OpenPaper{std::move(save), [r] { return r->stored.version; },
                                                 [r, field](const char* text) { (*r).*field = text; }});
}

class OvertakenSave : public stovantest::StockProgram {
protected:
    void SetUp() override
    {
        StockProgram::SetUp();
        day = ChangeDateUS0(ThisMonth(12), 0);
        // Receipt 1 of ten of material 1 for department 3 under statement 7,
        // and requisition 1 of one of them.
        Run(FormatText("delete from stovan_rsx0 where prd=3\ndelete from stovan_rsx1 where prd=3\n"
                       "delete from stovan_prx0 where prd=3 and nv=7\ndelete from stovan_prx1 where prd=3 and nv=7\n"
                       "insert into stovan_prx0 (d,prd,nv,npp,ndoc,org) values (%s,3,7,1,'П',1)\n"
                       "insert into stovan_prx1 (d,prd,nv,npp,id,kol) values (%s,3,7,1,1,10)\n"
                       "insert into stovan_rsx0 (d,prd,nv,ntreb,kab,tn) values (%s,3,7,1,'20',51)\n"
                       "insert into stovan_rsx1 (d,prd,nv,ntreb,id,kol) values (%s,3,7,1,1,1)",
                       day, day, day, day));
    }
    // Each kind opened with a storekeeper's text in one of its fields (the
    // receipt's document number, the requisition's room).
    std::vector<PaperKind> Kinds() const
    {
        const CString date = ThisMonth(12);
        return {
            {"приход",
             [date](const char* text) {
                 auto r = std::make_shared<CPrixodRecord>();
                 r->date = date;
                 r->prd = "3";
                 r->nv = "7";
                 r->npp = "1";
                 if (!r->Load())
                     return std::shared_ptr<OpenPaper>();
                 r->ndoc = text;
                 return PaperOf(r, &CPrixodRecord::ndoc, [r] { return r->Save() != FALSE; });
             },
             [] {
                 return Seen("select concat(ndoc,'|',coalesce((select ver from system_doc_version where "
                             "tbl='stovan_prx0' and real_id=h.real_id),0)) from stovan_prx0 h where prd=3 and nv=7 "
                             "and npp=1");
             }},
            {"требование",
             [date](const char* text) {
                 auto r = std::make_shared<CRashodRecord>();
                 r->date = date;
                 r->prd = "3";
                 r->ntreb = "1";
                 if (r->Load() != CRashodRecord::Found::Loaded)
                     return std::shared_ptr<OpenPaper>();
                 r->kab = text;
                 return PaperOf(r, &CRashodRecord::kab, [r] {
                     long shortLine = -1;
                     bool created = false;
                     return r->Save(shortLine, created) != FALSE;
                 });
             },
             [] {
                 return Seen("select concat(kab,'|',coalesce((select ver from system_doc_version where "
                             "tbl='stovan_rsx0' and real_id=h.real_id),0)) from stovan_rsx0 h where prd=3 and "
                             "ntreb=1");
             }},
        };
    }

    CString day;
};

// The other storekeeper's save passes the version check once the first
// one's was rolled back and writes the number the first meant to write: the
// first is told hers was not written, keeps the row and version she loaded,
// and her next save is refused over the other's text.
TEST_F(OvertakenSave, ASaveOvertakenAtItsCommitIsNotTakenForWritten)
{
    for (const PaperKind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        vornal::testing::CheckSaveOvertakenAtItsCommit(kind);
    }
    EXPECT_TRUE(dbReports.reports().empty());
}

// Cut after the server committed, alone: the save is told it was written,
// the form keeps the version it wrote, and its next save is written over it.
TEST_F(OvertakenSave, ASaveCutAfterItsCommitIsWrittenAndTheNextSaveGoesOn)
{
    for (const PaperKind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        vornal::testing::CheckSaveCutAfterItsCommit(kind);
    }
    EXPECT_TRUE(dbReports.reports().empty());
}

} // namespace
