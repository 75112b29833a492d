#include "app/message_box.h"

#include "plotters/menu_form.h"
#include "surface/qt_text.h"

#include <QMessageBox>
#include <QPushButton>

namespace zorvel
{

QString programTitle()
{
    return qtText(kProgramTitle);
}

void showMessage(QWidget *parent, const QString &text)
{
    QMessageBox box(parent);
    box.setWindowTitle(programTitle());
    box.setIcon(QMessageBox::NoIcon);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setStandardButtons(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    // Qt's Russian catalogue keeps the Latin "OK"; the Cyrillic one is what a Russian screen
    // reader reads as a Russian word, and looks the same.
    box.button(QMessageBox::Ok)->setText(QStringLiteral("ОК"));
    box.exec();
}

} // namespace zorvel
