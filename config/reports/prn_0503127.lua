-- The form's own report: the budget execution 0503127 by KBK and KOSGU.
-- PrepareTheReport(from, to, sources, branches, ekr, 304.05 as income, ППП, section, target item, kind of expense) as the form "prn_0503127" calls it.

local edition = {code = "0503127", title = "ОТЧЕТ ОБ ИСПОЛНЕНИИ БЮДЖЕТА ГЛАВНОГО РАСПОРЯДИТЕЛЯ, РАСПОРЯДИТЕЛЯ, ПОЛУЧАТЕЛЯ БЮДЖЕТНЫХ СРЕДСТВ, ГЛАВНОГО АДМИНИСТРАТОРА, АДМИНИСТРАТОРА ИСТОЧНИКОВ ФИНАНСИРОВАНИЯ ДЕФИЦИТА БЮДЖЕТА, ГЛАВНОГО АДМИНИСТРАТОРА, АДМИНИСТРАТОРА ДОХОДОВ БЮДЖЕТА", edition = nil}

function PrepareTheReport(from, to, sources, branches, ekr, income_30405, ppp, section, target, kind)
    return Ledger.execution_page(edition, from, to, sources, branches, ekr, income_30405, ppp, section, target, kind)
end
