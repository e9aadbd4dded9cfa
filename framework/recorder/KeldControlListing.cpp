#include "KeldControlListing.h"

#include "KeldRecorderSwitches.h"
#include "KeldScriptAlias.h"
#include "KeldScriptLine.h"
#include "KeldScriptText.h"
#include "KeldTraceLog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <algorithm>

namespace {
// The framework's controls the listing names, known by class name.
constexpr const char* listedFrameworkClasses[] = {"TKeldRadioGroup", "TKeldDBGrid",
                                                  "TKeldActiveCheckBox"};

bool lessIgnoringCase(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

bool sameIgnoringCase(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

// The toolkit's own inner widgets (a tab control's page stack, a scroll area's viewport) and
// unnamed containers are no part of the form's design: the listing neither names them nor puts
// them in a path.
bool isDesigned(const QWidget* widget) {
    const QString name = widget->objectName();
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

QStringList listingEntries(const QWidget* form) {
    QStringList entries;
    for (const QWidget* control : form->findChildren<QWidget*>()) {
        // Controls of a form placed inside this one belong to that form's listing.
        if (IsListedControl(control) && RecorderOwnerForm(control) == form)
            entries.append(ControlListingEntry(form, control));
    }
    std::stable_sort(entries.begin(), entries.end(), lessIgnoringCase);
    entries.erase(std::unique(entries.begin(), entries.end(), sameIgnoringCase), entries.end());
    return entries;
}
} // namespace

bool IsListedControl(const QWidget* control) {
    if (!isDesigned(control))
        return false;
    for (const char* className : listedFrameworkClasses) {
        if (control->inherits(className))
            return true;
    }
    return qobject_cast<const QListView*>(control) || qobject_cast<const QLineEdit*>(control) ||
           qobject_cast<const QTextEdit*>(control) ||
           qobject_cast<const QPlainTextEdit*>(control) ||
           qobject_cast<const QComboBox*>(control) || qobject_cast<const QTableWidget*>(control) ||
           qobject_cast<const QPushButton*>(control);
}

QString ControlListingEntry(const QWidget* form, const QWidget* control) {
    // The object is addressed below the alias the form's action lines use, so that the listing
    // and the lines agree also for a form inside another one.
    QString path = QLatin1Char('.') + control->objectName();
    for (const QWidget* parent = control->parentWidget(); parent && parent != form;
         parent = parent->parentWidget()) {
        if (isDesigned(parent))
            path.prepend(QLatin1Char('.') + parent->objectName());
    }
    return QStringLiteral("      '") + ScriptText(control->objectName().toUpper()) +
           QStringLiteral("' :\t Obj := ") + FormAlias(form) + path + QStringLiteral(";   // ") +
           QString::fromLatin1(control->metaObject()->className());
}

void VomitaControale(const QWidget* form) {
    if (!OpenTraceWindow())
        return;
    const QString name = form->objectName();
    if (DumpNamesOnly) {
        WriteScriptLine(QStringLiteral("= ") + name);
        return;
    }
    if (DumpedForms.contains(name, Qt::CaseInsensitive)) {
        ++DumpRepeatCount;
        return;
    }
    DumpedForms.append(name);
    QStringList lines{QStringLiteral(" "),
                      QStringLiteral("Procedure ") + name +
                          QStringLiteral("(ObjName, Valoare, Obs : String);"),
                      QStringLiteral("Var Obj: OBjects;"), QStringLiteral("begin "),
                      QStringLiteral("  Case ObjName of ")};
    lines += listingEntries(form);
    lines +=
        {QStringLiteral("  end;"), QStringLiteral("  SolveObj(Obj, Obj.ClassName, Valoare, Obs);"),
         QStringLiteral("end; ")};
    for (const QString& line : std::as_const(lines))
        WriteScriptLine(line);
}
