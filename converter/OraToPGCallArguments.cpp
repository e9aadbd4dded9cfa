/*
 * Matches the arguments of a call to the parameters of a catalogue routine and builds the
 * PostgreSQL argument text. positionsOf maps each argument to a parameter index and is the first
 * step of everything else. accepts adds the check that every omitted parameter has a default, and
 * chooseOverload runs accepts over the overloads. arrange walks the parameters in declared order,
 * emitting NULL, the caller's value or a named pair, then pads with the filler up to PGParams. No
 * state is kept between calls.
 */
#include "OraToPGCallArguments.h"

namespace OraToPGCallArguments {

namespace {

// The parameter each argument goes to, by position or by name; nothing when one fits none or a
// parameter is given twice.
std::optional<QList<int>> positionsOf(const TCatalogueMatch& routine,
                                      const QList<TArgument>& arguments) {
    const QList<TRoutineParameter>& parameters = routine.Parameters;
    QList<int> positions;
    QList<bool> taken(parameters.size(), false);
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        int position = -1;
        if (arguments[i].Name.isEmpty()) {
            // A positional argument goes to the parameter at its own index, counting any named
            // arguments before it: in f(a => 1, 2) the 2 goes to parameter 1. One past the last
            // parameter fails the whole match.
            position = i < parameters.size() ? int(i) : -1;
        } else {
            for (qsizetype p = 0; p < parameters.size() && position < 0; ++p)
                if (parameters[p].Name.compare(arguments[i].Name, Qt::CaseInsensitive) == 0)
                    position = int(p);
        }
        // Catches a parameter given twice, e.g. f(1, p1 => 2) where p1 is parameter 0: the named
        // argument finds position 0 already taken.
        if (position < 0 || taken[position])
            return std::nullopt;
        taken[position] = true;
        // positions[i] is the parameter of argument i, so arrange can map a parameter back to its
        // argument with indexOf.
        positions.append(position);
    }
    return positions;
}

} // namespace

bool accepts(const TCatalogueMatch& routine, const QList<TArgument>& arguments) {
    const std::optional<QList<int>> positions = positionsOf(routine, arguments);
    if (!positions)
        return false;
    for (qsizetype p = 0; p < routine.Parameters.size(); ++p)
        if (!positions->contains(int(p)) && !routine.Parameters[p].HasDefault)
            return false;
    return true;
}

const TCatalogueMatch* chooseOverload(const QList<TCatalogueMatch>& overloads,
                                      const QList<TArgument>& arguments) {
    const TCatalogueMatch* withDefaults = nullptr;
    for (const TCatalogueMatch& routine : overloads) {
        if (!routine.ParametersKnown || !accepts(routine, arguments))
            continue;
        // Distinct positions with equal counts means every parameter is given, so this overload
        // wins at once. Otherwise the first that needs defaults is kept in case no exact one
        // follows.
        if (routine.Parameters.size() == arguments.size())
            return &routine;
        if (!withDefaults)
            withDefaults = &routine;
    }
    return withDefaults;
}

std::optional<TArranged> arrange(const TCatalogueMatch& routine,
                                 const QList<TArgument>& arguments) {
    const std::optional<QList<int>> positions = positionsOf(routine, arguments);
    if (!positions)
        return std::nullopt;
    const QList<TRoutineParameter>& parameters = routine.Parameters;
    TArranged arranged;
    QStringList list;
    // The leading NULL fills the function's result parameter, which shifts every later argument by
    // one.
    if (routine.TipObiect == u"FUNCTION")
        list << QStringLiteral("NULL");
    bool byName = false;
    for (qsizetype p = 0; p < parameters.size(); ++p) {
        const TRoutineParameter& parameter = parameters[p];
        const qsizetype given = positions->indexOf(int(p));
        // Once a defaulted parameter is skipped, positions no longer line up, so byName stays true
        // and every later argument is written as name => value.
        if (given < 0 && parameter.HasDefault) {
            byName = true;
            continue;
        }
        QString value = QStringLiteral("NULL");
        if (given >= 0) {
            if (parameter.isOutput()) {
                arranged.OutputColumns << parameter.Name;
                arranged.OutputTargets << arguments[given].Value;
            }
            // OUT gets NULL, while IN OUT and IN pass the caller's translated value. An omitted
            // parameter without a default also keeps NULL.
            if (parameter.Mode != u"OUT")
                value = arguments[given].PG;
        }
        list << (byName ? parameter.Name + " => " + value : value);
    }
    // The filler comes after the routine's own parameters.
    const qsizetype own = parameters.size() + (routine.TipObiect == u"FUNCTION" ? 1 : 0);
    // Pads up to the PostgreSQL function's parameter count: a function with 2 parameters has own =
    // 3, so with PGParams 4 one filler is added.
    for (qsizetype i = own; i < routine.PGParams; ++i)
        list << (byName ? QStringLiteral("FakeParam => NULL") : QStringLiteral("NULL"));
    arranged.Arguments = list.join(QLatin1Char(','));
    return arranged;
}

} // namespace OraToPGCallArguments
