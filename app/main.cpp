// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/command_line.h"
#include "app/desktop_requests.h"
#include "drill/report_share.h"
#include "oversight/assignment_writer.h"
#include "oversight/mistakes_export.h"
#include "oversight/overview_export.h"
#include "oversight/teacher_classes.h"
#include "platform/clock.h"
#include "platform/data_directory.h"
#include "platform/display.h"
#include "platform/interval_timer.h"
#include "platform/process_list.h"
#include "platform/program_settings.h"
#include "platform/random_generator.h"
#include "platform/session_manager.h"
#include "platform/single_instance.h"
#include "platform/syncthing.h"
#include "platform/termination_signals.h"
#include "platform/user_locale.h"
#include "ui/desktop/event_bell.h"
#include "ui/desktop/link_opener.h"
#include "ui/desktop/message_box.h"
#include "ui/desktop/toolkit_translation.h"
#include "ui/frame/colours.h"
#include "ui/frame/fonts.h"
#include "ui/parent/overview_window.h"
#include "ui/parent/worksheet_file.h"
#include "ui/windows/form1.h"
#include "ui/windows/form3.h"
#include "ui/windows/password_prompt.h"
#include "version.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QSessionManager>
#include <QSysInfo>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

using namespace cifernok;

namespace {

QStringList argumentsOf(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

QIcon programIcon()
{
    QIcon bundled;
    for (const int size : {16, 22, 32, 48, 64, 128, 256})
        bundled.addFile(QStringLiteral(":/icons/%1.png").arg(size));
    return QIcon::fromTheme(QStringLiteral("org.example.cifernok"), bundled);
}

// What every window takes from the application object: the program's names
// and icon, the design's fonts and colours, the toolkit's texts in Russian.
void describeTheApplication()
{
    QApplication::setApplicationName(QStringLiteral("cifernok"));
    QApplication::setApplicationVersion(QLatin1StringView(kVersion));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.cifernok"));
    QApplication::setWindowIcon(programIcon());
    installFontSubstitutes();
    installToolkitTranslation();
    installDesignPalette();
}

// The application object of a command, made only once a window is to be
// shown: the password prompt, or the command's own window.
class CommandWindows
{
public:
    CommandWindows(int& argc, char** argv)
        : m_argc(argc)
        , m_argv(argv)
    {
    }

    static bool canShow() { return canShowWindows(DisplayEnvironment::current()); }
    void makeApplication()
    {
        if (m_app)
            return;
        m_app.emplace(m_argc, m_argv);
        describeTheApplication();
    }
    // What painting a document needs, with no window shown: the application
    // object on the display where there is one; where there is none, on the
    // offscreen platform, named on its own command line so that nothing of
    // the user's environment changes.
    void makePaintingApplication()
    {
        if (m_app || canShow()) {
            makeApplication();
            return;
        }
        for (int i = 0; i < m_argc; ++i)
            m_offscreenArguments.push_back(m_argv[i]);
        for (const char* argument : {"-platform", "offscreen"})
            m_offscreenArguments.push_back(const_cast<char*>(argument));
        m_offscreenArguments.push_back(nullptr);
        m_offscreenCount = m_argc + 2;
        m_app.emplace(m_offscreenCount, m_offscreenArguments.data());
        describeTheApplication();
    }

private:
    int& m_argc;
    char** m_argv;
    // The offscreen application's command line, which it keeps for its life.
    std::vector<char*> m_offscreenArguments;
    int m_offscreenCount = 0;
    std::optional<QApplication> m_app;
};

// What a command tells on its way out, and its exit status.
int told(const QString& program, const CommandResult& result)
{
    if (!result.message.isEmpty())
        std::fputs((program + QStringLiteral(": ") + result.message + u'\n').toLocal8Bit(), stderr);
    return static_cast<int>(result.status);
}

// A command, under the rules every command beside the drill shares. Without
// a password nothing here makes an application object, so a command without
// windows runs where no display is; the prompt makes the one it needs.
// The prompt's title says what the password opens.
int runCommand(int& argc, char** argv, const QString& program, const QString& purpose,
               const std::function<CommandResult(const DataDirectory&, CommandWindows&)>& work)
{
    const DataDirectory data = DataDirectory::standard();
    CommandWindows windows(argc, argv);
    const auto prompt = [&](const PasswordField& field) {
        windows.makeApplication();
        DesktopMessageService messages;
        return askReportPassword(field, purpose, messages);
    };
    return told(program, runUnderPasswordRule(data, CommandWindows::canShow(), prompt,
                                              [&] { return work(data, windows); }));
}

// --class and --roster, read before a password is asked for: a name or a
// list that is wrong is told first.
std::variant<ClassChoice, CommandResult> chosenClass(const std::optional<QString>& className,
                                                     const std::optional<QString>& roster,
                                                     const QStringList& folders)
{
    return chooseClass(className ? ProgramSettings::standard().teacherClasses()
                                 : std::vector<TeacherClass>{},
                       className, roster, folders);
}

// --overview FOLDER...: the overview's window until the parent closes it.
CommandResult showOverview(CommandWindows& windows, const QStringList& folders,
                           const std::optional<TeacherClass>& startClass)
{
    if (!CommandWindows::canShow())
        return {CommandStatus::Failed,
                QStringLiteral("Окно обзора открыть негде: нет дисплея. Запустите команду в "
                               "графическом сеансе или сохраните обзор в таблицу: --overview "
                               "ПАПКА --csv ФАЙЛ.csv")};
    windows.makeApplication();
    SystemTime time;
    OverviewWindow window(
        folders, {.time = time, .settings = ProgramSettings::standard(), .startClass = startClass});
    window.show();
    QApplication::exec();
    return {};
}

// Where the teacher's computer writes the assignments, for the overview's
// column of them.
std::optional<QString> rememberedAssignments()
{
    return ProgramSettings::standard().teacherAssignmentsFolder();
}

// --csv and --kinds-csv, the one after the other; the first that fails
// tells why, and the tables after it are not written.
CommandResult exportOverviewTables(const OverviewCommand& overview, const ClassChoice& chosen)
{
    const QDateTime now = QDateTime::currentDateTime();
    if (overview.csv) {
        const CommandResult written = exportOverview(chosen.folders, now, *overview.csv,
                                                     rememberedAssignments(), chosen.roster);
        if (written.status != CommandStatus::Done)
            return written;
    }
    if (overview.kindsCsv)
        return exportClassMistakes(chosen.folders, now, *overview.kindsCsv, chosen.roster);
    return {};
}

// The table of a sharing folder reads no record of this computer's own, but
// holds the children's reports: the same password rule.
int runOverview(int& argc, char** argv, const QString& program, const OverviewCommand& overview)
{
    const auto choice = chosenClass(overview.className, overview.roster, overview.folders);
    if (const auto* failed = std::get_if<CommandResult>(&choice))
        return told(program, *failed);
    const ClassChoice& chosen = std::get<ClassChoice>(choice);
    return runCommand(argc, argv, program, QStringLiteral("Пароль родителя для обзора учеников"),
                      [&](const DataDirectory&, CommandWindows& windows) {
                          if (overview.csv || overview.kindsCsv)
                              return exportOverviewTables(overview, chosen);
                          return showOverview(windows, overview.folders, chosen.startClass);
                      });
}

// The program itself: the first-run or the main window, one copy at a time,
// until the child or the desktop closes it.
int runTheDrill(int& argc, char** argv)
{
    // The application object meets the session manager, where there is one.
    outliveTheSessionManager();
    const char* const sessionManager = std::getenv("SESSION_MANAGER");
    auto sessionDeadline = std::make_unique<SessionManagerDeadline>(
        sessionManager == nullptr ? std::string() : sessionManager, std::chrono::seconds(2));
    QApplication app(argc, argv);
    sessionDeadline.reset();
    describeTheApplication();

    const DataDirectory data = DataDirectory::standard();
    SingleInstance instance(data);
    switch (instance.claim()) {
    case InstanceClaim::Claimed:
        break;
    case InstanceClaim::AnotherCopyAnswered:
        return 0;
    case InstanceClaim::AnotherCopyDoesNotAnswer:
        DesktopMessageService().tell(nullptr,
                                     QStringLiteral("Программа уже запущена, но не отвечает."));
        return 1;
    }
    // Before the first read of the records: leftovers of a crashed rewrite
    // go, and the files become private.
    data.prepareForStart();

    SystemTime time;
    RandomGenerator random = RandomGenerator::fromEntropy();
    ProcProcessList processes;
    EventBell bell;
    DesktopMessageService messages;
    UserSyncthing syncthing(QProcessEnvironment::systemEnvironment());
    ReportShare share(data, time, ProgramSettings::standard(),
                      CopyIdentity{QSysInfo::machineHostName(), QLatin1StringView(kVersion)},
                      syncthing);

    Form3 startup(data, time, messages, [&] {
        return std::make_unique<Form1>(DrillServices{time, random, processes, data,
                                                     [&bell] { bell.ring(); }, &share,
                                                     &share.settings()},
                                       desktopLinkOpeners(), messages);
    });
    instance.raiseRequested = [&] { bringToFront(startup.mainWindow()); };

    ProgramEnd end([&] { return startup.mainWindow(); });
    TerminationSignals termination;
    termination.received = [&](int) { end.request(); };
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &app,
                     [&](QSessionManager&) { end.request(); });

    startup.start();
    const int status = QApplication::exec();
    termination.ignoreFromNowOn();
    end.finish();
    return status;
}

// The children's kinds come from their copies, as the overview's do: the
// same password rule.
int runAssignCommand(int argc, char** argv, const QString& program, const AssignCommand& assign)
{
    const auto choice = chosenClass(assign.className, assign.roster, assign.overviewFolders);
    if (const auto* failed = std::get_if<CommandResult>(&choice))
        return told(program, *failed);
    const ClassChoice& chosen = std::get<ClassChoice>(choice);
    return runCommand(argc, argv, program, QStringLiteral("Пароль родителя для заданий учителя"),
                      [&](const DataDirectory&, CommandWindows&) {
                          SystemClock clock;
                          const auto children = assignedChildren(chosen, assign.children,
                                                                 QDateTime::currentDateTime());
                          if (const auto* failed = std::get_if<CommandResult>(&children))
                              return *failed;
                          const AssignmentsWritten written = writeAssignments(
                              {assign.folder, std::get<QStringList>(children), assign.kinds,
                               assign.count, chosen.folders},
                              assignmentTeacherName(ProgramSettings::standard()), clock);
                          for (const QString& line : written.lines)
                              std::fputs((line + u'\n').toLocal8Bit(), stdout);
                          return written.result;
                      });
}

} // namespace

