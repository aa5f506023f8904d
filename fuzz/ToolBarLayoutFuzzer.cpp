// Feeds arbitrary bytes to the tool bar layout file's reader, then places what it read among the
// window's actions. A layout that reads must write back to bytes that read the same, and what is
// placed must be a tool bar the window can show: known actions, each once, separators only
// between them.
#include "core/ToolBarLayout.h"

#include <QSet>

#include <cstdint>
#include <cstdlib>

namespace {

const QStringList available = {
    QStringLiteral("New1"),      QStringLiteral("FileOpen1"),    QStringLiteral("Save1"),
    QStringLiteral("EditCut1"),  QStringLiteral("EditCopy1"),    QStringLiteral("EditPaste1"),
    QStringLiteral("EditUndo1"), QStringLiteral("DeleteEvent1"), QStringLiteral("PrintDlg1"),
};

void expectShowable(const QStringList& placed) {
    QSet<QString> seen;
    for (qsizetype i = 0; i < placed.size(); ++i) {
        const QString& item = placed.at(i);
        if (item == ToolBarLayout::separator) {
            if (i == 0 || i == placed.size() - 1 || placed.at(i - 1) == ToolBarLayout::separator)
                std::abort();
        } else if (!available.contains(item) || seen.contains(item)) {
            std::abort();
        } else {
            seen.insert(item);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<ToolBarLayout> layout = ToolBarLayoutFile::fromBytes(bytes);
    if (!layout)
        return 0;
    if (ToolBarLayoutFile::fromBytes(ToolBarLayoutFile::toBytes(*layout)) != layout)
        std::abort();
    expectShowable(layout->placeableItems(available));
    return 0;
}
