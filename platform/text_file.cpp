#include "text_file.h"

#include "durable_write.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

namespace cifernok {

namespace {

constexpr char kCodec[] = "windows-1251";
// Each call converts a whole text; a stateful encoder would hold back a
// trailing lone surrogate as the start of a pair and drop it without error.
constexpr QStringConverter::Flags kFlags = QStringConverter::Flag::Stateless;

// The ICU-backed encoder writes SUB (0x1A) for a character it cannot map, and
// resetState() does not clear its error flag, so telling a genuine U+001A from
// a replacement takes a fresh encoder for each character.
QByteArray encodeCharByChar(QStringView text)
{
    QByteArray out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const bool pair =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const QStringView one = text.sliced(i, pair ? 2 : 1);
        i += one.size();
        if (one.size() == 1 && one[0].unicode() < 0x80) {
            out.append(static_cast<char>(one[0].unicode()));
            continue;
        }
        QStringEncoder encoder(kCodec, kFlags);
        const QByteArray bytes = encoder(one);
        out.append(encoder.hasError() ? QByteArray(1, '?') : bytes);
    }
    return out;
}

QByteArray joinedLines(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += toWindows1251(line);
        bytes += "\r\n";
    }
    return bytes;
}

} // namespace

QByteArray toWindows1251(QStringView text)
{
    QStringEncoder encoder(kCodec, kFlags);
    QByteArray bytes = encoder(text);
    if (!encoder.hasError())
        return bytes;
    return encodeCharByChar(text);
}

qsizetype windows1251Length(QStringView text)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!(text[i].isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate()))
            ++count;
    }
    return count;
}

QString fromWindows1251(QByteArrayView bytes)
{
    QStringDecoder decoder(kCodec, kFlags);
    return decoder(bytes);
}

TextRead readTextFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // Existence is asked only once opening failed, which keeps the usual
        // read to a single open.
        return {QFileInfo::exists(path) ? ReadStatus::Unreadable : ReadStatus::Missing, {}};
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {ReadStatus::Unreadable, {}};
    return {ReadStatus::Ok, fromWindows1251(bytes)};
}

bool appendLines(const QString& path, const QStringList& lines)
{
    return appendBytes(path, joinedLines(lines));
}

bool rewriteLines(const QString& path, const QStringList& lines)
{
    return replaceBytes(path, joinedLines(lines));
}

bool rewriteBytes(const QString& path, const QByteArray& bytes)
{
    return replaceBytes(path, bytes);
}

} // namespace cifernok
