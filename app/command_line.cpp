// SPDX-License-Identifier: GPL-3.0-or-later

#include "command_line.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace cifernok {
namespace {

// The window toolkit takes these from the command line itself (a session
// manager restarts a program with -session, a user may pick -style); they
// are no error of ours. Values follow as for the toolkit.
struct ToolkitOption
{
    const char16_t* name;
    // This flag is used twice: to register the option with the parser, and in takesSeparateValue()
    // to decide whether the next word belongs to it. With a wrong flag, a value after -style would
    // be read as a stray argument.
    bool takesValue;
};

constexpr std::array kToolkitOptions{
    ToolkitOption{u"platform", true},        ToolkitOption{u"platformpluginpath", true},
    ToolkitOption{u"platformtheme", true},   ToolkitOption{u"plugin", true},
    ToolkitOption{u"qwindowgeometry", true}, ToolkitOption{u"qwindowicon", true},
    ToolkitOption{u"qwindowtitle", true},    ToolkitOption{u"reverse", false},
    ToolkitOption{u"session", true},         ToolkitOption{u"display", true},
    ToolkitOption{u"geometry", true},        ToolkitOption{u"name", true},
    ToolkitOption{u"title", true},           ToolkitOption{u"style", true},
    ToolkitOption{u"stylesheet", true},      ToolkitOption{u"widgetcount", false},
    ToolkitOption{u"nograb", false},         ToolkitOption{u"dograb", false},
    ToolkitOption{u"qmljsdebugger", true},
};

// The unknown option as it was typed, dashes and all.
QString asTyped(const QStringList& arguments, const QString& name)
{
    for (const QString& argument : arguments) {
        // The text before the first equals sign is the option, so "--csv=a=b" is compared as
        // "csv".
        QString bare = argument.section(u'=', 0, 0);
        while (bare.startsWith(u'-'))
            bare.remove(0, 1);
        // The dash test keeps a plain word such as a folder called "csv" from passing for the
        // option of that name.
        if (argument.startsWith(u'-') && bare == name)
            return argument.section(u'=', 0, 0);
    }
    // With no match the bare name comes back without dashes, so callers still have something to
    // print.
    return name;
}

// The commands' options, each with what its value is.
struct ValueOption
{
    const char16_t* name;
    // A noun phrase that missingValueText() puts at the end of its sentence, so its grammatical
    // form has to fit there.
    const char16_t* value;
};

// An entry here makes the parser accept the option with a value, lets withOverviewFolders() keep
// that value beside it, and gives the words for a missing value. The help text and the code that
// reads the option are separate and need their own change. If several options have empty values,
// the order here decides which is reported.
constexpr std::array kValueOptions{
    ValueOption{u"mistakes", u"имя файла"},  ValueOption{u"overview", u"имя папки"},
    ValueOption{u"csv", u"имя файла"},       ValueOption{u"worksheet", u"имя файла"},
    ValueOption{u"assign", u"имя папки"},    ValueOption{u"to", u"имя ученика"},
    ValueOption{u"kinds", u"вид ошибки"},    ValueOption{u"count", u"число примеров"},
    ValueOption{u"kinds-csv", u"имя файла"}, ValueOption{u"class", u"имя класса"},
    ValueOption{u"roster", u"имя файла"},
};

// The tables of --overview, written instead of its window.
constexpr std::array kTableOptions{u"csv", u"kinds-csv"};

// The options that only --assign takes.
constexpr std::array kAssignOptions{u"to", u"kinds", u"count"};

// The options of which one at most is given: each is a command of its own.
// --overview goes with --assign too, as where the children's kinds are read,
// and --class with either, as the folders and the list of a class.
constexpr std::array kCommandOptions{u"mistakes", u"overview", u"worksheet", u"assign", u"class"};

// Whether the two commands go together.
bool goTogether(QStringView a, QStringView b)
{
    // Order does not matter, so a pair is listed once. All three pairings of overview, assign and
    // class are allowed, which lets the three be given at once; mistakes and worksheet pair with
    // nothing.
    const auto either = [&](QStringView x, QStringView y) {
        return (a == x && b == y) || (a == y && b == x);
    };
    return either(u"overview", u"assign") || either(u"class", u"overview") ||
           either(u"class", u"assign");
}

// An option's name as the parser knows it: without its dashes and its
// "=value".
QString bareName(const QString& argument)
{
    QString bare = argument.section(u'=', 0, 0);
    while (bare.startsWith(u'-'))
        bare.remove(0, 1);
    return bare;
}

// Whether the next word is this option's value. "--csv" and "-style" say yes; "--csv=out.csv" says
// no because the value is already inside, and so do "-reverse", an unknown option and a plain
// word.
bool takesSeparateValue(const QString& argument)
{
    if (!argument.startsWith(u'-') || argument.contains(u'='))
        return false;
    const QString bare = bareName(argument);
    return std::any_of(kValueOptions.begin(), kValueOptions.end(),
                       [&](const ValueOption& o) { return bare == o.name; }) ||
           std::any_of(kToolkitOptions.begin(), kToolkitOptions.end(),
                       [&](const ToolkitOption& o) { return o.takesValue && bare == o.name; });
}

// "--overview A B" as "--overview A --overview B": the words after an
// --overview's folder, up to the next option, are folders of it too. A
// value of another option stays that option's.
QStringList withOverviewFolders(const QStringList& arguments)
{
    // "prog --overview A B --csv out.csv" becomes "prog --overview A --overview B --csv out.csv".
    // The parser then collects A and B as two values of one option, where B alone would have been
    // a stray argument.
    QStringList read;
    bool inFolders = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // After "--" the parser takes all words as plain arguments, so the rest is copied
        // unchanged, the "--" included. The tests for i > 0 keep the program's name from being
        // read as an option.
        if (i > 0 && argument == u"--"_s) {
            read << arguments.mid(i);
            break;
        }
        // The first folder does not get here, since it was copied together with its --overview
        // below. Skipping the rest of the loop leaves inFolders set, so a third and fourth folder
        // are handled alike.
        if (i > 0 && inFolders && !argument.startsWith(u'-')) {
            read << u"--overview"_s << argument;
            continue;
        }
        read << argument;
        // Another option ends the run of folders: in "--overview A --csv out.csv B" the B stays a
        // plain word and is refused later. "--overview=A B" starts a run too, with B as its second
        // folder.
        inFolders = i > 0 && argument.startsWith(u'-') && bareName(argument) == u"overview"_s;
        // The value is copied along with its option even if it starts with a dash, as the parser
        // would also take it. If the option is the last word there is nothing to copy, and the
        // parser reports the missing value.
        if (i > 0 && takesSeparateValue(argument) && i + 1 < arguments.size())
            read << arguments[++i];
    }
    return read;
}

