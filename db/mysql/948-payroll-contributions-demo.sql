-- Demo of the contributions to transfer, after the payroll reports' demo
-- months: the insurance and the accumulative parts of the pension kept per
-- person by the run (16 and 17, charged on the codes of the pension's
-- contribution 1), the social insurance's benefits transferred whole (8, at
-- 100 % of the sick pay and the child-care allowance) and a contribution on
-- contract pay whose deductions exceed its accruals in the working month (10:
-- nothing is charged on it).
SET @y = YEAR(CURDATE());

INSERT INTO spr_paymar_otchis (id, name, kcn, pr, poits) VALUES
  (8, 'Пособия за счет средств социального страхования', 2, 100.000, 2),
  (10, 'Взносы с оплаты по договорам за вычетом удержаний', 3, 2.000, 2),
  (16, 'Страховая часть трудовой пенсии', 1, 14.000, 2),
  (17, 'Накопительная часть трудовой пенсии', 1, 6.000, 2);

INSERT INTO spr_paymar_otchis1 (id, kou) VALUES (8, 5), (8, 6), (8, 21), (10, 4), (10, 204);
