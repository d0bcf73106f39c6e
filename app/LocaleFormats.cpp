#include "app/LocaleFormats.h"

#include <QDate>
#include <QStringList>
#include <vector>

#include "platform/base/LocaleApi.h"

namespace qm {
namespace {

CString ToText(const QString& text) { return CString(text.toUtf8().toStdString()); }

bool IsDirectionMark(QChar c)
{
    const char16_t u = c.unicode();
    return u == 0x200E || u == 0x200F || u == 0x061C || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
}

// Right-to-left locales put invisible direction marks into their texts; where a pattern is read
// for its separators or its layout, they are not part of it.
QString WithoutDirectionMarks(QString text)
{
    text.removeIf(IsDirectionMark);
    return text;
}

// A picture as pieces: runs of one letter, and literal text kept as it is written (quotes and
// all) together with what it shows.
struct Piece {
    QChar code; // null: literal
    int count = 0;
    QString written;
    QString shown;
};

// Letters listed in codes become fields and all others literal text, so the caller decides what
// counts. With "hHmst", "h:mm" gives h once, the literal ":" and m twice.
std::vector<Piece> Split(const QString& format, const QString& codes)
{
    std::vector<Piece> pieces;
    auto literal = [&](const QString& written, const QString& shown) {
        // Neighbouring literals are merged, so two fields have at most one literal piece between
        // them. The separator searches rely on this: "d. M" gives d, ". " and M.
        if (!pieces.empty() && pieces.back().code.isNull()) {
            pieces.back().written += written;
            pieces.back().shown += shown;
        } else {
            pieces.push_back(Piece{QChar(), 0, written, shown});
        }
    };
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        if (c == u'\'') {
            qsizetype end = i + 1;
            QString shown;
            while (end < format.size()) {
                if (format[end] == u'\'') {
                    // A doubled quote inside quoted text stands for one quote and does not end the
                    // text, so both characters are passed.
                    if (end + 1 < format.size() && format[end + 1] == u'\'') {
                        shown += u'\'';
                        end += 2;
                        continue;
                    }
                    break;
                }
                shown += format[end++];
            }
            if (end == i + 1 && end < format.size()) // '' outside quotes
                shown = QStringLiteral("'");
            // Without a closing quote, end is already the length of the text; the minimum keeps
            // next from going past it.
            const qsizetype next = std::min(end + 1, format.size());
            literal(format.mid(i, next - i), shown);
            i = next;
        } else if (codes.contains(c)) {
            qsizetype end = i;
            while (end < format.size() && format[end] == c)
                ++end;
            pieces.push_back(Piece{c, int(end - i), format.mid(i, end - i), {}});
            i = end;
        } else {
            literal(QString(c), QString(c));
            ++i;
        }
    }
    return pieces;
}

QString Join(const std::vector<Piece>& pieces)
{
    QString out;
    // A field is rebuilt from its code and count, not from its written text, so changing those two
    // is enough to change the picture. Literals go out as written, quotes included.
    for (const Piece& p : pieces)
        out += p.code.isNull() ? p.written : QString(p.count, p.code);
    return out;
}

int FindCode(const std::vector<Piece>& pieces, QChar code)
{
    // Gives the first match. Literal pieces have a null code, so they do not match a letter.
    for (size_t i = 0; i < pieces.size(); ++i)
        if (pieces[i].code == code)
            return int(i);
    return -1;
}

// What the picture shows between the hour and the minutes (the time separator), ":" without one.
QString TimeSeparatorOf(const std::vector<Piece>& pieces)
{
    for (size_t i = 0; i + 2 < pieces.size(); ++i)
        if ((pieces[i].code == u'h' || pieces[i].code == u'H') && pieces[i + 1].code.isNull() &&
            pieces[i + 2].code == u'm' && !WithoutDirectionMarks(pieces[i + 1].shown).isEmpty())
            return WithoutDirectionMarks(pieces[i + 1].shown);
    return QStringLiteral(":");
}

// What the picture shows between its first two date fields, "/" without one.
QString DateSeparatorOf(const std::vector<Piece>& pieces)
{
    for (size_t i = 0; i + 2 < pieces.size(); ++i)
        if (!pieces[i].code.isNull() && pieces[i + 1].code.isNull() && !pieces[i + 2].code.isNull())
            return WithoutDirectionMarks(pieces[i + 1].shown);
    return QStringLiteral("/");
}

// win.ini's iDate: 0 month first, 1 day first, 2 year first.
int DateOrderOf(const std::vector<Piece>& pieces)
{
    for (const Piece& p : pieces) {
        if (p.code == u'M')
            return 0;
        // Three or four d's show the weekday's name, not the day of the month, so they do not
        // decide the order: "ddd, MM/dd" counts as month first.
        if (p.code == u'd' && p.count <= 2)
            return 1;
        if (p.code == u'y')
            return 2;
    }
    return 0;
}

// Group sizes of the locale's numbers, as "3;0" or "3;2;0", read off a long number.
CString GroupingOf(const QLocale& locale)
{
    const QString separator = locale.groupSeparator();
    if (separator.isEmpty())
        return "0";
    // The number is long enough to show a repeating pattern: 1,234,567,890,123 gives "3;0", while
    // 12,34,56,78,90,123 gives "3;2;0".
    const QStringList groups = locale.toString(1234567890123LL).split(separator);
    if (groups.size() < 2)
        return "0";
    const int first = int(groups.last().size());
    const int second = int(groups[groups.size() - 2].size());
    // With just two groups the second from the end is also the leading one, which may be
    // incomplete, so its size is not used.
    if (groups.size() >= 3 && second != first)
        return CString(std::to_string(first) + ";" + std::to_string(second) + ";0");
    return CString(std::to_string(first) + ";0");
}

// 2 where the locale leaves a four-digit number ungrouped (1234, but 12 345), else 1.
int MinimumGroupingOf(const QLocale& locale)
{
    const QString separator = locale.groupSeparator();
    if (separator.isEmpty() || !locale.toString(12345).contains(separator))
        return 1;
    return locale.toString(1234).contains(separator) ? 1 : 2;
}

int CurrencyDigitsOf(const QLocale& locale)
{
    const QString zero = locale.toCurrencyString(0.0);
    const qsizetype point = zero.indexOf(locale.decimalPoint());
    if (point < 0)
        return 0;
    int digits = 0;
    // Counting stops at the first character that is not a digit, so a symbol after the amount does
    // not matter: "0,00 €" gives 2.
    for (qsizetype i = point + locale.decimalPoint().size(); i < zero.size() && zero[i].isDigit(); ++i)
        ++digits;
    return digits;
}

bool IsBlank(QChar c) { return c.isSpace() || c == QChar(0x00A0) || c == QChar(0x202F); }

// The layout of a currency text as a Windows order template ("-N $", "($N)", ...), with the
// blank that the locale puts between amount and symbol.
QString CurrencyLayout(const QLocale& locale, double value, int digits, QString& blank)
{
    const QString marker = QStringLiteral("\u00A4");
    QString text = WithoutDirectionMarks(locale.toCurrencyString(value, marker));
    text.replace(locale.toString(std::abs(value), 'f', digits), QStringLiteral("N"));
    text.replace(marker, QStringLiteral("$"));
    const QString sign = WithoutDirectionMarks(locale.negativeSign());
    if (!sign.isEmpty())
        text.replace(sign, QStringLiteral("-"));
    QString layout;
    for (QChar c : text) {
        if (IsBlank(c)) {
            blank = QString(c);
            layout += u' ';
        } else {
            layout += c;
        }
    }
    return layout;
}

void SetCurrencyOrders(const QLocale& locale, int digits, CLocaleTable& table)
{
    static const char* const kPositive[] = {"$N", "N$", "$ N", "N $"};
    static const char* const kNegative[] = {"($N)", "-$N",  "$-N",  "$N-",  "(N$)", "-N$",  "N-$",   "N$-",
                                            "-N $", "-$ N", "N $-", "$ N-", "$ -N", "N- $", "($ N)", "(N $)"};
    QString blank = QStringLiteral(" ");
    const QString positive = CurrencyLayout(locale, 1234.5, digits, blank);
    const QString negative = CurrencyLayout(locale, -1234.5, digits, blank);
    int positiveOrder = positive.indexOf(u'$') > positive.indexOf(u'N') ? 1 : 0;
    for (int i = 0; i < 4; ++i)
        if (positive == QLatin1String(kPositive[i]))
            positiveOrder = i;
    // A layout no order describes: the sign in front, the symbol where the positive one has it.
    static const int kNegativeFor[] = {1, 5, 9, 8};
    int negativeOrder = kNegativeFor[positiveOrder];
    for (int i = 0; i < 16; ++i)
        if (negative == QLatin1String(kNegative[i]))
            negativeOrder = i;
    table.Set(LOCALE_ICURRENCY, CString(std::to_string(positiveOrder)));
    table.Set(LOCALE_INEGCURR, CString(std::to_string(negativeOrder)));
    table.Set(QM_LOCALE_SCURRENCYSPACE, ToText(blank));
}

void SetNames(const QLocale& locale, CLocaleTable& table)
{
    for (int day = 1; day <= 7; ++day) { // Qt and the table both start the week on Monday
        // The ids of the days, like those of the months below, follow one another, so day 1 adds 0
        // and day 7 adds 6.
        table.Set(LOCALE_SDAYNAME1 + day - 1, ToText(locale.dayName(day, QLocale::LongFormat)));
        table.Set(LOCALE_SABBREVDAYNAME1 + day - 1, ToText(locale.dayName(day, QLocale::ShortFormat)));
    }
    for (int month = 1; month <= 12; ++month) {
        table.Set(LOCALE_SMONTHNAME1 + month - 1, ToText(locale.monthName(month, QLocale::LongFormat)));
        table.Set(LOCALE_SABBREVMONTHNAME1 + month - 1, ToText(locale.monthName(month, QLocale::ShortFormat)));
    }
}

// The digits the locale writes numbers in: Qt's own, so that the program shows what the desktop
// shows (Arabic-Indic in ar_EG, Persian in fa_IR, ASCII elsewhere).
void SetDigits(const QLocale& locale, CLocaleTable& table)
{
    const QString zeroText = locale.zeroDigit();
    const char32_t zero = zeroText.isEmpty() ? U'0' : zeroText.toUcs4().value(0, U'0');
    std::string digits;
    for (char32_t d = 0; d < 10; ++d)
        AppendUtf8(digits, zero + d);
    table.Set(LOCALE_SNATIVEDIGITS, CString(digits));
    table.Set(LOCALE_IDIGITSUBSTITUTION, zero == U'0' ? "1" : "2");
}

// The locale's own time format has seconds; Qt's short format (the one people see) has none.
QString WithSeconds(const QString& picture)
{
    std::vector<Piece> pieces = Split(picture, QStringLiteral("hHmst"));
    if (FindCode(pieces, u's') >= 0)
        return picture;
    const int minutes = FindCode(pieces, u'm');
    if (minutes < 0)
        return picture;
    const QString separator = TimeSeparatorOf(pieces);
    // A separator that is a word ("18 h 49") has no place before seconds: such a locale's time
    // format stays without them.
    const bool plain =
        std::none_of(separator.begin(), separator.end(), [](QChar c) { return c.isLetter() || c == u'\''; });
    if (!plain)
        return picture;
    pieces.insert(pieces.begin() + minutes + 1, Piece{QChar(u's'), 2, {}, {}});
    pieces.insert(pieces.begin() + minutes + 1, Piece{QChar(), 0, separator, separator});
    return Join(pieces);
}

} // namespace

