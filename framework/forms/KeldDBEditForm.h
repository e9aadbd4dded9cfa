#pragma once

#include "KeldTitleForm.h"

// The base of every window that edits data. SaveName names the form's stored configuration: by
// default the form name, "_" and the form's tag (FrmEditParam_0); KeySaveName is "Form@" +
// SaveName.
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

signals:
    void tagChanged(int tag);
    // SaveName changed through setSaveName, or through setTag while it is the default.
    void saveNameChanged(const QString& name);

protected:
    bool IsEditForm() const override { return true; }

private:
    // Emits saveNameChanged when SaveName is no longer `before`.
    void tellSaveNameChange(const QString& before);

    int m_tag = 0;
    QString m_saveName;
};
