// SPDX-License-Identifier: GPL-3.0-or-later

#include "text_file.h"

#include "durable_write.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <array>
#include <optional>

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

// Each byte of the code page is one character, whatever stands around it:
// ICU's own decoding of every byte, made once, decodes a text with one look-up
// a byte instead of a converter opened per call. Empty where ICU gives a byte
// anything but one character, and the converter then decodes.
const std::optional<std::array<char16_t, 256>>& decodingTable()
{
    static const std::optional<std::array<char16_t, 256>> table =
        []() -> std::optional<std::array<char16_t, 256>> {
        std::array<char16_t, 256> characters{};
        for (std::size_t b = 0; b < characters.size(); ++b) {
            QStringDecoder decoder(kCodec, kFlags);
            const char byte = static_cast<char>(b);
            const QString one = decoder(QByteArrayView(&byte, 1));
            if (decoder.hasError() || one.size() != 1)
                return std::nullopt;
            characters[b] = one[0].unicode();
        }
        return characters;
    }();
    return table;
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
    if (const auto& table = decodingTable()) {
        QString text(bytes.size(), Qt::Uninitialized);
        char16_t* out = reinterpret_cast<char16_t*>(text.data());
        for (const char byte : bytes)
            *out++ = (*table)[static_cast<unsigned char>(byte)];
        return text;
    }
    // Qt's ICU-backed decoder fails on half a gigabyte or more at once and
    // returns nothing, which would show a large report as empty. The code
    // page has one byte per character, so pieces cut anywhere decode alike.
    constexpr qsizetype kPiece = qsizetype(64) << 20;
    QString text;
    text.reserve(bytes.size());
    for (qsizetype at = 0; at < bytes.size(); at += kPiece) {
        QStringDecoder decoder(kCodec, kFlags);
        text += decoder(bytes.sliced(at, std::min(kPiece, bytes.size() - at)));
    }
    return text;
}

TextRead readTextFile(const QString& path, qint64 longest, KeptPart kept)
{
    const BytesRead read = readRegularFile(path, longest, kept);
    if (const auto* bytes = std::get_if<QByteArray>(&read.result))
        return {ReadStatus::Ok, fromWindows1251(*bytes), read.cut};
    const OpenFailure& failure = std::get<OpenFailure>(read.result);
    switch (failure.kind) {
    case OpenFailure::Kind::Missing:
        return {ReadStatus::Missing, {}};
    case OpenFailure::Kind::NotRegular:
        return {ReadStatus::NotRegular, {}};
    case OpenFailure::Kind::Failed:
        break;
    }
    return {ReadStatus::Unreadable, {}, false, reasonOf(failure)};
}

WriteResult appendLines(const QString& path, const QStringList& lines)
{
    return appendBytes(path, joinedLines(lines));
}

WriteResult rewriteLines(const QString& path, const QStringList& lines)
{
    return replaceBytes(path, joinedLines(lines));
}

WriteResult rewriteBytes(const QString& path, const QByteArray& bytes)
{
    return replaceBytes(path, bytes);
}

} // namespace cifernok
