-- The month's accrual run and the averages it and sick pay are paid from: the
-- month's results and their history, the employees' children, the bonus pay
-- codes, the sick-leave periods and vacations the averages leave out, the
-- run's lock and the procedure that ends the run.

-- The month's accruals (codes up to 200) and deductions (above 200) of each
-- position row on each pay sheet, as the run computed them.
CREATE TABLE paymar_nu (
  g INT NOT NULL,                              -- year
  ms INT NOT NULL,                             -- month 1 to 12
  tn INT NOT NULL,                             -- personnel number
  npp INT NOT NULL,                            -- position row (paymar_bux)
  nv INT NOT NULL,                             -- pay sheet (nv)
  kou INT NOT NULL,                            -- pay code (spr_vou)
  s DECIMAL(15,2) NOT NULL DEFAULT 0,
  PRIMARY KEY (g, ms, tn, npp, nv, kou),
  KEY paymar_nu_month (g, ms, kou)
) ENGINE=InnoDB;

-- The results of the months run, kept for the averages.
CREATE TABLE paymar_nuz (
  g INT NOT NULL,
  ms INT NOT NULL,
  tn INT NOT NULL,
  npp INT NOT NULL,
  nv INT NOT NULL,
  kou INT NOT NULL,
  s DECIMAL(15,2) NOT NULL DEFAULT 0,
  PRIMARY KEY (g, ms, tn, npp, nv, kou),
  KEY paymar_nuz_tn (tn, kou, g, ms)
) ENGINE=InnoDB;

-- The employees' children: birth date, the allowance to one and a half and to
-- three years, and the date until which the child counts (empty: open).
CREATE TABLE paymar_iz (
  tn INT NOT NULL,                             -- personnel number of the parent
  npp INT NOT NULL,                            -- child number within the employee
  dr DATE NULL,                                -- birth date
  b15 INT NOT NULL DEFAULT 0,                  -- 1: the allowance to one and a half years is due
  b3 INT NOT NULL DEFAULT 0,                   -- 1: the allowance to three years is due
  du DATE NULL,                                -- counts until
  PRIMARY KEY (tn, npp)
) ENGINE=InnoDB;

-- The bonus pay codes: a row with ms 1 takes part in the quarterly bonus of
-- the averages until its dt_del; Real_npp is the pay code.
CREATE TABLE spr_paymar_prem (
  id INT NOT NULL PRIMARY KEY,
  name VARCHAR(250) NOT NULL,
  ms INT NOT NULL DEFAULT 1,
  dt_del DATE NULL,
  Real_npp INT NOT NULL
) ENGINE=InnoDB;

-- The periods of a sick-leave certificate (certificate npp of the employee's
-- month): first and last day, days, percent paid and the line value.
CREATE TABLE paymar_bol1 (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  g INT NOT NULL,
  ms INT NOT NULL,
  tn INT NOT NULL,
  npp INT NOT NULL,
  d1 DATE NULL,
  d2 DATE NULL,
  dn DECIMAL(6,2) NULL,
  pr DECIMAL(9,2) NULL,
  npp1 INT NULL,
  KEY paymar_bol1_tn (tn, d1, d2),
  KEY paymar_bol1_doc (g, ms, tn, npp)
) ENGINE=InnoDB;

-- The vacation records of an employee's month; the columns ending in 2 are
-- the additional vacation's.
CREATE TABLE paymar_otpusk (
  g INT NOT NULL,
  ms INT NOT NULL,
  tn INT NOT NULL,
  npp INT NOT NULL,
  calc INT NOT NULL DEFAULT 1,                 -- 1: the indexation coefficient is taken
  dn DECIMAL(6,2) NULL,
  dn2 DECIMAL(6,2) NULL,
  d1 DATE NULL,                                -- first day of the vacation
  d2 DATE NULL,                                -- last day
  kou INT NULL,
  kou2 INT NULL,
  period VARCHAR(100) NULL,                    -- "За период:"
  number VARCHAR(30) NULL,                     -- order number
  d DATE NULL,                                 -- order date
  nv VARCHAR(250) NULL,                        -- the sheets of the main part's average
  nv2 VARCHAR(250) NULL,
  tip INT NOT NULL DEFAULT 0,                  -- 0 regular, 1 on dismissal
  osn VARCHAR(250) NULL,
  mes TEXT NULL,
  mes2 TEXT NULL,
  nv_s TEXT NULL,
  nv_s2 TEXT NULL,
  sovokup TEXT NULL,
  sovokup2 TEXT NULL,
  PRIMARY KEY (g, ms, tn, npp),
  KEY paymar_otpusk_tn (tn, d1, d2)
) ENGINE=InnoDB;

