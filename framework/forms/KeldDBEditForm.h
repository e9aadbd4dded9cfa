#pragma once

#include "KeldTitleForm.h"

#include <QDate>
#include <QHash>
#include <QPointer>

// The base of every window that edits data. SaveName names the form's stored configuration: by
// default the form name, "_" and the form's tag (FrmEditParam_0); KeySaveName is "Form@" +
// SaveName.
//
// The form remembers per user, in the property store file FormSettingsFolder() + SaveName: its size
// and position (written when it is sizeable; read back only with DynamicWidth), its colour and
// the colours of its tab controls and framework buttons (each written only when it differs from
// the designed one). It reads them at every show and writes them at every close it asks for.
// A store that cannot be read leaves the designed values, and one that cannot be written loses
// only the settings: neither stops the form, and both are reported as warnings.
//
// With AutomationMode nothing is read from the store or written to it; at the end of each show
// the form lists its controls into the open trace window when DumpControlsOnShow is set
// (VomitaControale), then its caption gets "**ReadyToGo". While RecorderOn is set, a form with
// DynamicWidth opens at top 200, left 0 and does not store its top and left.
class TKeldDBEditForm : public TKeldTitleForm {
    Q_OBJECT
    Q_PROPERTY(int Tag READ Tag WRITE setTag NOTIFY tagChanged)
    Q_PROPERTY(QString SaveName READ SaveName WRITE setSaveName NOTIFY saveNameChanged)

public:
    explicit TKeldDBEditForm(QWidget* parent = nullptr);

    int Tag() const { return m_tag; }
    void setTag(int tag);
    QString SaveName() const;
    // An empty name gives the default back.
    void setSaveName(const QString& name);
    QString KeySaveName() const { return QStringLiteral("Form@") + SaveName(); }

    // Write Name under KeySaveName with the writer of the save in progress (nothing without one).
    // Integers are written as decimal text, and only when DefValue is -1 or Value differs from
    // it; Booleans as "-1" or "0"; dates as dd.MM.yyyy.
    void SaveString(const QString& Name, const QString& Value);
    void SaveInteger(const QString& Name, int Value, int DefValue);
    void SaveBoolean(const QString& Name, bool Value);
    void SaveDate(const QString& Name, const QDate& Value);
    // Read Name under KeySaveName with the reader of the load in progress; a missing (or, for
    // numbers and dates, unreadable) value gives DefVal. LoadInteger counts the values it really
    // read in LoadedCount.
    QString LoadString(const QString& Name, const QString& DefVal);
    int LoadInteger(const QString& Name, int DefVal);
    bool LoadBoolean(const QString& Name, bool DefVal);
    QDate LoadDate(const QString& Name, const QDate& DefVal);
    int LoadedCount() const { return m_loadedCount; }

    // Read (write) the form's settings with `Reader` (`Writer`, then flush it); nothing with
    // AutomationMode. An error ends the read or the write; it is reported as a warning, and the
    // form goes on.
    void ReadObj(IKeldReader* Reader);
    void WriteObj(IKeldWriter* Writer);
    // Restores the start palette of the forms palette and the form's designed colour, unless
    // SkipChangeColors.
    void ResetColors();

    // Stored colours are not applied when set.
    bool SkipChangeColors = false;
    // True when the stored size and position were restored at the last read.
    bool FixedPosition() const { return m_fixedPosition; }

signals:
    void tagChanged(int tag);
    // SaveName changed through setSaveName, or through setTag while it is the default.
    void saveNameChanged(const QString& name);

protected:
    bool IsEditForm() const override { return true; }
    // The titled form's loading; a main-window title bar (isMain) is made 46 high.
    void Loaded() override;
    // The form's own settings; derived forms add theirs in ReadChild and WriteChild.
    virtual void ReadMasterObj();
    virtual void WriteMasterObj();
    virtual void ReadChild() {}
    virtual void WriteChild() {}

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Emits saveNameChanged when SaveName is no longer `before`.
    void tellSaveNameChange(const QString& before);
    // The tab controls and framework buttons whose colours are kept: those the form collected at
    // its first show.
    QList<QWidget*> tabControls() const;
    QList<QWidget*> colorButtons() const;
    // Moves the form onto the screen and, for a form other than the main form without a stored
    // position, centres it over the main form.
    void placeOnShow();
    void readSettings();
    void writeSettings();
    // Writes a colour that differs from its designed value; removes the stored one otherwise.
    void saveColor(const QString& Name, TColor color, TColor designed);
    // Moves the form to `position`, or the least way from there that keeps its title bar on a
    // screen.
    void moveWithinReach(QPoint position);

    int m_tag = 0;
    QString m_saveName;
    int m_loadedCount = 0;
    bool m_fixedPosition = false;
    // The designed colours of tab controls and buttons, remembered at the last read.
    QHash<QString, TColor> m_rememberedColors;
};
