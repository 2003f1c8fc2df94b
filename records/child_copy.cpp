// SPDX-License-Identifier: GPL-3.0-or-later

#include "child_copy.h"

#include "control_characters.h"

#include "platform/direction_controls.h"

#include <QStringDecoder>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace cifernok {

namespace {

// Makes names for children's folders and files, and writes and reads back the small info file that
// says whose copy a folder holds. childFolderName builds the host ending and passes it to
// childFileName, which filters, cuts and joins. childInfoBytes cleans values with singleLine
// before writing, and readChildInfo cleans the names again, not relying on the writer.
bool keepsInFolderName(char32_t c)
{
    return QChar::isLetter(c) || QChar::isDigit(c) || c == U' ' || c == U'-' || c == U'_' ||
           c == U'.' || c == U'(' || c == U')';
}

// A character is replaced whole, surrogate pairs included, so a name never
// holds half a character.
QString safePart(QStringView text)
{
    QString safe;
    safe.reserve(text.size());
    for (const char32_t c : text.toUcs4()) {
        if (keepsInFolderName(c))
            safe.append(QString::fromUcs4(&c, 1));
        else
            safe.append(u'_');
    }
    return safe;
}

// The longest start of text that takes at most bytes of UTF-8.
QString cutToUtf8(const QString& text, qsizetype bytes)
{
    qsizetype used = 0;
    qsizetype end = 0;
    while (end < text.size()) {
        const bool pair = text.at(end).isHighSurrogate() && end + 1 < text.size();
        const qsizetype units = pair ? 2 : 1;
        const qsizetype length = QStringView(text).mid(end, units).toUtf8().size();
        // A budget of 3 bytes keeps one Cyrillic letter of 2, as a second would make 4. A zero or
        // negative budget, left by a long ending, gives an empty text.
        if (used + length > bytes)
            break;
        used += length;
        end += units;
    }
    return text.left(end);
}

QString singleLine(const QString& value)
{
    return withoutDirectionControls(withControlsAs(value, u' '));
}

} // namespace

QString childFolderName(QStringView childName, QStringView hostName, int number)
{
    QString host = u" ("_s + safePart(hostName) + u')';
    if (number > 1)
        host += u' ' + QString::number(number);
    // childFileName has already left room for the ending: " (PC)" takes 5 bytes, so the name gets
    // 95. This cut matters only when the ending alone is over the limit.
    return cutToUtf8(childFileName(childName, host), kLongestChildFolderName);
}

QString childFileName(QStringView childName, QStringView ending)
{
    QString name = safePart(childName.trimmed());
    if (name.isEmpty())
        name = u"_"_s;
    name = cutToUtf8(name, kLongestChildFolderName - ending.toUtf8().size());
    // isForeignEntry takes dot-names for foreign, so the overview would pass over a folder that
    // kept its leading dot. The swap is one byte for one, so the cut above still holds.
    if (name.startsWith(u'.') || name.startsWith(u' '))
        name[0] = u'_';
    return name + ending.toString();
}

bool isForeignEntry(QStringView fileName)
{
    return fileName.startsWith(u'.') || fileName.startsWith(u"~syncthing~") ||
           fileName.contains(u".sync-conflict-");
}

QByteArray childInfoBytes(const ChildInfo& info)
{
    // The offset is written only if copied carries one: Qt gives a plain local time no suffix. An
    // invalid time leaves the value empty and reads back invalid.
    QStringList lines{
        u"[child]"_s,
        u"name="_s + singleLine(info.childName),
        u"host="_s + singleLine(info.hostName),
        u"version="_s + singleLine(info.version),
        u"copied="_s + info.copied.toString(Qt::ISODate),
    };
    // Trimmed as it is read back, so what is read writes the same bytes.
    if (const QString id = singleLine(info.id).trimmed(); !id.isEmpty())
        lines << u"id="_s + id;
    return (lines.join(u'\n') + u'\n').toUtf8();
}

std::optional<ChildInfo> readChildInfo(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    // decode() works lazily: making the QString runs it, and only then does hasError() tell
    // anything.
    const QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return std::nullopt;
    ChildInfo info;
    bool inChild = false;
    bool sawChild = false;
    for (QStringView line : QStringView(text).split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.startsWith(u'[')) {
            // Another group's header closes this one, so its name= is not taken, while sawChild
            // stays set.
            inChild = line == u"[child]";
            sawChild = sawChild || inChild;
            continue;
        }
        // Splits at the first '=', so a value may hold more of them. Of a repeated key the last
        // one counts.
        const qsizetype equals = line.indexOf(u'=');
        if (!inChild || equals < 0)
            continue;
        const QStringView key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).toString();
        // Another computer's program, or anyone with the folder, wrote it.
        if (key == u"name")
            info.childName = withoutDirectionControls(value);
        else if (key == u"host")
            info.hostName = withoutDirectionControls(value);
        else if (key == u"version")
            info.version = value;
        else if (key == u"copied")
            info.copied = QDateTime::fromString(value, Qt::ISODate);
        else if (key == u"id")
            info.id = value.trimmed();
    }
    if (!sawChild)
        return std::nullopt;
    return info;
}

} // namespace cifernok
