#include "form3.h"

#include "controls.h"
#include "fonts.h"
#include "message_box.h"
#include "records/password_field.h"
#include "records/progress_file.h"
#include "records/report_log.h"
#include "reveal_toggle.h"
#include "twips.h"

#include "platform/file_attributes.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace cifernok {

Form3::Form3(DataDirectory data, const Clock& clock, MainWindowFactory makeMainWindow,
             QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_data(std::move(data))
    , m_clock(clock)
    , m_makeMainWindow(std::move(makeMainWindow))
    , m_lastCompletion(neverSolvedText())
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Цифернок ver. 2.2"));
    setFixedSize(px(3660), px(2040));
    setFont(sansSerif(8.25));

    auto* prompt = new QLabel(QStringLiteral("Введите пароль доступа"), this);
    prompt->setObjectName(QStringLiteral("Label1"));
    prompt->setGeometry(twipsRect(675, 195, 1935, 255));

    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("Text1"));
    m_password->setGeometry(twipsRect(345, 540, 2505, 315));
    m_password->setMaxLength(LongestClearPassword);
    addRevealToggle(m_password);
    connect(m_password, &QLineEdit::returnPressed, this, &Form3::acceptFirstPassword);

    auto* ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setGeometry(twipsRect(2970, 540, 405, 315));
    ok->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &Form3::acceptFirstPassword);

    auto* warning = new QLabel(
        QStringLiteral("Учтите, что в данной версии программы системы восстановления забытого "
                       "пароля нет. Поэтому хорошенько запомните пароль, который Вы введёте."),
        this);
    warning->setObjectName(QStringLiteral("Label2"));
    warning->setGeometry(twipsRect(240, 1005, 3165, 855));
    warning->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    warning->setWordWrap(true);

    QWidget::setTabOrder(m_password, ok);
}

Form3::~Form3() = default;

void Form3::start()
{
    const ProgressRead read = readProgress(m_data);
    if (const auto* record = std::get_if<ProgressRecord>(&read)) {
        // A password an older version kept in clear goes no further than this.
        if (record->passwordField.isClear())
            upgradeClearPassword(m_data);
        openMainWindow();
        return;
    }
    // Missing or damaged alike: a new record starts as never solved.
    m_lastCompletion = neverSolvedText();
    centreOnScreen(this);
    show();
    m_password->setFocus();
}

void Form3::acceptFirstPassword()
{
    const QString password = m_password->text();
    if (password.isEmpty()) {
        MessageBox::show(this, QStringLiteral("Введённый пароль не содержит ни одного символа"));
        return;
    }
    const std::optional<PasswordField> field = makePasswordField(password);
    if (!field || !writeProgress(m_data, m_lastCompletion, *field)) {
        MessageBox::show(this, QStringLiteral("Не удалось записать пароль доступа"));
        return;
    }
    startReport();
    setHiddenAlone(m_data.reportPath());
    setHiddenAlone(m_data.progressPath());
    openMainWindow();
    hide();
}

void Form3::startReport()
{
    const ReportLog report(m_data, m_clock);
    // The record was lost, not the report: the parent keeps every record of
    // it and sees that the password was given anew.
    if (report.holdsRecords())
        report.appendPasswordSetAnew();
    else
        report.resetReport();
}

void Form3::openMainWindow()
{
    m_mainWindow = m_makeMainWindow();
    m_mainWindow->unloaded = [this] { close(); };
    m_mainWindow->load();
    m_mainWindow->show();
}

} // namespace cifernok
