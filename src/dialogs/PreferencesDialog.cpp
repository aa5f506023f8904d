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

namespace {

const QString yourNameHint =
    QStringLiteral("Your Name|Your name is used when printing reports (max 50 characters)");
const QString defaultHourlyRateHint = QStringLiteral("Default Hourly Rate");
const QString showHintsHint = QStringLiteral("Show Tool Tips");
const QString upDownHint =
    QStringLiteral("Number of Decimal Places to be displayed|Number of Decimal Places to be "
                   "displayed, maximum is 4");
const QString decPlacesHint =
    QStringLiteral("Number of Decimal Places to be displayed|Number of Decimal Places to be "
                   "displayed maximum is 4");

} // namespace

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

    lblName->setBuddy(edYourName);
    lblDefaultHourlyRate->setBuddy(cbtnDefaultHourlyRate->edit());
    // A mnemonic that led nowhere would be a dead key: Alt+D goes to the places too.
    lblDecimalPlaces->setBuddy(UpDown);
    UpDown->setRange(Preferences::minDecimalPlaces, Preferences::maxDecimalPlaces);
    UpDown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    Hints::set(edYourName, yourNameHint);
    Hints::set({lblDefaultHourlyRate, cbtnDefaultHourlyRate}, defaultHourlyRateHint);
    Hints::set(ShowHints1, showHintsHint);
    // The arrows belong to the spin box itself, the text to its edit: each shows its own hint.
    Hints::set({lblDecimalPlaces, UpDown}, upDownHint);
    Hints::set(edDecPlaces, decPlacesHint);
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
    grid->setRowStretch(6, 1);
    lblDefaultHourlyRate->setIndent(designPixels(4));

    setTabOrder(edYourName, cbtnDefaultHourlyRate->edit());
    setTabOrder(cbtnDefaultHourlyRate->edit(), ShowHints1);
    setTabOrder(ShowHints1, UpDown);
    setTabOrder(UpDown, OKBtn);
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
    m_preferences = accepted;
    return true;
}
