// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLineEdit>

namespace cifernok {

// An answer box: takes at most `limit` characters and never a control
// character, so no answer can carry a line break or a tab into the report.
// Pasted text loses its control characters first and is then cut to what
// fits; a character typed into a full box has no effect. Enter is not
// taken as text but reported.
class AnswerBox : public QLineEdit
{
    Q_OBJECT
public:
    explicit AnswerBox(int limit, QWidget* parent = nullptr);

    int limit() const { return m_limit; }

signals:
    void enterPressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int m_limit;
};

} // namespace cifernok
