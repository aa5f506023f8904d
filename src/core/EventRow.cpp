#include "core/EventRow.h"

#include <algorithm>

EventRow::EventRow(qsizetype count) {
    *this = build(count, 0, [](qsizetype, QChar* out) { return out; });
}

EventRow::EventRow(const QStringList& texts) {
    *this = build(texts.size(), textsLength(texts), [&texts](qsizetype i, QChar* out) {
        return std::copy(texts[i].begin(), texts[i].end(), out);
    });
}

EventRow::EventRow(std::initializer_list<QString> texts) : EventRow(QStringList(texts)) {}

qsizetype EventRow::textsLength(const QStringList& texts) {
    qsizetype length = 0;
    for (const QString& text : texts)
        length += text.size();
    return length;
}

qsizetype EventRow::size() const {
    return m_data.isEmpty() ? 0 : qsizetype(read32(m_data.constData()));
}

qsizetype EventRow::start(qsizetype i) const {
    return i == 0 ? 0 : end(i - 1);
}

QStringView EventRow::view(qsizetype i) const {
    Q_ASSERT(i >= 0 && i < size());
    const qsizetype from = start(i);
    return QStringView(m_data).sliced(headerLength(size()) + from, end(i) - from);
}

qsizetype EventRow::textLength() const {
    const qsizetype count = size();
    return count == 0 ? 0 : end(count - 1);
}

void EventRow::set(qsizetype i, QStringView text) {
    Q_ASSERT(i >= 0 && i < size());
    const qsizetype count = size();
    const qsizetype from = start(i);
    const qsizetype oldLength = end(i) - from;
    if (text.size() == oldLength) {
        std::copy(text.begin(), text.end(), m_data.data() + headerLength(count) + from);
        return;
    }
    EventRow changed = build(count, textLength() - oldLength + text.size(),
                             [this, i, text](qsizetype n, QChar* out) {
                                 const QStringView source = n == i ? text : view(n);
                                 return std::copy(source.begin(), source.end(), out);
                             });
    *this = std::move(changed);
}

void EventRow::append(QStringView text) {
    const qsizetype count = size();
    EventRow longer =
        build(count + 1, textLength() + text.size(), [this, count, text](qsizetype n, QChar* out) {
            const QStringView source = n == count ? text : view(n);
            return std::copy(source.begin(), source.end(), out);
        });
    *this = std::move(longer);
}

QStringList EventRow::toStringList() const {
    QStringList texts;
    texts.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        texts.append(at(i));
    return texts;
}
