-- The waybills of fixed assets of the working period, those kept without
-- postings too; choosing a row opens the waybill.
function Fill(kind, parameter)
    return Ledger.waybill_list("ledmark_os_nakl")
end

function Choose(first)
    Ledger.open_listed("Накладная по ОС", first)
end
