#pragma once

#include "controls/CalculatorEdit.h"
#include "core/FormatSettings.h"
#include "core/HelpTopic.h"
#include "core/Preferences.h"
#include "dialogs/OkCancelDialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QSpinBox;

/// Changes the user's preferences: your name, the default hourly rate, the decimal places and
/// tool tips. It is filled from a Preferences value and gives one back; Cancel leaves the value
/// exactly as it was given.
class PreferencesDialog : public OkCancelDialog {
    Q_OBJECT
public:
    static constexpr int helpContext = HelpTopics::context(HelpTopic::Preferences);

    PreferencesDialog(const FormatSettings& settings, const Preferences& preferences,
                      UserPrompts& prompts, QWidget* parent = nullptr);

    /// What the desktop offers: a system tray, and the user's idle time (or why not). What it
    /// lacks is shown disabled, with a line saying why.
    void setDesktopSupport(bool trayAvailable, const QString& idleUnavailableReason);

    /// The preferences as given, or as the controls gave them when the dialog closed with OK.
    const Preferences& preferences() const { return m_preferences; }

public slots:
    /// Closes with OK only when the default rate fits a money value.
    void accept() override;

private:
    void createControls();
    void arrangeControls();
    void load();
    /// Takes the preferences from the controls when the default rate fits a money value;
    /// otherwise says so and leaves the dialog open.
    bool takeFields();

    FormatSettings m_settings;
    Preferences m_preferences;

    QLabel* m_nameLabel;
    QLineEdit* m_name;
    QLabel* m_defaultRateLabel;
    CalculatorEdit* m_defaultRate;
    QCheckBox* m_showHints;
    QLabel* m_decimalPlacesLabel;
    // The up-down and its edit are one spin box; the edit is its text part.
    QSpinBox* m_decimalPlaces;
    QLineEdit* m_decimalPlacesEdit;
    QPushButton* m_helpButton;
    QCheckBox* m_showInTray;
    QCheckBox* m_keepRunningInTray;
    QLabel* m_awayLabel;
    QSpinBox* m_awayMinutes;
    QLabel* m_desktopNote;
};