-- What the run of a month says of a position row beside its figures (input
-- it did not pay, and why), in the clerk's words; replaced by each run of
-- the month.
CREATE TABLE paymar_rn_prim (
  g INT NOT NULL,
  ms INT NOT NULL,
  tn INT NOT NULL,
  npp INT NOT NULL,                            -- position row (paymar_bux)
  prim VARCHAR(250) NOT NULL,
  PRIMARY KEY (g, ms, tn, npp)
) ENGINE=InnoDB;

-- The run's lock across workstations ("true" while a run goes on) and the
-- server connection of the program that took it.
INSERT IGNORE INTO system_const (name, val) VALUES ('paymar_pereschet', 'null'), ('paymar_pereschet_conn', NULL);

-- The income tax on a year's taxable income, in kopecks, at the scale of the
-- year: 13 % until 2020; from 2021 15 % above 5 million; from 2025 15 % above
-- 2.4 million, 18 % above 5, 20 % above 20 and 22 % above 50 million.
DELIMITER //
CREATE FUNCTION paymar_income_tax(p_g INT, p_base DECIMAL(17,2)) RETURNS DECIMAL(17,2) DETERMINISTIC
BEGIN
  DECLARE b DECIMAL(17,2) DEFAULT GREATEST(COALESCE(p_base, 0), 0);
  IF p_g >= 2025 THEN
    RETURN ROUND(LEAST(b, 2400000) * 0.13 + GREATEST(LEAST(b, 5000000) - 2400000, 0) * 0.15
                 + GREATEST(LEAST(b, 20000000) - 5000000, 0) * 0.18
                 + GREATEST(LEAST(b, 50000000) - 20000000, 0) * 0.20 + GREATEST(b - 50000000, 0) * 0.22, 2);
  ELSEIF p_g >= 2021 THEN
    RETURN ROUND(LEAST(b, 5000000) * 0.13 + GREATEST(b - 5000000, 0) * 0.15, 2);
  END IF;
  RETURN ROUND(b * 0.13, 2);
END //
DELIMITER ;

-- The income up to which the children's deductions are granted in a year,
-- counted from the year's start with the income from other employers.
DELIMITER //
CREATE FUNCTION paymar_benefit_limit(p_g INT) RETURNS DECIMAL(17,2) DETERMINISTIC
BEGIN
  RETURN CASE WHEN p_g >= 2025 THEN 450000 WHEN p_g >= 2016 THEN 350000 ELSE 280000 END;
END //
DELIMITER ;

-- Whether a benefit of the benefits book is a deduction for children, which
-- stops at the year's income limit however it is entered (standing or for
-- the month): the children's codes of the tax's lists, 101 (until 2008), 108
-- (2009 to 2011) and 114 to 149 (from 2012). The others (the taxpayer's own,
-- property and social deductions) know no such limit.
DELIMITER //
CREATE FUNCTION paymar_child_benefit(p_code INT) RETURNS INT DETERMINISTIC
BEGIN
  RETURN CASE WHEN p_code IN (101, 108) OR p_code BETWEEN 114 AND 149 THEN 1 ELSE 0 END;
END //
DELIMITER ;

