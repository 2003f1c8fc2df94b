// SPDX-License-Identifier: GPL-3.0-or-later

#include "report_text.h"

namespace cifernok {

QString reportBoxText(const ReportItems& items)
{
    switch (items.status) {
    case ReportItems::Status::Whole:
        break;
    case ReportItems::Status::Newest:
        return QStringLiteral("Отчёт больше 1 ГБ: показана последняя часть.\n\n") + items.text;
    case ReportItems::Status::NotRegular:
        return QStringLiteral(
            "Файл отчёта Setuplit.log не является обычным файлом: записи не ведутся.\n");
    case ReportItems::Status::Unreadable:
        return QStringLiteral("Не удалось прочитать файл отчёта Setuplit.log: ") + items.reason +
               u'\n';
    }
    return items.text;
}

} // namespace cifernok
