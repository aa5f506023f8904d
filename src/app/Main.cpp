/*
 * Gives the main window an untitled caption and a first size.
 */
#include "Main.h"

#include "StringTable.h"

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(StringTable::captionFormat.arg(StringTable::untitled, StringTable::applicationTitle));
    resize(600, 384);
}
