// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/stage.h"

#include <QDate>
#include <QString>
#include <QStringView>
#include <QTime>
#include <array>
#include <cstddef>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

namespace cifernok {

// The values a report's run holds, each as small as it goes: a report of
// years holds hundreds of thousands of runs, and their texts are made only
// where they are shown.

// A time of day as the records write it, "hh:mm:ss" of any digits, kept as
// the number its six digits make: what an edited report holds ("24:60:00")
// is shown as it was written.
class RecordTime
{
public:
    RecordTime() = default; // none
    // Nothing when the text is no time as the records write it.
    [[nodiscard]] static std::optional<RecordTime> read(QStringView text);

    [[nodiscard]] bool isNull() const { return digits() == kNone; }
    // As written, "hh:mm:ss"; empty for none.
    [[nodiscard]] QString text() const;
    // The time of day; invalid for none and for digits that name no time.
    [[nodiscard]] QTime time() const;
    friend bool operator==(RecordTime, RecordTime) = default;

private:
    static constexpr quint32 kNone = 0xFFFFFF;
    [[nodiscard]] quint32 digits() const
    {
        return quint32(m_digits[0]) | quint32(m_digits[1]) << 8 | quint32(m_digits[2]) << 16;
    }
    void setDigits(quint32 digits);
    // hhmmss in three bytes, kNone for none.
    std::array<quint8, 3> m_digits{0xFF, 0xFF, 0xFF};
};

// A run's date as its record gives it: the day it names, and the text
// itself only where the day would not show as it was written
// ("05 декабря 2003 г.", "вчера").
class RunDate
{
public:
    RunDate() = default;
    explicit RunDate(QDate day);
    RunDate(const RunDate& other);
    RunDate(RunDate&& other) noexcept;
    RunDate& operator=(RunDate other) noexcept;
    ~RunDate();
    // The record's date text without the blanks around it.
    [[nodiscard]] static RunDate read(QStringView text);

    // The day the text names (readTodayText); invalid when it names none.
    [[nodiscard]] QDate day() const;
    // As written, without its blanks: "5 декабря 2003 г.".
    [[nodiscard]] QString text() const;
    friend bool operator==(const RunDate& a, const RunDate& b)
    {
        return a.day() == b.day() && a.text() == b.text();
    }

private:
    struct Written;
    const Written* written() const;
    // A valid day as its Julian day, shifted and tagged by the lowest bit;
    // else the address of the text as written, shared by the runs of one
    // day; 0 for no day and no text.
    quint64 m_bits = 0;
};

// Stages in the order they were added. The few a run has stand in the value
// itself; only an edited report's long list takes a block of its own.
class StageList
{
public:
    class const_iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Stage;
        using difference_type = std::ptrdiff_t;
        using pointer = const Stage*;
        using reference = Stage;

        const_iterator() = default;
        const_iterator(const StageList* list, std::size_t at)
            : m_list(list)
            , m_at(at)
        {
        }
        Stage operator*() const { return (*m_list)[m_at]; }
        const_iterator& operator++()
        {
            ++m_at;
            return *this;
        }
        const_iterator operator++(int)
        {
            const const_iterator before = *this;
            ++m_at;
            return before;
        }
        bool operator==(const const_iterator& other) const { return m_at == other.m_at; }

    private:
        const StageList* m_list = nullptr;
        std::size_t m_at = 0;
    };

    StageList() = default;
    StageList(const StageList& other);
    StageList(StageList&& other) noexcept;
    StageList& operator=(StageList other) noexcept;
    ~StageList();

    [[nodiscard]] std::size_t size() const;
    [[nodiscard]] bool empty() const { return size() == 0; }
    // i below size().
    [[nodiscard]] Stage operator[](std::size_t i) const;
    [[nodiscard]] const_iterator begin() const { return {this, 0}; }
    [[nodiscard]] const_iterator end() const { return {this, size()}; }
    void push_back(Stage stage);

    friend bool operator==(const StageList& list, const std::vector<Stage>& stages);
    friend bool operator==(const StageList& a, const StageList& b)
    {
        return a == std::vector<Stage>(b.begin(), b.end());
    }

private:
    static constexpr std::size_t kInline = 14;
    const std::vector<Stage>* more() const;
    // Up to kInline stages in place: the lowest bit set, the count in the
    // four bits above it, then a stage in each four bits. Else the address
    // of a vector of them all.
    quint64 m_bits = 1;
};

// An optional value kept apart, for what few runs have: a run without one
// costs a pointer. Copies copy the value.
template <typename T> class KeptApart
{
public:
    KeptApart() = default;
    KeptApart(const KeptApart& other)
        : m_value(other.m_value ? std::make_unique<T>(*other.m_value) : nullptr)
    {
    }
    KeptApart(KeptApart&&) noexcept = default;
    KeptApart& operator=(const KeptApart& other)
    {
        if (this != &other)
            m_value = other.m_value ? std::make_unique<T>(*other.m_value) : nullptr;
        return *this;
    }
    KeptApart& operator=(KeptApart&&) noexcept = default;
    ~KeptApart() = default;

    [[nodiscard]] bool has_value() const { return bool(m_value); }
    explicit operator bool() const { return has_value(); }
    T& emplace()
    {
        m_value = std::make_unique<T>();
        return *m_value;
    }
    T& operator*() { return *m_value; }
    const T& operator*() const { return *m_value; }
    T* operator->() { return m_value.get(); }
    const T* operator->() const { return m_value.get(); }

private:
    std::unique_ptr<T> m_value;
};

} // namespace cifernok
