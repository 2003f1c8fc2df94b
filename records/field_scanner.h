// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QChar>
#include <QtGlobal>

namespace cifernok {

// The field rule of both files, written once: readField takes one field with
// it, the report's lines are its fields one after another. A field is a
// quoted text or the text up to the next comma or line end; blanks before a
// field are skipped, so lines lose their leading blanks. A line end is CR LF,
// or a lone CR or LF. A quoted field runs to the next quote, line ends and
// commas included, or to the end of the data; whatever follows its closing
// quote up to the next comma or line end belongs to no field.
//
// The text may come in pieces, as a file read in chunks does: the scanner
// keeps where it is between them, and gives every field as the offsets of
// its first character and of the one after its last, counted over the whole
// text. Windows-1251 gives the characters the rule looks at the bytes of
// ASCII and no other byte becomes one of them, so the rule reads the file's
// bytes and their decoded text alike.
class FieldScanner
{
public:
    // Reads size units that stand at offset in the text. field(start, end) is
    // called for each field that ends within them; when it returns false the
    // scan stops right after that field's comma or line end, and the offset
    // it stopped at is returned (the start of the next field's reading).
    // Otherwise every unit is read and the offset after them is returned.
    template <typename Unit, typename Field>
    qint64 feed(const Unit* units, qsizetype size, qint64 offset, Field&& field);
    // The end of the text at offset end: a field still open ends there.
    template <typename Field> void finish(qint64 end, Field&& field);

    // feed() came back before its units were all read.
    bool stopped() const { return m_stopped; }

private:
    enum class State
    {
        BeforeField, // blanks are skipped; the next unit starts a field
        Plain,       // in an unquoted field
        Quoted,      // after an opening quote
        AfterQuote,  // after a closing quote, up to the comma or line end
        AfterCr,     // a CR ended the line; an LF now belongs to it
    };

    static char16_t code(char unit) { return static_cast<unsigned char>(unit); }
    static char16_t code(QChar unit) { return unit.unicode(); }
    static char16_t code(char16_t unit) { return unit; }
    static bool endsField(char16_t c) { return c == u',' || c == u'\r' || c == u'\n'; }

    State m_state = State::BeforeField;
    qint64 m_fieldStart = 0;
    bool m_stopping = false;
    bool m_stopped = false;
};

template <typename Unit, typename Field>
qint64 FieldScanner::feed(const Unit* units, qsizetype size, qint64 offset, Field&& field)
{
    m_stopped = false;
    auto ended = [&](qsizetype at) {
        if (!field(m_fieldStart, offset + at))
            m_stopping = true;
    };
    qsizetype i = 0;
    while (i < size) {
        // A field's reading ends past its line end: an LF after its CR is
        // still part of it.
        if (m_stopping && (m_state == State::BeforeField ||
                           (m_state == State::AfterCr && code(units[i]) != u'\n'))) {
            m_state = State::BeforeField;
            m_stopping = false;
            m_stopped = true;
            return offset + i;
        }
        switch (m_state) {
        case State::BeforeField:
            if (code(units[i]) == u' ') {
                ++i;
            } else if (code(units[i]) == u'"') {
                m_state = State::Quoted;
                m_fieldStart = offset + ++i;
            } else {
                // Read again as the field's first unit, which may end it empty.
                m_state = State::Plain;
                m_fieldStart = offset + i;
            }
            break;
        case State::Plain:
            while (i < size && !endsField(code(units[i])))
                ++i;
            if (i < size) {
                ended(i);
                m_state = code(units[i++]) == u'\r' ? State::AfterCr : State::BeforeField;
            }
            break;
        case State::Quoted:
            while (i < size && code(units[i]) != u'"')
                ++i;
            if (i < size) {
                ended(i++);
                m_state = State::AfterQuote;
            }
            break;
        case State::AfterQuote:
            while (i < size && !endsField(code(units[i])))
                ++i;
            if (i < size)
                m_state = code(units[i++]) == u'\r' ? State::AfterCr : State::BeforeField;
            break;
        case State::AfterCr:
            if (code(units[i]) == u'\n')
                ++i;
            m_state = State::BeforeField;
            break;
        }
    }
    return offset + size;
}

template <typename Field> void FieldScanner::finish(qint64 end, Field&& field)
{
    if (m_state == State::Plain || m_state == State::Quoted)
        field(m_fieldStart, end);
    m_state = State::BeforeField;
    m_stopping = false;
}

} // namespace cifernok