-- The age group of the pension contributions of a year, as the pages of the
-- contributions by age group and of the insurance and accumulative parts
-- read it. From 2005: 1 born up to 1966 (the insurance part only), 2 born
-- 1967 or later (the insurance and the accumulative part). Before 2005: 1 men
-- born up to 1952 and women up to 1956, 2 born up to 1966, 3 born 1967 or
-- later. An unknown birth date counts in the youngest group.
DELIMITER //
CREATE FUNCTION paymar_age_group(p_g INT, p_dr DATE, p_pol VARCHAR(10)) RETURNS INT DETERMINISTIC
BEGIN
  IF p_dr IS NULL THEN
    RETURN IF(p_g >= 2005, 2, 3);
  ELSEIF p_g >= 2005 THEN
    RETURN IF(YEAR(p_dr) <= 1966, 1, 2);
  ELSEIF YEAR(p_dr) <= IF(p_pol = 'Жен', 1956, 1952) THEN
    RETURN 1;
  END IF;
  RETURN IF(YEAR(p_dr) <= 1966, 2, 3);
END //
DELIMITER ;

-- The percentage of the accumulative part of the pension for an age group:
-- group 1 has none; from 2005 the younger group pays the accumulative
-- kind's percentage of the book (p_pr); before 2005 2 % for group 2 and 3 %
-- for group 3, the rates of those years. The insurance part of the group is
-- the insurance kind's percentage less this, so every group pays the same
-- total.
DELIMITER //
CREATE FUNCTION paymar_accumulative_rate(p_g INT, p_tp INT, p_pr DECIMAL(9,3)) RETURNS DECIMAL(9,3) DETERMINISTIC
BEGIN
  IF p_tp = 1 THEN
    RETURN 0;
  ELSEIF p_g >= 2005 THEN
    RETURN COALESCE(p_pr, 0);
  END IF;
  RETURN IF(p_tp = 2, 2, 3);
END //
DELIMITER ;

