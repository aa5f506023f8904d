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
    /// Stores the settings unless SaveSettings has done so; a failure goes to the error report.
    ~CalculatorPopup() override;

    void GetSettings();
    /// Throws TarnbyError when the settings cannot be written.
    void SaveSettings();

    const CalculatorEngine& engine() const { return m_engine; }
    bool flatButtons() const;
    QMenu* popupMenu() const { return PopupMenu1; }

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
    // The handlers of the keypad; each key tells them apart by its tag.
    void NumberPressed(QToolButton* sender);
    void DecimalPressed();
    void OperatorPressed(QToolButton* sender);
    void sbPercentClick();
    void CEPressed();
    void CXLPressed();
    void MemoryButtonPressed(QToolButton* sender);
    void pnlMemDisplayDblClick();
    void FunctionChanged(int menuTag);
    void FlatButtons1Click();

    void ClearCalculation();
    void AssignButtonTags();
    void createKeypad();
    void createMenu();
    void showPopupMenu(const QPoint& globalPosition);
    /// Runs one key on the engine and shows its result; an overflow goes to the error report
    /// and changes nothing.
    void runKey(const std::function<CalculatorEngine::Outcome()>& key);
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

    QFrame* pnlMain = nullptr;
    QLabel* pnlMemDisplay = nullptr;
    QToolButton* sbPercent = nullptr;
    std::array<QToolButton*, CalculatorKeypad::keyCount> m_keys{};
    std::array<FunctionLook, 3> m_functionLooks;

    QMenu* PopupMenu1 = nullptr;
    QAction* FlatButtons1 = nullptr;
    QMenu* FunctionButton1 = nullptr;
    QAction* Close1 = nullptr;
};
