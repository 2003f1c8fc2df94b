// SPDX-License-Identifier: GPL-3.0-or-later

#include "records/report_lines.h"

#include "records_fixture.h"
#include "support/file_kinds.h"
#include "support/plain_reading.h"

#include "support/case_names.h"
#include <QDir>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace cifernok {
namespace {

using test::PrintTo;

// Far more than the reading takes at once, so that lines, line ends and
// quotes fall across the chunks it reads.
constexpr qsizetype kMebibyte = qsizetype(1) << 20;

// Compares ReportLines, which answers by line number or by position in the text, with expected
// lists of lines, with the text ReportLog reads and with the plain reading of the test support. A
// test writes the report's bytes first and then calls read(), because a ReportLines shows the
// report as it was when read.
class ReportLinesTest : public RecordsTest
{
protected:
    // The bound is in bytes. A small one makes a report of a few bytes count as too large, so the
    // cut to the newest part can be tested without a file of a gibibyte.
    ReportLines read(qint64 longest = kLongestReportRead) const
    {
        return ReportLines::read(reportPath(), longest);
    }

    // Every line one by one, as the report box asks for them.
    static QStringList linesOf(const ReportLines& lines)
    {
        QStringList texts;
        // For a cut or refused report the count includes the lines of the notice, so these come
        // first in the list.
        for (qsizetype line = 0; line < lines.count(); ++line)
            texts << lines.lineText(line);
        return texts;
    }
};

struct LinesCase
{
    const char* name;
    QByteArray bytes;
    // Fields rather than lines of the file: a comma ends one just as a line end does, and a quoted
    // one may hold line ends of its own.
    QStringList lines;
};

class ReportLinesOfBytes : public ReportLinesTest, public testing::WithParamInterface<LinesCase>
{
};

// The lines one by one, their lengths, and the text they make together,
// which is the report as it is read whole.
TEST_P(ReportLinesOfBytes, AreTheFieldsOfTheFile)
{
    writeBytes(reportPath(), GetParam().bytes);
    const ReportLines lines = read();
    EXPECT_EQ(lines.status(), ReportItems::Status::Whole);
    EXPECT_EQ(lines.noticeCount(), 0);
    EXPECT_EQ(linesOf(lines), GetParam().lines);
    qint64 longest = 0;
    for (qsizetype line = 0; line < lines.count(); ++line) {
        EXPECT_EQ(lines.length(line), GetParam().lines[line].size()) << line;
        // The longest length is worked out from the expected lines, so it stays 0 for the empty
        // file.
        longest = std::max<qint64>(longest, GetParam().lines[line].size());
    }
    EXPECT_EQ(lines.longestLength(), longest);

    QString whole;
    // Each field gets one LF, whether a CR LF, a lone CR, a comma or the end of the file ended it.
    for (const QString& line : GetParam().lines)
        whole += line + u'\n';
    EXPECT_EQ(lines.wholeText(), whole);
    EXPECT_EQ(lines.characterCount(), whole.size());
    // The log's own reading and the plain reading must come to the same text, so a change to the
    // field rules in one of them alone shows up here.
    EXPECT_EQ(log().readReportItems().text, whole);
    EXPECT_EQ(plainReportText(GetParam().bytes), whole);
}

// The fields expected for numberedBytes of the same count: for 3 they are 0, 1 and 2. The two
// functions must change together.
QStringList numbered(int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QString::number(i);
    return lines;
}

QByteArray numberedBytes(int count)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += QByteArray::number(i) + "\r\n";
    return bytes;
}