int main(int argc, char** argv)
{
    useTheUsersLocale();
    letWritesFailPastTheFileSizeLimit();
    // Before the application object: --help, --version and the commands
    // need no display.
    const QStringList arguments = argumentsOf(argc, argv);
    const CommandLineRequest request = readCommandLine(arguments, QLatin1StringView(kVersion));
    if (const auto* outcome = std::get_if<CommandLineOutcome>(&request)) {
        std::fputs(outcome->out.toLocal8Bit().constData(), stdout);
        std::fputs(outcome->err.toLocal8Bit().constData(), stderr);
        return outcome->exitCode;
    }
    const QString program = QFileInfo(arguments.value(0, QStringLiteral("cifernok"))).fileName();
    if (const auto* mistakes = std::get_if<MistakesCommand>(&request)) {
        return runCommand(argc, argv, program,
                          QStringLiteral("Пароль родителя для выгрузки ошибок"),
                          [&](const DataDirectory& data, CommandWindows&) {
                              SystemTime time;
                              return exportMistakes(data, time, mistakes->output);
                          });
    }
    if (const auto* worksheet = std::get_if<WorksheetCommand>(&request)) {
        return runCommand(
            argc, argv, program, QStringLiteral("Пароль родителя для листа работы над ошибками"),
            [&](const DataDirectory& data, CommandWindows& windows) {
                windows.makePaintingApplication();
                SystemTime time;
                RandomGenerator random = RandomGenerator::fromEntropy();
                return exportWorksheet(data, time, worksheetChildName(ProgramSettings::standard()),
                                       random, worksheet->output);
            });
    }
    if (const auto* assign = std::get_if<AssignCommand>(&request))
        return runAssignCommand(argc, argv, program, *assign);
    if (const auto* overview = std::get_if<OverviewCommand>(&request))
        return runOverview(argc, argv, program, *overview);
    return runTheDrill(argc, argv);
}
