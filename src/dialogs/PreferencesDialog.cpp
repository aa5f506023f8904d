#include "dialogs/PreferencesDialog.h"

#include "prompts/UserPrompts.h"

#include "controls/Hints.h"
#include "controls/NumericEdit.h"
#include "core/Errors.h"
#include "core/HourlyRate.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>

PreferencesDialog::PreferencesDialog(const FormatSettings& settings, const Preferences& preferences,
                                     UserPrompts& prompts, QWidget* parent)
    : OkCancelDialog(parent, &prompts), m_settings(settings), m_preferences(preferences) {
    setWindowTitle(tr("Preferences"));
    createControls();
    arrangeControls();
    load();
}

void PreferencesDialog::createControls() {
    m_nameLabel = named(new QLabel(tr("Your &Name"), m_content), "lblName");
    m_name = named(new QLineEdit(m_content), "edYourName");
    m_defaultRateLabel =
        named(new QLabel(tr("Default Hourly &Rate"), m_content), "lblDefaultHourlyRate");
    m_defaultRate = named(new CalculatorEdit(m_content), "cbtnDefaultHourlyRate");
    m_defaultRate->setFormatSettings(m_settings);
    m_defaultRate->setFeedback({[this] { prompts().beep(); },
                                [this](const QString& text) { report(text); },
                                [this](const QString& text) {
                                    prompts().showMessage(UserPrompts::Icon::Information, text);
                                }});
    m_showHints = named(new QCheckBox(tr("&Show Hints"), m_content), "ShowHints1");
    m_decimalPlacesLabel = named(new QLabel(tr("&Decimal Places"), m_content), "lblDecimalPlaces");
    m_decimalPlaces = named(new QSpinBox(m_content), "UpDown");
    m_decimalPlacesEdit = named(m_decimalPlaces->findChild<QLineEdit*>(), "edDecPlaces");
    m_helpButton = addHelpButton(helpContext);
    m_showInTray = named(new QCheckBox(tr("Show in the system &tray"), m_content), "showInTray");
    m_keepRunningInTray =
        named(new QCheckBox(tr("&Keep running in the tray when the window is closed"), m_content),
              "keepRunningInTray");
    m_awayLabel = named(new QLabel(tr("Ask about time &away from the computer after"), m_content),
                        "awayLabel");
    m_awayMinutes = named(new QSpinBox(m_content), "awayMinutes");
    m_awayMinutes->setRange(0, Preferences::maxAwayAfterMinutes);
    m_awayMinutes->setSuffix(tr(" min"));
    m_awayMinutes->setSpecialValueText(tr("Never"));
    m_awayMinutes->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_awayLabel->setBuddy(m_awayMinutes);
    m_desktopNote = named(new QLabel(m_content), "desktopNote");
    m_desktopNote->setWordWrap(true);
    m_desktopNote->hide();
    connect(m_showInTray, &QCheckBox::toggled, m_keepRunningInTray, &QWidget::setEnabled);

    m_nameLabel->setBuddy(m_name);
    m_defaultRateLabel->setBuddy(m_defaultRate->edit());
    // A mnemonic that led nowhere would be a dead key: Alt+D goes to the places too.
    m_decimalPlacesLabel->setBuddy(m_decimalPlaces);
    m_decimalPlaces->setRange(Preferences::minDecimalPlaces, Preferences::maxDecimalPlaces);
    m_decimalPlaces->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    Hints::set(m_name, tr("Your Name|Your name is used when printing reports (max 50 characters)"));
    Hints::set({m_defaultRateLabel, m_defaultRate}, tr("Default Hourly Rate"));
    Hints::set(m_showHints, tr("Show Tool Tips"));
    // The arrows belong to the spin box itself, the text to its edit: each shows its own hint.
    Hints::set({m_decimalPlacesLabel, m_decimalPlaces},
               tr("Number of Decimal Places to be displayed|Number of Decimal Places to be "
                  "displayed, maximum is 4"));
    Hints::set(m_decimalPlacesEdit, tr("Number of Decimal Places to be displayed|Number of Decimal "
                                       "Places to be displayed maximum is 4"));
}

