-- The month's other payments and deductions of a position row, the income of
-- employees earned with other employers, and the month's income tax to return
-- to employees and still owed by them.

-- One-off payments (codes up to 200) and deductions (above 200) of a position
-- row in a month, each on a pay sheet; the run takes them into the month.
CREATE TABLE paymar_proch_vip (
  tn INT NOT NULL,                             -- personnel number
  npp INT NOT NULL,                            -- position row (paymar_bux)
  g INT NOT NULL,                              -- year
  ms INT NOT NULL,                             -- month 1 to 12
  nv INT NOT NULL,                             -- pay sheet (nv)
  kou INT NOT NULL,                            -- pay code (spr_vou)
  s DECIMAL(15,2) NOT NULL DEFAULT 0,          -- sum
  dn DECIMAL(9,2) NULL,                        -- days
  ch DECIMAL(9,2) NULL,                        -- hours
  PRIMARY KEY (tn, npp, g, ms, nv, kou),
  KEY paymar_proch_vip_month (g, ms)
) ENGINE=InnoDB;

-- What an employee earned elsewhere in a year: one row per employee and year,
-- as the tax reports read it.
CREATE TABLE paymar_doxod (
  g INT NOT NULL,                              -- year
  tn INT NOT NULL,                             -- personnel number
  sov DECIMAL(15,2) NULL,                      -- total income
  lg DECIMAL(15,2) NULL,                       -- tax benefit
  ud DECIMAL(15,2) NULL,                       -- tax withheld
  PRIMARY KEY (g, tn)
) ENGINE=InnoDB;

-- The month's income tax to return to an employee, and the tax he still owes.
CREATE TABLE paymar_vozvr (
  tn INT NOT NULL,
  g INT NOT NULL,
  ms INT NOT NULL,
  s DECIMAL(15,2) NOT NULL DEFAULT 0,
  PRIMARY KEY (g, ms, tn)
) ENGINE=InnoDB;

CREATE TABLE paymar_vozvrz (
  tn INT NOT NULL,
  g INT NOT NULL,
  ms INT NOT NULL,
  s DECIMAL(15,2) NOT NULL DEFAULT 0,
  PRIMARY KEY (g, ms, tn)
) ENGINE=InnoDB;
