-- Demo of the month's pay summary sheets: the rates the sheets pay the
-- kitchen's and the groups' units at, the groups' second posts sharing the
-- three kinds of units by days worked, own units of a teacher of the groups (department 3 pays them as
-- orthopaedic work), and three of the groups' other staff, paid on the paid
-- services' sheet, sharing a fund there by participation coefficient on what
-- the month's run pays them, less a deprivation.

SET @y = YEAR(CURDATE());
SET @m = MONTH(CURDATE());

-- Piece rates on the main sheet: the kitchen's cooks (position 5), the
-- groups' positions 3, 4 and 7 and the administration's 1, 8 and 9.
UPDATE spr_paymar_dol1 SET Rlech = 1.150 WHERE id = 5 AND nv = 1;
UPDATE spr_paymar_dol1 SET Rlech = 2.500, Rdet = 3.100, Rort = 4.200 WHERE id IN (3, 4, 7) AND nv = 1;
UPDATE spr_paymar_dol1 SET Rlech = 1.800, Rdet = 2.200 WHERE id IN (1, 9) AND nv = 1;
UPDATE spr_paymar_dol1 SET Rdet = 0.750 WHERE id = 8 AND nv = 1;

-- The groups' second posts (code 3) share the groups' units by days worked.
INSERT INTO paymar_kossdyet (g, ms, prd, nv, kou, yet1, yet2, yet3) VALUES
  (@y, @m, 3, 1, 3, 96.00, 64.50, 30.00);
INSERT INTO paymar_trv_dol (tn, npp, g, ms, dn) VALUES
  (3, 2, @y, @m, 10.00),
  (5, 2, @y, @m, 12.50),
  (20, 2, @y, @m, 21.00);

-- A teacher of the groups with own units: paid as orthopaedic work.
INSERT INTO paymar_sd_yet (tn, npp, g, ms, nv, kou, yet1, yet2) VALUES (2, 1, @y, @m, 1, 1, 40.00, 6.00);

-- Three of the groups' other staff (category 2) are paid from the paid
-- services: their sheet is 3, where their position has its salary. They share
-- a fund by participation coefficient on what the month's run pays them on
-- that sheet (employee 8 with a bonus entered for the month), employee 8
-- deprived of 10 per cent.
INSERT INTO spr_paymar_dol1 (id, nv, okl, Rlech, Rdet, Rort, nch, kontr, chts, okl2) VALUES
  (4, 3, 15000.00, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
UPDATE tn SET nv = 3 WHERE tn IN (7, 8, 15);
INSERT IGNORE INTO paymar_kty1 (prd, kat, g, ms, nv, kou, s) VALUES (3, 2, @y, @m, 3, 27, 6000.00);
INSERT INTO paymar_proch_vip (tn, npp, g, ms, nv, kou, s, dn, ch) VALUES (8, 1, @y, @m, 3, 11, 1500.00, NULL, NULL);
INSERT INTO paymar_kty (tn, npp, g, ms, nv, kou, kty, l) VALUES
  (7, 1, @y, @m, 3, 27, 1.000, NULL),
  (8, 1, @y, @m, 3, 27, 1.200, 10.00),
  (15, 1, @y, @m, 3, 27, 0.800, NULL);
