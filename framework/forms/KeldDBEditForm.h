#pragma once

#include "KeldTitleForm.h"

// The base of every window that edits data. SaveName names the form's stored configuration: by
// default the form name, "_" and the form's tag (FrmEditParam_0); KeySaveName is "Form@" +
// SaveName.
class TKeldDBEditForm : public TKeldTitleForm {
    Q_OBJECT
    Q_PROPERTY(int Tag READ Tag WRITE setTag)
    Q_PROPERTY(QString SaveName READ SaveName WRITE setSaveName)

public:
    explicit TKeldDBEditForm(QWidget* parent = nullptr);

    int Tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    QString SaveName() const;
    void setSaveName(const QString& name) { m_saveName = name; }
    QString KeySaveName() const { return QStringLiteral("Form@") + SaveName(); }

protected:
    bool IsEditForm() const override { return true; }

private:
    int m_tag = 0;
    QString m_saveName;
};