// MixedEnds shows how ends pair up: CR LF ends a, the LF after it ends an empty line, a lone CR
// ends b, another ends c, and the final CR LF ends one more empty line. A comma right before a
// line end leaves an empty field. After a closing quote, the rest up to the comma is dropped.
// Blanks with a line end make an empty line, but blanks at the very end of the file make none, and
// neither a tab nor a no-break space is dropped as a blank.
INSTANTIATE_TEST_SUITE_P(
    Bytes, ReportLinesOfBytes,
    testing::Values(
        LinesCase{"CrLf", "a\r\nb\r\n", {u"a"_s, u"b"_s}},
        LinesCase{"LineFeeds", "a\nb\n", {u"a"_s, u"b"_s}},
        LinesCase{"LoneCarriageReturns", "a\rb\r", {u"a"_s, u"b"_s}},
        LinesCase{"MixedEnds", "a\r\n\nb\rc\r\r\n", {u"a"_s, QString(), u"b"_s, u"c"_s, QString()}},
        LinesCase{"LastLineWithoutItsEnd", "one\r\ntwo", {u"one"_s, u"two"_s}},
        LinesCase{"CommaLine",
                  toWindows1251(u"Одно из двух: или решал вундеркинд,\r\nили\r\n"),
                  {u"Одно из двух: или решал вундеркинд"_s, QString(), u"или"_s}},
        LinesCase{"CommasInsideALine", "a,b,,c\r\n", {u"a"_s, u"b"_s, QString(), u"c"_s}},
        LinesCase{"LeadingBlanks",
                  " 123.456    + 78.9\r\n   \r\n\ta\r\n",
                  {u"123.456    + 78.9"_s, QString(), u"\ta"_s}},
        LinesCase{"EmptyFile", "", {}}, LinesCase{"OneEmptyLine", "\r\n", {QString()}},
        LinesCase{"OnlyBlanksAtTheEnd", "a\r\n   ", {u"a"_s}},
        LinesCase{"QuotedAcrossLines", "\"a\r\nb\" x,c\r\n", {u"a\r\nb"_s, u"c"_s}},
        LinesCase{"QuoteNeverClosed", "\"a\r\nb", {u"a\r\nb"_s}},
        LinesCase{
            "Cyrillic", "\xc2\xfb\xf5\xee\xe4 \xe8\xe7\r\n\xa0\r\n", {u"Выход из"_s, u"\u00a0"_s}},
        // Past what a line's length or its distance from the line before
        // takes in the index's own bytes.
        LinesCase{"LongLines",
                  QByteArray(254, 'x') + "\r\n" + QByteArray(255, 'y') + "\r\n" +
                      QByteArray(70000, 'z') + "\r\nend",
                  {QString(254, u'x'), QString(255, u'y'), QString(70000, u'z'), u"end"_s}},
        LinesCase{"ManyBlanksBeforeAField",
                  "a\r\n" + QByteArray(253, ' ') + "b\r\n" + QByteArray(254, ' ') + "c\r\n" +
                      QByteArray(100000, ' ') + "d",
                  {u"a"_s, u"b"_s, u"c"_s, u"d"_s}},
        LinesCase{"ManyBlocksOfLines", numberedBytes(1000), numbered(1000)}),
    test::byName);

// The chunks the file is read in end anywhere: inside a CR LF, in the
// blanks before a field, after an opening quote.
TEST_F(ReportLinesTest, LinesAcrossTheChunksReadAreWhole)
{
    // The CR stands at index before and the LF after it. With a mebibyte less 2 the pair ends
    // right at the mebibyte; with 1 less, the boundary parts CR from LF; with exactly a mebibyte,
    // it falls in front of the CR. The last value parts the pair at four mebibytes.
    for (const qsizetype before : {kMebibyte - 2, kMebibyte - 1, kMebibyte, 4 * kMebibyte - 1}) {
        const QByteArray bytes =
            QByteArray(before, 'a') + "\r\n  \"b\r\nc\" d,e\r\n" + QByteArray(before, 'f') + ",";
        writeBytes(reportPath(), bytes);
        const ReportLines lines = read();
        // The d after the closing quote is dropped, and the comma at the very end of the file adds
        // no further field.
        EXPECT_EQ(linesOf(lines),
                  (QStringList{QString(before, u'a'), u"b\r\nc"_s, u"e"_s, QString(before, u'f')}))
            << before;
        EXPECT_EQ(lines.wholeText(), plainReportText(bytes));
        // Eleven characters: three a's and their LF, the five of b, CR, LF, c and LF, then e and
        // its LF. The CR LF inside the quotes is kept as it is.
        EXPECT_EQ(lines.text(before - 3, before + 8), u"aaa\nb\r\nc\ne\n"_s);
    }
}

