#pragma once

// The quadratic window's first-match dispatch over its two case tables: the rows
// are tried in the chain U1-U19, D1-D20, U20-U33, D21-D34 and the first whose condition holds
// decides the press.

#include "plotters/kvadrat/case_row.h"

namespace zorvel::cases
{

// The deciding row for the stored a, xv and yv; null when no row holds, which the tables leave
// only to a = 0 and to a vertex coordinate that is not finite.
const CaseRow *firstHolding(float a, float xv, float yv);

} // namespace zorvel::cases
