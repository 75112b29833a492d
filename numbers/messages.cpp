/*
 * Gives each message id its fixed text through one switch; only NotANumber also uses the
 * coefficient and the locale.
 */
#include "numbers/messages.h"

namespace zorvel
{

std::string messageText(const Message &message, const LocaleFacts &locale)
{
    // There is no default case, so a compiler that checks switches over enumerations can point out
    // an id added without a text.
    switch (message.id) {
    case MessageId::ConstantaRange:
        return "Введите число от -38 до 39!";
    case MessageId::LiniaRange:
        return "Введите число от -45 до 46!";
    case MessageId::PokazatelRange:
        return "Введите число из указанного диапазона!";
    case MessageId::LogarifmRange:
        return "Введите число, принадлежащее указанным промежуткам!";
    case MessageId::Q1:
        return "График лежит за пределами экрана!";
    case MessageId::Q2:
        return "Вершина параболы лежит за пределами экрана!";
    case MessageId::Q3:
        return "График лежит за областью экрана!";
    case MessageId::Q4:
        return "Парабола лежит за пределами экрана!";
    case MessageId::Q5:
        return "Вершина параболы лежит за областью экрана!";
    case MessageId::Q6:
        return "Парабола лежит за областью экрана!";
    case MessageId::KvadratZeroA:
        return "Коэффициент a не должен быть равен нулю!";
    case MessageId::KvadratVertexOverflow:
        return "Вершина параболы лежит слишком далеко, её нельзя вычислить!";
    case MessageId::NotANumber:
        // The separator is the one parseSingle looks for in the same locale: with "." the example
        // ends in 1.5.
        return "Введите число в поле " + message.coefficient + ", например 1" +
               locale.decimalSeparator + "5";
    }
    // Each listed id returns above; only a value outside the enumeration gets this empty text.
    return {};
}

} // namespace zorvel
