// SPDX-License-Identifier: GPL-3.0-or-later

#include "report_lines.h"

#include "field_scanner.h"

#include "platform/file_status.h"
#include "platform/text_file.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace cifernok {

namespace {

// What is read at once: the reading never holds more of the file.
constexpr qint64 kChunk = qint64(1) << 20;

// Bytes of one line, or its end, that go into a text.
struct Piece
{
    // A file offset, unlike the text positions used elsewhere; flush subtracts the batch's start
    // from it to find the piece in the decoded text.
    qint64 start;
    qint64 size;
    // True when the LF after the line is wanted too. It is added by hand, not copied from the
    // file, so a piece can have size 0 and still give one character.
    bool lineEnd;
};

} // namespace

QStringList reportNoticeLines(ReportItems::Status status, const QString& reason)
{
    switch (status) {
    case ReportItems::Status::Whole:
        break;
    case ReportItems::Status::Newest:
        // The empty second string is a line of its own, so this notice counts as two lines and its
        // text ends with two LFs.
        return {QStringLiteral("Отчёт больше 1 ГБ: показана последняя часть."), QString()};
    case ReportItems::Status::NotRegular:
        return {QStringLiteral(
            "Файл отчёта Setuplit.log не является обычным файлом: записи не ведутся.")};
    case ReportItems::Status::Unreadable:
        return {QStringLiteral("Не удалось прочитать файл отчёта Setuplit.log: ") + reason};
    }
    return {};
}

// Must run at most once on an object and before any addLine: m_noticeLength is added to, and
// m_characters restarts at the notice's length, from which the file's lines are then counted on.
void ReportLines::say(ReportItems::Status status, QString reason)
{
    m_status = status;
    m_reason = std::move(reason);
    m_notice = reportNoticeLines(status, m_reason);
    for (const QString& line : m_notice)
        m_noticeLength += line.size() + 1;
    m_characters = m_noticeLength;
}

// Nothing of what was read before the system refused is shown.
ReportLines ReportLines::unreadable(int error)
{
    ReportLines lines;
    lines.say(ReportItems::Status::Unreadable, systemErrorText(error));
    return lines;
}

ReportLines ReportLines::read(const QString& path, qint64 longest)
{
    ReportLines lines;

    FileOpen opened = openRegularFileToRead(path);
    if (const auto* failure = std::get_if<OpenFailure>(&opened)) {
        switch (failure->kind) {
        case OpenFailure::Kind::Missing:
            // A missing file is an empty report: status Whole, no notice, no lines and no open
            // file.
            return lines;
        case OpenFailure::Kind::NotRegular:
            lines.say(ReportItems::Status::NotRegular);
            return lines;
        case OpenFailure::Kind::Failed:
            break;
        }
        return unreadable(failure->error);
    }
    const FileDescriptor& file = std::get<FileDescriptor>(opened);
    const auto status = fileStatusOf(file);
    if (const int* error = std::get_if<int>(&status))
        return unreadable(*error);
    const qint64 size = std::get<FileStatus>(status).size;

    // Offsets are kept in 32 bits after the start of the part read.
    longest = std::clamp<qint64>(longest, 0, std::numeric_limits<quint32>::max());
    // A report that grows while it is read is read as far as its size at the
    // start; one cut short meanwhile is what it then holds.
    const bool cut = size > longest;
    // With size 100 and longest 30 the part is bytes 70 to 100; with size 20 it is 0 to 20.
    lines.m_base = cut ? size - longest : 0;
    const qint64 partEnd = lines.m_base + std::min<qint64>(size, longest);
    // Comes before findLines, because each block stores its first line's position with the notice
    // already counted in.
    if (cut)
        lines.say(ReportItems::Status::Newest);
    if (const std::optional<int> failed = findLines(lines, file, partEnd, cut))
        return unreadable(*failed);
    // The file reference points into opened, so the descriptor is moved out only after the last
    // read through it. From here on the lines own it.
    lines.m_file = std::get<FileDescriptor>(std::move(opened));
    return lines;
}

