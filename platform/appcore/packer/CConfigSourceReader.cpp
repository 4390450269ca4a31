/*
 * Builds a CConfigContents from a folder of JSON sources and Lua scripts, starting at config.json,
 * which names the other files. Read resets the folder and the list of files read, then fills the
 * contents in a fixed order: modules, commands, top-level scripts, workplaces, books, documents
 * and forms. Commands come before workplaces because toolbar and menu entries are resolved to
 * command ids from the commands already read. Every file goes through ReadBytes, which records its
 * path in m_files, and each problem goes to Fail or JsonFields::Fail with the file and item where
 * it was found. Scripts are only compiled for syntax here, never run.
 */
#include "CConfigSourceReader.h"

#include "FormScript.h"
#include "JsonFields.h"

#include <lua.hpp>

#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QSet>

namespace {

// The shell keeps at most 59 submenus per workplace.
constexpr int kMaxMenuLists = 59;
// Menu item names with a meaning of their own: a separator, and the recent-files entry, which
// needs no caption and is not looked up among the commands.
const char kSeparator[] = "System.MenuSeparator";
const char kRecentFiles[] = "System.MRU";

CString Text(const QString& text)
{
    return CString(text);
}

// Names an item for messages, counting from 1: index 0 of "modules" in config.json gives
// "config.json, модуль 1".
QString Where(const QString& file, const char* what, int index)
{
    return file + ", " + QLatin1String(what) + " " + QString::number(index + 1);
}

// The element is checked to be a JSON object before it is converted; `where` names it in the
// report.
QJsonObject ObjectAt(const QJsonArray& array, int index, const QString& where)
{
    if (!array.at(index).isObject())
        ConfigSourceFail(where, "ожидался объект {...}");
    return array.at(index).toObject();
}

// Linear search by name. 0 means no such command, and no real command can have it, since
// ReadCommands only accepts ids from 1 to 65535.
int CommandId(const CConfigContents& c, const QString& name)
{
    for (const CCommandRecord& command : c.m_commands)
        if (command.m_strName.ToQString() == name)
            return command.m_nId;
    return 0;
}

} // namespace

void CConfigSourceReader::Fail(const QString& file, const QString& problem) const
{
    ConfigSourceFail(file, problem);
}

QByteArray CConfigSourceReader::ReadBytes(const QString& file)
{
    // Paths are relative to the folder given to Read, and each file is recorded in m_files once it
    // has opened.
    QString path = m_folder + "/" + file;
    QFile input(path);
    if (!input.open(QIODevice::ReadOnly))
        Fail(file, "файл не открывается (" + input.errorString() + ")");
    m_files.push_back(path.toStdString());
    return input.readAll();
}

QJsonDocument CConfigSourceReader::ReadJson(const QString& file)
{
    QByteArray bytes = ReadBytes(file);
    QJsonParseError error;
    QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        // QJsonParseError gives a byte offset, and the line is one more than the number of
        // newlines before it, so an error after two newlines is reported as file:3.
        int line = 1 + int(bytes.left(error.offset).count('\n'));
        Fail(file + ":" + QString::number(line), "ошибка JSON: " + error.errorString());
    }
    return document;
}

QJsonObject CConfigSourceReader::ReadObject(const QString& file)
{
    QJsonDocument document = ReadJson(file);
    if (!document.isObject())
        Fail(file, "ожидался объект {...}");
    return document.object();
}

QJsonArray CConfigSourceReader::ReadArray(const QString& file)
{
    QJsonDocument document = ReadJson(file);
    if (!document.isArray())
        Fail(file, "ожидался список [...]");
    return document.array();
}