CString WindowsDatePicture(const QString& qtFormat)
{
    // Qt's date letters and quoting are the Windows ones.
    return ToText(qtFormat);
}

CString WindowsTimePicture(const QString& qtFormat)
{
    // "B" and "b" are the day periods of the locale data ("下午" in zh_TW's "Bh:mm"), which Qt
    // writes out as letters: here they are the designator they stand for.
    std::vector<Piece> pieces = Split(qtFormat, QStringLiteral("hHmszAaPptBb"));
    auto isDesignator = [](const Piece& p) {
        return p.code == u'A' || p.code == u'a' || p.code == u'B' || p.code == u'b';
    };
    const bool twelveHour = std::any_of(pieces.begin(), pieces.end(), isDesignator);
    std::vector<Piece> out;
    for (size_t i = 0; i < pieces.size(); ++i) {
        Piece p = pieces[i];
        if (p.code == u'h' && !twelveHour) {
            p.code = u'H';
        } else if (isDesignator(p)) {
            p.code = u't';
            p.count = 2;
            if (i + 1 < pieces.size() && (pieces[i + 1].code == u'P' || pieces[i + 1].code == u'p'))
                ++i;
        } else if (p.code == u'z' || p.code == u't' || p.code == u'P' || p.code == u'p') {
            // Milliseconds and the time zone have no place in the picture; nor has the text that
            // led up to them.
            if (!out.empty() && out.back().code.isNull())
                out.pop_back();
            continue;
        }
        out.push_back(p);
    }
    return ToText(Join(out));
}