// Gives nullopt on success, else the error of the failed read. Inside, -1 marks a cut part in
// which no LF was found; it leads to the second scan and is not passed on from the first.
std::optional<int> ReportLines::findLines(ReportLines& lines, const FileDescriptor& file,
                                          qint64 partEnd, bool cut)
{
    QByteArray buffer(static_cast<qsizetype>(std::min(kChunk, partEnd - lines.m_base)),
                      Qt::Uninitialized);
    // One scanner serves both passes. A first pass that ends with -1 has fed it nothing, so the
    // second starts with it fresh.
    FieldScanner scanner;
    auto add = [&lines](qint64 start, qint64 end) {
        lines.addLine(start, end);
        return true;
    };
    // The part's bytes once, in chunks. After a cut the first line end is
    // looked for first: what stands before it is the tail of a record whose
    // start is not there. Whether a part holds no LF at all is known only at
    // its end; it is then read again from its start, as a whole.
    auto scan = [&](bool skipToLineStart) -> std::optional<int> {
        qint64 at = lines.m_base;
        while (at < partEnd) {
            const PartRead got = readAt(
                file, at, {buffer.data(), static_cast<size_t>(std::min(kChunk, partEnd - at))});
            if (got.error != 0)
                return got.error;
            // The file has become shorter than partEnd. The loop ends with at on the last byte
            // really read, and the scanner is finished there.
            if (got.size == 0)
                break;
            const char* data = buffer.constData();
            auto size = static_cast<qsizetype>(got.size);
            qint64 offset = at;
            // Moved on before the search for a line end, so that continue goes to the next chunk;
            // offset keeps where this one began.
            at += got.size;
            if (skipToLineStart) {
                const auto* lineFeed = static_cast<const char*>(std::memchr(data, '\n', size));
                if (!lineFeed)
                    continue;
                // The LF itself is skipped too: found at index 5 of a chunk at offset 1000, it
                // makes the scanner start at 1006.
                const qsizetype skipped = lineFeed + 1 - data;
                data += skipped;
                size -= skipped;
                offset += skipped;
                skipToLineStart = false;
            }
            scanner.feed(data, size, offset, add);
        }
        if (skipToLineStart)
            return -1;
        scanner.finish(at, add);
        return std::nullopt;
    };
    std::optional<int> failed = scan(cut);
    if (failed == -1)
        failed = scan(false);
    return failed;
}

void ReportLines::addLine(qint64 start, qint64 end)
{
    const qint64 offset = start - m_base;
    const qint64 length = end - start;
    const int index = static_cast<int>(m_lines % kBlockLines);
    if (index == 0) {
        m_blocks.emplace_back();
        m_blocks.back().start = static_cast<quint32>(offset);
        m_blocks.back().characters = m_characters;
    }
    Block& block = m_blocks.back();
    // A block's first line has its offset in the block itself, so its gap is stored as 0.
    const qint64 gap = index == 0 ? 0 : offset - m_lastEnd;
    if (gap >= kEscape || length >= kEscape) {
        // Both bytes get the mark even if only one value is too big, so step needs to test the
        // length alone.
        block.gaps[index] = block.lengths[index] = kEscape;
        m_wide.push_back({m_lines, static_cast<quint32>(gap), static_cast<quint32>(length)});
    } else {
        block.gaps[index] = static_cast<quint8>(gap);
        block.lengths[index] = static_cast<quint8>(length);
    }
    m_lastEnd = offset + length;
    // Each line counts one LF in the shown text, however many bytes separate it from the next in
    // the file.
    m_characters += length + 1;
    m_longest = std::max(m_longest, length);
    ++m_lines;
}

// Only for a line whose length byte is kEscape: the search then surely ends on its own entry, and
// the result is used without a check.
const ReportLines::Wide& ReportLines::wide(qsizetype fileLine) const
{
    return *std::lower_bound(m_wide.begin(), m_wide.end(), fileLine,
                             [](const Wide& w, qsizetype line) { return w.line < line; });
}

ReportLines::Step ReportLines::step(qsizetype fileLine) const
{
    const Block& block = m_blocks[static_cast<std::size_t>(fileLine / kBlockLines)];
    const int index = static_cast<int>(fileLine % kBlockLines);
    if (block.lengths[index] == kEscape) {
        const Wide& w = wide(fileLine);
        return {w.gap, w.length};
    }
    return {block.gaps[index], block.lengths[index]};
}

