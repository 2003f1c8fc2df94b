// SPDX-License-Identifier: GPL-3.0-or-later

#include "records/field_reader.h"
#include "records/field_scanner.h"

#include "records_fixture.h"
#include "support/plain_reading.h"

#include "support/case_names.h"
#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace cifernok {
namespace {

using test::PrintTo;

// Checks that text is split into fields by the same rule in three ways: readField, the plain
// reader of the test support, and FieldScanner, which is fed in pieces. Tables of cases pin down
// what the fields of ordinary and malformed text are. After that, generated texts compare
// readField with the plain reader, and the scanner with the plain reader and with itself under
// different cuts. The readers share a position that each call moves on, while the scanner reports
// start and end offsets to a callback.
struct FieldCase
{
    const char* name;
    QString text;
    QStringList fields;
};

// Every field up to the end of the data.
QStringList allFields(QStringView text)
{
    QStringList fields;
    qsizetype position = 0;
    // Each field moves on by at least one character, so a reader that stalls
    // is caught here rather than hanging the test.
    for (qsizetype round = 0; round <= text.size(); ++round) {
        const qsizetype before = position;
        const std::optional<QStringView> field = readField(text, position);
        EXPECT_LE(position, text.size());
        if (!field)
            return fields;
        // A field may be empty, but reading it must still use up its comma or line end, or the
        // next call would return it again.
        EXPECT_GT(position, before);
        fields << field->toString();
    }
    ADD_FAILURE() << "the reader never reached the end";
    return fields;
}

class ReadField : public testing::TestWithParam<FieldCase>
{
};

TEST_P(ReadField, YieldsTheFieldsUpToTheEndOfTheData)
{
    // Text that follows the data in memory must never become part of a field.
    const QString buffer = GetParam().text + u"\"beyond\",beyond\r\n"_s;
    // The view stops where the case's text does, though the buffer goes on. For "a\r\nb" a reader
    // that overran would return b"beyond" as its last field instead of b.
    const QStringView data = QStringView(buffer).first(GetParam().text.size());
    EXPECT_EQ(allFields(data), GetParam().fields);
}

// A comma before a line end leaves an empty field after it, so "a,\r\n" gives two fields, but a
// comma that ends the data does not: "a," gives one. Blanks before a field are skipped, also
// before an opening quote, and data with nothing else holds no field.
INSTANTIATE_TEST_SUITE_P(
    Records, ReadField,
    testing::Values(
        FieldCase{"progress record",
                  u"\" 5 декабря 2003 г.\",\"$argon2id$v\"\r\n"_s,
                  {u" 5 декабря 2003 г."_s, u"$argon2id$v"_s}},
        FieldCase{"comma inside quotes", u"\"a,b\",\"c\"\r\n"_s, {u"a,b"_s, u"c"_s}},
        FieldCase{"line ending in a comma", u"a,\r\n"_s, {u"a"_s, QString()}},
        FieldCase{"empty line", u"\r\n"_s, {QString()}},
        FieldCase{"quoted field then CR LF", u"\"a\"\r\nb\r\n"_s, {u"a"_s, u"b"_s}},
        FieldCase{"leading blanks are lost", u" 12.5\r\n  \"x\"\r\n"_s, {u"12.5"_s, u"x"_s}},
        FieldCase{"blanks inside stay", u" 5.5        + 12.75\r\n"_s, {u"5.5        + 12.75"_s}},
        FieldCase{"two lines of two fields",
                  u"\"a\",\"b\"\r\n\"c\",\"d\"\r\n"_s,
                  {u"a"_s, u"b"_s, u"c"_s, u"d"_s}},
        FieldCase{"empty data", QString(), {}}, FieldCase{"only blanks", u"   "_s, {}},
        FieldCase{"last line without its end", u"a\r\nb"_s, {u"a"_s, u"b"_s}},
        FieldCase{"comma at the end of the data", u"a,"_s, {u"a"_s}}),
    test::byName);

// CR and LF each end a field alone and count as one end only as the pair CR LF. In "a\r\r\nb" the
// first CR ends a, and the pair then ends an empty field. A quote left open takes in everything to
// the end of the data, line ends too. What follows a closing quote is dropped up to the next
// separator, so "a"xyz,b gives a and b.
INSTANTIATE_TEST_SUITE_P(
    Malformed, ReadField,
    testing::Values(
        FieldCase{"lone CR", u"a\rb"_s, {u"a"_s, u"b"_s}},
        FieldCase{"lone LF", u"a\nb\n"_s, {u"a"_s, u"b"_s}},
        FieldCase{"CR CR LF", u"a\r\r\nb"_s, {u"a"_s, QString(), u"b"_s}},
        FieldCase{"no closing quote", u"\"abc\r\ndef"_s, {u"abc\r\ndef"_s}},
        FieldCase{"lone quote", u"\""_s, {QString()}},
        FieldCase{"quote ends the data", u"\"a\""_s, {u"a"_s}},
        FieldCase{"stray quote in an unquoted field", u"ab\"c,d"_s, {u"ab\"c"_s, u"d"_s}},
        FieldCase{"text after the closing quote", u"\"a\"xyz,b"_s, {u"a"_s, u"b"_s}},
        FieldCase{"text after the closing quote to the end", u"\"a\" x"_s, {u"a"_s}},
        FieldCase{"tabs are not blanks", u"\ta\t,b"_s, {u"\ta\t"_s, u"b"_s}},
        FieldCase{"blanks before a comma stay", u"a  ,b  \r\n"_s, {u"a  "_s, u"b  "_s}}),
    test::byName);

TEST(ReadFieldPosition, AtOrPastTheEndIsTheEndOfTheData)
{
    const QString text = u"a,b"_s;
    // The text has three characters, so 3 is exactly its end. From 4 and 100 the reader must also
    // bring the position back to within the text.
    for (qsizetype start : {qsizetype(3), qsizetype(4), qsizetype(100)}) {
        qsizetype position = start;
        EXPECT_FALSE(readField(text, position).has_value()) << start;
        EXPECT_LE(position, text.size());
    }
}

// Every text of up to `longest` characters made of the characters the rule
// looks at and one it does not.
std::vector<QString> shortTexts(int longest)
{
    const QString alphabet = u"a ,\"\r\n"_s;
    std::vector<QString> texts{QString()};
    // Texts grow one length at a time: from and to bound those of the previous length, and each
    // gets all six characters appended. The last text is always among the longest, so its size
    // tells when to stop. A limit of 7 gives 1 + 6 + 36 + ... + 6^7 = 335923 texts.
    for (std::size_t from = 0; texts.back().size() < longest;) {
        const std::size_t to = texts.size();
        // An index stays valid while push_back reallocates the vector, which an iterator would
        // not. The bound was taken before the loop, so texts added here wait for the next round.
        for (std::size_t i = from; i < to; ++i) {
            for (const QChar c : alphabet)
                texts.push_back(texts[i] + c);
        }
        from = to;
    }
    return texts;
}

TEST(ReadFieldAgainstThePlainRule, AgreesOnEveryShortText)
{
    for (const QString& text : shortTexts(7)) {
        qsizetype position = 0;
        qsizetype plainPosition = 0;
        for (;;) {
            const std::optional<QStringView> field = readField(text, position);
            const std::optional<QStringView> plain = plainReadField(text, plainPosition);
            ASSERT_EQ(field.has_value(), plain.has_value()) << text.toStdString();
            // Positions are compared before the check for the end, so both readers must also stop
            // at the same place when no field is left.
            ASSERT_EQ(position, plainPosition) << text.toStdString();
            if (!field)
                break;
            ASSERT_EQ(*field, *plain) << text.toStdString();
        }
    }
}

// Where each field of a text lies, the text fed to a scanner in the pieces
// that the cuts make.
std::vector<std::pair<qint64, qint64>> scannedFields(const QString& text,
                                                     const std::vector<qsizetype>& cuts)
{
    std::vector<std::pair<qint64, qint64>> fields;
    auto take = [&fields](qint64 start, qint64 end) {
        fields.emplace_back(start, end);
        return true;
    };
    FieldScanner scanner;
    qsizetype from = 0;
    for (const qsizetype cut : cuts) {
        // The third argument is the piece's offset in the whole text, which keeps the reported
        // offsets independent of the cuts. For "a,b" cut at 1 and 2 the pieces are "a" at 0, ","
        // at 1 and "b" at 2.
        scanner.feed(text.constData() + from, cut - from, from, take);
        from = cut;
    }
    scanner.feed(text.constData() + from, text.size() - from, from, take);
    // A last field may have no separator after it, like b in "a\r\nb", so the scanner has to be
    // told where the data ends.
    scanner.finish(text.size(), take);
    return fields;
}

// A file read in chunks cuts the text anywhere: inside a CR LF, between
// the quotes, among the blanks before a field.
TEST(FieldScannerPieces, FindTheFieldsOfTheWholeText)
{
    for (const QString& text : shortTexts(6)) {
        const auto whole = scannedFields(text, {});
        std::vector<std::pair<qint64, qint64>> plain;
        for (qsizetype position = 0;;) {
            const std::optional<QStringView> field = plainReadField(text, position);
            if (!field)
                break;
            // The field is a view into text, so pointer differences give its offsets. This needs
            // even an empty field to point to its place in the text.
            plain.emplace_back(field->data() - text.constData(),
                               field->data() - text.constData() + field->size());
        }
        ASSERT_EQ(whole, plain) << text.toStdString();
        for (qsizetype first = 0; first <= text.size(); ++first) {
            // Second starts at first, so equal cuts feed an empty piece as well. A text of six
            // characters is cut in 28 ways.
            for (qsizetype second = first; second <= text.size(); ++second)
                ASSERT_EQ(scannedFields(text, {first, second}), whole)
                    << text.toStdString() << " cut at " << first << " and " << second;
        }
    }
}

// Bytes read as the file holds them give the fields of the decoded text.
TEST(FieldScannerBytes, FindTheFieldsOfTheDecodedText)
{
    const QByteArray bytes = "\xc2\xfb\xf5\xee\xe4, \"\xe0,\xa0\"\r\n\xa0 \x98\r";
    const QString text = fromWindows1251(bytes);
    // Offsets in the bytes and in the text can be compared only if each byte decodes to exactly
    // one character, including 0x98, which Windows-1251 leaves unassigned.
    ASSERT_EQ(text.size(), bytes.size());
    std::vector<std::pair<qint64, qint64>> fromBytes;
    FieldScanner scanner;
    auto take = [&fromBytes](qint64 start, qint64 end) {
        fromBytes.emplace_back(start, end);
        return true;
    };
    scanner.feed(bytes.constData(), bytes.size(), 0, take);
    scanner.finish(bytes.size(), take);
    EXPECT_EQ(fromBytes, scannedFields(text, {}));
    // The comma between the quotes does not split, and the lone CR ends the third field.
    EXPECT_EQ(fromBytes.size(), 3u);
}

} // namespace
} // namespace cifernok
