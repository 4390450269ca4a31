#include "PaperCheck.h"

#include "InteractionScript.h"
#include "ReportPage.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>

#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <vector>

namespace afxtest {

namespace {

QString RunPoppler(const QStringList& arguments, QString* error)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        *error = QStringLiteral("pdftotext %1: %2").arg(arguments.join(' '), QString::fromUtf8(process.readAllStandardError()));
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

bool IsBlank(QChar c) { return c.isSpace() || c == QChar(0x00A0); }

QStringList Tokens(const QString& line)
{
    QStringList tokens;
    qsizetype from = -1;
    for (qsizetype i = 0; i <= line.size(); ++i) {
        const bool blank = i == line.size() || IsBlank(line[i]);
        if (!blank && from < 0)
            from = i;
        else if (blank && from >= 0) {
            tokens << line.mid(from, i - from);
            from = -1;
        }
    }
    return tokens;
}

QString Bare(const QString& word)
{
    qsizetype from = 0, to = word.size();
    while (from < to && !word[from].isLetterOrNumber())
        ++from;
    while (to > from && !word[to - 1].isLetterOrNumber())
        --to;
    return word.mid(from, to - from);
}

bool HasDigit(const QString& s)
{
    for (QChar c : s)
        if (c.isDigit())
            return true;
    return false;
}

bool HasLetter(const QString& s)
{
    for (QChar c : s)
        if (c.isLetter())
            return true;
    return false;
}

// The numbers, dates and codes of one line: tokens with a figure, a token
// that ends in a figure joined with the next that starts with one ("5 000.00");
// "№" with the number after it, of figures or not ("№ ЧК-12"; not "№ п/п").
std::vector<QStringList> ValuesOfLine(const QStringList& tokens)
{
    std::vector<QStringList> values;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        QStringList parts;
        if (tokens[i] == QStringLiteral("№") && i + 1 < tokens.size() && HasDigit(tokens[i + 1]))
            parts << tokens[i++];
        if (!HasDigit(tokens[i]) && parts.isEmpty())
            continue;
        parts << tokens[i];
        while (i + 1 < tokens.size() && tokens[i].back().isDigit() && tokens[i + 1].front().isDigit())
            parts << tokens[++i];
        values.push_back(parts);
    }
    return values;
}

QString DecodeEntities(const QString& text)
{
    if (!text.contains(QLatin1Char('&')))
        return text;
    static const QHash<QString, QChar> named{
        {QStringLiteral("nbsp"), QChar(0x00A0)}, {QStringLiteral("amp"), QLatin1Char('&')},
        {QStringLiteral("lt"), QLatin1Char('<')},  {QStringLiteral("gt"), QLatin1Char('>')},
        {QStringLiteral("quot"), QLatin1Char('"')}, {QStringLiteral("apos"), QLatin1Char('\'')},
        {QStringLiteral("shy"), QChar(0x00AD)},    {QStringLiteral("laquo"), QChar(0x00AB)},
        {QStringLiteral("raquo"), QChar(0x00BB)},  {QStringLiteral("mdash"), QChar(0x2014)},
        {QStringLiteral("ndash"), QChar(0x2013)},  {QStringLiteral("numero"), QChar(0x2116)}};
    static const QRegularExpression entity(QStringLiteral("&(#x[0-9a-fA-F]+|#[0-9]+|[a-zA-Z]+);"));
    QString out;
    qsizetype from = 0;
    for (auto it = entity.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(text).mid(from, m.capturedStart() - from);
        const QString name = m.captured(1);
        if (name.startsWith(QLatin1String("#x")))
            out += QChar(char16_t(name.mid(2).toUInt(nullptr, 16)));
        else if (name.startsWith(QLatin1Char('#')))
            out += QChar(char16_t(name.mid(1).toUInt()));
        else
            out += named.contains(name) ? QString(named.value(name)) : m.captured(0);
        from = m.capturedEnd();
    }
    out += QStringView(text).mid(from);
    return out;
}

// The smallest letters, in points, read on paper without effort: the
// smallest a page is laid out with on its sheet.
constexpr double kSmallestReadable = 6;

// How much higher a word's box stands than its letters' size. pdftotext
// reaches a word's box from the baseline up by the font's ascent and down by
// its descent, each the size times what the PDF's font descriptor gives
// (/Ascent, /Descent, in thousandths of the size): letters of 6 pt in the
// DejaVu fonts the pages print in (928 and -236) have a box 6.98 pt high, and
// the floor read off the box's height let letters of 5.2 pt pass. The size is
// the box's height divided by this, exact wherever the PDF's fonts reach as
// high and as low, as the faces of one family do; of fonts that differ (the
// box does not say whose it is) the one reaching farthest is taken, so that a
// word is never read larger than it is printed. The figures are taken as
// poppler takes them: a sign the wrong way turned, none or one of 3 sizes or
// more left for its own 0.95 and -0.35.
double BoxOverLetters(const QByteArray& pdf)
{
    static const QRegularExpression descriptor(QStringLiteral("<<[^<>]*/Type\\s*/FontDescriptor\\b[^<>]*>>"));
    static const QRegularExpression ascent(QStringLiteral("/Ascent\\s+([-+0-9.]+)"));
    static const QRegularExpression descent(QStringLiteral("/Descent\\s+([-+0-9.]+)"));
    const auto figure = [](const QString& dict, const QRegularExpression& key, double unsaid) {
        const QRegularExpressionMatch m = key.match(dict);
        const double at = m.hasMatch() ? std::abs(m.captured(1).toDouble()) / 1000 : 0;
        return at > 0 && at < 3 ? at : unsaid;
    };
    double farthest = 0;
    const QString text = QString::fromLatin1(pdf);
    for (auto it = descriptor.globalMatch(text); it.hasNext();) {
        const QString dict = it.next().captured(0);
        farthest = std::max(farthest, figure(dict, ascent, 0.95) + figure(dict, descent, 0.35));
    }
    return farthest > 0 ? farthest : 0.95 + 0.35;
}

struct PdfWord {
    QString text;
    int sheet;
    double x0, y0, x1, y1;
};

struct PdfText {
    std::vector<std::vector<QString>> lines;  // the words of each line as the eye reads it, left to right
    std::vector<int> lineSheets;              // the sheet of each line
    std::vector<PdfWord> words;
    QStringList outside;
    int sheets = 0;
    bool across = false;
};

// The lines of the sheets as they are seen: words whose middle lies within the
// height of a line stand on that line, whatever pdftotext's own grouping (it
// parts a line at a wide gap or a change of colour, as between a code and its
// economic code in one cell).
void GroupLines(PdfText& pdf)
{
    std::vector<size_t> order(pdf.words.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const PdfWord &l = pdf.words[a], &r = pdf.words[b];
        return l.sheet != r.sheet ? l.sheet < r.sheet : l.y0 < r.y0;
    });
    std::vector<std::vector<size_t>> lines;
    int sheet = -1;
    double top = 0, bottom = 0;
    for (size_t i : order) {
        const PdfWord& w = pdf.words[i];
        const double middle = (w.y0 + w.y1) / 2;
        if (lines.empty() || w.sheet != sheet || middle > bottom || middle < top) {
            lines.emplace_back();
            sheet = w.sheet;
            top = w.y0;
            bottom = w.y1;
        }
        lines.back().push_back(i);
    }
    for (std::vector<size_t>& line : lines) {
        std::stable_sort(line.begin(), line.end(), [&](size_t a, size_t b) { return pdf.words[a].x0 < pdf.words[b].x0; });
        std::vector<QString> texts;
        for (size_t i : line)
            texts.push_back(pdf.words[i].text);
        pdf.lines.push_back(std::move(texts));
        pdf.lineSheets.push_back(pdf.words[line.front()].sheet);
    }
}