// Every position of the text is on one line, and any stretch of it reads
// as that stretch of the whole text.
TEST_F(ReportLinesTest, PositionsAndStretchesAgreeWithTheWholeText)
{
    QByteArray bytes = "\xc2\xfb\xf5\xee\xe4,\r\n\r\n   a b \r\n" + QByteArray(300, 'w') + "\n";
    bytes += numberedBytes(600) + QByteArray(300, ' ') + "\"q,\r\nq\"";
    writeBytes(reportPath(), "tail of a cut line\r\n" + bytes);
    // One byte more than the bytes that are wanted, so the part read begins with the LF of the cut
    // line. That remnant is dropped and everything after it remains.
    const ReportLines lines = read(bytes.size() + 1);
    ASSERT_EQ(lines.status(), ReportItems::Status::Newest);
    const QString whole = lines.wholeText();
    ASSERT_EQ(lines.characterCount(), whole.size());
    ASSERT_TRUE(whole.startsWith(u"Отчёт больше 1 ГБ: показана последняя часть.\n\nВыход\n\n"_s));

    // Line by line: each is its stretch of the text, followed by its LF (the
    // quoted field at the end holds an LF of its own).
    qint64 start = 0;
    for (qsizetype line = 0; line < lines.count(); ++line) {
        ASSERT_EQ(lines.lineStart(line), start) << line;
        ASSERT_EQ(whole.mid(start, lines.length(line)), lines.lineText(line)) << line;
        ASSERT_EQ(whole[start + lines.length(line)], u'\n') << line;
        // The range includes the position of the LF, which belongs to the line it ends.
        for (qint64 position = start; position <= start + lines.length(line); ++position)
            ASSERT_EQ(lines.lineAt(position), line) << position;
        start += lines.length(line) + 1;
    }
    EXPECT_EQ(start, whole.size());
    // One past the last line is allowed here and gives the end of the text; lineAt answers that
    // end with the same number.
    EXPECT_EQ(lines.lineStart(lines.count()), whole.size());
    EXPECT_EQ(lines.lineAt(whole.size()), lines.count());
    EXPECT_EQ(lines.lineText(lines.count() - 1), u"q,\r\nq"_s);
    // Steps of 7 and 13 keep the number of pairs bearable while stretches still begin and end
    // inside lines, at their ends and across several of them. The empty stretch, where both ends
    // are equal, is tried for each start.
    for (qint64 from = 0; from <= whole.size(); from += 7) {
        for (qint64 to = from; to <= whole.size(); to += 13)
            ASSERT_EQ(lines.text(from, to), whole.mid(from, to - from)) << from << " " << to;
    }
    // Leading blanks are dropped from a field, a trailing one is kept.
    EXPECT_EQ(lines.lineText(5), u"a b "_s);
    EXPECT_EQ(lines.lineText(6, 295, 100), u"wwwww"_s);
    EXPECT_EQ(lines.lineText(6, 400), QString());
}

TEST_F(ReportLinesTest, ALineLongerThanAChunkReadsWhole)
{
    const QByteArray line = QByteArray(3 * kMebibyte + 5, 'x');
    writeBytes(reportPath(), "a\r\n" + line + "\r\nb");
    const ReportLines lines = read();
    EXPECT_EQ(lines.wholeText(), u"a\n"_s + QString(line.size(), u'x') + u"\nb\n"_s);
    // These three characters lie within the long line around its first mebibyte, so a piece from
    // the middle has to be found without starting at the line's beginning.
    EXPECT_EQ(lines.lineText(1, kMebibyte - 1, 3), u"xxx"_s);
}

TEST_F(ReportLinesTest, OfAReportLargerThanIsReadTheNewestLinesFromALineStart)
{
    writeBytes(reportPath(),
               linesBytes({u"Запуск программы"_s, u"Выход из программы в 16:31:50"_s}));
    // The two lines take 18 and 31 bytes with their CR LF, 49 together. The last 40 begin at byte
    // 9, inside the first line, so what is left of that line is dropped.
    const ReportLines lines = read(40);
    EXPECT_EQ(lines.status(), ReportItems::Status::Newest);
    EXPECT_EQ(linesOf(lines), (QStringList{u"Отчёт больше 1 ГБ: показана последняя часть."_s,
                                           QString(), u"Выход из программы в 16:31:50"_s}));
    EXPECT_EQ(lines.noticeCount(), 2);
}

// A part without any line end is no tail of a cut line: it is all there is.
TEST_F(ReportLinesTest, ANewestPartWithoutALineEndIsShownWhole)
{
    writeBytes(reportPath(), "abc\rdef,g");
    // The last seven bytes begin with c. The lone CR after it ends a field but does not mark the
    // end of a cut line, so c is kept.
    EXPECT_EQ(linesOf(read(7)), (QStringList{u"Отчёт больше 1 ГБ: показана последняя часть."_s,
                                             QString(), u"c"_s, u"def"_s, u"g"_s}));
    EXPECT_EQ(log().readReportItems(7).text, u"c\ndef\ng\n"_s);
}

