#include "dialogs/OkCancelDialog.h"

#include "controls/DesignMetrics.h"
#include "prompts/UserPrompts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

OkCancelDialog::OkCancelDialog(QWidget* parent, UserPrompts* prompts)
    : QDialog(parent), m_content(new QFrame(this)), m_okButton(new QPushButton(tr("OK"), this)),
      m_cancelButton(new QPushButton(tr("Cancel"), this)), m_prompts(prompts),
      m_buttonRow(new QHBoxLayout) {
    setWindowTitle(tr("Dialog"));
    m_content->setObjectName(QStringLiteral("Bevel1"));
    m_okButton->setObjectName(QStringLiteral("OKBtn"));
    m_cancelButton->setObjectName(QStringLiteral("CancelBtn"));

    m_content->setFrameStyle(QFrame::Box | QFrame::Sunken);
    m_content->setMinimumSize(designPixels(297), designPixels(161));
    m_okButton->setDefault(true);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject); // Esc rejects as well

    const QSize buttonSize(designPixels(75), designPixels(25));
    for (QPushButton* button : {m_okButton, m_cancelButton})
        button->setMinimumSize(buttonSize);
    m_buttonRow->setSpacing(designPixels(5));
    m_buttonRow->addStretch();
    m_buttonRow->addWidget(m_okButton);
    m_buttonRow->addWidget(m_cancelButton);
    m_buttonRow->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(designPixels(8), designPixels(8), designPixels(8), designPixels(9));
    layout->setSpacing(designPixels(11));
    layout->addWidget(m_content);
    layout->addLayout(m_buttonRow);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

int OkCancelDialog::designPixels(int length) const {
    return DesignMetrics::scaled(*this, length);
}

void OkCancelDialog::addButton(QPushButton* button) {
    if (m_buttonRowCentred) {
        delete m_buttonRow->takeAt(m_buttonRow->count() - 1); // the stretch after Cancel
        m_buttonRowCentred = false;
    }
    button->setMinimumSize(m_okButton->minimumSize());
    m_buttonRow->addWidget(button);
}

void OkCancelDialog::report(const QString& message) const {
    if (m_prompts)
        m_prompts->reportError(message);
}

QPushButton* OkCancelDialog::addHelpButton(int context) {
    m_helpContext = context;
    auto* button = named(new QPushButton(tr("&Help"), this), "HelpBtn");
    addButton(button);
    connect(button, &QPushButton::clicked, this, &OkCancelDialog::requestHelp);
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
            &OkCancelDialog::requestHelp);
    return button;
}

void OkCancelDialog::requestHelp() {
    emit helpRequested(m_helpContext);
}