PdfText ReadWords(const QString& xml)
{
    PdfText pdf;
    static const QRegularExpression item(QStringLiteral(
        "<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">|<word xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" "
        "xMax=\"([-0-9.]+)\" yMax=\"([-0-9.]+)\">([^<]*)</word>"));
    double width = 0, height = 0;
    for (auto it = item.globalMatch(xml); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!m.captured(1).isEmpty()) {
            width = m.captured(1).toDouble();
            height = m.captured(2).toDouble();
            pdf.across = width > height;
            ++pdf.sheets;
        } else {
            const QString text = DecodeEntities(m.captured(7)).remove(QChar(0x2060));
            const double x0 = m.captured(3).toDouble(), y0 = m.captured(4).toDouble();
            const double x1 = m.captured(5).toDouble(), y1 = m.captured(6).toDouble();
            // A word that touches the one before on its line is one word on
            // paper: pdftotext parts a word at a character that shows nothing
            // (the word joiner that holds "</b>" of a user's text together).
            if (!pdf.words.empty()) {
                PdfWord& before = pdf.words.back();
                if (before.sheet == pdf.sheets && std::abs(before.y0 - y0) < 0.5 && std::abs(x0 - before.x1) < 0.2) {
                    before.text += text;
                    before.x1 = x1;
                    continue;
                }
            }
            pdf.words.push_back({text, pdf.sheets, x0, y0, x1, y1});
            if (x0 < -0.5 || y0 < -0.5 || x1 > width + 0.5 || y1 > height + 0.5)
                pdf.outside << QStringLiteral("sheet %1: \"%2\" lies outside the sheet").arg(pdf.sheets).arg(text);
        }
    }
    GroupLines(pdf);
    return pdf;
}

