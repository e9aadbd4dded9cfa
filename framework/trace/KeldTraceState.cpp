/*
 * Keeps the trace operations' memory in one function-local static, so Reset replaces all of it
 * with a single assignment, and keeps a replaceable clock apart from it.
 */
#include "KeldTraceState.h"

namespace {
struct State {
    QList<QDateTime> sqlStarts;
    QDateTime cronoStart;
    QDateTime cronoLastStep;
    bool companyHeaderWritten = false;
};

State& state() {
    static State s;
    return s;
}

std::function<QDateTime()>& traceClock() {
    static std::function<QDateTime()> c;
    return c;
}
} // namespace

namespace KeldTraceState {
QList<QDateTime>& SqlStarts() {
    return state().sqlStarts;
}
QDateTime& CronoStart() {
    return state().cronoStart;
}
QDateTime& CronoLastStep() {
    return state().cronoLastStep;
}
bool& CompanyHeaderWritten() {
    return state().companyHeaderWritten;
}
void Reset() {
    // A fresh State empties the timing list and invalidates both stopwatch times; the clock is not
    // in State, so it survives.
    state() = State();
}
QDateTime Now() {
    return traceClock() ? traceClock()() : QDateTime::currentDateTime();
}
void SetClock(std::function<QDateTime()> c) {
    traceClock() = std::move(c);
}
} // namespace KeldTraceState
