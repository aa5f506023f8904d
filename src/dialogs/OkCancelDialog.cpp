#include "dialogs/OkCancelDialog.h"

#include "controls/DesignMetrics.h"
#include "prompts/UserPrompts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

OkCancelDialog::OkCancelDialog(QWidget* parent, UserPrompts* prompts)
    : QDialog(parent), Bevel1(new QFrame(this)), OKBtn(new QPushButton(tr("OK"), this)),
      CancelBtn(new QPushButton(tr("Cancel"), this)), m_prompts(prompts),
      m_buttonRow(new QHBoxLayout) {
    setWindowTitle(tr("Dialog"));
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));

    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel1->setMinimumSize(designPixels(297), designPixels(161));
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject); // Esc rejects as well

    const QSize buttonSize(designPixels(75), designPixels(25));
    for (QPushButton* button : {OKBtn, CancelBtn})
        button->setMinimumSize(buttonSize);
    m_buttonRow->setSpacing(designPixels(5));
    m_buttonRow->addStretch();
    m_buttonRow->addWidget(OKBtn);
    m_buttonRow->addWidget(CancelBtn);
    m_buttonRow->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(designPixels(8), designPixels(8), designPixels(8), designPixels(9));
    layout->setSpacing(designPixels(11));
    layout->addWidget(Bevel1);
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
    button->setMinimumSize(OKBtn->minimumSize());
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
    connect(button, &QPushButton::clicked, this, &OkCancelDialog::HelpBtnClick);
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
            &OkCancelDialog::HelpBtnClick);
    return button;
}

void OkCancelDialog::HelpBtnClick() {
    emit helpRequested(m_helpContext);
}