CConfigContents CConfigSourceReader::Read(const std::string& folder)
{
    // Per-read state is reset here, so one reader can be used again and m_files then lists only
    // this read's files.
    m_folder = QString::fromStdString(folder);
    m_files.clear();
    CConfigContents c;
    const QString file = "config.json";
    JsonFields main(ReadObject(file), file);
    // The hash key must be present, non-empty and at most 63 long, measured in the bytes of
    // ToStdString rather than in characters.
    c.m_strHashKey = Text(main.Text("hash_key", true));
    if (c.m_strHashKey.IsEmpty() || c.m_strHashKey.ToStdString().size() > 63)
        main.Fail("ключ \"hash_key\" должен быть непустым и не длиннее 63 байт");
    c.m_strAuthor = Text(main.Text("author", true));
    c.m_strVersion = Text(main.Text("version", true));
    QJsonArray modules = main.Array("modules", true);
    for (int i = 0; i < modules.size(); ++i) {
        JsonFields module(ObjectAt(modules, i, Where(file, "модуль", i)), Where(file, "модуль", i));
        c.m_modules.push_back({Text(module.Text("name", true)), module.Bool("optional", false)});
        module.Done();
    }
    // Commands must be read before any workplace, because toolbars and menus resolve command names
    // against c.m_commands.
    ReadCommands(main.Text("commands", true), c);
    // Top-level scripts get an empty context, while workplace scripts get "Arm." plus the
    // workplace id.
    for (const QJsonValue& script : main.Array("scripts", false))
        AddScript(script.toString(), QString(), c);
    for (const QJsonValue& workplace : main.Array("workplaces", true))
        ReadWorkplace(workplace.toString(), c);
    // A configuration needs at least one workplace.
    if (c.m_arms.empty())
        main.Fail("в конфигурации нет ни одного рабочего места");
    ReadBooks(main.Text("books", true), c);
    ReadDocuments(main.Text("documents", true), c);
    ReadForms(main.Text("forms", true), c);
    main.Done();
    return c;
}

void CConfigSourceReader::ReadCommands(const QString& file, CConfigContents& c)
{
    QJsonArray commands = ReadArray(file);
    QSet<int> ids;
    QSet<QString> names;
    for (int i = 0; i < commands.size(); ++i) {
        QString where = Where(file, "команда", i);
        JsonFields f(ObjectAt(commands, i, where), where);
        CCommandRecord command;
        command.m_nId = f.Int("id", true);
        QString name = f.Text("name", true);
        command.m_strName = Text(name);
        command.m_strToolTip = Text(f.Text("tip", false));
        command.m_nWindowId = f.Int("window", false, 0);
        command.m_strRun = Text(f.Text("run", false));
        QString picture = f.Text("picture", false);
        f.Done();
        // The picture file is read relative to the folder, kept as raw bytes, and must decode as
        // PNG.
        if (!picture.isEmpty()) {
            QByteArray png = ReadBytes(picture);
            if (QImage().loadFromData(png, "PNG") == false)
                f.Fail("картинка команды \"" + picture + "\" не читается как PNG");
            command.m_picture = png.toStdString();
        }
        // Ids run from 1 to 65535 with 10000 excluded, and both ids and names must be unique
        // across the file. These checks come after Done, once all keys have been read.
        if (command.m_nId <= 0 || command.m_nId > 0xFFFF || command.m_nId == 10000)
            f.Fail("id команды должен быть от 1 до 65535 (10000 занят)");
        if (ids.contains(command.m_nId) || names.contains(name))
            f.Fail("команда с таким id или именем уже есть");
        // Names starting with "System." are reserved, since the menu uses such names for its own
        // entries; so are "Dummy" and the empty name.
        if (name.startsWith("System.") || name.isEmpty() || name == "Dummy")
            f.Fail("имя команды \"" + name + "\" зарезервировано");
        // Exactly one of window and run is allowed. Window 5 with run empty passes, but both set
        // or both absent make the two sides equal and fail.
        if ((command.m_nWindowId != 0) == !command.m_strRun.IsEmpty())
            f.Fail("у команды должен быть ровно один из ключей \"window\" или \"run\"");
        ids.insert(command.m_nId);
        names.insert(name);
        c.m_commands.push_back(command);
    }
}

// Compiles the text in a throwaway Lua state without running it, and returns the compiler's
// message, or an empty string when it compiles. The "@" prefix makes Lua treat the chunk name as a
// file name in its messages, and mode "t" accepts source text only, not precompiled chunks.
QString ScriptSyntaxError(const QByteArray& text, const QString& name)
{
    lua_State* L = luaL_newstate();
    QByteArray chunk = "@" + name.toUtf8();
    int status = luaL_loadbufferx(L, text.constData(), size_t(text.size()), chunk.constData(), "t");
    QString message = status == LUA_OK ? QString() : QString::fromUtf8(lua_tostring(L, -1));
    lua_close(L);
    return message;
}