TEST_F(ReportLinesTest, OfAHugeSparseReportOnlyTheNewestGibibyteIsRead)
{
    // The text begins with an empty line, whose CR LF ends the long line of zeros. Without it the
    // exit line would be part of the cut line and be dropped with it.
    makeSparseFile(reportPath(), qint64(2) << 30,
                   linesBytes({QString(), u"Выход из программы в 16:31:50"_s}));
    const ReportLines lines = read();
    EXPECT_EQ(lines.status(), ReportItems::Status::Newest);
    EXPECT_EQ(linesOf(lines), (QStringList{u"Отчёт больше 1 ГБ: показана последняя часть."_s,
                                           QString(), u"Выход из программы в 16:31:50"_s}));
}

// Lines are read when they are asked for, from the report of the moment
// it was read: what is appended later or put in its place does not show.
TEST_F(ReportLinesTest, AreTheReportOfTheMomentItWasRead)
{
    writeBytes(reportPath(), linesBytes({u"Запуск программы"_s, u"Выход"_s}));
    const ReportLines lines = read();
    // Appending changes the file that was read, while the reset below replaces it. The lines must
    // withstand both, so they can depend neither on the file's present size nor on its name.
    ASSERT_TRUE(log().appendCalculatorClosed());
    EXPECT_EQ(lines.wholeText(), u"Запуск программы\nВыход\n"_s);

    ASSERT_TRUE(log().resetReport()); // a new file takes the report's name
    EXPECT_EQ(fileBytes(reportPath()), "\r\n"_ba);
    EXPECT_EQ(linesOf(lines), (QStringList{u"Запуск программы"_s, u"Выход"_s}));
}

TEST_F(ReportLinesTest, BytesCutOffSinceTheyWereReadShowAsBlanks)
{
    writeBytes(reportPath(), "first\r\nsecond\r\n");
    const ReportLines lines = read();
    ASSERT_EQ(::truncate(QFile::encodeName(reportPath()).constData(), 10), 0);
    // The second line starts at byte 7, so cutting at 10 leaves three of its letters. Its length
    // stays the 6 found when it was read, and blanks fill the rest.
    EXPECT_EQ(linesOf(lines), (QStringList{u"first"_s, u"sec   "_s}));
}

TEST_F(ReportLinesTest, AMissingReportHasNoLines)
{
    const ReportLines lines = read();
    EXPECT_EQ(lines.status(), ReportItems::Status::Whole);
    EXPECT_EQ(lines.count(), 0);
    EXPECT_EQ(lines.wholeText(), QString());
    EXPECT_EQ(lines.lineAt(0), 0);
    EXPECT_EQ(lines.lineText(0), QString());
}

class ReportLinesInPlace : public ReportLinesTest, public testing::WithParamInterface<FileKind>
{
};

TEST_P(ReportLinesInPlace, OfSomethingElseSayOnlyThat)
{
    const QString outside = m_dir.filePath(u"outside.txt"_s);
    // Text that must not turn up among the lines, whatever make puts in the report's place.
    writeBytes(outside, "\r\nsecret\r\n");
    GetParam().make(reportPath(), outside);
    const ReportLines lines = read();
    EXPECT_EQ(lines.status(), ReportItems::Status::NotRegular);
    EXPECT_EQ(
        linesOf(lines),
        QStringList{u"Файл отчёта Setuplit.log не является обычным файлом: записи не ведутся."_s});
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReportLinesInPlace, testing::ValuesIn(notRegularFiles()),
                         test::byName);

TEST_F(ReportLinesTest, AReportTheSystemRefusesSaysWhy)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads files whatever their permissions";
    writeBytes(reportPath(), "a\r\n");
    // Leaves the owner permission to write but not to read, so opening the report for reading
    // fails with EACCES.
    ASSERT_TRUE(QFile::setPermissions(reportPath(), QFileDevice::WriteOwner));
    const ReportLines lines = read();
    EXPECT_EQ(lines.status(), ReportItems::Status::Unreadable);
    EXPECT_EQ(lines.reason(), systemErrorText(EACCES));
    EXPECT_EQ(linesOf(lines), QStringList{u"Не удалось прочитать файл отчёта Setuplit.log: "_s +
                                          systemErrorText(EACCES)});
}

} // namespace
} // namespace cifernok