ReportLines::Place ReportLines::place(qsizetype fileLine) const
{
    const qsizetype first = fileLine - fileLine % kBlockLines;
    Place at{m_base + m_blocks[static_cast<std::size_t>(first / kBlockLines)].start,
             step(first).length};
    for (qsizetype line = first; line < fileLine; ++line)
        at = next(line, at);
    return at;
}

ReportLines::Place ReportLines::next(qsizetype fileLine, const Place& at) const
{
    const qsizetype line = fileLine + 1;
    // The next line opens a new block. Its stored gap is 0 and says nothing of the distance, so
    // the start must come from the block.
    if (line % kBlockLines == 0)
        return {m_base + m_blocks[static_cast<std::size_t>(line / kBlockLines)].start,
                step(line).length};
    const Step s = step(line);
    return {at.start + at.length + s.gap, s.length};
}

qint64 ReportLines::length(qsizetype line) const
{
    if (line < 0 || line >= count())
        return 0;
    if (line < m_notice.size())
        return m_notice[line].size();
    return place(line - m_notice.size()).length;
}

// The result has the asked size whatever the read gives, so callers can index into it by file
// offset. Without an open file it is all blanks.
QByteArray ReportLines::bytes(qint64 offset, qint64 size) const
{
    QByteArray read(static_cast<qsizetype>(size), Qt::Uninitialized);
    const qint64 got =
        m_file ? readAt(*m_file, offset, {read.data(), static_cast<size_t>(read.size())}).size : 0;
    // Bytes the file no longer holds, cut short since it was read, show as
    // blanks: the lines keep the places they were found at.
    std::fill(read.begin() + got, read.end(), ' ');
    return read;
}

QString ReportLines::lineText(qsizetype line, qint64 from, qint64 count) const
{
    const qint64 length = this->length(line);
    from = std::clamp<qint64>(from, 0, length);
    // From is already within the line, so the rest is never negative: in a line of 10 characters,
    // from 7 with count 5 gives 3.
    count = count < 0 ? length - from : std::min(count, length - from);
    if (count <= 0)
        return {};
    if (line < m_notice.size())
        return m_notice[line].mid(from, count);
    return fromWindows1251(bytes(place(line - m_notice.size()).start + from, count));
}

QString ReportLines::text(qint64 from, qint64 to) const
{
    // Out-of-range positions are drawn in, and a to before from gives an empty text.
    from = std::clamp<qint64>(from, 0, m_characters);
    to = std::clamp<qint64>(to, from, m_characters);
    QString out;
    out.reserve(static_cast<qsizetype>(to - from));
    qsizetype line = lineAt(from);
    qint64 lineStart = this->lineStart(line);
    for (; line < m_notice.size() && lineStart < to; ++line) {
        const QString withEnd = m_notice[line] + u'\n';
        // Not 0 only in the line where the text begins; later lines start at or after from.
        const qint64 begin = std::max(from, lineStart) - lineStart;
        out += QStringView(withEnd).sliced(begin).first(
            std::min(withEnd.size() - begin, to - lineStart - begin));
        lineStart += withEnd.size();
    }
    // Also keeps place from being asked for a line when the file has none, as when only a notice
    // is shown.
    if (lineStart >= to || line >= count())
        return out;
    appendFileText(out, line - m_notice.size(), lineStart, from, to);
    return out;
}

