-- Demo of the bank lists, on the working month of the payroll reports' demo.
-- Salary cards (code 221): eight employees with a card account at branch
-- 1811/0123 have half of each position's pay of the month sent to the card,
-- so three of them have it on both sheets; employee 6 has a second card writ
-- of the code, which does not double her amount. Savings books (code 214):
-- four employees with deposits at branches 1811/0123 and 8598 (written
-- without "/"), employee 9 at both, each writ's monthly sum taken in the
-- month.
SET @y = YEAR(CURDATE());
SET @m = MONTH(CURDATE());

INSERT IGNORE INTO spr_vou (id, name) VALUES
  (214, 'Перечисление во вклад на сберкнижку'),
  (221, 'Перечисление на зарплатную карту');

INSERT IGNORE INTO spr_bik (id, name) VALUES
  ('040173604', 'Алтайское отделение № 8644 ПАО Сбербанк'),
  ('040173001', 'Отделение Барнаул');

INSERT INTO system_const (name, val) VALUES
  ('ORG_INN', '2225012345'),
  ('ORG_KPP', '222501001'),
  ('ORG_RUK_DOL', 'Заведующий')
ON DUPLICATE KEY UPDATE val = IF(val IS NULL OR val = '', VALUES(val), val);

INSERT IGNORE INTO paymar_isp (tn, npp, pu, nd, kou, sv, ov, s, pr, ch, d1, d2, vp, fil, ls, one) VALUES
  (2, 21, 1, NULL, 221, NULL, NULL, NULL, 50.000, NULL, NULL, NULL, NULL, '1811/0123', '40817810002000000002', 0),
  (3, 21, 1, NULL, 221, NULL, NULL, NULL, 50.000, NULL, NULL, NULL, NULL, '1811/0123', '40817810002000000003', 0),
  (4, 21, 1, NULL, 221, NULL, NULL, NULL, 50.000, NULL, NULL, NULL, NULL, '1811/0123', '40817810002000000004', 0),
  (5, 21, 1, NULL, 221, NULL, NULL, NULL, 50.000, NULL, NULL, NULL, NULL, '1811/0123', '40817810002000000005', 0),
  (6, 21, 1, NULL, 221, NULL, NULL, NULL, 50.000, NULL, NULL, NULL, NULL, '1811/0123', '40817810002000000006', 0),
  (6, 22, 1, NULL, 221, NULL, NULL, NULL, 0.000, NULL, NULL, NULL, NULL, '1811/0123', '40817810002000000006', 0),
  (13, 21, 1, NULL, 221, NULL, NULL, NULL, 50.000, NULL, NULL, NULL, NULL, '1811/0123', '40817810002000000013', 0),
  (15, 21, 1, NULL, 221, NULL, NULL, NULL, 50.000, NULL, NULL, NULL, NULL, '1811/0123', '40817810002000000015', 0),
  (20, 21, 1, NULL, 221, NULL, NULL, NULL, 50.000, NULL, NULL, NULL, NULL, '1811/0123', '40817810002000000020', 0),
  (9, 21, 1, NULL, 214, NULL, NULL, 1000.00, NULL, NULL, NULL, NULL, NULL, '1811/0123', '42306810002000000009', 0),
  (9, 22, 1, NULL, 214, NULL, NULL, 500.00, NULL, NULL, NULL, NULL, NULL, '8598', '42306810008598000009', 0),
  (11, 21, 1, NULL, 214, NULL, NULL, 700.00, NULL, NULL, NULL, NULL, NULL, '1811/0123', '42306810002000000011', 0),
  (16, 21, 1, NULL, 214, NULL, NULL, 1200.00, NULL, NULL, NULL, NULL, NULL, '8598', '42306810008598000016', 0),
  (27, 21, 1, NULL, 214, NULL, NULL, 300.00, NULL, NULL, NULL, NULL, NULL, '1811/0123', '42306810002000000027', 0);

-- The month's card transfers: half of each position's pay, on its own sheet.
INSERT IGNORE INTO paymar_nuz (g, ms, tn, npp, nv, kou, s)
SELECT n.g, n.ms, n.tn, n.npp, n.nv, 221, ROUND(n.s / 2, 2) FROM paymar_nuz n
WHERE n.g = @y AND n.ms = @m AND n.kou IN (1, 3) AND n.tn IN (2, 3, 4, 5, 6, 13, 15, 20);

-- The deposits: each writ's sum, the employee's together on the main sheet.
INSERT IGNORE INTO paymar_isp1 (tn, npp, g, ms, s)
SELECT tn, npp, @y, @m, s FROM paymar_isp WHERE kou = 214 AND npp IN (21, 22);
INSERT IGNORE INTO paymar_nuz (g, ms, tn, npp, nv, kou, s)
SELECT @y, @m, i.tn, 1, 1, 214, SUM(i.s) FROM paymar_isp i WHERE i.kou = 214 AND i.npp IN (21, 22) GROUP BY i.tn;
