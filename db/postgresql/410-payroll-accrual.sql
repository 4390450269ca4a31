-- The end of the month's payroll run (the tables are
-- db/mysql/410-payroll-accrual.sql's, whose procedures these are in
-- PostgreSQL's words; what they compute is told there): called as
-- "call sp_paymar_ru(year, month, project type)" inside the run's
-- transaction, which they never commit themselves.

-- The income tax on a year's taxable income, in kopecks, at the scale of the
-- year.
CREATE FUNCTION paymar_income_tax(p_g integer, p_base numeric) RETURNS numeric(17,2)
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  b numeric(17,2) := greatest(coalesce(p_base, 0), 0);
BEGIN
  IF p_g >= 2025 THEN
    RETURN round(least(b, 2400000) * 0.13 + greatest(least(b, 5000000) - 2400000, 0) * 0.15
                 + greatest(least(b, 20000000) - 5000000, 0) * 0.18
                 + greatest(least(b, 50000000) - 20000000, 0) * 0.20 + greatest(b - 50000000, 0) * 0.22, 2);
  ELSIF p_g >= 2021 THEN
    RETURN round(least(b, 5000000) * 0.13 + greatest(b - 5000000, 0) * 0.15, 2);
  END IF;
  RETURN round(b * 0.13, 2);
END
$$;

