-- Demo data: the users who can log in, with the workplaces of the default
-- configuration open to each: personnel number 1, password 123, with her
-- position, department and passport, every workplace; a second bookkeeper
-- (44, password 123, the ledger) and a second payroll clerk (45, password
-- 123, the payroll), so that several people work at once as they do in an
-- office; the periods of the current year and the organisation's name.

-- Her period is the current month, and its kind (`otp_id`, the row of the
-- period view by kind) is that month's.
INSERT INTO tn (tn, f, i, o, pass, g, ms, otp_id, dpv1, dpv2, dol, prd, serp, nop, kv1, kv2, dvpus)
VALUES (1, 'Петрова', 'Анна', 'Сергеевна', '123', YEAR(CURDATE()), MONTH(CURDATE()),
        ELT(MONTH(CURDATE()), 0, 1, 2, 4, 5, 6, 9, 10, 11, 14, 15, 16),
        DATE_FORMAT(CURDATE(), '%Y-%m-01'), LAST_DAY(CURDATE()),
        1, 1, '4509', '123456', 'Отделом УФМС России по г. Ольмарску', 'в Центральном районе', '2012-06-15');

-- The second bookkeeper and payroll clerk are users only: no position, staff or
-- payroll rows. Their working period is the first user's.
INSERT INTO tn (tn, f, i, o, pass, g, ms, otp_id, dpv1, dpv2)
SELECT n.tn, n.f, n.i, n.o, '123', u.g, u.ms, u.otp_id, u.dpv1, u.dpv2
FROM (SELECT 44 AS tn, 'Белова' AS f, 'Ирина' AS i, 'Андреевна' AS o
      UNION ALL SELECT 45, 'Комарова', 'Ольга', 'Николаевна') n
CROSS JOIN tn u WHERE u.tn = 1;

INSERT INTO system_tn_arm (tn, arm) VALUES
  (1, 'ЛЕДМАРК'), (1, 'ПАЙМАР'), (1, 'ПЕРСО'), (1, 'ВЕНЗОЛ'), (1, 'СТОВАН'),
  (44, 'ЛЕДМАРК'), (45, 'ПАЙМАР');

INSERT INTO otp (g, ms, d1, d2)
SELECT YEAR(CURDATE()), m.ms,
       MAKEDATE(YEAR(CURDATE()), 1) + INTERVAL (m.ms - 1) MONTH,
       LAST_DAY(MAKEDATE(YEAR(CURDATE()), 1) + INTERVAL (m.ms - 1) MONTH)
FROM (SELECT 1 AS ms UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4 UNION ALL SELECT 5
      UNION ALL SELECT 6 UNION ALL SELECT 7 UNION ALL SELECT 8 UNION ALL SELECT 9 UNION ALL SELECT 10
      UNION ALL SELECT 11 UNION ALL SELECT 12) m;

INSERT INTO system_const (name, val) VALUES
  ('ORG_NAME', 'МБДОУ «Детский сад № 7 „Солнышко“»'),
  ('ORG_GL_BUH', 'Петрова А. С.'),
  ('ORG_RUK', 'Смирнова Е. В.'),
  ('const_ProjectType', '0'),
  -- the configuration's version (config/config.json), shown in the about box
  ('CONFIG_VERSION0', '1'),
  ('CONFIG_VERSION1', '0'),
  ('CONFIG_VERSION2', '0');
