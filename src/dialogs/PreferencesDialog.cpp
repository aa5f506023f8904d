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
    lblName = named(new QLabel(tr("Your &Name"), Bevel1), "lblName");
    edYourName = named(new QLineEdit(Bevel1), "edYourName");
    lblDefaultHourlyRate =
        named(new QLabel(tr("Default Hourly &Rate"), Bevel1), "lblDefaultHourlyRate");
    cbtnDefaultHourlyRate = named(new TDefaultRateEdit(Bevel1), "cbtnDefaultHourlyRate");
    cbtnDefaultHourlyRate->setFormatSettings(m_settings);
    cbtnDefaultHourlyRate->setFeedback(
        {[this] { prompts().beep(); }, [this](const QString& text) { report(text); },
         [this](const QString& text) {
             prompts().showMessage(UserPrompts::Icon::Information, text);
         }});
    ShowHints1 = named(new QCheckBox(tr("&Show Hints"), Bevel1), "ShowHints1");
    lblDecimalPlaces = named(new QLabel(tr("&Decimal Places"), Bevel1), "lblDecimalPlaces");
    UpDown = named(new QSpinBox(Bevel1), "UpDown");
    edDecPlaces = named(UpDown->findChild<QLineEdit*>(), "edDecPlaces");
    HelpBtn = addHelpButton(helpContext);
    m_showInTray = named(new QCheckBox(tr("Show in the system &tray"), Bevel1), "showInTray");
    m_keepRunningInTray =
        named(new QCheckBox(tr("&Keep running in the tray when the window is closed"), Bevel1),
              "keepRunningInTray");
    m_awayLabel =
        named(new QLabel(tr("Ask about time &away from the computer after"), Bevel1), "awayLabel");
    m_awayMinutes = named(new QSpinBox(Bevel1), "awayMinutes");
    m_awayMinutes->setRange(0, Preferences::maxAwayAfterMinutes);
    m_awayMinutes->setSuffix(tr(" min"));
    m_awayMinutes->setSpecialValueText(tr("Never"));
    m_awayMinutes->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_awayLabel->setBuddy(m_awayMinutes);
    m_desktopNote = named(new QLabel(Bevel1), "desktopNote");
    m_desktopNote->setWordWrap(true);
    m_desktopNote->hide();
    connect(m_showInTray, &QCheckBox::toggled, m_keepRunningInTray, &QWidget::setEnabled);

    lblName->setBuddy(edYourName);
    lblDefaultHourlyRate->setBuddy(cbtnDefaultHourlyRate->edit());
    // A mnemonic that led nowhere would be a dead key: Alt+D goes to the places too.
    lblDecimalPlaces->setBuddy(UpDown);
    UpDown->setRange(Preferences::minDecimalPlaces, Preferences::maxDecimalPlaces);
    UpDown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    Hints::set(edYourName,
               tr("Your Name|Your name is used when printing reports (max 50 characters)"));
    Hints::set({lblDefaultHourlyRate, cbtnDefaultHourlyRate}, tr("Default Hourly Rate"));
    Hints::set(ShowHints1, tr("Show Tool Tips"));
    // The arrows belong to the spin box itself, the text to its edit: each shows its own hint.
    Hints::set({lblDecimalPlaces, UpDown},
               tr("Number of Decimal Places to be displayed|Number of Decimal Places to be "
                  "displayed, maximum is 4"));
    Hints::set(edDecPlaces, tr("Number of Decimal Places to be displayed|Number of Decimal "
                               "Places to be displayed maximum is 4"));
}

void PreferencesDialog::arrangeControls() {
    // The design's arrangement: the name across the top, the rate in the right-hand column,
    // the hints switch and the places side by side below it.
    auto* places = new QHBoxLayout;
    places->setContentsMargins(designPixels(4), 0, 0, 0);
    places->setSpacing(designPixels(8));
    places->addWidget(lblDecimalPlaces);
    places->addStretch();
    places->addWidget(UpDown);

    auto* grid = new QGridLayout(Bevel1);
    grid->setContentsMargins(designPixels(8), designPixels(4), designPixels(7), designPixels(8));
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(designPixels(3));
    grid->setColumnMinimumWidth(0, designPixels(132));
    grid->setColumnMinimumWidth(1, designPixels(142));
    grid->addWidget(lblName, 0, 0, 1, 2);
    grid->addWidget(edYourName, 1, 0, 1, 2);
    grid->setRowMinimumHeight(2, designPixels(25));
    grid->addWidget(lblDefaultHourlyRate, 3, 0);
    grid->addWidget(cbtnDefaultHourlyRate, 3, 1);
    grid->setRowMinimumHeight(4, designPixels(26));
    grid->addWidget(ShowHints1, 5, 0);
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
    lblDefaultHourlyRate->setIndent(designPixels(4));

    setTabOrder(edYourName, cbtnDefaultHourlyRate->edit());
    setTabOrder(cbtnDefaultHourlyRate->edit(), ShowHints1);
    setTabOrder(ShowHints1, UpDown);
    setTabOrder(UpDown, m_showInTray);
    setTabOrder(m_showInTray, m_keepRunningInTray);
    setTabOrder(m_keepRunningInTray, m_awayMinutes);
    setTabOrder(m_awayMinutes, OKBtn);
    setTabOrder(OKBtn, CancelBtn);
    setTabOrder(CancelBtn, HelpBtn);
    edYourName->setFocus(); // the dialog opens on the first control of the tab order
}

void PreferencesDialog::load() {
    // The limit is for typing: a longer name already stored must not be cut by opening.
    edYourName->setMaxLength(
        std::max(Preferences::maxYourNameLength, static_cast<int>(m_preferences.yourName.size())));
    edYourName->setText(m_preferences.yourName);
    cbtnDefaultHourlyRate->setText(m_preferences.defaultHourlyRateText(m_settings));
    ShowHints1->setChecked(m_preferences.showHints);
    UpDown->setValue(m_preferences.decimalPlacesInRange());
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
    if (OKBtnClick())
        OkCancelDialog::accept();
}

bool PreferencesDialog::OKBtnClick() {
    Preferences accepted;
    accepted.yourName = edYourName->text();
    try {
        accepted.defaultHourlyRate =
            HourlyRate::fromText(cbtnDefaultHourlyRate->text(), m_settings);
    } catch (const TarnbyError& error) {
        report(error.message());
        cbtnDefaultHourlyRate->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // Text typed over the places that is no whole number from 0 to 4 never became the spin
    // box's value: its last valid value counts.
    accepted.decimalPlaces = UpDown->value();
    accepted.showHints = ShowHints1->isChecked();
    accepted.showInTray = m_showInTray->isChecked();
    accepted.keepRunningInTray = m_keepRunningInTray->isChecked();
    accepted.awayAfterMinutes = m_awayMinutes->value();
    m_preferences = accepted;
    return true;
}
