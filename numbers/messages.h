#pragma once

// The messages a press can end with, kept apart from their texts: a rule returns an id (and, for
// an unreadable number, the coefficient it belongs to), and the press puts both the id and its
// text in the user's locale (messageText) into its report. A front end only shows that text.

#include "numbers/locale_facts.h"

#include <string>

namespace zorvel
{

enum class MessageId {
    ConstantaRange, // "Введите число от -38 до 39!"
    LiniaRange,     // "Введите число от -45 до 46!"
    PokazatelRange, // "Введите число из указанного диапазона!"
    LogarifmRange, // "Введите число, принадлежащее указанным промежуткам!"
    Q1,            // the six outcomes of the quadratic window's cases
    Q2,
    Q3,
    Q4,
    Q5,
    Q6,
    KvadratZeroA,          // the quadratic window with a = 0
    KvadratVertexOverflow, // a vertex beyond the single-precision range
    NotANumber,            // a box that the locale-aware rule cannot read
};

struct Message {
    MessageId id;
    // For NotANumber: the coefficient's name as the window's label shows it ("b").
    std::string coefficient = {};

    bool operator==(const Message &) const = default;
};

// The exact text of the message box. NotANumber names the coefficient and shows how a number is
// written in the user's locale: "Введите число в поле b, например 1,5".
std::string messageText(const Message &message, const LocaleFacts &locale);

} // namespace zorvel