CLocaleTable LocaleTableFromQLocale(const QLocale& locale)
{
    CLocaleTable table;
    table.Set(LOCALE_SDECIMAL, ToText(locale.decimalPoint()));
    table.Set(LOCALE_STHOUSAND, ToText(locale.groupSeparator()));
    table.Set(LOCALE_SGROUPING, GroupingOf(locale));
    table.Set(LOCALE_ILZERO, "1");
    table.Set(LOCALE_SNEGATIVESIGN, ToText(locale.negativeSign()));
    table.Set(LOCALE_SPOSITIVESIGN, "");
    SetDigits(locale, table);

    // Without a usable locale (a start without LANG) Qt's short date names the month, which the
    // grid's date cells cannot show: such a start takes the numeric date of an unreadable locale.
    const QString shortDate = locale.language() == QLocale::C ? QStringLiteral("MM/dd/yyyy")
                                                              : locale.dateFormat(QLocale::ShortFormat);
    const std::vector<Piece> datePieces = Split(shortDate, QStringLiteral("dMy"));
    table.Set(LOCALE_SSHORTDATE, WindowsDatePicture(shortDate));
    table.Set(LOCALE_SLONGDATE, WindowsDatePicture(locale.dateFormat(QLocale::LongFormat)));
    table.Set(LOCALE_SDATE, ToText(DateSeparatorOf(datePieces)));
    SetNames(locale, table);

    const QString qtTime = locale.timeFormat(QLocale::ShortFormat);
    const QString timePicture = WithSeconds(QString::fromUtf8(WindowsTimePicture(qtTime).GetString()));
    const std::vector<Piece> timePieces = Split(timePicture, QStringLiteral("hHmst"));
    table.Set(LOCALE_STIMEFORMAT, ToText(timePicture));
    table.Set(LOCALE_STIME, ToText(TimeSeparatorOf(timePieces)));
    // Qt's "AP" shows the designator in capitals, "ap" in small letters.
    QString am = locale.amText(), pm = locale.pmText();
    if (qtTime.contains(QLatin1String("AP")) || qtTime.contains(u'A')) {
        am = am.toUpper();
        pm = pm.toUpper();
    } else if (qtTime.contains(QLatin1String("ap")) || qtTime.contains(u'a')) {
        am = am.toLower();
        pm = pm.toLower();
    }
    table.Set(LOCALE_S1159, ToText(am));
    table.Set(LOCALE_S2359, ToText(pm));

    const int digits = CurrencyDigitsOf(locale);
    table.Set(LOCALE_SCURRENCY, ToText(locale.currencySymbol(QLocale::CurrencySymbol)));
    table.Set(LOCALE_SMONDECIMALSEP, ToText(locale.decimalPoint()));
    table.Set(LOCALE_SMONTHOUSANDSEP, ToText(locale.groupSeparator()));
    table.Set(LOCALE_SMONGROUPING, GroupingOf(locale));
    table.Set(QM_LOCALE_IMINGROUPING, CString(std::to_string(MinimumGroupingOf(locale))));
    table.Set(LOCALE_ICURRDIGITS, CString(std::to_string(digits)));
    SetCurrencyOrders(locale, digits, table);

    // There is no win.ini: its date order and clock follow the locale's own patterns.
    table.SetIntl("iDate", DateOrderOf(datePieces));
    table.SetIntl("iTime", FindCode(timePieces, u'H') >= 0 ? 1 : 0);
    return table;
}