void CConfigSourceReader::AddScript(const QString& file, const QString& context, CConfigContents& c)
{
    // An empty entry in a "scripts" list is reported here rather than as a file that will not
    // open.
    if (file.isEmpty())
        Fail(file, "пустое имя файла сценария");
    QByteArray text = ReadBytes(file);
    // A syntax error is caught here, at build time, rather than at the user's start.
    QString message = ScriptSyntaxError(text, file);
    if (!message.isEmpty())
        Fail(file, "синтаксическая ошибка: " + message);
    // Each script is kept as its context, its file name and its full text.
    c.m_scripts.push_back({Text(context), Text(file), text.toStdString()});
}

void CConfigSourceReader::ReadWorkplace(const QString& file, CConfigContents& c)
{
    JsonFields f(ReadObject(file), file);
    CArmRecord arm;
    QString id = f.Text("id", true);
    arm.m_strId = Text(id);
    arm.m_strCaption = Text(f.Text("caption", true));
    arm.m_nIcon = f.Int("icon", false, 0);
    arm.m_nPeriodMode = f.Int("period_mode", true);
    // Only 0 and 1 are accepted as period modes.
    if (arm.m_nPeriodMode != 0 && arm.m_nPeriodMode != 1)
        f.Fail("\"period_mode\" должен быть 0 (по месяцам) или 1 (по видам периодов)");
    arm.m_bAllowSprAdd = f.Bool("allow_book_add", false) ? TRUE : FALSE;
    // Workplace ids must be unique across all workplace files, so each new one is checked against
    // those already added.
    for (const CArmRecord& other : c.m_arms)
        if (other.m_strId.ToQString() == id)
            f.Fail("рабочее место \"" + id + "\" уже описано");
    for (const QJsonValue& toolbar : f.Array("toolbars", false)) {
        if (!toolbar.isArray())
            f.Fail("каждая панель в \"toolbars\" должна быть списком имён команд");
        std::vector<CToolbarItem> buttons;
        for (const QJsonValue& button : toolbar.toArray()) {
            QString name = button.toString();
            // An empty string on a toolbar stands for a gap and is stored with id -1. A non-string
            // entry reads as empty but still fails the isString test, and a named entry must match
            // a known command.
            int commandId = name.isEmpty() ? 0 : CommandId(c, name);
            if (!button.isString() || (!name.isEmpty() && commandId == 0))
                f.Fail("на панели неизвестная команда \"" + name + "\"");
            buttons.push_back({Text(name), name.isEmpty() ? -1 : commandId});
        }
        arm.m_toolbars.push_back(std::move(buttons));
    }
    QJsonArray menu = f.Array("menu", true);
    // Each top-level menu entry gets a numbered menu list and is stored in m_topMenu with that
    // number as text and id -1.
    for (int i = 0; i < menu.size(); ++i) {
        QString where = Where(file, "пункт меню", i);
        JsonFields item(ObjectAt(menu, i, where), where);
        QString caption = item.Text("caption", true);
        short number = AddMenuList(where, SubmenuItems(item), arm, c);
        item.Done();
        arm.m_topMenu.push_back({Text(caption), CString(std::to_string(number)), -1});
    }
    for (const QJsonValue& script : f.Array("scripts", false))
        AddScript(script.toString(), "Arm." + id, c);
    f.Done();
    c.m_arms.push_back(std::move(arm));
}

// The items of a submenu: written in place ("items") or shared by several
// workplaces in a file of their own ("items_file").
QJsonArray CConfigSourceReader::SubmenuItems(JsonFields& f)
{
    // Either items_file names a separate array file, or items is required inline; giving both
    // fails.
    QString file = f.Text("items_file", false);
    if (file.isEmpty())
        return f.Array("items", true);
    if (f.Has("items"))
        f.Fail("у подменю должен быть один из ключей \"items\" или \"items_file\"");
    return ReadArray(file);
}