// typed: the option as it was typed, dashes and all.
QString missingValueText(const QString& typed, const ValueOption& option)
{
    // Both texts go into one arg() call, so a "%2" inside what the user typed is not replaced in
    // turn.
    return QStringLiteral("после «%1» нужно %2").arg(typed, QString::fromUtf16(option.value));
}

// Printed on stdout for --help and after the reason on stderr for a usage error. The options and
// exit codes are written out by hand here, so a change to either has to be repeated in this text.
QString helpText(const QString& program)
{
    return QStringLiteral(
               "Использование: %1 [параметры]\n"
               "Цифернок — тренажёр для счёта с десятичными дробями.\n"
               "Отчёт для родителей открывается кнопкой «Отчёт» главного окна; его «Сводка»\n"
               "показывает, какие ошибки повторяются, и печатает сводку или сохраняет её в PDF,\n"
               "«Сохранить ошибки как CSV…» выгружает ошибки в таблицу, а «Лист для работы\n"
               "над ошибками…» составляет лист с примерами на эти ошибки для печати.\n"
               "\n"
               "Параметры:\n"
               "  -h, --help            показать эту справку и выйти\n"
               "  -v, --version         показать версию программы и выйти\n"
               "  --mistakes ФАЙЛ.csv   записать ошибки из отчёта этого компьютера в таблицу\n"
               "                        CSV (дата, время запуска, пример, ответ, верно,\n"
               "                        вид ошибки) без окон программы; если отчёт защищён\n"
               "                        паролем, сначала спрашивается пароль\n"
               "  --overview ПАПКА [ПАПКА …]\n"
               "                        открыть обзор учеников по копиям их отчётов в общих\n"
               "                        папках (по подпапке на ученика и компьютер, или по\n"
               "                        папке на компьютер): одна строка на ученика\n"
               "  --overview ПАПКА [ПАПКА …] --csv ФАЙЛ.csv\n"
               "                        записать тот же обзор в таблицу CSV без окон\n"
               "                        программы; пароль спрашивается так же, как для\n"
               "                        --mistakes\n"
               "  --overview ПАПКА --kinds-csv ФАЙЛ.csv\n"
               "                        записать в таблицу CSV ошибки класса за 30 дней:\n"
               "                        сколько учеников и кто сделали каждую ошибку 3\n"
               "                        раза и больше; можно вместе с --csv\n"
               "  --worksheet ФАЙЛ.pdf  записать в PDF лист для работы над ошибками: 20\n"
               "                        примеров на ошибки из отчёта этого компьютера и\n"
               "                        ответы к ним, без окон программы, даже без\n"
               "                        дисплея; пароль спрашивается так же, как для\n"
               "                        --mistakes\n"
               "  --overview ПАПКА … --roster ФАЙЛ.txt\n"
               "                        обзор по списку класса (имя ученика на строку, UTF-8):\n"
               "                        у ученика из списка без копии строка «нет копии»,\n"
               "                        ученики не из списка показаны отдельно; можно\n"
               "                        вместе с --csv и --kinds-csv\n"
               "  --class КЛАСС         обзор класса из настроек учителя: его папки и список;\n"
               "                        можно вместе с --csv, --kinds-csv, --overview\n"
               "                        (папки сверх папок класса) и --roster (список\n"
               "                        вместо списка класса)\n"
               "  --assign ПАПКА --to ИМЯ[,ИМЯ…] [--kinds \"ВИД;ВИД\"] [--count 10|20]\n"
               "         [--overview ПАПКА …] [--class КЛАСС] [--roster ФАЙЛ.txt]\n"
               "                        записать в папку заданий задание учителя для каждого\n"
               "                        названного ученика: 10 или 20 примеров на виды\n"
               "                        ошибок из --kinds или, без него, на ошибки ученика\n"
               "                        за 30 дней по копиям его отчётов в папках обмена;\n"
               "                        с --class или --roster без --to — каждому ученику\n"
               "                        из списка класса\n"
               "\n"
               "Код выхода: 0 — готово; 2 — неверные параметры, отчёт, папку или файл\n"
               "не прочитать или не записать, в отчёте нет ошибок для листа, нужен пароль,\n"
               "а окна открыть негде; 3 — пароль неверен или не введён.\n")
        .arg(program);
}

