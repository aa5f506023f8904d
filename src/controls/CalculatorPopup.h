#pragma once

#include "controls/CalculatorFeedback.h"
#include "controls/CalculatorKeypad.h"
#include "core/CalculatorEngine.h"
#include "core/CalculatorSettingsStore.h"
#include "core/FormatSettings.h"

#include <QDialog>
#include <QIcon>
#include <QPointer>

#include <array>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QToolButton;
class NumericEdit;

/// The popup keypad calculator. It has no display of its own: every key rewrites the text of
/// the edit it is given, so that edit shows the calculation live and holds the result when the
/// calculator closes. It closes itself with the result on equals, on C with nothing pending,
/// on a double click on the memory indicator and from its menu; the keys that drop it down
/// and a request to close its window leave it instead, putting back the text it opened on.
/// Its function-key mode, flat look and memory are read when it is built and stored when it
/// is done.
class CalculatorPopup : public QDialog {
    Q_OBJECT
public:
    /// Reads the stored settings, which may first show the first-use notice. Throws TarnbyError
    /// when a stored value has the wrong type: no calculator is built then.
    CalculatorPopup(
        QWidget* owner, NumericEdit* displayEdit, const FormatSettings& settings,
        const CalculatorFeedback& feedback,
        const CalculatorSettingsStore& store = CalculatorSettingsStore::forThisProgram());
    /// Stores the settings unless saveSettings() has done so; a failure goes to the error
    /// report.
    ~CalculatorPopup() override;

    /// Throws TarnbyError when the settings cannot be written.
    void saveSettings();

    const CalculatorEngine& engine() const { return m_engine; }
    bool flatButtons() const;
    QMenu* popupMenu() const { return m_menu; }

public slots:
    /// Closes the calculator without a result: the edit gets back the text it held when the
    /// calculator opened. A request to close the window comes here too.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void readSettings();
    /// Gives the function key the mode's picture and hint, and the engine the mode.
    void setFunctionMode(CalculatorEngine::FunctionMode mode);
    /// Flat keys or raised ones, as the menu's Flat Buttons says.
    void applyFlatButtons();

    void createKeypad();
    void createMenu();
    void showPopupMenu(const QPoint& globalPosition);
    /// Runs one key on the engine and shows its result; an overflow goes to the error report
    /// and changes nothing.
    void pressKey(CalculatorKey key);
    void showMemoryIndicator();

    struct FunctionLook {
        CalculatorEngine::FunctionMode mode;
        QIcon icon;
        QString hint;
    };

    QPointer<NumericEdit> m_display;
    QString m_openedText;
    CalculatorEngine m_engine;
    CalculatorFeedback m_feedback;
    CalculatorSettingsStore m_store;
    bool m_settingsSaved = false;

    QFrame* m_keypadPanel = nullptr;
    QLabel* m_memoryIndicator = nullptr;
    QToolButton* m_functionKey = nullptr;
    std::array<QToolButton*, CalculatorKeypad::keyCount> m_keys{};
    std::array<FunctionLook, 3> m_functionLooks;

    QMenu* m_menu = nullptr;
    QAction* m_flatButtons = nullptr;
    QMenu* m_functionMenu = nullptr;
    QAction* m_close = nullptr;
};
