// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary_window.h"

#include "drill/report_share.h"
#include "file_dialog.h"
#include "oversight/mistakes_export.h"
#include "overview_window.h"
#include "pdf_file.h"
#include "print_dialog.h"
#include "sharing_window.h"
#include "summary_document.h"
#include "summary_view.h"
#include "ui/frame/controls.h"
#include "ui/frame/elided_label.h"
#include "ui/frame/window_frame.h"
#include "ui/frame/window_place.h"
#include "worksheet_file.h"
#include "wrong_answer_chart.h"

#include "platform/interval_timer.h"
#include "platform/random_generator.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QLoggingCategory>
#include <QPdfWriter>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <algorithm>

namespace cifernok {

// The summary's files and print-outs are no records; their failures are
// told in the window and logged here.
Q_LOGGING_CATEGORY(summaryLog, "cifernok.summary")

// Room for the first table whole on a screen of 1280 × 1024, where the
// screen has it; the parent's own size from then on, where this computer
// keeps it.
static void placeTheSummary(QWidget& summary, const QWidget* owner, ReportShare* share)
{
    summary.resize(900, 880);
    placeWindow(summary, owner,
                share ? std::optional<PlaceMemory>(
                            PlaceMemory{share->settings(), QStringLiteral("summary")})
                      : std::nullopt);
}

SummaryWindow::SummaryWindow(std::shared_ptr<const ReportSnapshot> snapshot, QWidget* owner,
                             ReportShare* share, const Clock* clock)
    : QWidget(owner, Qt::Window)
    , m_snapshot(std::move(snapshot))
    , m_share(share)
    , m_clock(clock)
{
    shapeWindow(*this, {QStringLiteral("summary"), QStringLiteral("Сводка ошибок"), QSize()});
    setAttribute(Qt::WA_DeleteOnClose);
    placeTheSummary(*this, owner, share);

    m_view = new SummaryView(this);
    m_view->setObjectName(QStringLiteral("Text1"));
    m_view->setAccessibleName(QStringLiteral("Сводка ошибок"));
    connect(m_view, &SummaryView::rebuilt, this, &SummaryWindow::orderTabs);

    m_chart = new WrongAnswerChart(summary().runs.runs, this);
    m_chart->setObjectName(QStringLiteral("Picture1"));

    auto* print = new QPushButton(QStringLiteral("Печать…"), this);
    print->setObjectName(QStringLiteral("Command1"));
    connect(print, &QPushButton::clicked, this, &SummaryWindow::print);
    auto* pdf = new QPushButton(QStringLiteral("Сохранить в PDF…"), this);
    pdf->setObjectName(QStringLiteral("Command2"));
    connect(pdf, &QPushButton::clicked, this, &SummaryWindow::choosePdf);
    auto* csv = new QPushButton(QStringLiteral("Сохранить ошибки как CSV…"), this);
    csv->setObjectName(QStringLiteral("Command3"));
    connect(csv, &QPushButton::clicked, this, &SummaryWindow::chooseMistakesFile);

    // What became of the last PDF, said in the window rather than in a
    // message box of its own.
    m_status = new ElidedLabel(this);
    m_status->setObjectName(QStringLiteral("Label1"));
    m_reason = new ElidedLabel(this);
    m_reason->setObjectName(QStringLiteral("Label2"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_status);
    buttons->addWidget(m_reason, 1);
    buttons->addWidget(print);
    buttons->addWidget(pdf);
    buttons->addWidget(csv);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_view, 3);
    layout->addWidget(m_chart, 1);
    if (m_share) {
        addSharing(*layout);
        addPracticeSwitch(*layout);
    }
    layout->addLayout(buttons);
    for (QWidget* control :
         {static_cast<QWidget*>(print), static_cast<QWidget*>(pdf), static_cast<QWidget*>(csv)})
        m_controls.push_back(control);
    showSummary();

    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
    auto* printKey = new QShortcut(QKeySequence::Print, this);
    connect(printKey, &QShortcut::activated, this, &SummaryWindow::print);

    // The owner closes by hiding; a window of its own would otherwise stay.
    if (owner)
        owner->installEventFilter(this);
}

SummaryWindow::~SummaryWindow()
{
    if (m_share)
        m_share->changed = nullptr;
}

// The copy for other computers belongs to this computer's report alone.
void SummaryWindow::addSharing(QVBoxLayout& layout)
{
    m_shareFailure = new QLabel(this);
    m_shareFailure->setObjectName(QStringLiteral("Label3"));
    m_shareFailure->setTextFormat(Qt::PlainText);
    m_shareFailure->setWordWrap(true);
    auto* sharing = new QPushButton(QStringLiteral("Отчёт на другом компьютере…"), this);
    sharing->setObjectName(QStringLiteral("Command4"));
    connect(sharing, &QPushButton::clicked, this, &SummaryWindow::openSharing);
    auto* overview = new QPushButton(QStringLiteral("Обзор учеников…"), this);
    overview->setObjectName(QStringLiteral("Command5"));
    connect(overview, &QPushButton::clicked, this, &SummaryWindow::chooseOverviewFolder);
    auto* row = new QHBoxLayout;
    row->addWidget(m_shareFailure, 1);
    row->addWidget(sharing);
    row->addWidget(overview);
    layout.addLayout(row);
    m_controls.push_back(sharing);
    m_controls.push_back(overview);
    m_share->changed = [this] { showShareState(); };
    showShareState();
}

// The switch is this computer's setting: it decides how the next start here
// begins, whichever report the parent reads.
void SummaryWindow::addPracticeSwitch(QVBoxLayout& layout)
{
    m_practice = new QCheckBox(QStringLiteral("Начинать занятия с работы над ошибками"), this);
    m_practice->setObjectName(QStringLiteral("Check1"));
    m_practice->setChecked(m_share->settings().practiceEnabled());
    connect(m_practice, &QCheckBox::toggled, this, &SummaryWindow::setPracticeEnabled);
    // The practice on paper beside the practice on screen; this computer's
    // child is the one the worksheet is for.
    auto* worksheet = new QPushButton(QStringLiteral("Лист для работы над ошибками…"), this);
    worksheet->setObjectName(QStringLiteral("Command6"));
    connect(worksheet, &QPushButton::clicked, this, &SummaryWindow::chooseWorksheetFile);
    auto* row = new QHBoxLayout;
    row->addWidget(m_practice);
    row->addStretch(1);
    row->addWidget(worksheet);
    layout.addLayout(row);
    m_controls.push_back(m_practice);
    m_controls.push_back(worksheet);
}

void SummaryWindow::setPracticeEnabled(bool enabled)
{
    const ProgramSettings& settings = m_share->settings();
    if (settings.setPracticeEnabled(enabled)) {
        showStatus({});
        return;
    }
    qCWarning(summaryLog).noquote() << "cannot keep the practice switch in" << settings.path();
    // The box shows what the next start will do.
    const QSignalBlocker quiet(m_practice);
    m_practice->setChecked(settings.practiceEnabled());
    showStatus(QStringLiteral("Не удалось сохранить настройку в файл ") +
               QFileInfo(settings.path()).fileName());
}

void SummaryWindow::showShareState()
{
    const QString failure = shareFailureText(m_share->state());
    m_shareFailure->setText(failure);
    setForeground(m_shareFailure, failure.isEmpty() ? Colour::Black : Colour::Errors);
    if (m_sharingWindow)
        m_sharingWindow->showState();
}

void SummaryWindow::openSharing()
{
    // A new window asks Syncthing as it is made; one still open asks again.
    const bool open = m_sharingWindow && m_sharingWindow->isVisible();
    reopen(m_sharingWindow, [this] { return new SharingWindow(*m_share, this); });
    if (open)
        m_sharingWindow->askSyncthing();
}

// This computer's sharing folder when there is one; otherwise the folder
// where another computer's copies arrive, which the parent points to.
void SummaryWindow::chooseOverviewFolder()
{
    if (const std::optional<QString> folder = m_share->settings().sharingFolder()) {
        openOverview(*folder);
        return;
    }
    openFileDialog(this, {QStringLiteral("Папка с отчётами учеников"), QDir::homePath()},
                   [this](const QString& folder) { openOverview(folder); });
}

OverviewWindow* SummaryWindow::openOverview(const QString& folder)
{
    if (m_overviewWindow && m_overviewWindow->folder() != QDir::cleanPath(folder))
        m_overviewWindow->close();
    return reopen(m_overviewWindow, [&] {
        auto* window = new OverviewWindow(
            folder, {.time = m_share->time(), .settings = m_share->settings()}, this);
        window->setAttribute(Qt::WA_DeleteOnClose);
        return window;
    });
}

bool SummaryWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::Hide)
        close();
    return QWidget::eventFilter(watched, event);
}