void PreferencesDialog::arrangeControls() {
    // The design's arrangement: the name across the top, the rate in the right-hand column,
    // the hints switch and the places side by side below it.
    auto* places = new QHBoxLayout;
    places->setContentsMargins(designPixels(4), 0, 0, 0);
    places->setSpacing(designPixels(8));
    places->addWidget(m_decimalPlacesLabel);
    places->addStretch();
    places->addWidget(m_decimalPlaces);

    auto* grid = new QGridLayout(m_content);
    grid->setContentsMargins(designPixels(8), designPixels(4), designPixels(7), designPixels(8));
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(designPixels(3));
    grid->setColumnMinimumWidth(0, designPixels(132));
    grid->setColumnMinimumWidth(1, designPixels(142));
    grid->addWidget(m_nameLabel, 0, 0, 1, 2);
    grid->addWidget(m_name, 1, 0, 1, 2);
    grid->setRowMinimumHeight(2, designPixels(25));
    grid->addWidget(m_defaultRateLabel, 3, 0);
    grid->addWidget(m_defaultRate, 3, 1);
    grid->setRowMinimumHeight(4, designPixels(26));
    grid->addWidget(m_showHints, 5, 0);
    grid->addLayout(places, 5, 1);
    grid->setRowMinimumHeight(6, designPixels(12));
    grid->addWidget(m_showInTray, 7, 0, 1, 2);
    grid->addWidget(m_keepRunningInTray, 8, 0, 1, 2);
    auto* away = new QHBoxLayout;
    away->setSpacing(designPixels(8));
    away->addWidget(m_awayLabel);
    away->addStretch();
    away->addWidget(m_awayMinutes);
    grid->addLayout(away, 9, 0, 1, 2);
    grid->addWidget(m_desktopNote, 10, 0, 1, 2);
    grid->setRowStretch(11, 1);
    m_defaultRateLabel->setIndent(designPixels(4));

    setTabOrder(m_name, m_defaultRate->edit());
    setTabOrder(m_defaultRate->edit(), m_showHints);
    setTabOrder(m_showHints, m_decimalPlaces);
    setTabOrder(m_decimalPlaces, m_showInTray);
    setTabOrder(m_showInTray, m_keepRunningInTray);
    setTabOrder(m_keepRunningInTray, m_awayMinutes);
    setTabOrder(m_awayMinutes, m_okButton);
    setTabOrder(m_okButton, m_cancelButton);
    setTabOrder(m_cancelButton, m_helpButton);
    m_name->setFocus(); // the dialog opens on the first control of the tab order
}

void PreferencesDialog::load() {
    // The limit is for typing: a longer name already stored must not be cut by opening.
    m_name->setMaxLength(
        std::max(Preferences::maxYourNameLength, static_cast<int>(m_preferences.yourName.size())));
    m_name->setText(m_preferences.yourName);
    m_defaultRate->setText(m_preferences.defaultHourlyRateText(m_settings));
    m_showHints->setChecked(m_preferences.showHints);
    m_decimalPlaces->setValue(m_preferences.decimalPlacesInRange());
    m_showInTray->setChecked(m_preferences.showInTray);
    m_keepRunningInTray->setChecked(m_preferences.keepRunningInTray);
    m_keepRunningInTray->setEnabled(m_preferences.showInTray);
    m_awayMinutes->setValue(m_preferences.awayAfterMinutes);
}

void PreferencesDialog::setDesktopSupport(bool trayAvailable,
                                          const QString& idleUnavailableReason) {
    QStringList lacking;
    if (!trayAvailable) {
        m_showInTray->setEnabled(false);
        m_keepRunningInTray->setEnabled(false);
        lacking << tr("This desktop has no system tray.");
    }
    if (!idleUnavailableReason.isEmpty()) {
        m_awayLabel->setEnabled(false);
        m_awayMinutes->setEnabled(false);
        lacking << idleUnavailableReason;
    }
    m_desktopNote->setText(lacking.join(u' '));
    m_desktopNote->setVisible(!lacking.isEmpty());
}

void PreferencesDialog::accept() {
    if (takeFields())
        OkCancelDialog::accept();
}

bool PreferencesDialog::takeFields() {
    Preferences accepted;
    accepted.yourName = m_name->text();
    try {
        accepted.defaultHourlyRate = HourlyRate::fromText(m_defaultRate->text(), m_settings);
    } catch (const TarnbyError& error) {
        report(error.message());
        m_defaultRate->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // Text typed over the places that is no whole number from 0 to 4 never became the spin
    // box's value: its last valid value counts.
    accepted.decimalPlaces = m_decimalPlaces->value();
    accepted.showHints = m_showHints->isChecked();
    accepted.showInTray = m_showInTray->isChecked();
    accepted.keepRunningInTray = m_keepRunningInTray->isChecked();
    accepted.awayAfterMinutes = m_awayMinutes->value();
    m_preferences = accepted;
    return true;
}
