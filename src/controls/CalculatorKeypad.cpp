/*
 * Builds the calculator's keypad from a table of key designs, each with a position and width in
 * design pixels, a caption or a picture, a hint and the CalculatorKey it stands for. The
 * constructor first settles one scale, the font's or a larger one that fits every caption, then
 * places each tool button and the memory indicator on a raised panel at that scale. The widgets
 * belong to the parent through Qt's parent chain; the keypad object keeps only pointers to them
 * and the panel's size.
 */
#include "controls/CalculatorKeypad.h"

#include "controls/DesignMetrics.h"
#include "controls/Hints.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QToolButton>

#include <algorithm>

namespace {

// The keypad in design pixels: 105 x 101, keys 20 pixels high.
constexpr int designKeypadWidth = 105;
// 101 is five rows of 20-pixel keys plus one pixel, and the widest row, 22 + 20 + 20 + 20 + 22 =
// 104, leaves one pixel of the 105.
constexpr int designKeypadHeight = 101;
constexpr int designKeyHeight = 20;
constexpr int designPictureSize = 16;
constexpr int designCaptionMargin = 3;

} // namespace

// For example, "tax" names :/calculator/tax.svg among the calculator's resources.
QIcon CalculatorKeypad::picture(const char* name) {
    return QIcon(QStringLiteral(":/calculator/%1.svg").arg(QLatin1String(name)));
}

