-- Demo of the cash payment sheet and the income-tax reports, after the
-- computed months of the working year: the income tax code 201 is the tax
-- kind (algorithm 30) charged on every accrual but the child-care allowance
-- and lowered by the deduction of overpaid wages; the material aid, of which
-- 4000.00 a month is not taxed, paid to employee 3 in the working month (the
-- code the menu's second payment sheet pays); the allowances for children and
-- the personal ones of the year; sick pay of employee 7; employee 2 in the
-- other category the month before; employee 10, whose deductions of the
-- working month equal his accruals.
SET @y = YEAR(CURDATE());
SET @m = MONTH(CURDATE());
SET @before = IF(@m = 1, 2, @m - 1);

UPDATE spr_vou SET alg = 30 WHERE id = 201;
INSERT IGNORE INTO spr_vou (id, name, alg, vych_s) VALUES
  (12, 'Материальная помощь', NULL, 4000.00),
  (205, 'Удержание излишне выплаченной зарплаты', NULL, NULL);
INSERT IGNORE INTO spr_tvx (kou, id) SELECT 201, id FROM spr_vou WHERE id <= 200 AND id <> 21;
INSERT IGNORE INTO spr_tvx (kou, id) VALUES (201, 205);

INSERT IGNORE INTO paymar_nuz (g, ms, tn, npp, nv, kou, s) VALUES
  (@y, @m, 3, 1, 1, 12, 5000.00),
  (@y, @m, 7, 1, 1, 5, 3200.00),
  (@y, @m, 9, 1, 1, 205, 500.00);

INSERT INTO paymar_m_ (g, ms, tn, lg, s)
SELECT m.g, m.ms, m.tn, 101, 1400.00 FROM paymar_m m WHERE m.g = @y AND m.ms <= @m AND m.tn IN (1, 3, 5, 7);
INSERT INTO paymar_m_ (g, ms, tn, lg, s)
SELECT m.g, m.ms, m.tn, 103, 400.00 FROM paymar_m m WHERE m.g = @y AND m.ms <= @m AND m.tn IN (2, 3, 9);

UPDATE paymar_m SET kat = 3 - kat WHERE g = @y AND ms = @before AND tn = 2 AND kat IN (1, 2);

INSERT IGNORE INTO paymar_nuz (g, ms, tn, npp, nv, kou, s)
SELECT @y, @m, 10, 1, 1, 204, SUM(IF(kou <= 200, s, -s)) FROM paymar_nuz
WHERE g = @y AND ms = @m AND tn = 10 HAVING SUM(IF(kou <= 200, s, -s)) > 0;
