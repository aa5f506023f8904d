/*
 * Sets up TREdit's right-aligned, vertically centred text and starting size.
 */
#include "REdit.h"

TREdit::TREdit(QWidget* parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    resize(121, 21);
}
