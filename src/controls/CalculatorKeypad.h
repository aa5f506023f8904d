#pragma once

#include "core/CalculatorEngine.h"

#include <QCoreApplication>
#include <QIcon>
#include <QSize>

#include <array>

class QFrame;
class QLabel;
class QToolButton;
class QWidget;

/// The calculator's keypad as it is designed: its keys on a raised panel with the memory
/// indicator in the corner, each key named, captioned or pictured and hinted. The design's
/// pixels are scaled to the desktop's font, and further until every caption fits its key.
class CalculatorKeypad {
    // The keypad's texts are the calculator's, translated with its others.
    Q_DECLARE_TR_FUNCTIONS(CalculatorPopup)

public:
    static constexpr int keyCount = static_cast<int>(CalculatorKey::MemorySubtract) + 1;

    /// Builds the keypad at the top left of `parent`.
    explicit CalculatorKeypad(QWidget* parent);

    QToolButton* key(CalculatorKey which) const { return m_keys[static_cast<int>(which)]; }
    const std::array<QToolButton*, keyCount>& keys() const { return m_keys; }
    QFrame* panel() const { return m_panel; }
    QLabel* memoryIndicator() const { return m_memoryIndicator; }
    /// The keypad's size, its frame included.
    QSize size() const { return m_size; }

    /// One of the calculator's pictures ("percent", "tax").
    static QIcon picture(const char* name);

private:
    std::array<QToolButton*, keyCount> m_keys{};
    QFrame* m_panel = nullptr;
    QLabel* m_memoryIndicator = nullptr;
    QSize m_size;
};
