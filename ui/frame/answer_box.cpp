// SPDX-License-Identifier: GPL-3.0-or-later

#include "answer_box.h"

#include <QKeyEvent>
#include <QValidator>

namespace cifernok {
namespace {

// QLineEdit cuts an insertion to its maximum length before a validator sees
// it, which would count the control characters of a pasted text against the
// limit. So the box has no maximum length of its own and this validator does
// both steps in the right order, knowing the text before the edit.
class AnswerValidator final : public QValidator
{
public:
    AnswerValidator(int limit, QLineEdit* box)
        : QValidator(box)
        , m_limit(limit)
    {
        connect(box, &QLineEdit::textChanged, this,
                [this](const QString& text) { m_before = text; });
    }

    State validate(QString& input, int& pos) const override
    {
        for (qsizetype i = input.size() - 1; i >= 0; --i) {
            if (input[i].category() == QChar::Other_Control) {
                input.remove(i, 1);
                if (pos > i)
                    --pos;
            }
        }
        if (input.size() <= m_limit)
            return Acceptable;

        // Keep what stood before the edit and as much of the inserted text as fits.
        qsizetype prefix = 0;
        while (prefix < m_before.size() && prefix < input.size() &&
               m_before[prefix] == input[prefix])
            ++prefix;
        qsizetype suffix = 0;
        while (suffix < m_before.size() - prefix && suffix < input.size() - prefix &&
               m_before[m_before.size() - 1 - suffix] == input[input.size() - 1 - suffix])
            ++suffix;
        const qsizetype inserted = input.size() - prefix - suffix;
        const qsizetype room = std::max<qsizetype>(0, m_limit - prefix - suffix);
        const qsizetype kept = std::min(inserted, room);
        input = input.left(prefix + kept) + input.right(suffix);
        input.truncate(m_limit);
        pos = static_cast<int>(std::min<qsizetype>(prefix + kept, input.size()));
        return Acceptable;
    }

private:
    int m_limit;
    QString m_before;
};

} // namespace

AnswerBox::AnswerBox(int limit, QWidget* parent)
    : QLineEdit(parent)
    , m_limit(limit)
{
    setValidator(new AnswerValidator(limit, this));
}

void AnswerBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit enterPressed();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace cifernok
