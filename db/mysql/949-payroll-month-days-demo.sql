-- Demo of the working month's days for every employee in post: the time
-- sheets of the earlier demo files cover the administration and the kitchen;
-- everyone else with a main position row in force this month (the groups,
-- the employee hired two months ago, the one who leaves on the month's first
-- day) gets the working days of his row's calendar while the row and the
-- employee are in force, and the calendar days of that stretch, so that a run
-- of the month pays every one of them.

SET @m1 = DATE_FORMAT(CURDATE(), '%Y-%m-01');

CREATE TEMPORARY TABLE demo_days (d DATE NOT NULL PRIMARY KEY);
INSERT INTO demo_days (d)
SELECT @m1 + INTERVAL (tens.n * 10 + units.n) DAY
FROM (SELECT 0 AS n UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3) tens
CROSS JOIN (SELECT 0 AS n UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4
            UNION ALL SELECT 5 UNION ALL SELECT 6 UNION ALL SELECT 7 UNION ALL SELECT 8 UNION ALL SELECT 9) units
WHERE tens.n * 10 + units.n < DAY(LAST_DAY(@m1));

INSERT INTO paymar_trv (tn, g, ms, dn, kl)
SELECT b.tn, YEAR(@m1), MONTH(@m1), SUM(WEEKDAY(d.d) < IF(b.kl = 2, 6, 5)), COUNT(*)
FROM paymar_bux b JOIN tn ON tn.tn = b.tn
JOIN demo_days d ON (b.d1 IS NULL OR d.d >= b.d1) AND (b.d2 IS NULL OR d.d <= b.d2) AND (tn.du IS NULL OR d.d <= tn.du)
WHERE b.osn = 1
  AND NOT EXISTS (SELECT 1 FROM paymar_trv t WHERE t.tn = b.tn AND t.g = YEAR(@m1) AND t.ms = MONTH(@m1))
GROUP BY b.tn, b.kl;

DROP TEMPORARY TABLE demo_days;
