-- The month's accruals of the payroll run. The whole month is written anew,
-- so a second run gives the same month; a few set-based statements for the
-- whole staff, never one per employee. The run calls r_nach inside its
-- transaction; the child-care allowance follows, then sp_paymar_ru with the
-- union dues, the income tax, the writs and the contributions.
--
-- The rules, as this institution pays:
--
-- * Pay sheet of a position row: the main row (osn 1) is paid on the
--   employee's sheet (tn.nv); a second row on the first sheet other than his
--   where its position has a salary, else on his sheet too. A row is paid its
--   salary once, on that sheet only.
-- * Salary (the row's basic pay code paymar_bux.kou): salary x days worked /
--   the calendar's days, the days of the row (paymar_trv_dol) or else of the
--   employee (paymar_trv). Not paid to rows paid by the hour (staj 1, or with
--   time-based pay entered under the row's basic code) nor to rows paid by
--   indirect piece rate (rates entered for the row, or its basic code is the
--   code of its department's units to share out this month).
-- * Hours per sheet of a row paid by the hour, when no time-based pay of that
--   sheet was entered for it: salary of the sheet x worked / plan hours,
--   under the row's basic code.
-- * Time-based pay: salary of the sheet x worked / plan hours x percentage;
--   against the norm: salary x hours / the position's norm of hours per rate
--   (spr_paymar_dol1.chts); two tariffs: the hourly rate (salary / the
--   calendar's hours of the month) x (hours1 x tariff1 + hours2 x tariff2).
-- * Night hours: the hourly rate of the row's salary on its sheet (salary /
--   the calendar's hours of the month) x hours x the percentage of the night
--   code in the pay-kind book (spr_vou.proc), on the row's sheet.
-- * Indirect piece rate from rates (a department's units, paymar_kossd1):
--   units per rate-day = units / the department's rate-days of the code on all
--   sheets, that total rounded to the kopeck as the summary sheet reads it;
--   each rate's pay = round(rate x days) x units per rate-day x the
--   position's therapeutic rate on the sheet, rounded.
-- * Indirect piece rate from units (paymar_kossdyet): each worker of the
--   department and code with days on a sheet where his position has a piece
--   rate gets each kind of units x his days / the calendar's days, rounded,
--   paid at the three rates: rounded sum.
-- * Own units (paymar_sd_yet), besides the salary: first kind x therapeutic
--   rate + second x children's rate; in department 3 the first kind counts as
--   orthopaedic work.
-- * Participation coefficient (paymar_kty1 funds): each position's net pay of
--   the fund code's group on the fund's sheet x its coefficient is its
--   reduced pay; the fund over the sum of reduced pay is the coefficient of
--   the fund; a share = reduced pay x that, rounded, less its deprivation
--   percentage (paymar_kty.l). A fund with nothing to weigh pays nothing.
-- * Positions' allowances (spr_paymar_dol.vr, vr2, vr3, vr4), the service
--   allowance (tn.stj) and the standing allowances in per cent (paymar_dopl,
--   paymar_doplz): their percentage of the row's basic pay accrued this month
--   on the sheet (its basic code: salary, hours or time-based pay), under
--   their codes, while in force. A standing allowance as a sum is paid whole.
-- * Days entered for a row (paymar_trv_dol) that the run does not pay by days
--   (a row paid by the hour, or by indirect piece rate from rates) are left
--   unpaid, and the run says so for that row in paymar_rn_prim, which the
--   clerk is shown after the run.
-- * Allowance to three years: the sum of its code in the pay-kind book
--   (spr_vou.summa) for every child marked due (paymar_iz.b3) who is not three
--   before the month begins, on the employee's main row and sheet.
-- * The month's sick pay, average pay, vacation pay and other payments, as
--   entered.
-- All amounts in kopecks; each rounding is the one of the pay summary sheets.

-- The pay codes of the allowances this run computes.
local CODES = {
    hazard = 10,        -- spr_paymar_dol.vr
    category = 14,      -- spr_paymar_dol.vr2
    district = 15,      -- spr_paymar_dol.vr3
    extra = 16,         -- spr_paymar_dol.vr4
    service = 17,       -- tn.stj
    three_years = 22,   -- paymar_iz.b3
}

local function whole(value)
    local n = math.tointeger(tonumber(value))
    if not n then
        error("Неверное число: " .. tostring(value))
    end
    return n
end

local function days_in_month(year, month)
    return os.date("*t", os.time({year = year, month = month + 1, day = 0, hour = 12})).day
end

local function fmt(text, values)
    return (text:gsub("{([%w_]+)}", function(key)
        local v = values[key]
        if v == nil then
            error("no value for " .. key)
        end
        return tostring(v)
    end))
end

-- The words of the run's statements that differ between the servers.
local function server_words()
    if math.tointeger(tonumber(db.driver())) == 2 then
        return {
            upsert = "on conflict (g,ms,tn,npp,nv,kou) do update set s=paymar_nu.s+excluded.s",
            create_rows = "create temporary table paymar_run_rows as ",
            rows_key = "alter table paymar_run_rows add primary key (tn,npp)",
            drop = "drop table if exists pg_temp.",
            double = "double precision",
            text = "text",
            -- A floating-point amount to the kopeck, the nearest even on a
            -- tie, as the other server rounds it.
            kopecks = function(expr) return "(round((" .. expr .. ")*100)/100)" end,
            years_later = function(date, n) return string.format("%s+interval '%d year'", date, n) end,
        }
    end
    return {
        upsert = "on duplicate key update s=paymar_nu.s+values(s)",
        create_rows = "create temporary table paymar_run_rows (primary key (tn,npp)) as ",
        drop = "drop temporary table if exists ",
        double = "double",
        text = "char",
        kopecks = function(expr) return "round(" .. expr .. ",2)" end,
        years_later = function(date, n) return string.format("%s+interval %d year", date, n) end,
    }
end

-- The statements of the month's accruals, one a line.
function r_nach_sql(year, month)
    local w = server_words()
    local y, m = whole(year), whole(month)
    local v = {
        y = y, m = m,
        first = db.date(string.format("01.%02d.%04d", m, y)),
        last = db.date(string.format("%02d.%02d.%04d", days_in_month(y, m), m, y)),
    }
    for key, code in pairs(CODES) do
        v[key] = code
    end
    v.double = w.double
    v.text = w.text
    local function s(text)
        return fmt(text, v)
    end
    local add = s("insert into paymar_nu (g,ms,tn,npp,nv,kou,s) select {y},{m},q.tn,q.npp,q.nv,q.kou,sum(q.s) from (")
    local grouped = ") q where q.nv is not null and q.kou is not null group by q.tn,q.npp,q.nv,q.kou having sum(q.s)<>0 "
        .. w.upsert

    -- The position rows in force in the month with the sheet each is paid
    -- on, its salary there, its days and the calendar's days and hours, and
    -- how it is paid: 0 salary, 1 by the hour, 2 by indirect piece rate.
    local rows = s(w.create_rows
        .. "select b.tn,b.npp,b.osn,b.prd,b.kat,b.dol,b.kou,a.nv,r.okl,coalesce(td.dn,t.dn) as dn,td.dn as row_dn,k.dn as pl,k.ch,"
        .. "case when exists (select 1 from paymar_kossd p where p.tn=b.tn and p.npp=b.npp and p.g={y} and p.ms={m})"
        .. " or exists (select 1 from paymar_kossd1 f where f.g={y} and f.ms={m} and f.prd=b.prd and f.kou=b.kou)"
        .. " or exists (select 1 from paymar_kossdyet f where f.g={y} and f.ms={m} and f.prd=b.prd and coalesce(f.kou,3)=b.kou) then 2"
        .. " when b.staj=1 or exists (select 1 from paymar_povr p where p.tn=b.tn and p.npp=b.npp and p.g={y} and p.ms={m} and p.kou=b.kou)"
        .. " or exists (select 1 from paymar_povr_chts p where p.tn=b.tn and p.npp=b.npp and p.g={y} and p.ms={m} and p.kou=b.kou)"
        .. " or exists (select 1 from paymar_povr0 p where p.tn=b.tn and p.npp=b.npp and p.g={y} and p.ms={m} and p.kou=b.kou) then 1"
        .. " else 0 end as paid_by "
        .. "from paymar_bux b join tn on tn.tn=b.tn "
        .. "join (select b.tn,b.npp,case when b.osn=1 then coalesce(tn.nv,(select min(x.nv) from spr_paymar_dol1 x where x.id=b.dol and x.okl>0))"
        .. " else coalesce((select min(x.nv) from spr_paymar_dol1 x where x.id=b.dol and x.okl>0 and x.nv<>coalesce(tn.nv,0)),tn.nv) end as nv"
        .. " from paymar_bux b join tn on tn.tn=b.tn) a on a.tn=b.tn and a.npp=b.npp "
        .. "left join spr_paymar_dol1 r on r.id=b.dol and r.nv=a.nv "
        .. "left join paymar_trv_dol td on td.tn=b.tn and td.npp=b.npp and td.g={y} and td.ms={m} "
        .. "left join paymar_trv t on t.tn=b.tn and t.g={y} and t.ms={m} "
        .. "left join spr_kl1 k on k.id=b.kl and k.g={y} and k.ms={m} "
        .. "where (b.d1 is null or b.d1<={last}) and (b.d2 is null or b.d2>={first}) and (tn.du is null or tn.du>={first})")

    local salaries = "select w.tn,w.npp,w.nv,w.kou,round(w.okl*w.dn/nullif(w.pl,0),2) as s from paymar_run_rows w "
        .. "where w.paid_by=0 and w.okl<>0"
    -- Hours per sheet of the rows paid by the hour, where no time-based pay of the sheet was entered.
    local hours = s("select w.tn,w.npp,c.nv,w.kou,round(r.okl*c.ch/nullif(c.pl,0),2) as s from paymar_run_rows w "
        .. "join paymar_trv_chas c on c.tn=w.tn and c.npp=w.npp and c.g={y} and c.ms={m} "
        .. "join spr_paymar_dol1 r on r.id=w.dol and r.nv=c.nv "
        .. "where w.paid_by=1 and not exists (select 1 from paymar_povr p where p.tn=c.tn and p.npp=c.npp and p.g={y} and p.ms={m} and p.nv=c.nv)")
    -- The time-based forms' lines: each at the salary of its position on the line's sheet.
    local function hours_input(tab, amount)
        return s("select p.tn,p.npp,p.nv,p.kou," .. amount .. " as s from " .. tab .. " p "
            .. "join paymar_run_rows w on w.tn=p.tn and w.npp=p.npp "
            .. "join spr_paymar_dol1 r on r.id=w.dol and r.nv=p.nv where p.g={y} and p.ms={m}")
    end
    local time_pay = hours_input("paymar_povr", "round(r.okl*p.ch/nullif(p.plch,0)*coalesce(p.pr,100)/100,2)")
    local norm_pay = hours_input("paymar_povr_chts", "round(r.okl*p.ch/nullif(r.chts,0),2)")
    local two_tariffs = hours_input("paymar_povr0",
        "round(r.okl/nullif(w.ch,0)*(coalesce(p.ch1,0)*coalesce(p.tar1,1)+coalesce(p.ch2,0)*coalesce(p.tar2,1)),2)")
    local night = s("select w.tn,w.npp,w.nv,n.kou,round(w.okl/nullif(w.ch,0)*sum(n.ch)*v.proc/100,2) as s "
        .. "from paymar_noch n join paymar_run_rows w on w.tn=n.tn and w.npp=n.npp join spr_vou v on v.id=n.kou "
        .. "where n.g={y} and n.ms={m} and v.proc is not null group by w.tn,w.npp,w.nv,n.kou,w.okl,w.ch,v.proc")
    -- The pay summary sheets compute in floating point: so does the run, to agree with them to the kopeck.
    local piece_rates = s("select p.tn,p.npp,f.nv,f.kou,"
        .. w.kopecks(w.kopecks("cast(p.dn as {double})*p.st") .. "*(cast(f.yet as {double})/t.rd)*coalesce(r.Rlech,0)") .. " as s "
        .. "from paymar_kossd1 f "
        .. "join (select b.prd,b.kou,cast(round(sum(k.st*k.dn),2) as {double}) as rd from paymar_kossd k join paymar_bux b on b.tn=k.tn and b.npp=k.npp "
        .. "where k.g={y} and k.ms={m} group by b.prd,b.kou) t on t.prd=f.prd and t.kou=f.kou and t.rd<>0 "
        .. "join paymar_bux b on b.prd=f.prd and b.kou=f.kou "
        .. "join paymar_kossd p on p.tn=b.tn and p.npp=b.npp and p.g={y} and p.ms={m} "
        .. "left join spr_paymar_dol1 r on r.id=b.dol and r.nv=f.nv where f.g={y} and f.ms={m}")
    local piece_units = s("select d.tn,d.npp,f.nv,coalesce(f.kou,3) as kou,"
        .. w.kopecks(w.kopecks("cast(d.dn as {double})*coalesce(f.yet2,0)/k.dn") .. "*coalesce(r.Rdet,0)"
            .. "+" .. w.kopecks("cast(d.dn as {double})*coalesce(f.yet1,0)/k.dn") .. "*coalesce(r.Rlech,0)"
            .. "+" .. w.kopecks("cast(d.dn as {double})*coalesce(f.yet3,0)/k.dn") .. "*coalesce(r.Rort,0)") .. " as s "
        .. "from paymar_kossdyet f join paymar_bux b on b.prd=f.prd and b.kou=coalesce(f.kou,3) "
        .. "join paymar_trv_dol d on d.tn=b.tn and d.npp=b.npp and d.g={y} and d.ms={m} "
        .. "join spr_kl1 k on k.id=b.kl and k.g={y} and k.ms={m} and k.dn<>0 "
        .. "join spr_paymar_dol1 r on r.id=b.dol and r.nv=f.nv and (r.Rlech>0 or r.Rdet>0 or r.Rort>0) "
        .. "where f.g={y} and f.ms={m}")
    local own_units = s("select u.tn,u.npp,u.nv,u.kou,"
        .. "round(case when b.prd=3 then coalesce(r.Rort,0)*coalesce(u.yet1,0)"
        .. " else coalesce(r.Rdet,0)*coalesce(u.yet2,0)+coalesce(r.Rlech,0)*coalesce(u.yet1,0) end,2) as s "
        .. "from paymar_sd_yet u join paymar_bux b on b.tn=u.tn and b.npp=u.npp "
        .. "left join spr_paymar_dol1 r on r.id=b.dol and r.nv=u.nv "
        .. "where u.g={y} and u.ms={m} and b.kat is not null")
    -- A standing allowance: its sum, or its percentage of the row's basic pay
    -- accrued on the allowance's sheet (nothing where none was accrued).
    local function allowances(tab)
        return s("select a.tn,a.npp,a.nv,a.kou,coalesce(a.s,round(coalesce(("
            .. "select sum(n.s) from paymar_nu n where n.g={y} and n.ms={m} and n.tn=a.tn and n.npp=a.npp "
            .. "and n.nv=a.nv and n.kou=w.kou),0)*a.pr/100,2)) as s from "
            .. tab .. " a join paymar_run_rows w on w.tn=a.tn and w.npp=a.npp "
            .. "where (a.d1 is null or a.d1<={last}) and (a.d2 is null or a.d2>={first})")
    end
    -- The employee's main position row, or his first one; 0 when he has none,
    -- so that a payment already entered is never dropped.
    local function position_row(alias)
        return string.format("coalesce((select min(x.npp) from paymar_bux x where x.tn=%s.tn and x.osn=1),"
            .. "(select min(x.npp) from paymar_bux x where x.tn=%s.tn),0)", alias, alias)
    end
    local sick_pay = "select p.tn,coalesce(c.npp_bux," .. position_row("p") .. ") as npp,p.nv,c.vou as kou,p.s "
        .. "from paymar_bol2 p join paymar_bol c on c.g=p.g and c.ms=p.ms and c.tn=p.tn and c.npp=p.npp "
        .. s("where p.g={y} and p.ms={m}")
    local average_pay = "select a.tn," .. position_row("a") .. " as npp,a.nv,a.kou,a.s from paymar_sred1 a "
        .. s("where a.g={y} and a.ms={m}")
    local vacation_pay = "select v.tn," .. position_row("v") .. " as npp,v.nv,v.kou,v.s from paymar_otpusk1 v "
        .. s("where v.g={y} and v.ms={m}")
    local other_pay = s("select p.tn,p.npp,p.nv,p.kou,p.s from paymar_proch_vip p where p.g={y} and p.ms={m}")

    -- Percentages of the row's basic pay of the month on each sheet.
    local function percent_of_basic(column, code)
        return s("select n.tn,n.npp,n.nv," .. code .. " as kou,round(n.s*" .. column .. "/100,2) as s "
            .. "from paymar_nu n join paymar_run_rows w on w.tn=n.tn and w.npp=n.npp and w.kou=n.kou "
            .. "join spr_paymar_dol d on d.id=w.dol join tn on tn.tn=n.tn "
            .. "where n.g={y} and n.ms={m} and coalesce(" .. column .. ",0)<>0")
    end
    local three_years = s("select tn.tn," .. position_row("tn") .. " as npp,tn.nv,{three_years} as kou,"
        .. "v.summa*count(*) as s from paymar_iz c join tn on tn.tn=c.tn join spr_vou v on v.id={three_years} "
        .. "where c.b3=1 and c.dr<={last} and " .. w.years_later("c.dr", 3) .. ">{first} and (c.du is null or c.du>={first}) "
        .. "and v.summa is not null group by tn.tn,tn.nv,v.summa")

    -- Days entered for a row that is paid neither its salary by days nor a
    -- share of its department's units by days.
    local unpaid_days = s("insert into paymar_rn_prim (g,ms,tn,npp,prim) select {y},{m},w.tn,w.npp,"
        .. "concat('Введено дней: '," .. "trim(trailing '.' from trim(trailing '0' from cast(w.row_dn as {text}))),"
        .. "case when w.paid_by=1 then ', но строка оплачивается по часам'"
        .. " else ', но строка оплачивается косвенно-сдельно от ставки' end,': за дни не начислено') "
        .. "from paymar_run_rows w where w.row_dn>0 and w.paid_by<>0 "
        .. "and not exists (select 1 from paymar_kossdyet f where f.g={y} and f.ms={m} and f.prd=w.prd and coalesce(f.kou,3)=w.kou)")

    -- The participation coefficient's funds, as the summary sheet shares them.
    local net = s("select n.tn,n.npp,f.prd,f.kat,f.nv,f.kou,"
        .. "sum(case when n.kou<=200 then n.s else -n.s end) as s "
        .. "from paymar_kty1 f join spr_tvx x on x.kou=f.kou join paymar_nu n on n.kou=x.id and n.nv=f.nv and n.g={y} and n.ms={m} "
        .. "join paymar_bux b on b.tn=n.tn and b.npp=n.npp and b.prd=f.prd and b.kat=f.kat "
        .. "where f.g={y} and f.ms={m} group by n.tn,n.npp,f.prd,f.kat,f.nv,f.kou")
    local ktu = s("select q.tn,q.npp,q.nv,q.kou,"
        .. w.kopecks("q.share-" .. w.kopecks("coalesce(c.l,0)*q.share/100")) .. " as s from ("
        .. "select e.tn,e.npp,e.nv,e.kou,"
        .. w.kopecks(w.kopecks("cast(e.s as {double})*k.kty") .. "*(cast(f.s as {double})/t.w)") .. " as share "
        .. "from paymar_run_net e join paymar_kty k on k.tn=e.tn and k.npp=e.npp and k.g={y} and k.ms={m} and k.nv=e.nv and k.kou=e.kou "
        .. "join paymar_kty1 f on f.g={y} and f.ms={m} and f.prd=e.prd and f.kat=e.kat and f.nv=e.nv and f.kou=e.kou "
        .. "join (select e.prd,e.kat,e.nv,e.kou,sum(e.s*k.kty) as w from paymar_run_net e "
        .. "join paymar_kty k on k.tn=e.tn and k.npp=e.npp and k.g={y} and k.ms={m} and k.nv=e.nv and k.kou=e.kou "
        .. "group by e.prd,e.kat,e.nv,e.kou) t on t.prd=e.prd and t.kat=e.kat and t.nv=e.nv and t.kou=e.kou and t.w<>0 "
        .. "where coalesce(f.s,0)<>0) q "
        .. "join paymar_kty c on c.tn=q.tn and c.npp=q.npp and c.g={y} and c.ms={m} and c.nv=q.nv and c.kou=q.kou")

    return table.concat({
        s("delete from paymar_nu where g={y} and ms={m}"),
        w.drop .. "paymar_run_rows",
        w.drop .. "paymar_run_net",
        rows,
        w.rows_key or "",
        add .. table.concat({salaries, hours, time_pay, norm_pay, two_tariffs, night, piece_rates, piece_units,
            own_units, sick_pay, average_pay, vacation_pay, other_pay, three_years}, " union all ") .. grouped,
        add .. table.concat({percent_of_basic("d.vr", "{hazard}"), percent_of_basic("d.vr2", "{category}"),
            percent_of_basic("d.vr3", "{district}"), percent_of_basic("d.vr4", "{extra}"),
            percent_of_basic("tn.stj", "{service}"), allowances("paymar_dopl"), allowances("paymar_doplz")},
            " union all ") .. grouped,
        "create temporary table paymar_run_net as " .. net,
        add .. ktu .. grouped,
        s("delete from paymar_nu where g={y} and ms={m} and s=0"),
        s("delete from paymar_rn_prim where g={y} and ms={m}"),
        unpaid_days,
        w.drop .. "paymar_run_rows",
        w.drop .. "paymar_run_net",
    }, "\n")
end

-- Runs the month's accruals: 1 when they were written, 0 on a failure.
function r_nach(year, month)
    local ok, sql = pcall(r_nach_sql, year, month)
    if not ok then
        return 0
    end
    return db.execute(sql) and 1 or 0
end
