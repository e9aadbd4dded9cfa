/*
 * Keeps a data edit form's Tag and SaveName consistent. The default SaveName is derived from the
 * tag, and an explicit name overrides it. Both setters take the effective name before changing
 * anything, so saveNameChanged fires only when that name really changes.
 */
#include "KeldDBEditForm.h"

#include "KeldPropertyChange.h"
#include "KeldTitleBar.h"

namespace {
constexpr int mainTitleBarHeight = 46;
} // namespace

TKeldDBEditForm::TKeldDBEditForm(QWidget* parent)
    : TKeldTitleForm(parent) {
    IsColorForm = true;
}

void TKeldDBEditForm::setTag(int tag) {
    // The name is taken before the tag changes because the default SaveName contains the tag.
    // While an explicit name is set, a tag change emits tagChanged but no saveNameChanged.
    const QString name = SaveName();
    if (!ChangeValue(m_tag, tag))
        return;
    emit tagChanged(tag);
    tellSaveNameChange(name);
}

QString TKeldDBEditForm::SaveName() const {
    if (!m_saveName.isEmpty())
        return m_saveName;
    return objectName() + QLatin1Char('_') + QString::number(m_tag);
}

void TKeldDBEditForm::setSaveName(const QString& name) {
    const QString before = SaveName();
    // Setting an empty name while the default is in effect changes nothing, so no signal is
    // emitted.
    if (ChangeValue(m_saveName, name))
        tellSaveNameChange(before);
}

void TKeldDBEditForm::tellSaveNameChange(const QString& before) {
    const QString name = SaveName();
    if (name != before)
        emit saveNameChanged(name);
}

void TKeldDBEditForm::Loaded() {
    TKeldTitleForm::Loaded();
    if (TitleBar() && TitleBar()->IconStyle() == TKeldTitleBar::isMain)
        TitleBar()->resize(TitleBar()->width(), mainTitleBarHeight);
}
