/*
 * Every tracing entry point has an empty body. Getters return null, an empty name or false, and
 * setters drop their value, so LogToFile stays false after setLogToFile(true).
 */
#include "KeldDebugger.h"

void TKeldDebugger::Attach(const QObject*, bool) {}
void TKeldDebugger::Detach(const QObject*) {}
TKeldDebugger* TKeldDebugger::GetDebugger() {
    return nullptr;
}
void TKeldDebugger::LogFunctionStart(const QObject*, const QString&, bool) {}
void TKeldDebugger::LogFunctionEnd(const QObject*) {}
void TKeldDebugger::LogFunctionStep(const QObject*, const QString&) {}
void TKeldDebugger::LogString(const QString&) {}
void TKeldDebugger::MyEx(const QObject*, std::exception_ptr) {}
std::exception_ptr TKeldDebugger::GetEx() {
    return nullptr;
}
QString TKeldDebugger::LogFileName() {
    return QString();
}
void TKeldDebugger::setLogFileName(const QString&) {}
bool TKeldDebugger::LogToFile() {
    return false;
}
void TKeldDebugger::setLogToFile(bool) {}
