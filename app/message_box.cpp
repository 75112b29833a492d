#include "app/message_box.h"

#include "app/zoom.h"
#include "paint/qt_text.h"
#include "plotters/menu_form.h"

#include <QAbstractButton>
#include <QIcon>
#include <QMessageBox>
#include <QStyle>

namespace zorvel
{
namespace
{

// The OK button's icon, one for every box. The style makes a new icon for each box, and each new
// icon, once drawn, leaves its pixmap and that pixmap's key in Qt's pixmap cache, where no later
// box finds them again: about 2 KB a box. The one icon is drawn once and found there after.
const QIcon &okIcon(const QStyle &style)
{
    static const QIcon icon = style.standardIcon(QStyle::SP_DialogOkButton);
    return icon;
}

// Every box of the program: its title, no icon, the text exactly as given, at the zoom.
void setUpBox(QMessageBox &box, const QString &text)
{
    box.setWindowTitle(qtText(kProgramTitle));
    box.setIcon(QMessageBox::NoIcon);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    // As large as the program's windows are at the session's zoom.
    QFont font = box.font();
    font.setPointSizeF(font.pointSizeF() * sessionZoom());
    box.setFont(font);
}

} // namespace

QString programTitle()
{
    return qtText(kProgramTitle);
}

void showMessage(QWidget *parent, const QString &text)
{
    QMessageBox box(parent);
    setUpBox(box, text);
    box.setStandardButtons(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    QAbstractButton *ok = box.button(QMessageBox::Ok);
    // Qt's Russian catalogue keeps the Latin "OK"; the Cyrillic one is what a Russian screen
    // reader reads as a Russian word, and looks the same.
    ok->setText(QStringLiteral("ОК"));
    // Only where the style puts icons on dialog buttons at all.
    if (!ok->icon().isNull()) {
        ok->setIcon(okIcon(*box.style()));
    }
    box.exec();
}

bool askYesOrNo(QWidget *parent, const QString &text)
{
    QMessageBox box(parent);
    setUpBox(box, text);
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Да"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Нет"));
    return box.exec() == QMessageBox::Yes;
}

} // namespace zorvel