void SummaryWindow::showSnapshot(std::shared_ptr<const ReportSnapshot> snapshot)
{
    m_snapshot = std::move(snapshot);
    showSummary();
    m_chart->setRuns(summary().runs.runs);
}

QDate SummaryWindow::today() const
{
    return m_clock ? m_clock->today() : QDate();
}

void SummaryWindow::showSummary()
{
    m_view->showSummary(summary(), today());
}

// The page's controls are made anew with each summary and would otherwise
// come last, after the buttons under it.
void SummaryWindow::orderTabs()
{
    std::vector<QWidget*> chain = m_view->focusChain();
    chain.insert(chain.end(), m_controls.begin(), m_controls.end());
    for (std::size_t i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
    // The window opens, and a new page starts, at the top of the page, not
    // at the button made first.
    if (!chain.empty() && (!focusWidget() || focusWidget() == this))
        chain.front()->setFocus();
}

bool SummaryWindow::saveAsPdf(const QString& path) const
{
    return !pdfFailure(path);
}

std::optional<QString> SummaryWindow::pdfFailure(const QString& path, const QPrinter* like) const
{
    return writePdfFile(path, [&](QPdfWriter& writer) {
        if (like) {
            takePrinterSettings(writer, *like);
        } else {
            writer.setPageSize(QPageSize(QPageSize::A4));
            writer.setTitle(windowTitle());
        }
        printSummary(writer, summary(), m_snapshot->shownText(), today());
    });
}

void SummaryWindow::savePdfTo(QString path)
{
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    tellPdf(path, pdfFailure(path));
}

void SummaryWindow::tellPdf(const QString& path, const std::optional<QString>& failure)
{
    const QString name = QFileInfo(path).fileName();
    if (failure) {
        qCWarning(summaryLog).noquote()
            << "cannot save the summary as" << path << QStringLiteral(":") << *failure;
        showStatus(QStringLiteral("Не удалось сохранить сводку в файл ") + name, *failure);
        return;
    }
    showStatus(QStringLiteral("Сводка сохранена в файл ") + name);
}

void SummaryWindow::showStatus(const QString& text, const QString& reason)
{
    m_status->setText(text);
    m_reason->setText(reason.isEmpty() ? QString() : QStringLiteral(": ") + reason);
}

// The dialogs are opened, not run: a nested event loop here would let the
// main window's unload delete this window under the dialog's feet.
void SummaryWindow::print()
{
    openPrintDialog(this, m_printer, windowTitle(), QPageLayout::Portrait,
                    [this](QPrinter& printer) { printOn(printer); });
}

void SummaryWindow::printOn(QPrinter& printer)
{
    // A printer that writes a file would open the name the parent gave
    // itself, through a link too; the file is written as a saved PDF is.
    if (const QString path = printer.outputFileName(); !path.isEmpty()) {
        tellPdf(path, pdfFailure(path, &printer));
        return;
    }
    printSummary(printer, summary(), m_snapshot->shownText(), today());
    // The printer's state is all Qt says of how the printing went.
    if (printer.printerState() == QPrinter::Error) {
        qCWarning(summaryLog).noquote() << "cannot print the summary on" << printer.printerName();
        showStatus(QStringLiteral("Не удалось напечатать сводку"),
                   QStringLiteral("принтер ") + printer.printerName() +
                       QStringLiteral(" сообщил об ошибке"));
        return;
    }
    showStatus(QStringLiteral("Сводка отправлена на печать"));
}

void SummaryWindow::choosePdf()
{
    openFileDialog(this,
                   {QStringLiteral("Сохранить сводку в PDF"),
                    QDir::home().filePath(QStringLiteral("Сводка ошибок.pdf")),
                    QStringLiteral("PDF (*.pdf)"), QStringLiteral("pdf")},
                   [this](const QString& path) { savePdfTo(path); });
}

void SummaryWindow::saveMistakesTo(QString path)
{
    if (!path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
        path += QStringLiteral(".csv");
    const QString name = QFileInfo(path).fileName();
    if (const std::optional<QString> failure = saveMistakes(m_snapshot->shownText(), path)) {
        showStatus(QStringLiteral("Не удалось сохранить ошибки в файл ") + name, *failure);
        return;
    }
    showStatus(QStringLiteral("Ошибки сохранены в файл ") + name);
}

void SummaryWindow::chooseMistakesFile()
{
    openFileDialog(this,
                   {QStringLiteral("Сохранить ошибки как CSV"),
                    QDir::home().filePath(QStringLiteral("Ошибки.csv")),
                    QStringLiteral("CSV (*.csv)"), QStringLiteral("csv")},
                   [this](const QString& path) { saveMistakesTo(path); });
}

// The examples are drawn when the button is pressed, so that nothing to
// practise is told before any dialog, and the page saved is the one drawn.
void SummaryWindow::chooseWorksheetFile()
{
    RandomGenerator random = RandomGenerator::fromEntropy();
    const WorksheetPlan plan = planWorksheet(
        m_snapshot->shownText(), worksheetChildName(m_share->settings()), m_share->time(), random);
    const auto* sheet = std::get_if<Worksheet>(&plan);
    if (!sheet) {
        const WorksheetOutcome nothing = nothingToPractiseOutcome();
        showStatus(nothing.status, nothing.reason);
        return;
    }
    worksheetSaveDialog()(this, sheet->childName, [this, sheet = *sheet](const QString& path) {
        const WorksheetOutcome outcome = saveWorksheetTo(sheet, path);
        showStatus(outcome.status, outcome.reason);
    });
}

} // namespace cifernok
