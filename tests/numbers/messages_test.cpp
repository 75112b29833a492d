/*
 * Checks that the message for an unreadable number names the field and shows an example with the
 * given locale's own decimal separator.
 */
#include "numbers/messages.h"

#include <gtest/gtest.h>

namespace zorvel::test
{
namespace
{

TEST(MessageText, UnreadableNumberNamesTheFieldAndTheLocalesNotation)
{
    EXPECT_EQ(messageText({MessageId::NotANumber, "b"}, commaLocale()),
              "Введите число в поле b, например 1,5");
    EXPECT_EQ(messageText({MessageId::NotANumber, "k"}, pointLocale()),
              "Введите число в поле k, например 1.5");
}

} // namespace
} // namespace zorvel::test
