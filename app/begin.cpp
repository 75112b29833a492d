#include "app/begin.h"

#include "app/look.h"
#include "app/message_box.h"
#include "app/windows.h"
#include "plotters/plotter_form.h"

#include <QPushButton>

#include <string_view>

namespace zorvel
{
namespace
{

struct MenuButton {
    std::string_view name;
    std::string_view caption;
    int topTwips;
    WindowId opens;
};

constexpr int kMenuWidthTwips = 8775;
constexpr int kMenuHeightTwips = 7800;
constexpr int kButtonLeftTwips = 1560;
constexpr int kButtonWidthTwips = 5535;
constexpr int kButtonHeightTwips = 735;
constexpr double kMenuFontPoints = 14.25;

// Top to bottom, which is also the tab order. The control numbers do not follow the order on
// screen: the bottom button is Command2, and there is no Command3.
// clang-format off
constexpr MenuButton kButtons[] = {
    {"Command1", "Постоянная функция",         240,  WindowId::Constanta},
    {"Command4", "Линейная функция",           1320, WindowId::Linia},
    {"Command5", "Степенная функция",          2400, WindowId::Stepen},
    {"Command6", "Квадратичная функция",       3480, WindowId::Kvadrat},
    {"Command7", "Показательная функция",      4560, WindowId::Pokazatel},
    {"Command8", "Логарифмическая функция",    5640, WindowId::Logarifm},
    {"Command2", "Тригонометрические функции", 6720, WindowId::Trigonometr},
};
// clang-format on

} // namespace

Begin::Begin()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("Begin"));
    setWindowTitle(programTitle());
    setFixedSize(pixelsOf(kMenuWidthTwips), pixelsOf(kMenuHeightTwips));
    setBackColour(*this, kWindowBack);

    const QFont font = comicFont(kMenuFontPoints);
    QWidget *previous = nullptr;
    for (const MenuButton &item : kButtons) {
        auto *button = new QPushButton(
            QString::fromUtf8(item.caption.data(), static_cast<qsizetype>(item.caption.size())),
            this);
        button->setObjectName(
            QString::fromUtf8(item.name.data(), static_cast<qsizetype>(item.name.size())));
        button->setGeometry(pixelsOf(kButtonLeftTwips), pixelsOf(item.topTwips),
                            pixelsOf(kButtonWidthTwips), pixelsOf(kButtonHeightTwips));
        button->setFont(font);
        button->setAutoDefault(false);
        setButtonColour(*button, kMenuButtonBack);
        const WindowId opens = item.opens;
        connect(button, &QPushButton::clicked, this, [opens] { plotterWindow(opens).open(); });
        if (previous != nullptr) {
            QWidget::setTabOrder(previous, button);
        } else {
            button->setFocus();
        }
        previous = button;
    }
}

} // namespace zorvel
