-- Demo of the month's piece-rate and participation input: the kitchen paid
-- by indirect piece rate (code 4) with its rates and the volume to share out,
-- the administration's labour units of three kinds, the teachers' fund and
-- coefficients on the paid services' sheet (code 27), the administration's
-- units of two kinds under code 1, and the administration's bonus entered at once.

SET @y = YEAR(CURDATE());
SET @m = MONTH(CURDATE());

-- The kitchen's main rows with rates are paid by indirect piece rate; the
-- kitchen's other staff keep their salaries.
UPDATE paymar_bux SET kou = 4 WHERE prd = 2 AND osn = 1 AND tn IN (4, 9, 16);

-- The kitchen's rates: two for employee 4, one each for 9 and 16; the units
-- to share out on the main sheet.
INSERT INTO paymar_kossd (tn, npp, g, ms, st, dn) VALUES
  (4, 1, @y, @m, 1.250, 12.00),
  (4, 1, @y, @m, 1.125, 8.50),
  (9, 1, @y, @m, 1.000, 20.00),
  (16, 1, @y, @m, 0.750, 21.00);
INSERT INTO paymar_kossd1 (prd, g, ms, nv, kou, yet) VALUES (2, @y, @m, 1, 4, 1250.50);

-- The administration's labour units of the three kinds on the main sheet.
INSERT INTO paymar_kossdyet (g, ms, prd, nv, kou, yet1, yet2, yet3) VALUES
  (@y, @m, 1, 1, 3, 120.50, 80.00, 45.25);

-- The teachers of the groups on the paid services' sheet: the fund and each
-- teacher's coefficient with the amount it is based on.
INSERT IGNORE INTO paymar_kty1 (prd, kat, g, ms, nv, kou, s) VALUES (3, 1, @y, @m, 3, 27, 15000.00);
INSERT INTO paymar_kty (tn, npp, g, ms, nv, kou, kty, l) VALUES
  (2, 1, @y, @m, 3, 27, 1.200, 4500.00),
  (5, 1, @y, @m, 3, 27, 1.000, 4500.00),
  (6, 1, @y, @m, 3, 27, 0.850, 4500.00),
  (13, 1, @y, @m, 3, 27, 1.100, 4500.00);

-- The administration's labour units of two kinds under code 1 on the main
-- sheet.
INSERT INTO paymar_sd_yet (tn, npp, g, ms, nv, kou, yet1, yet2) VALUES
  (3, 1, @y, @m, 1, 1, 120.00, 35.50),
  (11, 1, @y, @m, 1, 1, 98.25, NULL),
  (12, 1, @y, @m, 1, 1, 64.00, 12.00);

-- The administration's bonus under code 10, entered for the department at
-- once.
INSERT IGNORE INTO paymar_proch_vip (tn, npp, g, ms, nv, kou, s, dn, ch) VALUES
  (11, 1, @y, @m, 1, 10, 1500.00, 21, NULL),
  (12, 1, @y, @m, 1, 10, 1200.00, 21, NULL),
  (26, 1, @y, @m, 1, 10, 800.00, 10, 80.00);
