// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/csv.h"

#include "support/case_names.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace cifernok;

namespace {

// Checks CSV output for spreadsheets at three levels: the text of one field, the bytes of whole
// rows, and the file on disk. Field cases run through one parameterized test fed by two tables,
// the second for text with blanks or invisible characters in front. A field can get two changes,
// one inside the other: an apostrophe in front of what could be read as a formula, then double
// quotes around the whole if it holds a semicolon, comma, quote, tab or line break. The file tests
// add how writeCsv treats an old file, a link and a missing folder.
struct FieldCase
{
    const char* name;
    const char16_t* text;
    const char16_t* written;
};

class CsvField : public ::testing::TestWithParam<FieldCase>
{
};

// The choice of the apostrophe looks past leading blanks and invisible characters: " =1+2" gets it
// in front of the blank, " нет" stays as it is. A plain signed number is exempt, also with spaces
// around it, so "  -17  " is unchanged. A tab, line break or zero width space before the number
// ends that exemption.
TEST_P(CsvField, IsWrittenSoASpreadsheetShowsIt)
{
    // The case's name goes into the failure message, as many of these texts differ only in
    // characters that cannot be seen.
    EXPECT_EQ(csvField(QString::fromUtf16(GetParam().text)), QString::fromUtf16(GetParam().written))
        << GetParam().name;
}

// "=SUM(A1;A2)" shows the nesting: the apostrophe goes in first, then the semicolon brings the
// quotes around both. Quotes inside a quoted field are doubled. A number may have one comma or
// point after its sign: "-2,5" is only quoted for its comma, while "-1,2,3" and "-1E5" do not
// count as plain numbers and are marked.
INSTANTIATE_TEST_SUITE_P(
    Rules, CsvField,
    ::testing::Values(
        FieldCase{"Plain", u"0,4 × 0,3", u"\"0,4 × 0,3\""}, FieldCase{"Empty", u"", u""},
        FieldCase{"Word", u"нет ответа", u"нет ответа"}, FieldCase{"Separator", u"a;b", u"\"a;b\""},
        FieldCase{"Quote", u"say \"hi\"", u"\"say \"\"hi\"\"\""},
        FieldCase{"LineFeed", u"a\nb", u"\"a\nb\""},
        FieldCase{"CarriageReturnInside", u"a\rb", u"\"a\rb\""},
        // A comma is no separator of this file, but a spreadsheet may split
        // at it on import.
        FieldCase{"Comma", u"1,25", u"\"1,25\""}, FieldCase{"Formula", u"=1+2", u"'=1+2"},
        FieldCase{"FormulaWithSeparator", u"=SUM(A1;A2)", u"\"'=SUM(A1;A2)\""},
        FieldCase{"Plus", u"+A1", u"'+A1"}, FieldCase{"Minus", u"-A1", u"'-A1"},
        FieldCase{"At", u"@cmd", u"'@cmd"}, FieldCase{"Tab", u"\t=1", u"\"'\t=1\""},
        FieldCase{"LeadingCarriageReturn", u"\r=1", u"\"'\r=1\""},
        FieldCase{"MinusAlone", u"-", u"'-"}, FieldCase{"MinusComma", u"-,5", u"\"'-,5\""},
        FieldCase{"TwoCommas", u"-1,2,3", u"\"'-1,2,3\""}, FieldCase{"Exponent", u"-1E5", u"'-1E5"},
        // A plain number stays a number the spreadsheet can sum.
        FieldCase{"NegativeNumber", u"-2,5", u"\"-2,5\""},
        FieldCase{"NegativeWhole", u"-17", u"-17"},
        FieldCase{"PositiveNumber", u"+0,25", u"\"+0,25\""},
        FieldCase{"NegativeWithPoint", u"-1.5", u"-1.5"},
        // Not one of the characters a formula starts with.
        FieldCase{"MinusSign", u"−1,5", u"\"−1,5\""}, FieldCase{"EqualsInside", u"a=1", u"a=1"},
        // An import may split at a tab as it may at a comma.
        FieldCase{"TabInside", u"a\tb", u"\"a\tb\""}),
    test::byName);

// A spreadsheet may skip, or trim when told to, what cannot be seen before a
// formula; the mark goes before it all.
INSTANTIATE_TEST_SUITE_P(
    BehindInvisibles, CsvField,
    ::testing::Values(FieldCase{"Blank", u" =1+2", u"' =1+2"},
                      FieldCase{"Blanks", u"   +A1", u"'   +A1"},
                      FieldCase{"Tabs", u"\t\t-A1", u"\"'\t\t-A1\""},
                      FieldCase{"LineBreak", u"\r\n+A1", u"\"'\r\n+A1\""},
                      FieldCase{"LineFeed", u"\n@cmd", u"\"'\n@cmd\""},
                      FieldCase{"BlanksAndTabs", u" \t =1", u"\"' \t =1\""},
                      FieldCase{"NoBreakSpace", u"\u00A0=1", u"'\u00A0=1"},
                      FieldCase{"NarrowNoBreakSpace", u"\u202F=1", u"'\u202F=1"},
                      FieldCase{"IdeographicSpace", u"\u3000=1", u"'\u3000=1"},
                      FieldCase{"EmSpace", u"\u2003=1", u"'\u2003=1"},
                      FieldCase{"LineSeparator", u"\u2028=1", u"'\u2028=1"},
                      FieldCase{"ZeroWidthSpace", u"\u200B=1", u"'\u200B=1"},
                      // After a blank, so that no reader of the case takes it for a mark.
                      FieldCase{"ByteOrderMark", u" \uFEFF=1", u"' \uFEFF=1"},
                      FieldCase{"DirectionMark", u"\u200E=1", u"'\u200E=1"},
                      FieldCase{"VerticalTabAndFormFeed", u"\v\f=1", u"'\v\f=1"},
                      FieldCase{"OtherControl", u"\x01=1", u"'\x01=1"},
                      FieldCase{"NextLine", u"\u0085=1", u"'\u0085=1"},
                      // What follows the blanks decides.
                      FieldCase{"BlankBeforeAWord", u" нет", u" нет"},
                      FieldCase{"TabBeforeAWord", u"\tнет", u"\"\tнет\""},
                      FieldCase{"OnlyBlanks", u" \t ", u"\" \t \""},
                      FieldCase{"BlankBeforeEqualsInside", u" a=1", u" a=1"},
                      // A number with blanks around it is read as the number or as a
                      // text, never as a formula.
                      FieldCase{"BlankBeforeANegativeNumber", u" -2,5", u"\" -2,5\""},
                      FieldCase{"BlanksAroundANegativeNumber", u"  -17  ", u"  -17  "},
                      FieldCase{"NoBreakSpaceBeforeANumber", u"\u00A0+0.25", u"\u00A0+0.25"},
                      FieldCase{"BlankBeforeAnExpression", u" -2+5", u"' -2+5"},
                      FieldCase{"TabBeforeANumber", u"\t-2,5", u"\"'\t-2,5\""},
                      FieldCase{"LineBreakBeforeANumber", u"\r\n+1", u"\"'\r\n+1\""},
                      FieldCase{"ZeroWidthSpaceBeforeANumber", u"\u200B-17", u"'\u200B-17"},
                      FieldCase{"NumberThenAFormulaOnTheNextLine", u"-2,5\n=1", u"\"'-2,5\n=1\""}),
    test::byName);

TEST(CsvBytes, MarkSeparatorsAndLineEnds)
{
    // One row for a header with a field to be quoted, one for a formula followed by an empty
    // field.
    const QByteArray bytes = csvBytes(
        {{QStringLiteral("Дата"), QStringLiteral("a;b")}, {QStringLiteral("=1"), QString()}});
    // The first three bytes are the UTF-8 byte order mark, written once for the whole output. The
    // empty last field leaves its semicolon with nothing behind it, and the last row ends in CR LF
    // like the first.
    EXPECT_EQ(bytes, QByteArray("\xEF\xBB\xBF"
                                "\xD0\x94\xD0\xB0\xD1\x82\xD0\xB0;\"a;b\"\r\n"
                                "'=1;\r\n"));
}

TEST(CsvBytes, NoRowsIsTheMarkAlone)
{
    // Without rows there is no line end either, just the three bytes of the mark.
    EXPECT_EQ(csvBytes({}), QByteArray("\xEF\xBB\xBF"));
}

TEST(WriteCsv, ReplacesTheFileWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.csv"));
    {
        // The inner block closes the file, and so writes its bytes out, before writeCsv works on
        // the same path.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an old and much longer content than the new one\r\n");
    }
    // No value means success; a failure comes back as text.
    ASSERT_EQ(writeCsv(path, {{QStringLiteral("x")}}), std::nullopt);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The old text is longer than these six bytes, so a write over it that did not shorten the
    // file would leave a tail.
    EXPECT_EQ(file.readAll(), QByteArray("\xEF\xBB\xBFx\r\n"));
}

TEST(WriteCsv, NeverWritesThroughALink)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("target"));
    {
        // Closed at the end of the block, so that "kept" is on disk before the link is tried.
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("kept");
    }
    const QString link = dir.filePath(QStringLiteral("out.csv"));
    // The first argument is what the link points to, the second is where the link is made.
    ASSERT_TRUE(QFile::link(target, link));
    const std::optional<QString> failure = writeCsv(link, {{QStringLiteral("x")}});
    ASSERT_TRUE(failure.has_value());
    EXPECT_FALSE(failure->isEmpty());
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A failure reported is not enough: opening the target through the link for writing could
    // already have emptied it.
    EXPECT_EQ(file.readAll(), QByteArray("kept"));
}

TEST(WriteCsv, AMissingFolderIsToldWithTheSystemsReason)
{
    QTemporaryDir dir;
    // The parent folder is missing, and writeCsv is not to create it.
    const QString path = dir.filePath(QStringLiteral("no such folder/out.csv"));
    const std::optional<QString> failure = writeCsv(path, {{QStringLiteral("x")}});
    ASSERT_TRUE(failure.has_value());
    // Just the presence of a text is checked, since the wording may vary with the system and its
    // language.
    EXPECT_FALSE(failure->isEmpty());
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
