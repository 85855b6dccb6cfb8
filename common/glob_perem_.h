// CurrentResult: the last equation solved or selected, program-wide.
#pragma once

namespace glob_perem_ {

// a is 0 for a reduced equation; b and c are then p and q.
extern double a;
extern double b;
extern double c;
extern double x1;
extern double x2;
extern double D;

} // namespace glob_perem_