// The words a page may show: its own, and the pieces of a word at its soft
// hyphens, hyphens and slashes, where a line may end; but for the slash of
// what reads as a closing tag ("</b>"), where no line may end.
QSet<QString> WordsOfPage(const QString& text)
{
    QSet<QString> words;
    for (const QString& token : Tokens(text)) {
        words << Bare(QString(token).remove(QChar(0x00AD)));
        static const QRegularExpression breaks(QStringLiteral("[\\x{00AD}\\-]|(?<!<)/"));
        for (auto b = breaks.globalMatch(token); b.hasNext();) {
            const qsizetype at = b.next().capturedStart();
            words << Bare(token.left(at).remove(QChar(0x00AD))) << Bare(token.mid(at + 1).remove(QChar(0x00AD)));
        }
    }
    return words;
}

// A word of the PDF that is words of the page run together: cells side by
// side with little room between them, which pdftotext reads as one word
// ("ВзрослаяДетскаяОртоп."); no word is broken there.
bool WordsRunTogether(const QString& bare, const QSet<QString>& words)
{
    std::vector<bool> reached(size_t(bare.size()) + 1, false);
    reached[0] = true;
    for (qsizetype from = 0; from < bare.size(); ++from) {
        if (!reached[size_t(from)])
            continue;
        for (qsizetype to = from + 2; to <= bare.size(); ++to)
            if (!reached[size_t(to)] && words.contains(Bare(bare.mid(from, to - from))))
                reached[size_t(to)] = true;
    }
    return reached.back();
}

} // namespace

QString PageTextOfHtml(const QString& html)
{
    QString text = html;
    static const QRegularExpression hidden(
        QStringLiteral("<!--.*?-->|<head\\b.*?</head>|<style\\b.*?</style>|<script\\b.*?</script>|<title\\b.*?</title>"),
        QRegularExpression::DotMatchesEverythingOption | QRegularExpression::CaseInsensitiveOption);
    text.remove(hidden);
    static const QRegularExpression blockTag(
        QStringLiteral("<\\s*/?\\s*(td|th|tr|p|div|br|table|thead|tbody|tfoot|li|ul|ol|h[1-6]|hr|center)\\b[^>]*>"),
        QRegularExpression::CaseInsensitiveOption);
    text.replace(blockTag, QStringLiteral("\n"));
    static const QRegularExpression anyTag(QStringLiteral("<[^>]*>"));
    text.remove(anyTag);
    // Plain line ends of the source are blanks in HTML.
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    QString out;
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            out += DecodeEntities(line) + QLatin1Char('\n');
    return out;
}