-- The month's contributions per employee, sheet and contribution kind, from
-- the month's results (paymar_nuz): the base is the accruals less the
-- deductions of the kind's pay codes (spr_paymar_otchis1; a kind without codes
-- of its own takes those of the first kind of its target purpose that has
-- some, and with none at all every accrual), the amount its percentage of a
-- base above nothing, rounded to the kind's decimals. Kinds 1, 3, 5, 7, 122
-- and 126 to 128 keep the amount in s1 and the base in s2, the others the
-- base in s1 and the amount in s2, as the contributions' reports read them.
-- tp is the age group of the month's year (paymar_age_group). The pension's
-- insurance part (kinds 16 and 123) and accumulative part (17 and 124, the
-- pair's second) share the total of the two kinds by the group: the
-- accumulative part at paymar_accumulative_rate, the insurance part at the
-- rest of the insurance kind's percentage; a group without an accumulative
-- part has no row of that kind. sov_tp is the band of the employee's base of
-- the kind from the year's start to this month (0 up to 280 000, 1 up to
-- 600 000, 2 above). The month's rows are replaced.
DELIMITER //
CREATE PROCEDURE sp_paymar_per(IN p_g INT, IN p_ms INT)
BEGIN
  DELETE FROM paymar_per WHERE g = p_g AND ms = p_ms;
  DROP TEMPORARY TABLE IF EXISTS paymar_run_kind_codes;
  CREATE TEMPORARY TABLE paymar_run_kind_codes (id INT NOT NULL, kou INT NOT NULL, PRIMARY KEY (id, kou));
  INSERT INTO paymar_run_kind_codes (id, kou) SELECT id, kou FROM spr_paymar_otchis1;
  INSERT INTO paymar_run_kind_codes (id, kou)
    SELECT o.id, c.kou FROM spr_paymar_otchis o
    JOIN (SELECT x.kcn, MIN(x.id) AS id FROM spr_paymar_otchis x JOIN spr_paymar_otchis1 y ON y.id = x.id
          GROUP BY x.kcn) f ON f.kcn = o.kcn
    JOIN spr_paymar_otchis1 c ON c.id = f.id
    WHERE NOT EXISTS (SELECT 1 FROM spr_paymar_otchis1 z WHERE z.id = o.id);
  INSERT INTO paymar_run_kind_codes (id, kou)
    SELECT o.id, v.id FROM spr_paymar_otchis o JOIN spr_vou v ON v.id <= 200
    WHERE NOT EXISTS (SELECT 1 FROM spr_paymar_otchis1 z JOIN spr_paymar_otchis x ON x.id = z.id
                      WHERE x.id = o.id OR x.kcn = o.kcn);
  INSERT INTO paymar_per (g, ms, tn, nv, npp, s1, s2, tp, sov_tp)
    SELECT p_g, p_ms, q.tn, q.nv, q.id,
           IF(q.id IN (1, 3, 5, 7, 122, 126, 127, 128), q.amount, q.base),
           IF(q.id IN (1, 3, 5, 7, 122, 126, 127, 128), q.base, q.amount),
           q.tp,
           CASE WHEN y.base <= 280000 THEN 0 WHEN y.base <= 600000 THEN 1 ELSE 2 END
    FROM (SELECT r.tn, r.nv, r.id, r.base, r.tp, ROUND(GREATEST(r.base, 0) * r.rate / 100, r.poits) AS amount
          FROM (SELECT b.tn, b.nv, b.id, b.base, a.tp, COALESCE(o.poits, 2) AS poits,
                       CASE WHEN b.id IN (17, 124) THEN paymar_accumulative_rate(p_g, a.tp, o.pr)
                            WHEN b.id IN (16, 123) THEN COALESCE(o.pr, 0) - paymar_accumulative_rate(p_g, a.tp, c.pr)
                            ELSE COALESCE(o.pr, 0) END AS rate
                FROM (SELECT n.tn, n.nv, k.id, SUM(IF(n.kou <= 200, n.s, -n.s)) AS base
                      FROM paymar_nuz n JOIN paymar_run_kind_codes k ON k.kou = n.kou
                      WHERE n.g = p_g AND n.ms = p_ms GROUP BY n.tn, n.nv, k.id) b
                JOIN spr_paymar_otchis o ON o.id = b.id
                LEFT JOIN spr_paymar_otchis c ON c.id = b.id + 1
                JOIN (SELECT e.tn, paymar_age_group(p_g, tn.dr, tn.pol) AS tp
                      FROM (SELECT DISTINCT tn FROM paymar_nuz WHERE g = p_g AND ms = p_ms) e
                      LEFT JOIN tn ON tn.tn = e.tn) a ON a.tn = b.tn
                WHERE b.base <> 0) r
          WHERE r.id NOT IN (17, 124) OR r.rate <> 0) q
    JOIN (SELECT t.tn, t.id, SUM(t.base) AS base FROM (
            SELECT p.tn, p.npp AS id, IF(p.npp IN (1, 3, 5, 7, 122, 126, 127, 128), p.s2, p.s1) AS base
            FROM paymar_per p WHERE p.g = p_g AND p.ms < p_ms
            UNION ALL
            SELECT n.tn, k.id, IF(n.kou <= 200, n.s, -n.s)
            FROM paymar_nuz n JOIN paymar_run_kind_codes k ON k.kou = n.kou
            WHERE n.g = p_g AND n.ms = p_ms) t
          GROUP BY t.tn, t.id) y ON y.tn = q.tn AND y.id = q.id;
  DROP TEMPORARY TABLE paymar_run_kind_codes;
END //
DELIMITER ;

