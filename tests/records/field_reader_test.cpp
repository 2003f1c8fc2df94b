// SPDX-License-Identifier: GPL-3.0-or-later

#include "records/field_reader.h"

#include "records_fixture.h"

#include "support/case_names.h"
#include <cctype>
#include <gtest/gtest.h>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace cifernok {
namespace {

using test::PrintTo;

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
    const QStringView data = QStringView(buffer).first(GetParam().text.size());
    EXPECT_EQ(allFields(data), GetParam().fields);
}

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
    for (qsizetype start : {qsizetype(3), qsizetype(4), qsizetype(100)}) {
        qsizetype position = start;
        EXPECT_FALSE(readField(text, position).has_value()) << start;
        EXPECT_LE(position, text.size());
    }
}

} // namespace
} // namespace cifernok