// Why arguments the parser did not take, or took with words left over, are
// no request.
QString usageReason(const QCommandLineParser& parser, bool parsed, const QStringList& arguments)
{
    // Checked first because an unknown option also makes parse() fail. The arguments are those
    // before the folders were spread out, so "--foo=1" is quoted as "--foo".
    if (!parser.unknownOptionNames().isEmpty())
        return QStringLiteral("неизвестный параметр «%1»")
            .arg(asTyped(arguments, parser.unknownOptionNames().first()));
    // The caller comes here with a successful parse only when words were left over, so first() has
    // an element to return.
    if (parsed)
        return QStringLiteral("лишний аргумент «%1»").arg(parser.positionalArguments().first());
    // An option that takes a value can lack it only at the very end.
    for (const ValueOption& option : kValueOptions) {
        // For "prog --csv" the option as typed equals the last word, and the message names a file
        // as what is lacking.
        if (asTyped(arguments, QString::fromUtf16(option.name)) == arguments.last())
            return missingValueText(arguments.last(), option);
    }
    // What remains is worded by the parser itself, such as a toolkit option without its value or
    // "--help=x".
    return parser.errorText();
}

// Exit status 2, nothing for stdout, and the reason followed by the full help for stderr. The
// result converts to a CommandLineRequest, so the readers can return it directly.
CommandLineOutcome usageError(const QString& program, const QString& reason)
{
    return {2,
            {},
            program + QStringLiteral(": ") + reason + QStringLiteral("\n\n") + helpText(program)};
}

