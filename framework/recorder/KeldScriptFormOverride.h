#pragma once

class QWidget;

// A control that the script addresses through a form other than the one holding it: the data
// grid's column title buttons, which the grid's form owns through the grid. FormPrefix addresses
// such a control as one placed directly on ScriptForm(), and RecorderFormName takes that form's
// name. A control opts in by deriving from this class besides its widget class.
class ScriptFormOverride {
public:
    virtual ~ScriptFormOverride() = default;
    // The form the control's lines name; nullptr leaves the control to the usual rules.
    virtual const QWidget* ScriptForm() const = 0;
};
