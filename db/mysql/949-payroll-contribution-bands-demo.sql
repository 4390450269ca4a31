-- Demo of the contribution returns by income band, after the contributions'
-- demo: the unified social tax's federal budget part (5) and territorial
-- medical fund (7) kept per person beside the pension (1), with its base in
-- s2 and the tax in s1, charged on the codes of their purposes' first kinds;
-- the age groups and bands follow from the employees and their year.
SET @y = YEAR(CURDATE());
SET @m = MONTH(CURDATE());

INSERT INTO spr_paymar_otchis (id, name, kcn, pr, poits) VALUES
  (5, 'Единый социальный налог в федеральный бюджет', 1, 6.000, 2),
  (7, 'Единый социальный налог в территориальный фонд ОМС', 3, 2.000, 2);
