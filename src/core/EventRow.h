#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <utility>

/// One logged event, held only as the texts of its row: the date, then the sub-items. A row read
/// from a file may hold more texts than the seven columns; they are kept and written back.
///
/// A log holds up to millions of rows, so a row is one pointer to one block of memory that holds
/// all its texts: a count of users, the number of texts, the end of each text (in 16 bits when
/// the texts are short, as they nearly always are), then the texts one after another. A row of
/// seven short texts costs one allocation, not eight; copying a row shares the block, and a
/// change to a shared row copies it first.
class EventRow {
public:
    EventRow() = default;
    /// A row of `count` empty texts.
    explicit EventRow(qsizetype count);
    EventRow(std::initializer_list<QString> texts);
    EventRow(const QStringList& texts); // NOLINT(google-explicit-constructor): a row is its texts
    EventRow(const EventRow& other) noexcept : m_block(other.m_block) {
        if (m_block)
            m_block->users.fetch_add(1, std::memory_order_relaxed);
    }
    EventRow(EventRow&& other) noexcept : m_block(std::exchange(other.m_block, nullptr)) {}
    EventRow& operator=(const EventRow& other) noexcept {
        EventRow copy(other);
        std::swap(m_block, copy.m_block);
        return *this;
    }
    EventRow& operator=(EventRow&& other) noexcept {
        EventRow moved(std::move(other));
        std::swap(m_block, moved.m_block);
        return *this;
    }
    ~EventRow() { release(); }

    qsizetype size() const { return m_block ? qsizetype(m_block->count) : 0; }
    bool isEmpty() const { return size() == 0; }

    /// Text `i` of the row, which must exist. The view lasts until the row changes.
    QStringView view(qsizetype i) const;
    QString at(qsizetype i) const { return view(i).toString(); }
    /// Text `i`, or an empty text when the row is shorter.
    QStringView viewOr(qsizetype i) const { return i < size() ? view(i) : QStringView(); }
    /// The total length of the texts.
    qsizetype textLength() const { return m_block ? end(m_block->count - 1) : 0; }

    /// Replaces text `i`, which must exist. A text of the same length is written in place.
    void set(qsizetype i, QStringView text);
    void append(QStringView text);

    QStringList toStringList() const;

    friend bool operator==(const EventRow& a, const EventRow& b);

    /// Builds a row of `count` texts in one allocation: `write(i, out)` writes text `i` from `out`
    /// on and returns where it ended. The texts together may take at most `maximumLength`
    /// characters.
    template <typename Writer>
    static EventRow build(qsizetype count, qsizetype maximumLength, Writer&& write) {
        EventRow row;
        if (count == 0)
            return row;
        row.m_block = allocate(count, maximumLength);
        QChar* const texts = row.texts();
        QChar* out = texts;
        for (qsizetype i = 0; i < count; ++i) {
            out = write(i, out);
            row.setEnd(i, out - texts);
        }
        row.fitToLength();
        return row;
    }

private:
    // The block's header; the ends and then the texts follow it.
    struct Block {
        std::atomic<int> users;
        std::uint32_t count;
        bool wideEnds; // 32-bit ends, for texts of more than 65,535 characters in all
    };
    static Block* allocate(qsizetype count, qsizetype textLength);
    static std::size_t blockSize(qsizetype count, qsizetype textLength, bool wideEnds);
    void release() noexcept;
    /// Makes the block this row's alone before it is written.
    void detach();
    void fitToLength();
    QChar* texts() const;
    qsizetype start(qsizetype i) const { return i == 0 ? 0 : end(i - 1); }
    qsizetype end(qsizetype i) const;
    void setEnd(qsizetype i, qsizetype end);

    Block* m_block = nullptr; // none for a row of no texts
};

Q_DECLARE_TYPEINFO(EventRow, Q_RELOCATABLE_TYPE);

/// Positions of the texts in an EventRow.
namespace EventColumn {
enum : int {
    Date = 0,
    StartTime = 1,
    EndTime = 2,
    ElapsedTime = 3,
    HourlyRate = 4,
    Cost = 5,
    Comments = 6,
    Count = 7
};
} // namespace EventColumn

using EventRows = QList<EventRow>;
