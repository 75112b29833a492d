#include "plotters/menu_form.h"

namespace zorvel
{
namespace
{

// The control numbers do not follow the order on screen: the bottom button is Command2, and
// there is no Command3.
// clang-format off
constexpr MenuButton kButtons[] = {
    {"Command1", "Постоянная функция",         1560, 240,  5535, 735, WindowId::Constanta},
    {"Command4", "Линейная функция",           1560, 1320, 5535, 735, WindowId::Linia},
    {"Command5", "Степенная функция",          1560, 2400, 5535, 735, WindowId::Stepen},
    {"Command6", "Квадратичная функция",       1560, 3480, 5535, 735, WindowId::Kvadrat},
    {"Command7", "Показательная функция",      1560, 4560, 5535, 735, WindowId::Pokazatel},
    {"Command8", "Логарифмическая функция",    1560, 5640, 5535, 735, WindowId::Logarifm},
    {"Command2", "Тригонометрические функции", 1560, 6720, 5535, 735, WindowId::Trigonometr},
};
// clang-format on

} // namespace

const MenuForm &menuForm()
{
    static constexpr MenuForm form{kProgramTitle, 8775, 7800, 14.25, kButtons};
    return form;
}

} // namespace zorvel
