// The words every front end gives a window's entry fields beyond their names, and the reading
// notes as the windows show them: worked out by hand from each window's labels and rule.

#include "plotters/box_description.h"
#include "plotters/plotter_session.h"
#include "plotters/registry.h"
#include "surface/trace_surface.h"
#include "tests/support/core_print.h"
#include "tests/support/param_name.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace zorvel::test
{
namespace
{

struct DescriptionCase {
    const char *name;
    WindowId window;
    LocaleFacts locale;
    const char *description;
};

void PrintTo(const DescriptionCase &row, std::ostream *out)
{
    printRow(out, row.name, {"window", "locale", "description"}, row.window, row.locale,
             row.description);
}

using BoxDescriptions = ::testing::TestWithParam<DescriptionCase>;

TEST_P(BoxDescriptions, SayHowToWriteAFractionAndWhatIsAdmitted)
{
    const DescriptionCase &row = GetParam();
    EXPECT_EQ(boxDescription(formOf(row.window), row.locale), row.description);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Windows, BoxDescriptions,
    ::testing::Values(
        // The label's run of blanks that puts the range on a line of its own is one blank.
        DescriptionCase{"constant", WindowId::Constanta, commaLocale(),
                        "Дробную часть отделяйте точкой, например 1.5; после запятой число не читается. "
                        "Внимание! Программа выполняет построение графика для -38 <= b <= 39"},
        // The label's blank at its end goes; the advice follows the locale.
        DescriptionCase{"linear_in_russian", WindowId::Linia, commaLocale(),
                        "Дробную часть отделяйте запятой, например 1,5; число с точкой не принимается. "
                        "Внимание! Программа выполняет построение графика для -45 < = b < = 46"},
        DescriptionCase{"linear_in_english", WindowId::Linia, pointLocale(),
                        "Дробную часть отделяйте точкой, например 1.5; запятая здесь разделяет разряды. "
                        "Внимание! Программа выполняет построение графика для -45 < = b < = 46"},
        // Label1 states the values here, and Label2 names the box.
        DescriptionCase{"exponential", WindowId::Pokazatel, commaLocale(),
                        "Дробную часть отделяйте точкой, например 1.5; после запятой число не читается. "
                        "Введите число а , принадлежащее промежуткам (0 ; 1) , (1 ; 80]"},
        DescriptionCase{"logarithmic", WindowId::Logarifm, commaLocale(),
                        "Дробную часть отделяйте точкой, например 1.5; после запятой число не читается. "
                        "Задайте основание логарифма а, принадлежащее промежуткам (0 ; 1) и от 1 до плюс бесконечности"},
        // Every label names a box: the advice alone.
        DescriptionCase{"quadratic", WindowId::Kvadrat, commaLocale(),
                        "Дробную часть отделяйте запятой, например 1,5; число с точкой не принимается."},
        DescriptionCase{"trigonometric", WindowId::Trigonometr, pointLocale(),
                        "Дробную часть отделяйте точкой, например 1.5; после запятой число не читается."}),
    RowName());

// clang-format on

// The windows show each reading note of the last press as a sentence of its own, and the screen
// reader's sentence holds them so, with its message or without it; a press that reads every box
// whole leaves none.
TEST(ShownReadingNotes, AreSentencesUntilAPressReadsEveryBoxWhole)
{
    TraceSurface surface;
    PlotterSession session(WindowId::Linia);
    session.press(0, std::vector<std::string>{"0,5", "1,5"}, pointLocale(), surface);
    const std::vector<std::string> notes = {
        "k прочитано как 5: «,» здесь разделяет разряды; дробную часть отделяйте знаком «.» (1.5).",
        "b прочитано как 15: «,» здесь разделяет разряды; дробную часть отделяйте знаком «.» "
        "(1.5)."};
    EXPECT_EQ(session.readingNotes(), notes);
    EXPECT_EQ(session.description(), session.pictureWords() + " " + notes[0] + " " + notes[1]);
    EXPECT_EQ(session.descriptionWithoutMessage(), session.description());

    // The note on k stays beside the message that b cannot be read.
    session.press(0, std::vector<std::string>{"0,5", "x"}, pointLocale(), surface);
    EXPECT_EQ(session.readingNotes(), std::vector<std::string>{notes[0]});
    EXPECT_EQ(session.descriptionWithoutMessage(), session.pictureWords() + " " + notes[0]);
    EXPECT_EQ(session.description(), session.descriptionWithoutMessage() +
                                         " Сообщение: «Введите число в поле b, например 1.5»");

    session.press(0, std::vector<std::string>{"0.5", "1.5"}, pointLocale(), surface);
    EXPECT_TRUE(session.readingNotes().empty());
    EXPECT_EQ(session.description(), session.pictureWords());
}

} // namespace
} // namespace zorvel::test
