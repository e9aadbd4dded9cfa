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
    state() = State();
}
} // namespace KeldTraceState
