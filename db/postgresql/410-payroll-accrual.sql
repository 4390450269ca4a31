-- The end of the month's payroll run (the tables are
-- db/mysql/410-payroll-accrual.sql's), called as "call sp_paymar_ru(year,
-- month, project type)" inside the run's transaction:
-- 201, the income tax of each position row, on the row's accruals less the
-- employee's benefits of the month (standing ones in force and those of the
-- month), the benefits lowering the base row by row in the order of the rows,
-- so the whole base falls by the benefits and never below nothing;
-- then each writ in force, in the order of its number, deducts under its code
-- its monthly sum, or its percentage of what remains of the pay after the tax
-- and the earlier writs, never more than its balance (the total less what
-- other months paid) nor than what remains; the month's payment is kept in
-- paymar_isp1;
-- last, the month's results replace the month in the history the averages
-- read, and the month's employees in paymar_m.
CREATE PROCEDURE sp_paymar_ru(p_g integer, p_ms integer, p_pt integer)
LANGUAGE plpgsql AS $$
DECLARE
  v_first date := make_date(p_g, p_ms, 1);
  v_last date := (make_date(p_g, p_ms, 1) + interval '1 month' - interval '1 day')::date;
  v_left numeric(15,2);
  v_paid numeric(15,2);
  v_amount numeric(15,2);
  v_row_npp integer;
  v_row_nv integer;
  w record;
BEGIN
  DELETE FROM paymar_nu WHERE g = p_g AND ms = p_ms AND kou = 201;
  INSERT INTO paymar_nu (g, ms, tn, npp, nv, kou, s)
    SELECT p_g, p_ms, r.tn, r.npp, r.nv, 201,
           round((r.s - least(greatest(coalesce(b.s, 0) - r.before_s, 0), greatest(r.s, 0))) * 0.13, 2)
    FROM (SELECT tn, npp, nv, sum(s) AS s,
                 coalesce(sum(greatest(sum(s), 0)) OVER (PARTITION BY tn ORDER BY npp, nv
                                                         ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING), 0) AS before_s
          FROM paymar_nu WHERE g = p_g AND ms = p_ms AND kou <= 200
          GROUP BY tn, npp, nv) r
    LEFT JOIN (SELECT tn, sum(s) AS s FROM (
                 SELECT tn, s FROM paymar_lgoty
                 WHERE (d1 IS NULL OR d1 <= v_last) AND (d2 IS NULL OR d2 >= v_first)
                 UNION ALL
                 SELECT tn, s FROM paymar_m_ WHERE g = p_g AND ms = p_ms) l
               GROUP BY tn) b ON b.tn = r.tn
    WHERE round((r.s - least(greatest(coalesce(b.s, 0) - r.before_s, 0), greatest(r.s, 0))) * 0.13, 2) <> 0;

  DELETE FROM paymar_isp1 WHERE g = p_g AND ms = p_ms;
  DELETE FROM paymar_nu n USING paymar_isp i
    WHERE i.tn = n.tn AND i.kou = n.kou AND n.g = p_g AND n.ms = p_ms AND n.kou > 201;
  FOR w IN
    SELECT i.tn, i.npp, i.kou, i.sv, i.s, i.pr FROM paymar_isp i
    WHERE i.pu = 1 AND i.kou > 200 AND (i.d1 IS NULL OR i.d1 <= v_last) AND (i.d2 IS NULL OR i.d2 >= v_first)
      AND EXISTS (SELECT 1 FROM paymar_nu n WHERE n.g = p_g AND n.ms = p_ms AND n.tn = i.tn AND n.kou <= 200)
    ORDER BY i.tn, i.npp
  LOOP
    SELECT coalesce(sum(CASE WHEN kou <= 200 THEN s ELSE -s END), 0) INTO v_left
      FROM paymar_nu WHERE g = p_g AND ms = p_ms AND tn = w.tn;
    v_amount := CASE WHEN coalesce(w.s, 0) <> 0 THEN w.s
                     ELSE round(greatest(v_left, 0) * coalesce(w.pr, 0) / 100, 2) END;
    IF w.sv IS NOT NULL THEN
      SELECT coalesce(sum(s), 0) INTO v_paid FROM paymar_isp1 WHERE tn = w.tn AND npp = w.npp;
      v_amount := least(v_amount, greatest(w.sv - v_paid, 0));
    END IF;
    v_amount := least(v_amount, greatest(v_left, 0));
    IF v_amount > 0 THEN
      -- On the employee's first row of the month with an accrual.
      SELECT npp, nv INTO v_row_npp, v_row_nv FROM paymar_nu
        WHERE g = p_g AND ms = p_ms AND tn = w.tn AND kou <= 200 ORDER BY npp, nv LIMIT 1;
      INSERT INTO paymar_nu AS n (g, ms, tn, npp, nv, kou, s) VALUES (p_g, p_ms, w.tn, v_row_npp, v_row_nv, w.kou, v_amount)
        ON CONFLICT (g, ms, tn, npp, nv, kou) DO UPDATE SET s = n.s + excluded.s;
      INSERT INTO paymar_isp1 (tn, npp, g, ms, s) VALUES (w.tn, w.npp, p_g, p_ms, v_amount);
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
END
$$;
