// SPDX-License-Identifier: GPL-3.0-or-later

#include "command_line.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <array>

namespace cifernok {
namespace {

// The window toolkit takes these from the command line itself (a session
// manager restarts a program with -session, a user may pick -style); they
// are no error of ours. Values follow as for the toolkit.
struct ToolkitOption
{
    const char16_t* name;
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
        QString bare = argument.section(u'=', 0, 0);
        while (bare.startsWith(u'-'))
            bare.remove(0, 1);
        if (argument.startsWith(u'-') && bare == name)
            return argument.section(u'=', 0, 0);
    }
    return name;
}

QString helpText(const QString& program)
{
    return QStringLiteral(
               "Использование: %1 [параметры]\n"
               "Цифернок — тренажёр для счёта с десятичными дробями.\n"
               "Отчёт для родителей открывается кнопкой «Отчёт» главного окна; его «Сводка»\n"
               "показывает, какие ошибки повторяются, и печатает сводку или сохраняет её в PDF,\n"
               "а «Сохранить ошибки как CSV…» выгружает ошибки в таблицу.\n"
               "\n"
               "Параметры:\n"
               "  -h, --help            показать эту справку и выйти\n"
               "  -v, --version         показать версию программы и выйти\n"
               "  --mistakes ФАЙЛ.csv   записать ошибки из отчёта этого компьютера в таблицу\n"
               "                        CSV (дата, время запуска, пример, ответ, верно,\n"
               "                        вид ошибки) без окон программы; если отчёт защищён\n"
               "                        паролем, сначала спрашивается пароль\n"
               "\n"
               "Код выхода: 0 — готово; 2 — неверные параметры, отчёт или файл не прочитать\n"
               "или не записать, нужен пароль, а окна открыть негде; 3 — пароль неверен\n"
               "или не введён.\n")
        .arg(program);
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
    const QCommandLineOption mistakes(QStringLiteral("mistakes"), {}, QStringLiteral("file"));
    parser.addOption(mistakes);
    for (const ToolkitOption& option : kToolkitOptions) {
        const QString name = QString::fromUtf16(option.name);
        parser.addOption(option.takesValue ? QCommandLineOption(name, {}, QStringLiteral("value"))
                                           : QCommandLineOption(name));
    }

    const QString program =
        arguments.isEmpty() ? QStringLiteral("cifernok") : QFileInfo(arguments.first()).fileName();
    const bool parsed = parser.parse(arguments);
    if (!parsed || !parser.positionalArguments().isEmpty()) {
        QString reason;
        if (!parser.unknownOptionNames().isEmpty())
            reason = QStringLiteral("неизвестный параметр «%1»")
                         .arg(asTyped(arguments, parser.unknownOptionNames().first()));
        else if (!parsed && asTyped(arguments, QStringLiteral("mistakes")) == arguments.last())
            reason = QStringLiteral("после «%1» нужно имя файла").arg(arguments.last());
        else if (!parsed)
            reason = parser.errorText();
        else
            reason =
                QStringLiteral("лишний аргумент «%1»").arg(parser.positionalArguments().first());
        return CommandLineOutcome{2,
                                  {},
                                  program + QStringLiteral(": ") + reason + QStringLiteral("\n\n") +
                                      helpText(program)};
    }
    if (parser.isSet(help))
        return CommandLineOutcome{0, helpText(program), {}};
    if (parser.isSet(versionOption))
        return CommandLineOutcome{0, program + u' ' + version + u'\n', {}};
    if (parser.isSet(mistakes)) {
        const QString output = parser.value(mistakes);
        if (output.isEmpty())
            return CommandLineOutcome{
                2,
                {},
                program + QStringLiteral(": после «--mistakes» нужно имя файла\n\n") +
                    helpText(program)};
        return MistakesCommand{output};
    }
    return OpenWindows{};
}

} // namespace cifernok