namespace {

// The first c of a Windows picture that is not inside quotes.
size_t FindOutsideQuotes(const std::string& picture, char c)
{
    bool quoted = false;
    for (size_t i = 0; i < picture.size(); ++i) {
        if (picture[i] == '\'')
            quoted = !quoted;
        else if (!quoted && picture[i] == c)
            return i;
    }
    return std::string::npos;
}

// Upper case for the picture's letters, the quoted text left as the locale writes it.
CString UpperOutsideQuotes(const CString& picture)
{
    const std::string& text = picture.str();
    std::string out;
    size_t from = 0;
    bool quoted = false;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\'')
            continue;
        CString part(text.substr(from, i - from));
        if (!quoted)
            part.MakeUpper();
        out += part.str();
        if (i < text.size())
            out += '\'';
        quoted = !quoted;
        from = i + 1;
    }
    return CString(out);
}

} // namespace

CLocaleFormatValues DeriveLocaleFormats()
{
    CLocaleFormatValues f;
    const int iTime = static_cast<int>(GetProfileIntA("intl", "iTime", 0));
    const int iDate = static_cast<int>(GetProfileIntA("intl", "iDate", 0));
    (void)iTime; // read for fidelity with the win.ini section; nothing derives from it

    if (!LocaleInfoText(LOCALE_SDECIMAL, f.m_decimalSeparator))
        f.m_decimalSeparator = ".";
    if (LocaleInfoText(LOCALE_SSHORTDATE, f.m_shortDatePattern))
        f.m_shortDatePattern = UpperOutsideQuotes(f.m_shortDatePattern);
    else
        f.m_shortDatePattern = "MM/DD/YYYY";
    if (!LocaleInfoText(LOCALE_STIME, f.m_clockSeparator))
        f.m_clockSeparator = ":";
    if (!LocaleInfoText(LOCALE_SDATE, f.m_dateSeparator))
        f.m_dateSeparator = "/";
    if (!LocaleInfoText(LOCALE_S1159, f.m_amDesignator))
        f.m_amDesignator.Empty();
    if (!LocaleInfoText(LOCALE_S2359, f.m_pmDesignator))
        f.m_pmDesignator.Empty();

    CString format;
    if (!LocaleInfoText(LOCALE_STIMEFORMAT, format)) {
        f.m_timePattern = "hh" + f.m_clockSeparator + "mm PM";
    } else {
        // Seconds go, with the separator before them; only the first run is looked at. Quoted
        // text is literal: its letters are neither seconds nor the designator.
        std::string& text = format.str();
        const size_t s = FindOutsideQuotes(text, 's');
        if (s != std::string::npos) {
            size_t begin = s;
            size_t end = s + 1;
            if (end < text.size() && text[end] == 's')
                ++end;
            // The separator's first character (a whole UTF-8 sequence, never part of one).
            const std::string separator = FirstCharacter(f.m_clockSeparator.str());
            if (!separator.empty() && begin >= separator.size() &&
                text.compare(begin - separator.size(), separator.size(), separator) == 0)
                begin -= separator.size();
            text.erase(begin, end - begin);
        }
        // The designator's place is marked "PM" (a single "t" becomes "P"), as the grid's
        // time format expects.
        const size_t t = FindOutsideQuotes(text, 't');
        if (t != std::string::npos) {
            text[t] = 'P';
            if (t + 1 < text.size() && text[t + 1] == 't')
                text[t + 1] = 'M';
        }
        f.m_timePattern = format;
    }

    f.m_zeroDigit = LocaleZeroDigit();

    const CString& sep = f.m_dateSeparator;
    if (iDate == 0)
        f.m_strftimeDateFormat = "%m" + sep + "%d" + sep + "%Y";
    else if (iDate == 1)
        f.m_strftimeDateFormat = "%d" + sep + "%m" + sep + "%Y";
    else
        f.m_strftimeDateFormat = "%Y" + sep + "%m" + sep + "%d";
    return f;
}

void LoadLocaleFormats(const QLocale& locale)
{
    SetCurrentLocaleTable(LocaleTableFromQLocale(locale));
    SetLocaleFormats(DeriveLocaleFormats());
}

datatable::Designators TimeTableDesignators()
{
    const CLocaleFormatValues& formats = LocaleFormats();
    datatable::Designators designators;
    if (!formats.GetAMDesignator().IsEmpty())
        designators.am = formats.GetAMDesignator().GetString();
    if (!formats.GetPMDesignator().IsEmpty())
        designators.pm = formats.GetPMDesignator().GetString();
    return designators;
}

} // namespace qm
