-- The demo's settlements with suppliers and employees on 302, and the
-- advances paid to suppliers on 206, keep, as the chart asks, the
-- counterparty, the economic code and the contract: the postings the earlier
-- demo files write with the counterparty only take the economic code of their
-- account (302.11 pays 211, 302.23 and 206.23 pay 223, 302.34 and 206.34 pay
-- 340, 302.01 the pay of 211) and, on the accounts kept by contract (not the
-- wages' 302.11, kept by employee), the counterparty's latest contract, so the
-- year's closings of 302 and 206 can move every balance: an advance without
-- its code would stand for every code of its supplier.
UPDATE ledmark_provodki
SET deb_sb2 = CASE deb2 WHEN '01' THEN '211000' WHEN '31' THEN '310000' WHEN '34' THEN '340000'
                        ELSE CONCAT('2', deb2, '000') END
WHERE deb1 IN ('302', '206') AND deb_sb1 IS NOT NULL AND deb_sb2 IS NULL;
UPDATE ledmark_provodki
SET kred_sb2 = CASE kred2 WHEN '01' THEN '211000' WHEN '31' THEN '310000' WHEN '34' THEN '340000'
                          ELSE CONCAT('2', kred2, '000') END
WHERE kred1 IN ('302', '206') AND kred_sb1 IS NOT NULL AND kred_sb2 IS NULL;
UPDATE ledmark_provodki p
SET deb_sb3 = (SELECT MAX(c.id) FROM spr_dogovora c WHERE c.org = p.deb_sb1 AND c.bFolder = 0)
WHERE p.deb1 IN ('302', '206') AND p.deb_sb1 IS NOT NULL AND p.deb_sb3 IS NULL
  AND EXISTS (SELECT 1 FROM spr_plan_sch a WHERE a.col1 = p.deb1 AND a.col2 = p.deb2 AND a.sb3 = 5);
UPDATE ledmark_provodki p
SET kred_sb3 = (SELECT MAX(c.id) FROM spr_dogovora c WHERE c.org = p.kred_sb1 AND c.bFolder = 0)
WHERE p.kred1 IN ('302', '206') AND p.kred_sb1 IS NOT NULL AND p.kred_sb3 IS NULL
  AND EXISTS (SELECT 1 FROM spr_plan_sch a WHERE a.col1 = p.kred1 AND a.col2 = p.kred2 AND a.sb3 = 5);
