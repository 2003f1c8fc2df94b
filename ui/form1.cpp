#include "form1.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace cifernok {
namespace {

QLabel* rowLabel(const QString& control, int row, Qt::Alignment alignment, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(control + u'_' + QString::number(row));
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

} // namespace

Form1::Form1(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Цифернок ver. 2.2"));
    auto* grid = new QGridLayout(this);
    for (int i = 0; i < kSheetRows; ++i) {
        RowControls& row = m_rows[static_cast<std::size_t>(i)];
        row.first = rowLabel(QStringLiteral("Label1"), i, Qt::AlignRight, this);
        row.sign = rowLabel(QStringLiteral("Label3"), i, Qt::AlignHCenter, this);
        row.second = rowLabel(QStringLiteral("Label2"), i, Qt::AlignLeft, this);
        row.equals = rowLabel(QStringLiteral("Label4"), i, Qt::AlignHCenter, this);
        row.answer = new QLineEdit(this);
        row.answer->setObjectName(QStringLiteral("Text1_") + QString::number(i));
        row.answer->setMaxLength(kAnswerLength);
        grid->addWidget(row.first, i, 0);
        grid->addWidget(row.sign, i, 1);
        grid->addWidget(row.second, i, 2);
        grid->addWidget(row.equals, i, 3);
        grid->addWidget(row.answer, i, 4);
    }
    grid->setColumnMinimumWidth(0, 90);
    grid->setColumnMinimumWidth(2, 90);
    showSheet(ExerciseSheet{});
}

void Form1::showSheet(const ExerciseSheet& sheet)
{
    for (int i = 0; i < kSheetRows; ++i) {
        const SheetRow& row = sheet.rows[static_cast<std::size_t>(i)];
        RowControls& controls = m_rows[static_cast<std::size_t>(i)];
        controls.first->setText(row.first);
        controls.sign->setText(row.sign);
        controls.second->setText(row.second);
        controls.equals->setText(row.equals);
        controls.answer->setText(row.answer);
        controls.answer->setVisible(row.answerVisible);
    }
    if (sheet.focusFirstAnswer)
        m_rows[0].answer->setFocus();
}

} // namespace cifernok
