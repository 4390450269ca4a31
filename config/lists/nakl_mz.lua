-- The waybills of material values of the working period, those kept without
-- postings too; choosing a row opens the waybill.
function Fill(kind, parameter)
    return Ledger.waybill_list("ledmark_mat_nakl")
end

function Choose(first)
    -- The waybill form shows materials in its mode 1, as the menu opens it.
    Ledger.open_listed("Накладная по МЗ", first, 1)
end