-- The deductions of a month after its accruals, in the caller's transaction
-- (it commits nothing itself).
--
-- Income tax (code 201) of each employee paid this month: the tax due on his
-- taxable income from the year's start (the history of the months before and
-- this month) less his standard deductions, counted on top of his income from
-- other employers (paymar_doxod, less its benefit), less the tax withheld in
-- the year's months before. Taxable are the accruals of the pay-code group
-- 201 (every accrual when the group is empty) less their codes' untaxed sum
-- of a month (spr_vou.vych_s), less the group's deductions; the child-care
-- allowances (21 to one and a half, 22 to three years) are never taxed. The
-- deductions of each month he was paid: his standing benefits in force
-- (paymar_lgoty) and the month's own (paymar_m_), the children's of either
-- (paymar_child_benefit) only while his income from the year's start, with
-- the other employers', stays within the year's limit; 500 a month for
-- disability of group 1 or 2 (paymar_inv).
-- At most half of the month's pay is withheld: the rest is owed
-- (paymar_vozvrz); tax withheld beyond what is due is to return
-- (paymar_vozvr). The month's tax goes onto his rows in proportion to their
-- taxable pay after this month's deductions, taken from the rows in their
-- order; the kopecks left over on the row of most.
--
-- Union dues (code 202) of members (tn.prof 1): the code's percentage in the
-- pay-kind book (1 % when it has none) of each row's accruals on each sheet.
--
-- Then each writ in force, in the order of its number, deducts under its code
-- its monthly sum, or its percentage of what remains of the pay after the tax,
-- the dues and the earlier writs, never more than its balance (the total less
-- what other months paid) nor than what remains; the month's payment is kept
-- in paymar_isp1.
--
-- Last, the month's results replace the month in the history the averages
-- read, the month's employees in paymar_m, and the month's contributions.
DELIMITER //
CREATE PROCEDURE sp_paymar_ru(IN p_g INT, IN p_ms INT, IN p_pt INT)
BEGIN
  DECLARE v_first DATE DEFAULT MAKEDATE(p_g, 1) + INTERVAL (p_ms - 1) MONTH;
  DECLARE v_last DATE DEFAULT LAST_DAY(MAKEDATE(p_g, 1) + INTERVAL (p_ms - 1) MONTH);
  DECLARE v_grouped INT DEFAULT 0;
  DECLARE v_done INT DEFAULT 0;
  DECLARE v_tn, v_npp, v_kou, v_row_npp, v_row_nv INT;
  DECLARE v_sv, v_s, v_pr, v_paid, v_left, v_amount DECIMAL(15,2);
  DECLARE writs CURSOR FOR
    SELECT i.tn, i.npp, i.kou, i.sv, i.s, i.pr FROM paymar_isp i
    WHERE i.pu = 1 AND i.kou > 200 AND (i.d1 IS NULL OR i.d1 <= v_last) AND (i.d2 IS NULL OR i.d2 >= v_first)
      AND EXISTS (SELECT 1 FROM paymar_nu n WHERE n.g = p_g AND n.ms = p_ms AND n.tn = i.tn AND n.kou <= 200)
    ORDER BY i.tn, i.npp;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_done = 1;

  DELETE FROM paymar_nu WHERE g = p_g AND ms = p_ms AND kou = 201;
  DELETE n FROM paymar_nu n JOIN paymar_isp i ON i.tn = n.tn AND i.kou = n.kou
    WHERE n.g = p_g AND n.ms = p_ms AND n.kou > 201;
  DELETE n FROM paymar_nu n JOIN tn ON tn.tn = n.tn AND tn.prof = 1
    WHERE n.g = p_g AND n.ms = p_ms AND n.kou = 202;

  -- The taxable amount of each code of each row, this month and in the
  -- year's months before.
  SELECT COUNT(*) INTO v_grouped FROM spr_tvx WHERE kou = 201;
  DROP TEMPORARY TABLE IF EXISTS paymar_run_taxable;
  CREATE TEMPORARY TABLE paymar_run_taxable (
    tn INT NOT NULL, ms INT NOT NULL, npp INT NOT NULL, nv INT NOT NULL, s DECIMAL(17,2) NOT NULL,
    KEY (tn, ms));
  INSERT INTO paymar_run_taxable (tn, ms, npp, nv, s)
    SELECT q.tn, q.ms, q.npp, q.nv,
           SUM(IF(q.kou <= 200, GREATEST(q.s - COALESCE(v.vych_s, 0), 0), -q.s))
    FROM (SELECT tn, p_ms AS ms, npp, nv, kou, SUM(s) AS s FROM paymar_nu
          WHERE g = p_g AND ms = p_ms AND kou <> 201 GROUP BY tn, npp, nv, kou
          UNION ALL
          SELECT n.tn, n.ms, n.npp, n.nv, n.kou, SUM(n.s) FROM paymar_nuz n
          JOIN (SELECT DISTINCT tn FROM paymar_nu WHERE g = p_g AND ms = p_ms) e ON e.tn = n.tn
          WHERE n.g = p_g AND n.ms < p_ms AND n.kou <> 201 GROUP BY n.tn, n.ms, n.npp, n.nv, n.kou) q
    LEFT JOIN spr_vou v ON v.id = q.kou
    WHERE q.kou NOT IN (21, 22)
      AND ((v_grouped = 0 AND q.kou <= 200) OR EXISTS (SELECT 1 FROM spr_tvx x WHERE x.kou = 201 AND x.id = q.kou))
    GROUP BY q.tn, q.ms, q.npp, q.nv;

  -- Each employee's months of the year: income, the income from the year's
  -- start with the other employers', and the deductions granted.
  DROP TEMPORARY TABLE IF EXISTS paymar_run_tax_months;
  CREATE TEMPORARY TABLE paymar_run_tax_months (
    tn INT NOT NULL, ms INT NOT NULL, income DECIMAL(17,2) NOT NULL, deductions DECIMAL(17,2) NOT NULL,
    PRIMARY KEY (tn, ms))
    SELECT i.tn, i.ms, i.income,
           COALESCE((SELECT SUM(l.s) FROM paymar_lgoty l WHERE l.tn = i.tn
                       AND (l.d1 IS NULL OR l.d1 <= LAST_DAY(MAKEDATE(p_g, 1) + INTERVAL (i.ms - 1) MONTH))
                       AND (l.d2 IS NULL OR l.d2 >= MAKEDATE(p_g, 1) + INTERVAL (i.ms - 1) MONTH)
                       AND (i.within = 1 OR paymar_child_benefit(l.tip) = 0)), 0)
           + COALESCE((SELECT SUM(b.s) FROM paymar_m_ b WHERE b.g = p_g AND b.ms = i.ms AND b.tn = i.tn
                         AND (i.within = 1 OR paymar_child_benefit(b.lg) = 0)), 0)
           + IF(EXISTS (SELECT 1 FROM paymar_inv v WHERE v.tn = i.tn AND v.gr IN (1, 2)), 500, 0) AS deductions
    FROM (SELECT m.tn, m.ms, m.income,
                 IF(SUM(m.income) OVER (PARTITION BY m.tn ORDER BY m.ms) + COALESCE(d.sov, 0) <= paymar_benefit_limit(p_g),
                    1, 0) AS within
          FROM (SELECT tn, ms, SUM(s) AS income FROM paymar_run_taxable GROUP BY tn, ms) m
          LEFT JOIN paymar_doxod d ON d.g = p_g AND d.tn = m.tn) i;

  -- Each employee's tax of the month: what is withheld, owed and to return.
  DROP TEMPORARY TABLE IF EXISTS paymar_run_tax;
  CREATE TEMPORARY TABLE paymar_run_tax (
    tn INT NOT NULL PRIMARY KEY, due DECIMAL(17,2) NOT NULL, withheld DECIMAL(17,2) NOT NULL,
    benefits DECIMAL(17,2) NOT NULL)
    SELECT e.tn,
           paymar_income_tax(p_g, GREATEST(COALESCE(d.sov, 0) - COALESCE(d.lg, 0), 0) + GREATEST(y.income - y.deductions, 0))
             - paymar_income_tax(p_g, GREATEST(COALESCE(d.sov, 0) - COALESCE(d.lg, 0), 0))
             - COALESCE((SELECT SUM(n.s) FROM paymar_nuz n WHERE n.g = p_g AND n.ms < p_ms AND n.tn = e.tn AND n.kou = 201), 0)
             AS due,
           e.pay AS withheld,
           COALESCE((SELECT m.deductions FROM paymar_run_tax_months m WHERE m.tn = e.tn AND m.ms = p_ms), 0) AS benefits
    FROM (SELECT tn, SUM(s) AS pay FROM paymar_nu WHERE g = p_g AND ms = p_ms AND kou <= 200 GROUP BY tn) e
    LEFT JOIN (SELECT tn, SUM(income) AS income, SUM(deductions) AS deductions FROM paymar_run_tax_months GROUP BY tn) y
      ON y.tn = e.tn
    LEFT JOIN paymar_doxod d ON d.g = p_g AND d.tn = e.tn;
  UPDATE paymar_run_tax SET withheld = LEAST(GREATEST(due, 0), GREATEST(ROUND(withheld / 2, 2), 0));

  DELETE FROM paymar_vozvr WHERE g = p_g AND ms = p_ms;
  INSERT INTO paymar_vozvr (tn, g, ms, s) SELECT tn, p_g, p_ms, -due FROM paymar_run_tax WHERE due < 0;
  DELETE FROM paymar_vozvrz WHERE g = p_g AND ms = p_ms;
  INSERT INTO paymar_vozvrz (tn, g, ms, s) SELECT tn, p_g, p_ms, due - withheld FROM paymar_run_tax WHERE due > withheld;

  -- The tax withheld onto the rows: each row's weight is its taxable pay
  -- after the month's deductions taken from the rows in their order.
  INSERT INTO paymar_nu (g, ms, tn, npp, nv, kou, s)
    SELECT p_g, p_ms, w.tn, w.npp, w.nv, 201,
           w.part + IF(ROW_NUMBER() OVER (PARTITION BY w.tn ORDER BY w.weight DESC, w.npp, w.nv) = 1,
                       w.withheld - SUM(w.part) OVER (PARTITION BY w.tn), 0)
    FROM (SELECT r.tn, r.npp, r.nv, r.weight, t.withheld,
                 ROUND(t.withheld * r.weight / SUM(r.weight) OVER (PARTITION BY r.tn), 2) AS part
          FROM (SELECT a.tn, a.npp, a.nv,
                       CASE WHEN a.total > 0 THEN a.after_benefits WHEN a.positive > 0 THEN GREATEST(a.s, 0) ELSE a.pay END AS weight
                FROM (SELECT x.tn, x.npp, x.nv, x.s, COALESCE(p.pay, 0) AS pay,
                             x.s - LEAST(GREATEST(t.benefits - x.before_s, 0), GREATEST(x.s, 0)) AS after_benefits,
                             SUM(x.s - LEAST(GREATEST(t.benefits - x.before_s, 0), GREATEST(x.s, 0))) OVER (PARTITION BY x.tn) AS total,
                             SUM(GREATEST(x.s, 0)) OVER (PARTITION BY x.tn) AS positive
                      FROM (SELECT r.tn, r.npp, r.nv, COALESCE(s.s, 0) AS s,
                                   COALESCE(SUM(GREATEST(COALESCE(s.s, 0), 0)) OVER (PARTITION BY r.tn ORDER BY r.npp, r.nv
                                       ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING), 0) AS before_s
                            FROM (SELECT DISTINCT tn, npp, nv FROM paymar_nu WHERE g = p_g AND ms = p_ms AND kou <= 200) r
                            LEFT JOIN (SELECT tn, npp, nv, SUM(s) AS s FROM paymar_run_taxable WHERE ms = p_ms
                                       GROUP BY tn, npp, nv) s ON s.tn = r.tn AND s.npp = r.npp AND s.nv = r.nv) x
                      JOIN paymar_run_tax t ON t.tn = x.tn
                      LEFT JOIN (SELECT tn, npp, nv, SUM(s) AS pay FROM paymar_nu WHERE g = p_g AND ms = p_ms AND kou <= 200
                                 GROUP BY tn, npp, nv) p ON p.tn = x.tn AND p.npp = x.npp AND p.nv = x.nv) a) r
          JOIN paymar_run_tax t ON t.tn = r.tn
          WHERE t.withheld > 0 AND r.weight > 0) w;
  DELETE FROM paymar_nu WHERE g = p_g AND ms = p_ms AND kou = 201 AND s = 0;
  DROP TEMPORARY TABLE paymar_run_taxable;
  DROP TEMPORARY TABLE paymar_run_tax_months;
  DROP TEMPORARY TABLE paymar_run_tax;

  INSERT INTO paymar_nu (g, ms, tn, npp, nv, kou, s)
    SELECT p_g, p_ms, n.tn, n.npp, n.nv, 202, ROUND(SUM(n.s) * COALESCE(v.proc, 1) / 100, 2)
    FROM paymar_nu n JOIN tn ON tn.tn = n.tn AND tn.prof = 1
    LEFT JOIN spr_vou v ON v.id = 202
    WHERE n.g = p_g AND n.ms = p_ms AND n.kou <= 200
    GROUP BY n.tn, n.npp, n.nv, v.proc
    HAVING ROUND(SUM(n.s) * COALESCE(v.proc, 1) / 100, 2) > 0
    ON DUPLICATE KEY UPDATE s = paymar_nu.s + VALUES(s);

  DELETE FROM paymar_isp1 WHERE g = p_g AND ms = p_ms;
  OPEN writs;
  writ: LOOP
    FETCH writs INTO v_tn, v_npp, v_kou, v_sv, v_s, v_pr;
    IF v_done = 1 THEN LEAVE writ; END IF;
    SELECT COALESCE(SUM(CASE WHEN kou <= 200 THEN s ELSE -s END), 0) INTO v_left
      FROM paymar_nu WHERE g = p_g AND ms = p_ms AND tn = v_tn;
    SET v_amount = IF(COALESCE(v_s, 0) <> 0, v_s, ROUND(GREATEST(v_left, 0) * COALESCE(v_pr, 0) / 100, 2));
    IF v_sv IS NOT NULL THEN
      SELECT COALESCE(SUM(s), 0) INTO v_paid FROM paymar_isp1 WHERE tn = v_tn AND npp = v_npp;
      SET v_amount = LEAST(v_amount, GREATEST(v_sv - v_paid, 0));
    END IF;
    SET v_amount = LEAST(v_amount, GREATEST(v_left, 0));
    IF v_amount > 0 THEN
      -- On the employee's first row of the month with an accrual.
      SELECT npp, nv INTO v_row_npp, v_row_nv FROM paymar_nu
        WHERE g = p_g AND ms = p_ms AND tn = v_tn AND kou <= 200 ORDER BY npp, nv LIMIT 1;
      INSERT INTO paymar_nu (g, ms, tn, npp, nv, kou, s) VALUES (p_g, p_ms, v_tn, v_row_npp, v_row_nv, v_kou, v_amount)
        ON DUPLICATE KEY UPDATE s = s + VALUES(s);
      INSERT INTO paymar_isp1 (tn, npp, g, ms, s) VALUES (v_tn, v_npp, p_g, p_ms, v_amount);
    END IF;
  END LOOP;
  CLOSE writs;

  DELETE FROM paymar_nuz WHERE g = p_g AND ms = p_ms;
  INSERT INTO paymar_nuz (g, ms, tn, npp, nv, kou, s)
    SELECT g, ms, tn, npp, nv, kou, s FROM paymar_nu WHERE g = p_g AND ms = p_ms;
  -- The month's employees, with the department and category of their main
  -- position row: the months the payroll reports offer.
  DELETE FROM paymar_m WHERE g = p_g AND ms = p_ms;
  INSERT INTO paymar_m (g, ms, tn, kat, prd)
    SELECT p_g, p_ms, n.tn, b.kat, b.prd
    FROM (SELECT DISTINCT tn FROM paymar_nu WHERE g = p_g AND ms = p_ms) n
    LEFT JOIN (SELECT tn, MIN(npp) AS npp FROM paymar_bux WHERE osn = 1 GROUP BY tn) m ON m.tn = n.tn
    LEFT JOIN paymar_bux b ON b.tn = m.tn AND b.npp = m.npp;
  CALL sp_paymar_per(p_g, p_ms);
END //
DELIMITER ;
