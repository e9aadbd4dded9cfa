#include "KeldDBEditForm.h"

TKeldDBEditForm::TKeldDBEditForm(QWidget* parent)
    : TKeldTitleForm(parent) {}

QString TKeldDBEditForm::SaveName() const {
    if (!m_saveName.isEmpty())
        return m_saveName;
    return objectName() + QLatin1Char('_') + QString::number(m_tag);
}
