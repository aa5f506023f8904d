/*
 * Stores a row's texts in one malloc'd block that copies share. The block holds a header with a
 * user count and the number of texts. Next come each text's end offset, 16-bit, or 32-bit once the
 * texts pass 0xffff characters in all. Then all the characters follow back to back. A text is read
 * through its offsets. Changing a text's length, or adding a text, builds a new block. A change
 * that keeps the length writes in place, after copying the block if another row shares it.
 */
#include "core/EventRow.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

constexpr qsizetype narrowLimit = 0xffff; // the longest texts 16-bit ends can mark

qsizetype textsLength(const QStringList& texts) {
    qsizetype length = 0;
    for (const QString& text : texts)
        length += text.size();
    return length;
}

} // namespace

std::size_t EventRow::blockSize(qsizetype count, qsizetype textLength, bool wideEnds) {
    // For example, 7 texts of 100 characters in all with narrow ends take sizeof(Block) + 14 + 200
    // bytes.
    return sizeof(Block) + std::size_t(count) * (wideEnds ? 4 : 2) +
           std::size_t(textLength) * sizeof(char16_t);
}

EventRow::Block* EventRow::allocate(qsizetype count, qsizetype textLength) {
    // Ends go 32-bit only when the total length is too long for a 16-bit end. The caller writes
    // the ends and the characters.
    const bool wide = textLength > narrowLimit;
    void* memory = std::malloc(blockSize(count, textLength, wide));
    if (!memory)
        throw std::bad_alloc();
    // Placement new builds the header, with its atomic counter, in the raw memory. release()
    // destroys it before freeing the memory.
    auto* block = new (memory) Block;
    block->users.store(1, std::memory_order_relaxed);
    block->count = std::uint32_t(count);
    block->wideEnds = wide;
    return block;
}

void EventRow::release() noexcept {
    // Only the user that takes the count from 1 to 0 destroys and frees the block. acq_rel orders
    // the other users' work before the free.
    if (m_block && m_block->users.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        m_block->~Block();
        std::free(m_block);
    }
    m_block = nullptr;
}

void EventRow::fitToLength() {
    // The texts may have come out shorter than the room made for them (a line of UTF-8 takes
    // fewer characters than bytes): the block gives the rest back.
    const qsizetype length = textLength();
    // Narrow blocks, and wide ones whose texts still need wide ends, shrink in place. If realloc
    // fails, the larger block is kept, and it still holds everything.
    if (!m_block->wideEnds || length > narrowLimit) {
        if (void* smaller =
                std::realloc(m_block, blockSize(m_block->count, length, m_block->wideEnds)))
            m_block = static_cast<Block*>(smaller);
        return;
    }
    // Made wide for texts that turned out short: narrowed, so equal rows look alike.
    EventRow narrow;
    narrow.m_block = allocate(m_block->count, length);
    for (qsizetype i = 0; i < size(); ++i)
        narrow.setEnd(i, end(i));
    // The characters lie after the ends in the same order, so they copy in one go. After the swap,
    // narrow holds the wide block.
    std::memcpy(narrow.texts(), texts(), std::size_t(length) * sizeof(char16_t));
    std::swap(m_block, narrow.m_block);
}

QChar* EventRow::texts() const {
    // The ends start right after the header, and the characters right after the ends.
    char* const ends = reinterpret_cast<char*>(m_block + 1);
    return reinterpret_cast<QChar*>(ends +
                                    std::size_t(m_block->count) * (m_block->wideEnds ? 4 : 2));
}

qsizetype EventRow::end(qsizetype i) const {
    const char* const ends = reinterpret_cast<const char*>(m_block + 1);
    if (m_block->wideEnds) {
        std::uint32_t value;
        // memcpy reads the end whatever the alignment of its bytes.
        std::memcpy(&value, ends + 4 * i, sizeof value);
        return qsizetype(value);
    }
    std::uint16_t value;
    std::memcpy(&value, ends + 2 * i, sizeof value);
    return qsizetype(value);
}

void EventRow::setEnd(qsizetype i, qsizetype end) {
    char* const ends = reinterpret_cast<char*>(m_block + 1);
    if (m_block->wideEnds) {
        const auto value = std::uint32_t(end);
        std::memcpy(ends + 4 * i, &value, sizeof value);
    } else {
        const auto value = std::uint16_t(end);
        std::memcpy(ends + 2 * i, &value, sizeof value);
    }
}

EventRow::EventRow(qsizetype count) {
    *this = build(count, 0, [](qsizetype, QChar* out) { return out; });
}

EventRow::EventRow(const QStringList& texts) {
    *this = build(texts.size(), textsLength(texts), [&texts](qsizetype i, QChar* out) {
        return std::copy(texts[i].begin(), texts[i].end(), out);
    });
}

EventRow::EventRow(std::initializer_list<QString> texts) : EventRow(QStringList(texts)) {}

QStringView EventRow::view(qsizetype i) const {
    Q_ASSERT(i >= 0 && i < size());
    const qsizetype from = start(i);
    return QStringView(texts() + from, end(i) - from);
}

void EventRow::detach() {
    // A block with one user is written in place. Only a shared block is copied.
    if (m_block->users.load(std::memory_order_acquire) == 1)
        return;
    const std::size_t bytes = blockSize(m_block->count, textLength(), m_block->wideEnds);
    void* memory = std::malloc(bytes);
    if (!memory)
        throw std::bad_alloc();
    std::memcpy(memory, m_block, bytes);
    EventRow own;
    own.m_block = static_cast<Block*>(memory);
    // The copy starts with one user. After the swap, own holds the shared block.
    own.m_block->users.store(1, std::memory_order_relaxed);
    std::swap(m_block, own.m_block);
}

void EventRow::set(qsizetype i, QStringView text) {
    Q_ASSERT(i >= 0 && i < size());
    const qsizetype count = size();
    const qsizetype from = start(i);
    const qsizetype oldLength = end(i) - from;
    // At the same length, the characters are overwritten in place, after detach so that other
    // copies keep the old text. Otherwise the row is rebuilt with text at i and every other text
    // copied.
    if (text.size() == oldLength) {
        detach();
        std::copy(text.begin(), text.end(), texts() + from);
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

bool operator==(const EventRow& a, const EventRow& b) {
    // Rows that share a block are equal without looking at their texts. Otherwise texts are
    // compared one by one, whatever width their ends use.
    if (a.m_block == b.m_block)
        return true;
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a.view(i) != b.view(i))
            return false;
    return true;
}