// Adds a numbered menu list (and, depth first, its submenus); returns its number.
short CConfigSourceReader::AddMenuList(const QString& where, const QJsonArray& items, CArmRecord& arm,
                                       const CConfigContents& c)
{
    // Numbers run from 1 in order of creation, and the slot is claimed before the items are read
    // so that submenus nested in them get later numbers. For example, a first top menu whose
    // second item opens a submenu gets 1, the submenu gets 2, and the next top menu gets 3.
    short number = short(arm.m_menuLists.size() + 1);
    // The limit counts every list of the workplace, nested submenus included.
    if (number > kMaxMenuLists)
        Fail(where, "у рабочего места больше " + QString::number(kMaxMenuLists) + " подменю");
    // Inserts an empty list under `number`, so that m_menuLists.size() already counts it while
    // nested lists are numbered.
    arm.m_menuLists[number];
    std::vector<CMunuItem> list;
    for (int i = 0; i < items.size(); ++i) {
        QString itemWhere = where + ", строка " + QString::number(i + 1);
        list.push_back(MenuItem(itemWhere, ObjectAt(items, i, itemWhere), arm, c));
    }
    // The placeholder is replaced by the finished list once all nested lists have taken their
    // numbers.
    arm.m_menuLists[number] = std::move(list);
    return number;
}

CMunuItem CConfigSourceReader::MenuItem(const QString& where, const QJsonObject& object, CArmRecord& arm,
                                        const CConfigContents& c)
{
    JsonFields f(object, where);
    CMunuItem item;
    // An item is one of three kinds. It is a separator, or a submenu, given by items or
    // items_file, which is numbered depth first and referred to by its number as text, or else a
    // command.
    if (f.Bool("separator", false)) {
        item.m_strName = kSeparator;
    } else if (f.Has("items") || f.Has("items_file")) {
        item.m_strCaption = Text(f.Text("caption", true));
        item.m_strName = CString(std::to_string(AddMenuList(where, SubmenuItems(f), arm, c)));
    } else {
        QString command = f.Text("command", true);
        // A caption is required except for the recent-files entry. That entry is also not looked
        // up, so its id keeps the record's default.
        item.m_strCaption = Text(f.Text("caption", command != kRecentFiles));
        item.m_strName = Text(command);
        if (command != kRecentFiles) {
            item.m_nId = CommandId(c, command);
            if (item.m_nId == 0)
                f.Fail("неизвестная команда \"" + command + "\"");
        }
    }
    f.Done();
    return item;
}

void CConfigSourceReader::ReadBooks(const QString& file, CConfigContents& c)
{
    QJsonArray books = ReadArray(file);
    QSet<int> ids;
    for (int i = 0; i < books.size(); ++i) {
        QString where = Where(file, "справочник", i);
        JsonFields f(ObjectAt(books, i, where), where);
        CSprRecord spr;
        spr.m_nId = f.Int("id", true);
        QString table = f.Text("table", false);
        spr.m_strTable = Text(table);
        QString name = f.Text("name", true);
        spr.m_strName = Text(name);
        // Defaults apply when keys are absent: the caption is the name, the picker is the table,
        // the key field is "id" and the shown field is "name".
        spr.m_strCaption = Text(f.Text("caption", false, name));
        spr.m_strPicker = Text(f.Text("picker", false, table));
        spr.m_strFieldId = Text(f.Text("key", false, "id"));
        spr.m_strFieldName = Text(f.Text("field", false, "name"));
        spr.m_strSelect = Text(f.Text("select", false));
        QJsonArray fields = f.Array("fields", false);
        for (int k = 0; k < fields.size(); ++k) {
            QString fieldWhere = where + ", поле " + QString::number(k + 1);
            JsonFields field(ObjectAt(fields, k, fieldWhere), fieldWhere);
            spr.m_fields.push_back({Text(field.Text("name", true)), Text(field.Text("caption", true)),
                                    field.Int("width", false, 0), field.Bool("list", true)});
            field.Done();
        }
        f.Done();
        // These checks run after Done. A book number must lie between 0 and 199 and must not
        // repeat.
        if (spr.m_nId < 0 || spr.m_nId > 199 || ids.contains(spr.m_nId))
            f.Fail("номер справочника должен быть от 0 до 199 и не повторяться");
        // A book needs a table, or a query given by "select", to read its rows from.
        if (table.isEmpty() && spr.m_strSelect.IsEmpty())
            f.Fail("у справочника должна быть таблица (\"table\") или запрос (\"select\")");
        // With neither picker nor table given, the picker falls back to the name. A book with only
        // "select" and the name "funds" gets the picker "funds".
        if (spr.m_strPicker.IsEmpty())
            spr.m_strPicker = spr.m_strName;
        ids.insert(spr.m_nId);
        c.m_sprs.push_back(std::move(spr));
    }
}

