#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <initializer_list>

/// One logged event, held only as the texts of its row: the date, then the sub-items. A row read
/// from a file may hold more texts than the seven columns; they are kept and written back.
///
/// A log holds hundreds of thousands of rows, so a row keeps all its texts in one block of
/// memory: a count, the end of each text, then the texts one after another. A row of seven short
/// texts costs one allocation, not eight, and copying a row shares the block.
class EventRow {
public:
    EventRow() = default;
    /// A row of `count` empty texts.
    explicit EventRow(qsizetype count);
    EventRow(std::initializer_list<QString> texts);
    EventRow(const QStringList& texts); // NOLINT(google-explicit-constructor): a row is its texts

    qsizetype size() const;
    bool isEmpty() const { return size() == 0; }

    /// Text `i` of the row, which must exist. The view lasts until the row changes.
    QStringView view(qsizetype i) const;
    QString at(qsizetype i) const { return view(i).toString(); }
    /// Text `i`, or an empty text when the row is shorter.
    QStringView viewOr(qsizetype i) const { return i < size() ? view(i) : QStringView(); }
    /// The total length of the texts.
    qsizetype textLength() const;

    /// Replaces text `i`, which must exist. A text of the same length is written in place.
    void set(qsizetype i, QStringView text);
    void append(QStringView text);

    QStringList toStringList() const;

    friend bool operator==(const EventRow& a, const EventRow& b) { return a.m_data == b.m_data; }

    /// Builds a row of `count` texts in one allocation: `write(i, out)` writes text `i` from `out`
    /// on and returns where it ended. The texts together may take at most `maximumLength`
    /// characters.
    template <typename Writer>
    static EventRow build(qsizetype count, qsizetype maximumLength, Writer&& write) {
        EventRow row;
        if (count == 0)
            return row;
        // Exactly the length asked for: resize() would leave room to grow, which a row never does.
        row.m_data = QString(headerLength(count) + maximumLength, Qt::Uninitialized);
        QChar* const texts = row.m_data.data() + headerLength(count);
        QChar* out = texts;
        row.setCount(count);
        for (qsizetype i = 0; i < count; ++i) {
            out = write(i, out);
            row.setEnd(i, out - texts);
        }
        row.m_data.truncate(out - row.m_data.constData());
        return row;
    }

private:
    static qsizetype textsLength(const QStringList& texts);
    static constexpr qsizetype headerLength(qsizetype count) { return 2 + 2 * count; }
    static std::uint32_t read32(const QChar* at) {
        return std::uint32_t(at[0].unicode()) | (std::uint32_t(at[1].unicode()) << 16);
    }
    static void write32(QChar* at, std::uint32_t value) {
        at[0] = QChar(char16_t(value & 0xFFFF));
        at[1] = QChar(char16_t(value >> 16));
    }
    qsizetype start(qsizetype i) const;
    qsizetype end(qsizetype i) const { return read32(m_data.constData() + 2 + 2 * i); }
    void setCount(qsizetype count) { write32(m_data.data(), std::uint32_t(count)); }
    void setEnd(qsizetype i, qsizetype end) {
        write32(m_data.data() + 2 + 2 * i, std::uint32_t(end));
    }

    QString m_data; // empty for a row of no texts
};

Q_DECLARE_TYPEINFO(EventRow, Q_RELOCATABLE_TYPE);

/// Positions of the texts in an EventRow. Sub-item n of the list sits at index n + 1.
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
constexpr int fromSubItem(int subItem) {
    return subItem + 1;
}
} // namespace EventColumn

using EventRows = QList<EventRow>;
