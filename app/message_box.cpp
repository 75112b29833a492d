#include "app/message_box.h"

#include "plotters/menu_form.h"
#include "surface/qt_text.h"

#include <QMessageBox>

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
    box.exec();
}

} // namespace zorvel
