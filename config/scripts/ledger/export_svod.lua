-- The export of the consolidated reporting: the prepared form files the
-- user checked copied from the source folder into the target folder, with a
-- manifest beside them naming the format, the report date, the reporting
-- code and type and the files, so that the higher body's program takes the
-- set as one. Called by the report files "ExportSvod.extr" of each edition.

local L = Ledger

local MANIFEST = "svod_opis.txt"
local TYPES = {[0] = "месячная", [1] = "квартальная", [2] = ""}
-- The separators of the serialized file list: rows, then the cells of a row.
local ROWS, CELLS = "\1", "\2"

local function split(text, separator)
    local parts = {}
    for part in (text .. separator):gmatch("(.-)" .. separator) do
        parts[#parts + 1] = part
    end
    return parts
end

-- The file names of the checked rows ("<number><cells><name>"), or nil and
-- the reason when a name is not a plain file name.
local function file_names(list)
    local names = {}
    for _, row in ipairs(split(L.text(list), ROWS)) do
        local name = L.text(split(row, CELLS)[2])
        if name ~= "" then
            if name:find("[\\/]") or name == "." or name == ".." then
                return nil, "неверное имя файла \"" .. name .. "\""
            end
            names[#names + 1] = name
        end
    end
    return names
end

local function manifest(edition, format, date, code, kind, names)
    local lines = {
        "Формат: " .. L.text(format),
        "Отчетная дата: " .. L.text(date),
        "Код отчетности: " .. L.text(code),
        "Тип отчетности: " .. (TYPES[L.integer(kind) or 2] or ""),
    }
    if edition ~= "" then
        lines[#lines + 1] = "Редакция: " .. edition
    end
    lines[#lines + 1] = "Файлы:"
    for _, name in ipairs(names) do
        lines[#lines + 1] = name
    end
    return table.concat(lines, "\r\n") .. "\r\n"
end

local function page(target, date, names)
    local parts = {
        "<html><body><table width=100% cellpadding=0 cellspacing=0 border=0>",
        "<tr><td align=center><b>Выгруженные формы сводной отчетности</b></td></tr>",
        "<tr><td align=center>на " .. L.html(date) .. " в каталог " .. L.html(target) .. "</td></tr>",
        "<tr><td><br><table width=100% cellpadding=2 cellspacing=0 border=1>",
        "<tr bgcolor='#CCCCFF'><td align=center width=40>№</td><td align=center>Файл</td></tr>",
    }
    for i, name in ipairs(names) do
        parts[#parts + 1] = "<tr><td align=right>" .. i .. "&nbsp;</td><td>&nbsp;" .. L.html(name) .. "</td></tr>"
    end
    parts[#parts + 1] = "<tr><td align=right>&nbsp;</td><td>&nbsp;" .. MANIFEST .. " (опись)</td></tr>"
    parts[#parts + 1] = "</table></td></tr></table></body></html>"
    return table.concat(parts)
end

-- PrepareTheReport of an edition ("" or "128n"): the format, the report
-- date, the source and target folders, show (1: answer the page of what was
-- written), the reporting code, the type (0 monthly, 1 quarterly, 2 none)
-- and the serialized checked rows of the form's file list. The page, or ""
-- when nothing is to be shown or the export stopped (the reason was shown).
function L.export_svod(edition, format, date, source, target, show, code, kind, list)
    local names, why = file_names(list)
    if not names then
        return L.refuse("", "Выгрузка сводной отчетности: " .. why)
    end
    source, target = L.text(source), L.text(target)
    if #names == 0 then
        return L.refuse("", "Выберите файлы для выгрузки")
    end
    if target == "" then
        return L.refuse("", "Выберите Каталог выгрузки")
    end
    for _, name in ipairs(names) do
        if not app.copy_file(source .. "\\" .. name, target .. "\\" .. name) then
            return ""
        end
    end
    if not app.write_text(target .. "\\" .. MANIFEST, manifest(edition, format, date, code, kind, names)) then
        return ""
    end
    if (L.integer(show) or 0) == 0 then
        return ""
    end
    return page(target, L.text(date), names)
end
