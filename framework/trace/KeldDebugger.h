#pragma once

#include <QString>
#include <exception>

class QObject;

// The function trace logger. Components call it at construction (Attach), around their main
// operations (LogFunctionStart/End, LogFunctionStep) and at destruction (Detach). It accepts every
// call and writes nothing: there is no debugger to hand out (GetDebugger gives null).
class TKeldDebugger {
public:
    static void Attach(const QObject* Instance, bool UseOwner = false);
    static void Detach(const QObject* Instance);
    static TKeldDebugger* GetDebugger();
    static void LogFunctionStart(const QObject* Instance, const QString& FctName,
                                 bool LogProperties = false);
    static void LogFunctionEnd(const QObject* Instance);
    static void LogFunctionStep(const QObject* Instance, const QString& ExtraInfo);
    static void LogString(const QString& s);
    static void MyEx(const QObject* Sender, std::exception_ptr E);
    static std::exception_ptr GetEx();

    static QString LogFileName();
    static void setLogFileName(const QString& name);
    static bool LogToFile();
    static void setLogToFile(bool on);
};