// Names keep the order of their first mention: "A, B,,A" gives A and B. Blank input gives an empty
// list, which readAssign() treats as no names given.
QStringList childNames(const QString& typed)
{
    QStringList names;
    for (const QString& name : typed.split(u',')) {
        const QString trimmed = name.trimmed();
        if (!trimmed.isEmpty() && !names.contains(trimmed))
            names << trimmed;
    }
    return names;
}

// Keeps an option that was not given apart from one with a value. For a repeated option the parser
// returns the last value, so "--csv a --csv b" gives b.
std::optional<QString> optionValue(const QCommandLineParser& parser, QStringView name)
{
    if (!parser.isSet(name.toString()))
        return std::nullopt;
    return parser.value(name.toString());
}

// --assign and the options only it takes, or why they are no command.
CommandLineRequest readAssign(const QCommandLineParser& parser, const QString& program)
{
    if (!parser.isSet(QStringLiteral("assign"))) {
        for (const char16_t* option : kAssignOptions) {
            if (parser.isSet(QString::fromUtf16(option)))
                return usageError(program, u"«--"_s + QString::fromUtf16(option) +
                                               u"» задаётся только вместе с «--assign»"_s);
        }
        return OpenWindows{};
    }
    // The tables are not in kCommandOptions, and strayTableOption() lets them pass beside
    // --assign, so this pairing has to be refused here.
    for (const char16_t* table : kTableOptions) {
        if (parser.isSet(QString::fromUtf16(table)))
            return usageError(program, u"«--assign» и «--"_s + QString::fromUtf16(table) +
                                           u"» вместе не задаются"_s);
    }
    AssignCommand command{parser.value(QStringLiteral("assign")),
                          childNames(parser.value(QStringLiteral("to")))};
    command.className = optionValue(parser, u"class");
    command.roster = optionValue(parser, u"roster");
    // Without names there must be a list to take the children from. "--to ," counts as no names,
    // yet is accepted together with --class or --roster.
    if (command.children.isEmpty() && !command.className && !command.roster)
        return usageError(program,
                          QStringLiteral("для «--assign» нужно «--to ИМЯ[,ИМЯ…]»: кому задание"));
    if (parser.isSet(QStringLiteral("kinds")))
        command.kinds = parser.value(QStringLiteral("kinds"));
    if (parser.isSet(QStringLiteral("count"))) {
        const QString count = parser.value(QStringLiteral("count")).trimmed();
        // Comparing the text rather than a number refuses "010" and "+10" as well, and leaves
        // toInt() nothing it could fail on.
        if (count != u"10"_s && count != u"20"_s)
            return usageError(program,
                              u"в задании может быть 10 или 20 примеров, а не «"_s + count + u'»');
        command.count = count.toInt();
    }
    command.overviewFolders = parser.values(QStringLiteral("overview"));
    return command;
}

// Why a table option, or a list, is given without the overview it is a
// table or the list of; nothing when it is not.
std::optional<QString> strayTableOption(const QCommandLineParser& parser)
{
    // --class counts as an overview, because it opens one without any --overview folder.
    const bool overview =
        parser.isSet(QStringLiteral("overview")) || parser.isSet(QStringLiteral("class"));
    if (!overview && !parser.isSet(QStringLiteral("assign")) &&
        parser.isSet(QStringLiteral("roster")))
        return u"«--roster» задаётся только вместе с «--overview», «--class» или «--assign»"_s;
    if (overview || parser.isSet(QStringLiteral("assign")))
        return std::nullopt;
    for (const char16_t* table : kTableOptions) {
        if (parser.isSet(QString::fromUtf16(table)))
            return u"«--"_s + QString::fromUtf16(table) +
                   u"» задаётся только вместе с «--overview»"_s;
    }
    return std::nullopt;
}