// parent must not be null, because its font sets the scale.
CalculatorKeypad::CalculatorKeypad(QWidget* parent) {
    struct KeyDesign {
        const char* name;
        int left;
        int top;
        int width;
        QString caption;
        const char* picture; // the caption shows when there is none
        QString hint;
        CalculatorKey key;
    };
    const QString numberHint = tr("Number Keys");
    // Rows start 20 design pixels apart. The first column, 0 to 22, holds the memory keys, and its
    // top cell is left empty for the memory indicator because row 0 starts at 22.
    const KeyDesign design[] = {
        {"sbC", 22, 0, 20, tr("C"), nullptr,
         tr("Cancel Operation or if no operation pending close up calculator"),
         CalculatorKey::Clear},
        {"sbCE", 42, 0, 20, tr("CE"), nullptr, tr("Cancel last Entry"), CalculatorKey::ClearEntry},
        {"sbPercent", 62, 0, 20, {}, "percent", tr("Function Key"), CalculatorKey::Function},
        {"sbDivide", 82, 0, 22, {}, "divide", tr("Divide"), CalculatorKey::Divide},
        {"sbMemoryClear", 0, 20, 22, tr("MC"), nullptr, tr("Memory Clear"),
         CalculatorKey::MemoryClear},
        {"sb7", 22, 20, 20, tr("7"), nullptr, numberHint, CalculatorKey::Digit7},
        {"sb8", 42, 20, 20, tr("8"), nullptr, numberHint, CalculatorKey::Digit8},
        {"sb9", 62, 20, 20, tr("9"), nullptr, numberHint, CalculatorKey::Digit9},
        {"sbMultiply", 82, 20, 22, {}, "multiply", tr("Multiply"), CalculatorKey::Multiply},
        {"sbMemoryRecall", 0, 40, 22, tr("MR"), nullptr, tr("Memory Recall"),
         CalculatorKey::MemoryRecall},
        {"sb4", 22, 40, 20, tr("4"), nullptr, numberHint, CalculatorKey::Digit4},
        {"sb5", 42, 40, 20, tr("5"), nullptr, numberHint, CalculatorKey::Digit5},
        {"sb6", 62, 40, 20, tr("6"), nullptr, numberHint, CalculatorKey::Digit6},
        {"sbSubtract", 82, 40, 22, {}, "subtract", tr("Subtract"), CalculatorKey::Subtract},
        {"sbMemorySubtract", 0, 60, 22, tr("M-"), nullptr, tr("Subtract from Memory"),
         CalculatorKey::MemorySubtract},
        {"sb1", 22, 60, 20, tr("1"), nullptr, numberHint, CalculatorKey::Digit1},
        {"sb2", 42, 60, 20, tr("2"), nullptr, numberHint, CalculatorKey::Digit2},
        {"sb3", 62, 60, 20, tr("3"), nullptr, numberHint, CalculatorKey::Digit3},
        {"sbAdd", 82, 60, 22, {}, "add", tr("Add"), CalculatorKey::Add},
        {"sbMemoryAdd", 0, 80, 22, tr("M+"), nullptr, tr("Add to Memory"),
         CalculatorKey::MemoryAdd},
        {"sb0", 22, 80, 20, tr("0"), nullptr, numberHint, CalculatorKey::Digit0},
        {"sb00", 42, 80, 20, tr("00"), nullptr, numberHint, CalculatorKey::DoubleZero},
        {"sbDecimal", 62, 80, 20, {}, "decimal", tr("Decimal Point"), CalculatorKey::Decimal},
        {"sbEquals",
         82,
         80,
         22,
         {},
         "equals",
         tr("Calculate Result and/or close up calculator"),
         CalculatorKey::Equals},
    };

    // The desktop's font may be wider than the design's: the keypad grows until every caption
    // fits its key with a little room on either side.
    double scale = DesignMetrics::scaleFor(parent->font());
    const QFontMetrics metrics(parent->font());
    for (const KeyDesign& key : design) {
        if (!key.picture) {
            const int needed = metrics.horizontalAdvance(key.caption) + 2 * designCaptionMargin;
            // For example, if a caption on a 20-pixel key is 28 pixels wide, needed is 28 + 2 * 3
            // = 34, and 34 / 20 = 1.7 replaces a font scale of 1.25. Keys with pictures take no
            // part.
            scale = std::max(scale, double(needed) / key.width);
        }
    }

    m_panel = new QFrame(parent);
    m_panel->setObjectName(QStringLiteral("pnlMain"));
    m_panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // Every key is set inside the panel's frame, offset by its width on each side.
    const int border = m_panel->frameWidth();
    const auto scaled = [scale](int designPixels) {
        return DesignMetrics::scaled(scale, designPixels);
    };
    // Edges from scaled design positions, so neighbouring keys meet without gaps.
    const auto placeOf = [&](int left, int top, int width, int height) {
        // Both edges come from scaled design positions, not from a scaled width. At scale 1.5 with
        // a border of 1, the key at 22 of width 20 spans 34 to 1 + 63 - 1 = 63, and the key at 42
        // starts at 1 + 63 = 64, so the two keys meet with no gap.
        return QRect(QPoint(border + scaled(left), border + scaled(top)),
                     QPoint(border + scaled(left + width) - 1, border + scaled(top + height) - 1));
    };
    const QSize pictureSize(scaled(designPictureSize), scaled(designPictureSize));

    for (const KeyDesign& key : design) {
        auto* button = new QToolButton(m_panel);
        button->setObjectName(QLatin1String(key.name));
        button->setFocusPolicy(Qt::NoFocus);
        button->setGeometry(placeOf(key.left, key.top, key.width, designKeyHeight));
        if (key.picture) {
            button->setIcon(picture(key.picture));
            button->setIconSize(pictureSize);
        } else {
            button->setText(key.caption);
        }
        Hints::set(button, key.hint);
        // Each button is stored at its CalculatorKey's value, which is the index that key() and
        // keys() read.
        m_keys[static_cast<int>(key.key)] = button;
    }

    m_memoryIndicator = new QLabel(m_panel);
    m_memoryIndicator->setObjectName(QStringLiteral("pnlMemDisplay"));
    m_memoryIndicator->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_memoryIndicator->setAlignment(Qt::AlignCenter);
    // At (2, 1) and 18 by 18, the indicator sits with a small margin inside that empty top-left
    // cell.
    m_memoryIndicator->setGeometry(placeOf(2, 1, 18, 18));
    Hints::set(m_memoryIndicator, tr("Memory Stored? Also double click to close up calculator"));

    // The size is the scaled design plus the frame on both sides; CalculatorPopup takes it as its
    // fixed size.
    m_size = QSize(scaled(designKeypadWidth) + 2 * border, scaled(designKeypadHeight) + 2 * border);
    m_panel->setGeometry(QRect(QPoint(0, 0), m_size));
}
