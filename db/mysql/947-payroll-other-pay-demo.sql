-- Demo of the month's other payments, the allowances of both kinds and the
-- income earned elsewhere (the income tax to return and still owed comes
-- from the month's run): after the working month's results, so "Минусы"
-- shows employee 14, whose lump-sum deduction exceeds her pay (the run gives
-- the same).

SET @y = YEAR(CURDATE());
SET @m = MONTH(CURDATE());

-- The month's other payments: a bonus with its days for employee 3 and the
-- lump-sum deduction of employee 14, on their main rows and sheet.
INSERT INTO paymar_proch_vip (tn, npp, g, ms, nv, kou, s, dn, ch) VALUES
  (3, 1, @y, @m, 1, 11, 2000.00, 5, NULL),
  (14, 1, @y, @m, 1, 204, 25000.00, NULL, NULL);
INSERT IGNORE INTO paymar_nuz (g, ms, tn, npp, nv, kou, s) VALUES
  (@y, @m, 3, 1, 1, 11, 2000.00),
  (@y, @m, 14, 1, 1, 204, 25000.00);

-- A standing allowance in per cent of the salary, and one as a sum.
INSERT INTO paymar_dopl (tn, npp, nv, kou, pr, s, d1, d2, pr_okl) VALUES
  (3, 1, 1, 10, 15.000, NULL, MAKEDATE(@y, 1), NULL, NULL);
INSERT INTO paymar_doplz (tn, npp, nv, kou, pr, s, d1, d2, pr_okl) VALUES
  (9, 1, 1, 11, NULL, 1500.00, MAKEDATE(@y, 1), MAKEDATE(@y, 1) + INTERVAL 1 YEAR - INTERVAL 1 DAY, NULL);

-- What three employees earned elsewhere this year.
INSERT INTO paymar_doxod (g, tn, sov, lg, ud) VALUES
  (@y, 2, 48000.00, 1400.00, 6058.00),
  (@y, 13, 30500.00, 0.00, 3965.00),
  (@y, 21, 12000.00, 2800.00, 1196.00);