void CConfigSourceReader::ReadDocuments(const QString& file, CConfigContents& c)
{
    // Document kind ids only need to be unique: no range is enforced, and title and table are
    // required.
    QJsonArray kinds = ReadArray(file);
    QSet<int> ids;
    for (int i = 0; i < kinds.size(); ++i) {
        QString where = Where(file, "вид документа", i);
        JsonFields f(ObjectAt(kinds, i, where), where);
        CDocKindRecord kind;
        kind.m_nId = f.Int("id", true);
        kind.m_strTitle = Text(f.Text("title", true));
        kind.m_strTable = Text(f.Text("table", true));
        kind.m_strCounterpart = Text(f.Text("counterpart", false));
        kind.m_strExtra = Text(f.Text("extra", false));
        kind.m_strDocument = Text(f.Text("document", false));
        kind.m_strName = Text(f.Text("name", false));
        f.Done();
        if (ids.contains(kind.m_nId))
            f.Fail("вид документа с таким id уже есть");
        ids.insert(kind.m_nId);
        c.m_docKinds.push_back(std::move(kind));
    }
}

void CConfigSourceReader::ReadForms(const QString& file, CConfigContents& c)
{
    QJsonArray forms = ReadArray(file);
    // Forms and reports share one set of contexts. A grid form and a report with report 0 and the
    // same name therefore collide, since both take FormContext(name, 0).
    QSet<QString> contexts;
    for (int i = 0; i < forms.size(); ++i) {
        QString where = Where(file, "форма", i);
        JsonFields f(ObjectAt(forms, i, where), where);
        QString name = f.Text("name", true);
        // A form without "kind" is a grid form.
        QString kind = f.Text("kind", false, "grid");
        if (kind == "report") {
            // A report of a module's view or a named report: only its script
            // is kept, in the context of the view's report n; it never opens
            // as a form of its own.
            int report = f.Int("report", false, 0);
            // A report number may be absent, which makes it 0, but it may not be negative.
            if (report < 0)
                f.Fail("номер отчета (\"report\") не может быть меньше 0");
            QString context = appcore::FormContext(Text(name), report).ToQString();
            QString script = f.Text("script", true);
            f.Done();
            if (contexts.contains(context))
                f.Fail("отчет \"" + context + "\" уже описан");
            contexts.insert(context);
            // A report adds only its script; no CFormRecord is made for it.
            AddScript(script, context, c);
            continue;
        }
        CFormRecord form;
        form.m_strName = Text(name);
        form.m_strTitle = Text(f.Text("title", true));
        form.m_strKind = Text(kind);
        // Width and height are -1 when absent.
        form.m_nWidth = f.Int("width", false, -1);
        form.m_nHeight = f.Int("height", false, -1);
        QString script = f.Text("script", false);
        f.Done();
        // Any kind other than "grid" or "report" fails here, after Done.
        if (kind != "grid")
            f.Fail("неизвестный вид формы \"" + kind + "\" (есть \"grid\" и \"report\")");
        QString context = appcore::FormContext(Text(name), 0).ToQString();
        if (contexts.contains(context))
            f.Fail("форма \"" + name + "\" уже описана");
        contexts.insert(context);
        // A script is optional for grid forms; when one is given, it runs in the form's context.
        if (!script.isEmpty())
            AddScript(script, context, c);
        c.m_forms.push_back(std::move(form));
    }
}