-- The income up to which the standing (children's) benefits are granted in a
-- year.
CREATE FUNCTION paymar_benefit_limit(p_g integer) RETURNS numeric(17,2)
LANGUAGE sql IMMUTABLE AS $$
  SELECT (CASE WHEN p_g >= 2025 THEN 450000 WHEN p_g >= 2016 THEN 350000 ELSE 280000 END)::numeric(17,2)
$$;

-- Whether a benefit is a deduction for children, which stops at the year's
-- income limit however it is entered.
CREATE FUNCTION paymar_child_benefit(p_code integer) RETURNS integer
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN p_code IN (101, 108) OR p_code BETWEEN 114 AND 149 THEN 1 ELSE 0 END
$$;

-- The age group of the pension contributions of a year.
CREATE FUNCTION paymar_age_group(p_g integer, p_dr date, p_pol varchar) RETURNS integer
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  IF p_dr IS NULL THEN
    RETURN CASE WHEN p_g >= 2005 THEN 2 ELSE 3 END;
  ELSIF p_g >= 2005 THEN
    RETURN CASE WHEN extract(year FROM p_dr) <= 1966 THEN 1 ELSE 2 END;
  ELSIF extract(year FROM p_dr) <= (CASE WHEN p_pol = 'Жен' THEN 1956 ELSE 1952 END) THEN
    RETURN 1;
  END IF;
  RETURN CASE WHEN extract(year FROM p_dr) <= 1966 THEN 2 ELSE 3 END;
END
$$;

-- The percentage of the accumulative part of the pension for an age group.
CREATE FUNCTION paymar_accumulative_rate(p_g integer, p_tp integer, p_pr numeric) RETURNS numeric(9,3)
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  IF p_tp = 1 THEN
    RETURN 0;
  ELSIF p_g >= 2005 THEN
    RETURN coalesce(p_pr, 0);
  END IF;
  RETURN CASE WHEN p_tp = 2 THEN 2 ELSE 3 END;
END
$$;

-- The month's contributions per employee, sheet and contribution kind.
CREATE PROCEDURE sp_paymar_per(p_g integer, p_ms integer)
LANGUAGE plpgsql AS $$
BEGIN
  DELETE FROM paymar_per WHERE g = p_g AND ms = p_ms;
  DROP TABLE IF EXISTS pg_temp.paymar_run_kind_codes;
  CREATE TEMPORARY TABLE paymar_run_kind_codes (id integer NOT NULL, kou integer NOT NULL, PRIMARY KEY (id, kou));
  INSERT INTO paymar_run_kind_codes (id, kou) SELECT id, kou FROM spr_paymar_otchis1;
  INSERT INTO paymar_run_kind_codes (id, kou)
    SELECT o.id, c.kou FROM spr_paymar_otchis o
    JOIN (SELECT x.kcn, min(x.id) AS id FROM spr_paymar_otchis x JOIN spr_paymar_otchis1 y ON y.id = x.id
          GROUP BY x.kcn) f ON f.kcn = o.kcn
    JOIN spr_paymar_otchis1 c ON c.id = f.id
    WHERE NOT EXISTS (SELECT 1 FROM spr_paymar_otchis1 z WHERE z.id = o.id);
  INSERT INTO paymar_run_kind_codes (id, kou)
    SELECT o.id, v.id FROM spr_paymar_otchis o JOIN spr_vou v ON v.id <= 200
    WHERE NOT EXISTS (SELECT 1 FROM spr_paymar_otchis1 z JOIN spr_paymar_otchis x ON x.id = z.id
                      WHERE x.id = o.id OR x.kcn = o.kcn);
  INSERT INTO paymar_per (g, ms, tn, nv, npp, s1, s2, tp, sov_tp)
    SELECT p_g, p_ms, q.tn, q.nv, q.id,
           CASE WHEN q.id IN (1, 3, 5, 7, 122, 126, 127, 128) THEN q.amount ELSE q.base END,
           CASE WHEN q.id IN (1, 3, 5, 7, 122, 126, 127, 128) THEN q.base ELSE q.amount END,
           q.tp,
           CASE WHEN y.base <= 280000 THEN 0 WHEN y.base <= 600000 THEN 1 ELSE 2 END
    FROM (SELECT r.tn, r.nv, r.id, r.base, r.tp, round(greatest(r.base, 0) * r.rate / 100, r.poits) AS amount
          FROM (SELECT b.tn, b.nv, b.id, b.base, a.tp, coalesce(o.poits, 2) AS poits,
                       CASE WHEN b.id IN (17, 124) THEN paymar_accumulative_rate(p_g, a.tp, o.pr)
                            WHEN b.id IN (16, 123) THEN coalesce(o.pr, 0) - paymar_accumulative_rate(p_g, a.tp, c.pr)
                            ELSE coalesce(o.pr, 0) END AS rate
                FROM (SELECT n.tn, n.nv, k.id, sum(CASE WHEN n.kou <= 200 THEN n.s ELSE -n.s END) AS base
                      FROM paymar_nuz n JOIN paymar_run_kind_codes k ON k.kou = n.kou
                      WHERE n.g = p_g AND n.ms = p_ms GROUP BY n.tn, n.nv, k.id) b
                JOIN spr_paymar_otchis o ON o.id = b.id
                LEFT JOIN spr_paymar_otchis c ON c.id = b.id + 1
                JOIN (SELECT e.tn, paymar_age_group(p_g, tn.dr, tn.pol) AS tp
                      FROM (SELECT DISTINCT tn FROM paymar_nuz WHERE g = p_g AND ms = p_ms) e
                      LEFT JOIN tn ON tn.tn = e.tn) a ON a.tn = b.tn
                WHERE b.base <> 0) r
          WHERE r.id NOT IN (17, 124) OR r.rate <> 0) q
    JOIN (SELECT t.tn, t.id, sum(t.base) AS base FROM (
            SELECT p.tn, p.npp AS id, CASE WHEN p.npp IN (1, 3, 5, 7, 122, 126, 127, 128) THEN p.s2 ELSE p.s1 END AS base
            FROM paymar_per p WHERE p.g = p_g AND p.ms < p_ms
            UNION ALL
            SELECT n.tn, k.id, CASE WHEN n.kou <= 200 THEN n.s ELSE -n.s END
            FROM paymar_nuz n JOIN paymar_run_kind_codes k ON k.kou = n.kou
            WHERE n.g = p_g AND n.ms = p_ms) t
          GROUP BY t.tn, t.id) y ON y.tn = q.tn AND y.id = q.id;
  DROP TABLE pg_temp.paymar_run_kind_codes;
END
$$;

-- The deductions of a month after its accruals: the income tax (201), the
-- union dues (202), the writs; then the month's history, employees and
-- contributions.
CREATE PROCEDURE sp_paymar_ru(p_g integer, p_ms integer, p_pt integer)
LANGUAGE plpgsql AS $$
DECLARE
  v_first date := make_date(p_g, p_ms, 1);
  v_last date := (make_date(p_g, p_ms, 1) + interval '1 month' - interval '1 day')::date;
  v_grouped integer;
  v_left numeric(15,2);
  v_paid numeric(15,2);
  v_amount numeric(15,2);
  v_row_npp integer;
  v_row_nv integer;
  v_writ record;
BEGIN
  DELETE FROM paymar_nu WHERE g = p_g AND ms = p_ms AND kou = 201;
  DELETE FROM paymar_nu n USING paymar_isp i
    WHERE i.tn = n.tn AND i.kou = n.kou AND n.g = p_g AND n.ms = p_ms AND n.kou > 201;
  DELETE FROM paymar_nu n USING tn
    WHERE tn.tn = n.tn AND tn.prof = 1 AND n.g = p_g AND n.ms = p_ms AND n.kou = 202;

  -- The taxable amount of each code of each row, this month and in the
  -- year's months before.
  SELECT count(*) INTO v_grouped FROM spr_tvx WHERE kou = 201;
  DROP TABLE IF EXISTS pg_temp.paymar_run_taxable;
  CREATE TEMPORARY TABLE paymar_run_taxable (
    tn integer NOT NULL, ms integer NOT NULL, npp integer NOT NULL, nv integer NOT NULL, s numeric(17,2) NOT NULL);
  INSERT INTO paymar_run_taxable (tn, ms, npp, nv, s)
    SELECT q.tn, q.ms, q.npp, q.nv,
           sum(CASE WHEN q.kou <= 200 THEN greatest(q.s - coalesce(v.vych_s, 0), 0) ELSE -q.s END)
    FROM (SELECT tn, p_ms AS ms, npp, nv, kou, sum(s) AS s FROM paymar_nu
          WHERE g = p_g AND ms = p_ms AND kou <> 201 GROUP BY tn, npp, nv, kou
          UNION ALL
          SELECT n.tn, n.ms, n.npp, n.nv, n.kou, sum(n.s) FROM paymar_nuz n
          JOIN (SELECT DISTINCT tn FROM paymar_nu WHERE g = p_g AND ms = p_ms) e ON e.tn = n.tn
          WHERE n.g = p_g AND n.ms < p_ms AND n.kou <> 201 GROUP BY n.tn, n.ms, n.npp, n.nv, n.kou) q
    LEFT JOIN spr_vou v ON v.id = q.kou
    WHERE q.kou NOT IN (21, 22)
      AND ((v_grouped = 0 AND q.kou <= 200) OR EXISTS (SELECT 1 FROM spr_tvx x WHERE x.kou = 201 AND x.id = q.kou))
    GROUP BY q.tn, q.ms, q.npp, q.nv;

  -- Each employee's months of the year: income and the deductions granted.
  DROP TABLE IF EXISTS pg_temp.paymar_run_tax_months;
  CREATE TEMPORARY TABLE paymar_run_tax_months (
    tn integer NOT NULL, ms integer NOT NULL, income numeric(17,2) NOT NULL, deductions numeric(17,2) NOT NULL,
    PRIMARY KEY (tn, ms));
  INSERT INTO paymar_run_tax_months (tn, ms, income, deductions)
    SELECT i.tn, i.ms, i.income,
           coalesce((SELECT sum(l.s) FROM paymar_lgoty l WHERE l.tn = i.tn
                       AND (l.d1 IS NULL OR l.d1 <= (make_date(p_g, i.ms, 1) + interval '1 month' - interval '1 day')::date)
                       AND (l.d2 IS NULL OR l.d2 >= make_date(p_g, i.ms, 1))
                       AND (i.within = 1 OR paymar_child_benefit(l.tip) = 0)), 0)
           + coalesce((SELECT sum(b.s) FROM paymar_m_ b WHERE b.g = p_g AND b.ms = i.ms AND b.tn = i.tn
                         AND (i.within = 1 OR paymar_child_benefit(b.lg) = 0)), 0)
           + CASE WHEN EXISTS (SELECT 1 FROM paymar_inv v WHERE v.tn = i.tn AND v.gr IN (1, 2)) THEN 500 ELSE 0 END
    FROM (SELECT m.tn, m.ms, m.income,
                 CASE WHEN sum(m.income) OVER (PARTITION BY m.tn ORDER BY m.ms) + coalesce(d.sov, 0) <= paymar_benefit_limit(p_g)
                      THEN 1 ELSE 0 END AS within
          FROM (SELECT tn, ms, sum(s) AS income FROM paymar_run_taxable GROUP BY tn, ms) m
          LEFT JOIN paymar_doxod d ON d.g = p_g AND d.tn = m.tn) i;

  -- Each employee's tax of the month: what is withheld, owed and to return.
  DROP TABLE IF EXISTS pg_temp.paymar_run_tax;
  CREATE TEMPORARY TABLE paymar_run_tax (
    tn integer NOT NULL PRIMARY KEY, due numeric(17,2) NOT NULL, withheld numeric(17,2) NOT NULL,
    benefits numeric(17,2) NOT NULL);
  INSERT INTO paymar_run_tax (tn, due, withheld, benefits)
    SELECT e.tn,
           paymar_income_tax(p_g, greatest(coalesce(d.sov, 0) - coalesce(d.lg, 0), 0) + greatest(y.income - y.deductions, 0))
             - paymar_income_tax(p_g, greatest(coalesce(d.sov, 0) - coalesce(d.lg, 0), 0))
             - coalesce((SELECT sum(n.s) FROM paymar_nuz n WHERE n.g = p_g AND n.ms < p_ms AND n.tn = e.tn AND n.kou = 201), 0),
           e.pay,
           coalesce((SELECT m.deductions FROM paymar_run_tax_months m WHERE m.tn = e.tn AND m.ms = p_ms), 0)
    FROM (SELECT tn, sum(s) AS pay FROM paymar_nu WHERE g = p_g AND ms = p_ms AND kou <= 200 GROUP BY tn) e
    LEFT JOIN (SELECT tn, sum(income) AS income, sum(deductions) AS deductions FROM paymar_run_tax_months GROUP BY tn) y
      ON y.tn = e.tn
    LEFT JOIN paymar_doxod d ON d.g = p_g AND d.tn = e.tn;
  UPDATE paymar_run_tax SET withheld = least(greatest(due, 0), greatest(round(withheld / 2, 2), 0));

  DELETE FROM paymar_vozvr WHERE g = p_g AND ms = p_ms;
  INSERT INTO paymar_vozvr (tn, g, ms, s) SELECT tn, p_g, p_ms, -due FROM paymar_run_tax WHERE due < 0;
  DELETE FROM paymar_vozvrz WHERE g = p_g AND ms = p_ms;
  INSERT INTO paymar_vozvrz (tn, g, ms, s) SELECT tn, p_g, p_ms, due - withheld FROM paymar_run_tax WHERE due > withheld;

  -- The tax withheld onto the rows: each row's weight is its taxable pay
  -- after the month's deductions taken from the rows in their order.
  INSERT INTO paymar_nu (g, ms, tn, npp, nv, kou, s)
    SELECT p_g, p_ms, w.tn, w.npp, w.nv, 201,
           w.part + CASE WHEN row_number() OVER (PARTITION BY w.tn ORDER BY w.weight DESC, w.npp, w.nv) = 1
                         THEN w.withheld - sum(w.part) OVER (PARTITION BY w.tn) ELSE 0 END
    FROM (SELECT r.tn, r.npp, r.nv, r.weight, t.withheld,
                 round(t.withheld * r.weight / sum(r.weight) OVER (PARTITION BY r.tn), 2) AS part
          FROM (SELECT a.tn, a.npp, a.nv,
                       CASE WHEN a.total > 0 THEN a.after_benefits WHEN a.positive > 0 THEN greatest(a.s, 0) ELSE a.pay END AS weight
                FROM (SELECT x.tn, x.npp, x.nv, x.s, coalesce(p.pay, 0) AS pay,
                             x.s - least(greatest(t.benefits - x.before_s, 0), greatest(x.s, 0)) AS after_benefits,
                             sum(x.s - least(greatest(t.benefits - x.before_s, 0), greatest(x.s, 0))) OVER (PARTITION BY x.tn) AS total,
                             sum(greatest(x.s, 0)) OVER (PARTITION BY x.tn) AS positive
                      FROM (SELECT r.tn, r.npp, r.nv, coalesce(s.s, 0) AS s,
                                   coalesce(sum(greatest(coalesce(s.s, 0), 0)) OVER (PARTITION BY r.tn ORDER BY r.npp, r.nv
                                       ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING), 0) AS before_s
                            FROM (SELECT DISTINCT tn, npp, nv FROM paymar_nu WHERE g = p_g AND ms = p_ms AND kou <= 200) r
                            LEFT JOIN (SELECT tn, npp, nv, sum(s) AS s FROM paymar_run_taxable WHERE ms = p_ms
                                       GROUP BY tn, npp, nv) s ON s.tn = r.tn AND s.npp = r.npp AND s.nv = r.nv) x
                      JOIN paymar_run_tax t ON t.tn = x.tn
                      LEFT JOIN (SELECT tn, npp, nv, sum(s) AS pay FROM paymar_nu WHERE g = p_g AND ms = p_ms AND kou <= 200
                                 GROUP BY tn, npp, nv) p ON p.tn = x.tn AND p.npp = x.npp AND p.nv = x.nv) a) r
          JOIN paymar_run_tax t ON t.tn = r.tn
          WHERE t.withheld > 0 AND r.weight > 0) w;
  DELETE FROM paymar_nu WHERE g = p_g AND ms = p_ms AND kou = 201 AND s = 0;
  DROP TABLE pg_temp.paymar_run_taxable;
  DROP TABLE pg_temp.paymar_run_tax_months;
  DROP TABLE pg_temp.paymar_run_tax;

  INSERT INTO paymar_nu AS u (g, ms, tn, npp, nv, kou, s)
    SELECT p_g, p_ms, n.tn, n.npp, n.nv, 202, round(sum(n.s) * coalesce(v.proc, 1) / 100, 2)
    FROM paymar_nu n JOIN tn ON tn.tn = n.tn AND tn.prof = 1
    LEFT JOIN spr_vou v ON v.id = 202
    WHERE n.g = p_g AND n.ms = p_ms AND n.kou <= 200
    GROUP BY n.tn, n.npp, n.nv, v.proc
    HAVING round(sum(n.s) * coalesce(v.proc, 1) / 100, 2) > 0
    ON CONFLICT (g, ms, tn, npp, nv, kou) DO UPDATE SET s = u.s + excluded.s;

  DELETE FROM paymar_isp1 WHERE g = p_g AND ms = p_ms;
  FOR v_writ IN
    SELECT i.tn, i.npp, i.kou, i.sv, i.s, i.pr FROM paymar_isp i
    WHERE i.pu = 1 AND i.kou > 200 AND (i.d1 IS NULL OR i.d1 <= v_last) AND (i.d2 IS NULL OR i.d2 >= v_first)
      AND EXISTS (SELECT 1 FROM paymar_nu n WHERE n.g = p_g AND n.ms = p_ms AND n.tn = i.tn AND n.kou <= 200)
    ORDER BY i.tn, i.npp
  LOOP
    SELECT coalesce(sum(CASE WHEN kou <= 200 THEN s ELSE -s END), 0) INTO v_left
      FROM paymar_nu WHERE g = p_g AND ms = p_ms AND tn = v_writ.tn;
    v_amount := CASE WHEN coalesce(v_writ.s, 0) <> 0 THEN v_writ.s
                     ELSE round(greatest(v_left, 0) * coalesce(v_writ.pr, 0) / 100, 2) END;
    IF v_writ.sv IS NOT NULL THEN
      SELECT coalesce(sum(s), 0) INTO v_paid FROM paymar_isp1 WHERE tn = v_writ.tn AND npp = v_writ.npp;
      v_amount := least(v_amount, greatest(v_writ.sv - v_paid, 0));
    END IF;
    v_amount := least(v_amount, greatest(v_left, 0));
    IF v_amount > 0 THEN
      -- On the employee's first row of the month with an accrual.
      SELECT npp, nv INTO v_row_npp, v_row_nv FROM paymar_nu
        WHERE g = p_g AND ms = p_ms AND tn = v_writ.tn AND kou <= 200 ORDER BY npp, nv LIMIT 1;
      INSERT INTO paymar_nu AS n (g, ms, tn, npp, nv, kou, s) VALUES (p_g, p_ms, v_writ.tn, v_row_npp, v_row_nv, v_writ.kou, v_amount)
        ON CONFLICT (g, ms, tn, npp, nv, kou) DO UPDATE SET s = n.s + excluded.s;
      INSERT INTO paymar_isp1 (tn, npp, g, ms, s) VALUES (v_writ.tn, v_writ.npp, p_g, p_ms, v_amount);
    END IF;
  END LOOP;

  DELETE FROM paymar_nuz WHERE g = p_g AND ms = p_ms;
  INSERT INTO paymar_nuz (g, ms, tn, npp, nv, kou, s)
    SELECT g, ms, tn, npp, nv, kou, s FROM paymar_nu WHERE g = p_g AND ms = p_ms;
  -- The month's employees, with the department and category of their main
  -- position row: the months the payroll reports offer.
  DELETE FROM paymar_m WHERE g = p_g AND ms = p_ms;
  INSERT INTO paymar_m (g, ms, tn, kat, prd)
    SELECT p_g, p_ms, n.tn, b.kat, b.prd
    FROM (SELECT DISTINCT tn FROM paymar_nu WHERE g = p_g AND ms = p_ms) n
    LEFT JOIN (SELECT tn, min(npp) AS npp FROM paymar_bux WHERE osn = 1 GROUP BY tn) m ON m.tn = n.tn
    LEFT JOIN paymar_bux b ON b.tn = m.tn AND b.npp = m.npp;
  CALL sp_paymar_per(p_g, p_ms);
END
$$;
