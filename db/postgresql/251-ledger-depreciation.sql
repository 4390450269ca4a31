-- The opening balances of the fixed assets of branch p_fil on date p_d, from
-- their cards (the tables are db/mysql/251-ledger-depreciation.sql's): per
-- card with a value on a balance account of the chart, not disposed of before
-- the date, its initial value and quantity on the debit of its asset account
-- (by card, responsible person and department) against the technical account
-- of the account's source, and the depreciation it came with on the credit of
-- its depreciation account. One document id per branch and date, taken from
-- the document counter for the first load; a second load of the same branch
-- and date replaces the first under the same id. Called as
-- "call sproc_ledmark_vvod_noos(date, branch)".
CREATE PROCEDURE sproc_ledmark_vvod_noos(p_d date, p_fil integer)
LANGUAGE plpgsql AS $$
DECLARE
  v_doc integer;
BEGIN
  IF p_d IS NULL OR p_fil IS NULL THEN
    RAISE EXCEPTION 'sproc_ledmark_vvod_noos: date and branch are required' USING ERRCODE = 'P0001';
  END IF;
  -- The branch's rows of the date stay locked to the end of the caller's
  -- transaction, so two loads of one date follow each other.
  PERFORM 1 FROM ledmark_os_nach_ost WHERE d = p_d AND fil_id = p_fil FOR UPDATE;
  SELECT max(doc_id) INTO v_doc FROM ledmark_os_nach_ost WHERE d = p_d AND fil_id = p_fil;
  IF v_doc IS NULL THEN
    UPDATE system_doc_counter SET last_id = last_id + 1 WHERE id = 1 RETURNING last_id INTO v_doc;
    INSERT INTO ledmark_os_nach_ost (d, fil_id, doc_id) VALUES (p_d, p_fil, v_doc);
  ELSE
    DELETE FROM ledmark_provodki WHERE id = v_doc;
  END IF;

  CREATE TEMPORARY TABLE IF NOT EXISTS os_nach_ost_cards (
    npp integer NOT NULL PRIMARY KEY,
    card integer NOT NULL,
    sch varchar(9) NOT NULL,
    sch_iz varchar(9) NULL,
    mol integer NULL,
    prd integer NULL,
    kbk_deb integer NULL,
    kbk_kred integer NULL,
    kol numeric(18,3) NULL,
    s numeric(18,2) NOT NULL,
    iznos numeric(18,2) NULL
  );
  DELETE FROM os_nach_ost_cards;
  INSERT INTO os_nach_ost_cards (npp, card, sch, sch_iz, mol, prd, kbk_deb, kbk_kred, kol, s, iznos)
    SELECT row_number() OVER (ORDER BY c.id), c.id, c.sch, c.sch_iz, c.mol, c.prd, c.kbk_deb, c.kbk_kred, c.kol,
           c.first_price, c.iznos_all
    FROM spr_osn_sr c
    JOIN spr_plan_sch p ON p.col0 = CAST(left(c.sch, 1) AS integer) AND p.col1 = substring(c.sch, 2, 3)
                       AND p.col2 = substring(c.sch, 5, 2) AND p.col3 = substring(c.sch, 7, 3)
    WHERE c.fil_id = p_fil AND length(c.sch) = 9 AND p.zab IS NULL
      AND c.first_price IS NOT NULL AND c.first_price <> 0
      AND (c.d_vybit IS NULL OR c.d_vybit >= p_d);

  INSERT INTO ledmark_provodki (id, npp, d, deb0, deb1, deb2, deb3, deb_sb1, deb_sb2, deb_sb3, kbk_deb,
                                kred0, kred1, kred2, kred3, kbk_kred, kol, s, prim, fil_id)
    SELECT v_doc, 2 * npp - 1, p_d, left(sch, 1), substring(sch, 2, 3), substring(sch, 5, 2), substring(sch, 7, 3),
           card, mol, prd, kbk_deb, left(sch, 1), '000', '00', '000', kbk_kred, kol, s,
           'Ввод начальных остатков ОС', p_fil
    FROM os_nach_ost_cards;
  INSERT INTO ledmark_provodki (id, npp, d, deb0, deb1, deb2, deb3, kbk_deb,
                                kred0, kred1, kred2, kred3, kred_sb1, kbk_kred, s, prim, fil_id)
    SELECT v_doc, 2 * npp, p_d, left(sch_iz, 1), '000', '00', '000', kbk_deb,
           left(sch_iz, 1), substring(sch_iz, 2, 3), substring(sch_iz, 5, 2), substring(sch_iz, 7, 3), card,
           kbk_kred, iznos, 'Ввод начальных остатков ОС', p_fil
    FROM os_nach_ost_cards
    WHERE iznos IS NOT NULL AND iznos <> 0 AND length(sch_iz) = 9;
  DROP TABLE os_nach_ost_cards;
END
$$;
