/*
 * Both methods add x times y to one shared running total and return it.
 */
#include "benchmarks/ScriptSubject.h"

namespace Bench {

double ScriptSubject::Move(double x, double y) {
    return mDistance += x * y;
}

double ScriptSubject::MoveWithoutHook(double x, double y) {
    return mDistance += x * y;
}

} // namespace Bench
