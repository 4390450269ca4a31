-- Demo of the contribution returns by income band, after the contributions'
-- demo: the unified social tax's federal budget part (5) and territorial
-- medical fund (7) kept per person beside the pension (1), with its base in
-- s2 and the tax in s1; the age groups spread across the bands (each band
-- holds all three); and one employee whose earnings crossed into the next
-- band in the working month, so he is counted in two bands.
SET @y = YEAR(CURDATE());
SET @m = MONTH(CURDATE());

INSERT INTO spr_paymar_otchis (id, name, kcn, pr, poits) VALUES
  (5, 'Единый социальный налог в федеральный бюджет', 1, 6.000, 2),
  (7, 'Единый социальный налог в территориальный фонд ОМС', 3, 2.000, 2);

INSERT IGNORE INTO paymar_per (g, ms, tn, nv, npp, s1, s2, tp, sov_tp)
SELECT p.g, p.ms, p.tn, p.nv, o.id, ROUND(p.s2 * o.pr / 100, 2), p.s2, p.tp, p.sov_tp
FROM paymar_per p JOIN spr_paymar_otchis o ON o.id IN (5, 7)
WHERE p.g = @y AND p.npp = 1;

UPDATE paymar_per SET sov_tp = 1
WHERE g = @y AND ms = @m AND sov_tp = 0
  AND tn = (SELECT tn FROM (SELECT MIN(tn) AS tn FROM paymar_per WHERE g = @y AND sov_tp = 0) first_in_band);

UPDATE paymar_per SET tp = 1 + (tn DIV 3) % 3 WHERE g = @y;