PaperReading ReadPaper(const QString& pdfPath, const QString& pageHtml)
{
    PaperReading reading;
    QString error;
    const QString xml = RunPoppler({QStringLiteral("-bbox-layout"), pdfPath, QStringLiteral("-")}, &error);
    if (!error.isEmpty()) {
        reading.faults << error;
        return reading;
    }
    reading.text = RunPoppler({QStringLiteral("-layout"), pdfPath, QStringLiteral("-")}, &error);
    const PdfText pdf = ReadWords(xml);
    reading.sheets = pdf.sheets;
    reading.across = pdf.across;
    reading.faults << pdf.outside;
    // Text a bookkeeper cannot read on paper: a page drawn in so small that
    // its letters come out under 6 pt.
    QFile file(pdfPath);
    const double boxOverLetters = BoxOverLetters(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    for (const PdfWord& word : pdf.words) {
        const double points = (word.y1 - word.y0) / boxOverLetters;
        // The PDF's figures and pdftotext's are rounded: a page laid out at
        // the floor itself reads a few thousandths either side of it.
        if (points < kSmallestReadable - 0.005 && HasLetter(word.text)) {
            reading.faults << QStringLiteral("sheet %1: \"%2\" is printed at %3 pt, too small to read")
                                  .arg(word.sheet)
                                  .arg(word.text)
                                  .arg(points, 0, 'f', 2);
            break;
        }
    }

    // Sheets of a page of several that hold nothing, or one line alone (the
    // date line of a page's tail, a break after the last block), beside the
    // sheet's number at its foot.
    if (pdf.sheets > 1) {
        std::vector<QStringList> linesOf(size_t(pdf.sheets) + 1);
        for (size_t l = 0; l < pdf.lines.size(); ++l) {
            const int sheet = pdf.lineSheets[l];
            const QString text = QStringList(pdf.lines[l].begin(), pdf.lines[l].end()).join(QLatin1Char(' '));
            if (text != QString::number(sheet))
                linesOf[size_t(sheet)] << text;
        }
        for (int sheet = 1; sheet <= pdf.sheets; ++sheet) {
            const QStringList& lines = linesOf[size_t(sheet)];
            if (lines.isEmpty())
                reading.faults << QStringLiteral("sheet %1 of %2 is blank").arg(sheet).arg(pdf.sheets);
            else if (lines.size() == 1)
                reading.faults << QStringLiteral("sheet %1 of %2 holds one line alone: \"%3\"")
                                      .arg(sheet)
                                      .arg(pdf.sheets)
                                      .arg(lines.front());
        }
    }

    // Where each word stands: its line and its place there.
    QHash<QString, std::vector<std::pair<int, int>>> at;
    for (int l = 0; l < int(pdf.lines.size()); ++l)
        for (int w = 0; w < int(pdf.lines[l].size()); ++w)
            at[pdf.lines[l][w]].push_back({l, w});
    auto occurrences = [&](const QStringList& parts) {
        int found = 0;
        for (const auto& [l, w] : at.value(parts.front())) {
            bool whole = size_t(w) + size_t(parts.size()) <= pdf.lines[l].size();
            for (int k = 1; whole && k < parts.size(); ++k)
                whole = pdf.lines[l][size_t(w + k)] == parts[k];
            found += whole ? 1 : 0;
        }
        return found;
    };

    const QString pageText = PageTextOfHtml(pageHtml);
    QHash<QString, int> wanted;
    QHash<QString, QStringList> partsOf;
    for (const QString& line : pageText.split(QLatin1Char('\n')))
        for (const QStringList& parts : ValuesOfLine(Tokens(line))) {
            const QString value = parts.join(QLatin1Char(' '));
            ++wanted[value];
            partsOf.insert(value, parts);
        }
    for (auto it = wanted.cbegin(); it != wanted.cend(); ++it)
        if (occurrences(partsOf.value(it.key())) < it.value())
            reading.faults << QStringLiteral("\"%1\" is not whole on paper").arg(it.key());

    const QSet<QString> words = WordsOfPage(pageText);
    QSet<QString> told;
    for (const PdfWord& word : pdf.words) {
        const QString bare = Bare(word.text);
        if (!HasLetter(bare) || words.contains(bare) || told.contains(bare) || WordsRunTogether(bare, words))
            continue;
        told << bare;
        reading.faults << QStringLiteral("sheet %1: \"%2\" is a piece of a word").arg(word.sheet).arg(word.text);
    }
    return reading;
}

PaperReading SaveAndReadPaper(QWidget* reportPage, const QString& keepAs)
{
    auto* page = qobject_cast<appcore::ReportPage*>(reportPage);
    QAction* pdf = page ? page->findChild<QAction*>(QStringLiteral("pdf")) : nullptr;
    if (!pdf) {
        PaperReading none;
        none.faults << QStringLiteral("no report page");
        return none;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("страница.pdf"));
    InteractionScript script;
    script.chooser(QStringLiteral("savefile"), [&](DialogStep& d) {
        d.request().answer = CString(path);
        d.request().result = 1;
    });
    pdf->trigger();
    script.verify();
    if (!keepAs.isEmpty()) {
        QFile::remove(keepAs);
        QFile::copy(path, keepAs);
    }
    return ReadPaper(path, page->SourceHtml());
}

} // namespace afxtest