// The file's lines in batches of whole lines, a batch read and decoded at
// once; a line longer than a batch by itself, piece by piece.
void ReportLines::appendFileText(QString& out, qsizetype fileLine, qint64 lineStart, qint64 from,
                                 qint64 to) const
{
    std::vector<Piece> pieces;
    qint64 batchStart = 0;
    qint64 batchEnd = 0;
    auto flush = [&] {
        if (pieces.empty())
            return;
        // Takes in the bytes between the lines as well; the pieces copied below leave them out.
        // One byte decodes to one character, so file offsets serve as indexes into the decoded
        // text.
        const QString decoded = fromWindows1251(bytes(batchStart, batchEnd - batchStart));
        // The batch's characters go in at once, a line's at a time: a
        // part's text is its lines, thousands of short ones.
        qsizetype added = 0;
        for (const Piece& piece : pieces)
            added += static_cast<qsizetype>(piece.size) + (piece.lineEnd ? 1 : 0);
        const qsizetype at = out.size();
        out.resize(at + added);
        char16_t* into = reinterpret_cast<char16_t*>(out.data()) + at;
        for (const Piece& piece : pieces) {
            into = std::copy_n(decoded.utf16() + (piece.start - batchStart),
                               static_cast<qsizetype>(piece.size), into);
            if (piece.lineEnd)
                *into++ = u'\n';
        }
        pieces.clear();
    };
    Place at = place(fileLine);
    while (true) {
        const qint64 begin = std::max(from, lineStart) - lineStart;
        // Counted within the line, where at.length + 1 takes in its LF. For a line of 10 at
        // position 100, with from 104 and to 200, begin is 4 and end 11: six characters and the
        // LF. From 110 leaves the LF alone.
        const qint64 end = std::min(to - lineStart, at.length + 1);
        const Piece piece{at.start + begin, std::min(end, at.length) - begin, end > at.length};
        if (piece.size > kChunk) {
            // What was gathered stands before this line, so it must go out first to keep the
            // order.
            flush();
            for (qint64 done = 0; done < piece.size; done += kChunk)
                out +=
                    fromWindows1251(bytes(piece.start + done, std::min(kChunk, piece.size - done)));
            if (piece.lineEnd)
                out += u'\n';
        } else {
            // The span is measured from the batch's start, gaps included, so one flush reads at
            // most kChunk bytes.
            if (!pieces.empty() && piece.start + piece.size - batchStart > kChunk)
                flush();
            if (pieces.empty())
                batchStart = piece.start;
            batchEnd = piece.start + piece.size;
            pieces.push_back(piece);
        }
        lineStart += at.length + 1;
        if (lineStart >= to || fileLine + 1 >= m_lines)
            break;
        // next needs the number of the line that at describes, so the increment takes effect only
        // for the following round.
        at = next(fileLine++, at);
    }
    flush();
}

qint64 ReportLines::lineStart(qsizetype line) const
{
    if (line <= 0)
        return 0;
    if (line >= count())
        return m_characters;
    // The first line of the file is included: its position is the sum of all the notice's lines.
    if (line <= m_notice.size()) {
        qint64 start = 0;
        for (qsizetype i = 0; i < line; ++i)
            start += m_notice[i].size() + 1;
        return start;
    }
    const qsizetype fileLine = line - m_notice.size();
    const qsizetype first = fileLine - fileLine % kBlockLines;
    qint64 start = m_blocks[static_cast<std::size_t>(first / kBlockLines)].characters;
    // Only lengths and LFs are added; gaps count in file offsets, not in text positions.
    for (qsizetype i = first; i < fileLine; ++i)
        start += step(i).length + 1;
    return start;
}

qsizetype ReportLines::lineAt(qint64 position) const
{
    if (position >= m_characters)
        return count();
    if (position < m_noticeLength) {
        qsizetype line = 0;
        // Cannot run past the notice: after its last line start equals m_noticeLength, which is
        // greater than the position.
        for (qint64 start = m_notice[0].size() + 1; start <= position;
             start += m_notice[++line].size() + 1) {
        }
        return line;
    }
    // The last block that starts at or before the position, then its lines.
    const auto block = std::upper_bound(m_blocks.begin(), m_blocks.end(), position,
                                        [](qint64 p, const Block& b) { return p < b.characters; }) -
                       1;
    // Stepping back one block needs a block that starts at or before the position. The first
    // starts at m_noticeLength, so this holds for any position from 0 that gets here.
    qsizetype fileLine = (block - m_blocks.begin()) * kBlockLines;
    qint64 start = block->characters;
    for (;;) {
        // A line's LF belongs to it: a line of 3 at position 10 holds 10 to 13, and 14 is on the
        // next. The loop ends because the position is below m_characters, where the last line
        // ends.
        const qint64 end = start + step(fileLine).length + 1;
        if (position < end)
            return m_notice.size() + fileLine;
        start = end;
        ++fileLine;
    }
}

} // namespace cifernok
