-- Demo rows of the food statements and the inventory collation sheet. The
-- kitchen's storekeeper (employee 4) receives food on 105.32 of branch 1 in
-- the working month on the budget (KBK 1) and on paid services (KBK 3) and
-- issues part of it to the kitchen; the month's inventory finds a surplus of
-- potato, taken into income (401 01 180), and a shortage of butter, charged
-- to the storekeeper as damage (209 74). The chart gets the damage account
-- and the losses' KOSGU 273 of the expenses (401 02), which the inventory's
-- results are posted against.
INSERT INTO spr_plan_sch (col0, col1, col2, col3, name, sb1, sb2, sb3, tp, kol, zab, ap)
  SELECT c.col0, a.col1, a.col2, a.col3, a.name, a.sb1, 0, 0, a.tp, 0, NULL, a.ap
  FROM (SELECT 0 AS col0 UNION ALL SELECT id FROM spr_if) c
  CROSS JOIN (SELECT '209' AS col1, '74' AS col2, '000' AS col3, 'Расчеты по ущербу материальным запасам' AS name,
                     11 AS sb1, 3 AS tp, 'А' AS ap
              UNION ALL SELECT '209', '74', '560', 'Увеличение дебиторской задолженности', 11, 1, 'А'
              UNION ALL SELECT '209', '74', '660', 'Уменьшение дебиторской задолженности', 11, 2, 'А'
              UNION ALL SELECT '401', '02', '273', 'Чрезвычайные расходы по операциям с активами', 0, 3, 'А') a
  WHERE NOT EXISTS (SELECT 1 FROM spr_plan_sch p
                    WHERE p.col0 = c.col0 AND p.col1 = a.col1 AND p.col2 = a.col2 AND p.col3 = a.col3);

SET @doc = (SELECT last_id FROM system_doc_counter WHERE id = 1);
SET @month = DATE(DATE_FORMAT(CURDATE(), '%Y-%m-01'));
SET @store = 4;

-- (line, day of the month, kind: 1 received, 2 issued, 3 surplus, 4 shortage,
-- product, source, KBK, quantity, sum)
CREATE TEMPORARY TABLE demo_food_moves (k INT NOT NULL PRIMARY KEY, day INT NOT NULL, kind INT NOT NULL,
                                        item VARCHAR(100) NOT NULL, src CHAR(1) NOT NULL, kbk INT NOT NULL,
                                        kol DECIMAL(18,3) NOT NULL, s DECIMAL(18,2) NOT NULL, item_id INT NULL);
INSERT INTO demo_food_moves (k, day, kind, item, src, kbk, kol, s) VALUES
  (1, 2, 1, 'Картофель', '1', 1, 120.000, 4800.00),
  (2, 2, 1, 'Молоко', '1', 1, 80.000, 6400.00),
  (3, 3, 1, 'Масло сливочное', '2', 3, 5.000, 3500.00),
  (4, 9, 1, 'Картофель', '1', 1, 60.000, 2400.00),
  (5, 9, 1, 'Хлеб пшеничный', '2', 3, 40.000, 2000.00),
  (6, 10, 2, 'Картофель', '1', 1, 90.000, 3600.00),
  (7, 10, 2, 'Молоко', '1', 1, 50.000, 4000.00),
  (8, 11, 2, 'Масло сливочное', '2', 3, 2.000, 1400.00),
  (9, 12, 3, 'Картофель', '1', 1, 2.500, 100.00),
  (10, 12, 4, 'Масло сливочное', '2', 3, 0.500, 350.00);
UPDATE demo_food_moves f SET item_id = (SELECT MIN(m.id) FROM spr_stovan_mat m WHERE m.name = f.item);

INSERT INTO ledmark_oper_by_hand (id, d, number, s, prim, fil_id, m0, d0)
SELECT @doc + k, @month + INTERVAL (day - 1) DAY, CONCAT('ПБ-', k), s,
       ELT(kind, 'Поступили продукты питания на пищеблок', 'Выданы продукты питания на кухню',
           'Оприходованы излишки по инвентаризации', 'Недостача по инвентаризации отнесена на МОЛ'), 1, 1, NOW()
FROM demo_food_moves;

-- Food taken on 105.32 from the supplier or as a surplus.
INSERT INTO ledmark_provodki (id, npp, d, deb0, deb1, deb2, deb3, deb_sb1, deb_sb2, kbk_deb, kred0, kred1, kred2,
                              kred3, kred_sb1, kbk_kred, kol, s, prim, fil_id)
SELECT @doc + f.k, 1, @month + INTERVAL (f.day - 1) DAY, f.src, '105', '32', '340', f.item_id, @store, f.kbk, f.src,
       IF(f.kind = 1, '302', '401'), IF(f.kind = 1, '34', '01'), IF(f.kind = 1, '730', '180'),
       IF(f.kind = 1, '1', NULL), f.kbk, f.kol, f.s,
       IF(f.kind = 1, 'Поступили продукты питания', 'Излишки по инвентаризации'), 1
FROM demo_food_moves f WHERE f.kind IN (1, 3);

-- Food taken off 105.32: issued to the kitchen, or short and charged to the storekeeper.
INSERT INTO ledmark_provodki (id, npp, d, deb0, deb1, deb2, deb3, deb_sb1, kbk_deb, kred0, kred1, kred2, kred3,
                              kred_sb1, kred_sb2, kbk_kred, kol, s, prim, fil_id)
SELECT @doc + f.k, 1, @month + INTERVAL (f.day - 1) DAY, f.src, IF(f.kind = 2, '401', '209'),
       IF(f.kind = 2, '02', '74'), IF(f.kind = 2, '272', '560'), IF(f.kind = 2, NULL, @store), f.kbk, f.src, '105',
       '32', '440', f.item_id, @store, f.kbk, f.kol, f.s,
       IF(f.kind = 2, 'Выданы продукты питания', 'Недостача по инвентаризации'), 1
FROM demo_food_moves f WHERE f.kind IN (2, 4);

UPDATE system_doc_counter SET last_id = GREATEST(last_id, @doc + 10) WHERE id = 1;
DROP TEMPORARY TABLE demo_food_moves;
