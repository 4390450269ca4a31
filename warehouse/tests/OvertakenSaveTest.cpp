// Two storekeepers save one stored receipt or requisition at once and the
// first one's connection breaks before its commit reaches the server: the
// server rolls the first save back, and the second, which loaded the same
// version, writes the very version number the first meant to write. The
// first storekeeper is not told the document was written, and her next save
// is refused over the other's change, as a second connection sees. A save cut
// after its commit is still told it was written, and the next save goes on.
#include "CPrixodRecord.h"
#include "CRashodRecord.h"
#include "InteractionScript.h"
#include "StockProgram.h"

#include <CuttingProxy.h>
#include <OvertakenSave.h>

#include <functional>
#include <memory>

namespace {

using namespace nstovan;
using vornal::testing::CuttingProxy;

const QString kBroke = QStringLiteral("Связь с сервером базы данных прервалась во время записи. ");
const QString kChanged = QStringLiteral("Документ изменен другим пользователем. Откройте его заново.");

// A storekeeper's open document: its save and the row and version it keeps.
struct Paper {
    std::function<bool()> save;
    std::function<CStoredRow()> stored;
};

// A kind of document: how a storekeeper opens its stored one with a text of
// hers in one of its fields, and the query of "text|version" of it.
struct Kind {
    const char* name;
    std::function<std::shared_ptr<Paper>(const char* text)> open;
    const char* seen;
};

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
    std::vector<Kind> Kinds() const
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
                     return std::shared_ptr<Paper>();
                 r->ndoc = text;
                 return std::make_shared<Paper>(
                     Paper{[r] { return r->Save() != FALSE; }, [r] { return r->stored; }});
             },
             "select concat(ndoc,'|',coalesce((select ver from system_doc_version where tbl='stovan_prx0' and "
             "real_id=h.real_id),0)) from stovan_prx0 h where prd=3 and nv=7 and npp=1"},
            {"требование",
             [date](const char* text) {
                 auto r = std::make_shared<CRashodRecord>();
                 r->date = date;
                 r->prd = "3";
                 r->ntreb = "1";
                 if (r->Load() != CRashodRecord::Found::Loaded)
                     return std::shared_ptr<Paper>();
                 r->kab = text;
                 return std::make_shared<Paper>(Paper{[r] {
                                                          long shortLine = -1;
                                                          bool created = false;
                                                          return r->Save(shortLine, created) != FALSE;
                                                      },
                                                      [r] { return r->stored; }});
             },
             "select concat(kab,'|',coalesce((select ver from system_doc_version where tbl='stovan_rsx0' and "
             "real_id=h.real_id),0)) from stovan_rsx0 h where prd=3 and ntreb=1"},
        };
    }
    // The document opened and saved once, so that each later save raises a
    // stored version; the version it then has.
    long SavedOnce(const Kind& kind)
    {
        const auto first = kind.open("Сохранено");
        EXPECT_TRUE(first && first->save());
        return first ? first->stored().version : -1;
    }

    CString day;
};

// The other storekeeper's save passes the version check once the first
// one's was rolled back and writes the number the first meant to write: the
// first is told hers was not written, keeps the row and version she loaded,
// and her next save is refused over the other's text.
TEST_F(OvertakenSave, ASaveOvertakenAtItsCommitIsNotTakenForWritten)
{
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        const long loaded = SavedOnce(kind);
        ASSERT_GT(loaded, 0);
        const auto mine = kind.open("Мое");
        ASSERT_TRUE(mine);
        std::shared_ptr<Paper> theirs;
        bool saved = true;
        {
            CuttingProxy relay;
            afxtest::InteractionScript script;
            script.messageContaining(kBroke + QStringLiteral("Документ не записан. Повторите запись."), IDOK);
            EXPECT_TRUE(vornal::testing::SaveOvertakenByAnother(
                relay,
                [&] {
                    theirs = kind.open("Чужое");
                    return theirs && theirs->stored().version == loaded;
                },
                [&] { saved = mine->save(); }, [&] { return theirs->save(); }));
            script.verify();
            EXPECT_FALSE(saved);
            EXPECT_EQ(mine->stored().version, loaded) << "the form keeps the version it loaded";
            EXPECT_EQ(Seen(kind.seen), FormatText("Чужое|%d", loaded + 1));

            afxtest::InteractionScript again;
            again.message(kChanged, IDOK);
            EXPECT_FALSE(mine->save());
            again.verify();
        }
        EXPECT_EQ(Seen(kind.seen), FormatText("Чужое|%d", loaded + 1)) << "the other's change stays";
    }
    EXPECT_TRUE(dbReports.reports().empty());
}

// Cut after the server committed, alone: the save is told it was written,
// the form keeps the version it wrote, and its next save is written over it.
TEST_F(OvertakenSave, ASaveCutAfterItsCommitIsWrittenAndTheNextSaveGoesOn)
{
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        const long loaded = SavedOnce(kind);
        const auto mine = kind.open("Мое");
        ASSERT_TRUE(mine);
        {
            CuttingProxy relay;
            ASSERT_TRUE(relay.Use());
            relay.CutAt(QByteArray("COMMIT"), CuttingProxy::Cut::After, QByteArray("system_doc_version"));
            afxtest::InteractionScript script;
            script.messageContaining(kBroke + QStringLiteral("Документ записан."), IDOK);
            EXPECT_TRUE(mine->save());
            script.verify();
            EXPECT_TRUE(relay.HasCut());
        }
        EXPECT_EQ(mine->stored().version, loaded + 1);
        EXPECT_EQ(Seen(kind.seen), FormatText("Мое|%d", loaded + 1));
        EXPECT_TRUE(mine->save());
        EXPECT_EQ(Seen(kind.seen), FormatText("Мое|%d", loaded + 2));
    }
    EXPECT_TRUE(dbReports.reports().empty());
}

} // namespace
