// CurrentResult's storage; all six fields start at zero.
#include "glob_perem_.h"

namespace glob_perem_ {

double a = 0;
double b = 0;
double c = 0;
double x1 = 0;
double x2 = 0;
double D = 0;

} // namespace glob_perem_
