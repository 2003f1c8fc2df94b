// SPDX-License-Identifier: GPL-3.0-or-later

#include "oversight/report_text.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace cifernok {
namespace {

// Compares the texts a report box shows for each state of the report's items. A whole report gives
// just its lines, a cut one gets a sentence and an empty line before them, and one that cannot be
// had gives a sentence instead. The text for a copied report differs only when it was cut, so the
// second test spells out that case and checks the others against the text of the local report.
TEST(ReportBoxText, ShowsTheLinesOrSaysWhyNotAllOfThemAreThere)
{
    const QString lines = u"\nВыход из программы в 16:31:50\n"_s;
    const struct
    {
        // The system's words are the third member, given for Unreadable alone; the other rows
        // leave it at its default.
        ReportItems items;
        QString shown;
    } cases[] = {
        {{ReportItems::Status::Whole, lines}, lines},
        {{ReportItems::Status::Whole, QString()}, QString()},
        {{ReportItems::Status::Newest, lines},
         u"Отчёт больше 1 ГБ: показана последняя часть.\n\n"_s + lines},
        {{ReportItems::Status::NotRegular, QString()},
         u"Файл отчёта Setuplit.log не является обычным файлом: записи не ведутся.\n"_s},
        {{ReportItems::Status::Unreadable, QString(), u"Permission denied"_s},
         u"Не удалось прочитать файл отчёта Setuplit.log: Permission denied\n"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(reportBoxText(c.items), c.shown) << c.shown.toStdString();
}

// A copy is cut far sooner than the local report, and says so in its own
// words; everything else it shows as the report box does.
TEST(ReportBoxText, ACopyCutShortSaysHowLongItWas)
{
    const QString lines = u"\nВыход из программы в 16:31:50\n"_s;
    EXPECT_EQ(copiedReportBoxText({ReportItems::Status::Newest, lines}),
              u"Копия больше 64 МБ: показана последняя часть.\n\n"_s + lines);
    for (const ReportItems& items :
         {ReportItems{ReportItems::Status::Whole, lines},
          ReportItems{ReportItems::Status::NotRegular, QString()},
          ReportItems{ReportItems::Status::Unreadable, QString(), u"Permission denied"_s}})
        EXPECT_EQ(copiedReportBoxText(items), reportBoxText(items));
}

} // namespace
} // namespace cifernok