// Folders are all the values of --overview and may be empty when --class is given. The four
// optionals share one type, so they must stay in the order of OverviewCommand's fields; swapped
// ones would still compile.
OverviewCommand readOverview(const QCommandLineParser& parser)
{
    return {parser.values(QStringLiteral("overview")), optionValue(parser, u"csv"),
            optionValue(parser, u"kinds-csv"), optionValue(parser, u"class"),
            optionValue(parser, u"roster")};
}

// Why the commands given are no one command: the first two of them that do
// not go together; nothing when they do.
std::optional<QString> commandsApart(const QCommandLineParser& parser)
{
    // Collected in the order of kCommandOptions, not as typed. For overview, worksheet and assign
    // together, the first pair tried is overview with worksheet, and that is the one reported.
    QStringList given;
    for (const char16_t* option : kCommandOptions) {
        if (parser.isSet(QString::fromUtf16(option)))
            given << QString::fromUtf16(option);
    }
    for (qsizetype i = 0; i < given.size(); ++i) {
        for (qsizetype j = i + 1; j < given.size(); ++j) {
            if (!goTogether(given[i], given[j]))
                return u"«--"_s + given[i] + u"» и «--"_s + given[j] + u"» вместе не задаются"_s;
        }
    }
    return std::nullopt;
}

} // namespace

CommandLineRequest readCommandLine(const QStringList& arguments, const QString& version)
{
    QCommandLineParser parser;
    // The toolkit's own options are single-dash words, as in -platform.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption versionOption(
        QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(help);
    parser.addOption(versionOption);
    for (const ValueOption& option : kValueOptions)
        parser.addOption(
            QCommandLineOption(QString::fromUtf16(option.name), {}, QStringLiteral("value")));
    for (const ToolkitOption& option : kToolkitOptions) {
        const QString name = QString::fromUtf16(option.name);
        parser.addOption(option.takesValue ? QCommandLineOption(name, {}, QStringLiteral("value"))
                                           : QCommandLineOption(name));
    }

    const QString program =
        arguments.isEmpty() ? QStringLiteral("cifernok") : QFileInfo(arguments.first()).fileName();
    const bool parsed = parser.parse(withOverviewFolders(arguments));
    // This comes before --help, so "--help extra" is an error with status 2. Help and version come
    // before the checks below, so "--help --csv x" still prints the help with status 0.
    if (!parsed || !parser.positionalArguments().isEmpty())
        return usageError(program, usageReason(parser, parsed, arguments));
    if (parser.isSet(help))
        return CommandLineOutcome{0, helpText(program), {}};
    if (parser.isSet(versionOption))
        return CommandLineOutcome{0, program + u' ' + version + u'\n', {}};
    for (const ValueOption& option : kValueOptions) {
        const QString name = QString::fromUtf16(option.name);
        // "--csv=" parses without error and yields an empty value, which compares equal to
        // QString(). All values are looked at, so one empty folder among several is found.
        if (parser.isSet(name) && parser.values(name).contains(QString()))
            return usageError(program, missingValueText(u"--"_s + name, option));
    }
    const QString mistakes = QStringLiteral("mistakes");
    const QString overview = QStringLiteral("overview");
    if (const std::optional<QString> stray = strayTableOption(parser))
        return usageError(program, *stray);
    if (const std::optional<QString> apart = commandsApart(parser))
        return usageError(program, *apart);
    const bool assign = parser.isSet(QStringLiteral("assign"));
    // Must come before the overview branch, since --overview and --class may accompany --assign.
    // The options that belong to --assign lead here without it too, so that "--overview A --to B"
    // is refused instead of --to being ignored.
    if (assign || std::any_of(kAssignOptions.begin(), kAssignOptions.end(), [&](auto option) {
            return parser.isSet(QString::fromUtf16(option));
        }))
        return readAssign(parser, program);
    // commandsApart() has already refused worksheet or mistakes beside another command, so the
    // order of these last branches changes nothing.
    if (parser.isSet(QStringLiteral("worksheet")))
        return WorksheetCommand{parser.value(QStringLiteral("worksheet"))};
    if (parser.isSet(mistakes))
        return MistakesCommand{parser.value(mistakes)};
    if (parser.isSet(overview) || parser.isSet(QStringLiteral("class")))
        return readOverview(parser);
    return OpenWindows{};
}

} // namespace cifernok
