/*
 * Persists a data edit form's size, position and colours between sessions and places the form when
 * it is shown. A show the program asks for points the persistence config at the form's own store
 * file. It then reads through ReadObj, which binds CurrentReader while ReadMasterObj and ReadChild
 * run, releases the reader and places the form. A close the program asks for does the same with a
 * writer. The Save and Load helpers act only while such a reader or writer is bound. Errors in
 * reading or writing settings end as warnings.
 */
#include "KeldControlListing.h"
#include "KeldDBEditForm.h"
#include "KeldFormShownLines.h"
#include "KeldFormsPalette.h"
#include "KeldPersistenceConfig.h"
#include "KeldPersistentIntf.h"
#include "KeldRecorderSwitches.h"
#include "KeldTitleBar.h"
#include "KeldTrace.h"
#include "KeldTraceLog.h"
#include "KeldUserConfigFolder.h"
#include "KeldWindowPlacement.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <cmath>
#include <exception>

namespace {
// The stored top and left of a form that has none.
constexpr int noPosition = -1000;
// Where a form with a stored position opens while a script is recorded.
constexpr int recordingTop = 200;
constexpr int recordingLeft = 0;
// Below this top a form shown without a stored position is placed (at 96 dots per inch).
constexpr int shownTop = 120;
// SaveDate and LoadDate share this format, so a date reads back only in the day.month.year form it
// was written in.
const QString dateFormat = QStringLiteral("dd.MM.yyyy");

// A colour as a 32-bit integer of the store: system colours are negative.
int storedColor(TColor color) {
    // The cast through qint32 reinterprets the 32 bits, so a colour with the top bit set
    // round-trips through its decimal text.
    return int(qint32(color));
}

// A missing property yields an invalid QVariant, whose toUInt gives 0.
TColor colorProperty(const QWidget* widget, const char* name) {
    return widget->property(name).toUInt();
}

// Settings are a preference: their errors are not shown, only logged and traced.
void reportSettingsError(const QString& action, const QString& path, const QString& reason) {
    const QString message =
        QStringLiteral("The form settings could not be %1 \"%2\": %3").arg(action, path, reason);
    // The message is passed as an argument to "%s", so a percent sign in a path is not read as a
    // format directive.
    qWarning("%s", qUtf8Printable(message));
    TraceLine(message);
}

// Turns an exception into text. A std::exception gives its what() decoded as UTF-8, and anything
// else gives a fixed text.
QString errorText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& known) {
        return QString::fromUtf8(known.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}
} // namespace

void TKeldDBEditForm::SaveString(const QString& Name, const QString& Value) {
    // Without a bound writer, which is the case outside WriteObj, the value is dropped.
    if (CurrentWriter)
        CurrentWriter->WriteProperty(KeySaveName(), Name, Value);
}

void TKeldDBEditForm::SaveInteger(const QString& Name, int Value, int DefValue) {
    // A DefValue of -1 means always write. Otherwise a value equal to its default is skipped:
    // ("X", 5, 5) writes nothing, while ("X", 5, -1) writes "5".
    if (DefValue == -1 || Value != DefValue)
        SaveString(Name, QString::number(Value));
}

void TKeldDBEditForm::SaveBoolean(const QString& Name, bool Value) {
    SaveString(Name, Value ? QStringLiteral("-1") : QStringLiteral("0"));
}

void TKeldDBEditForm::SaveDate(const QString& Name, const QDate& Value) {
    SaveString(Name, Value.toString(dateFormat));
}

QString TKeldDBEditForm::LoadString(const QString& Name, const QString& DefVal) {
    if (!CurrentReader)
        return DefVal;
    QString value;
    CurrentReader->ReadProperty(KeySaveName(), Name, value);
    // An empty stored value cannot be told apart from a missing one, and both give DefVal.
    return value.isEmpty() ? DefVal : value;
}

int TKeldDBEditForm::LoadInteger(const QString& Name, int DefVal) {
    bool ok = false;
    // Empty or non-numeric text fails toInt, so only values that really parse are counted.
    const int value = LoadString(Name, QString()).toInt(&ok);
    if (!ok)
        return DefVal;
    ++m_loadedCount;
    return value;
}

bool TKeldDBEditForm::LoadBoolean(const QString& Name, bool DefVal) {
    const QString value = LoadString(Name, QString());
    if (value.isEmpty())
        return DefVal;
    // Any non-empty text other than "0" or "false" (in any case) reads as true, so "-1", "1" and
    // "yes" are all true.
    return value != QLatin1String("0") && value.compare(u"false", Qt::CaseInsensitive) != 0;
}

QDate TKeldDBEditForm::LoadDate(const QString& Name, const QDate& DefVal) {
    // Text not in dd.MM.yyyy, including empty text, gives an invalid date and therefore DefVal.
    const QDate value = QDate::fromString(LoadString(Name, QString()), dateFormat);
    return value.isValid() ? value : DefVal;
}

void TKeldDBEditForm::ReadObj(IKeldReader* Reader) {
    if (SaveName().isEmpty() || AutomationMode)
        return;
    // The reader is bound only for this call and is cleared afterwards, including after an error,
    // so later Load calls return their defaults.
    CurrentReader = Reader;
    try {
        ReadMasterObj();
        ReadChild();
    } catch (...) {
        reportSettingsError(QStringLiteral("read from"),
                            TKeldPersistenceConfig::GetPersistencePath(),
                            errorText(std::current_exception()));
    }
    CurrentReader = nullptr;
}

void TKeldDBEditForm::WriteObj(IKeldWriter* Writer) {
    if (SaveName().isEmpty() || AutomationMode)
        return;
    CurrentWriter = Writer;
    try {
        WriteMasterObj();
        WriteChild();
        // The flush runs only when both writes succeeded. After an error it is skipped, and the
        // writer is unbound anyway.
        Writer->Flush();
    } catch (...) {
        reportSettingsError(QStringLiteral("written to"),
                            TKeldPersistenceConfig::GetPersistencePath(),
                            errorText(std::current_exception()));
    }
    CurrentWriter = nullptr;
}

void TKeldDBEditForm::ResetColors() {
    if (SkipChangeColors)
        return;
    // ResetFormsPalette also rewrites all nine palette keys, so the reset reaches every form.
    ResetFormsPalette();
    setColor(OldColor());
}

QList<QWidget*> TKeldDBEditForm::tabControls() const {
    QList<QWidget*> found;
    for (const TKeldNamedControl& tab : Taburi) {
        if (tab.Control)
            found << tab.Control;
    }
    return found;
}

QList<QWidget*> TKeldDBEditForm::colorButtons() const {
    QList<QWidget*> found;
    for (int i = 0; i < Botoane->Count(); ++i) {
        QPushButton* button = Botoane->GetButton(i);
        if (button && button->inherits("TKeldNiceButton"))
            found << button;
    }
    return found;
}

void TKeldDBEditForm::ReadMasterObj() {
    // These minimums are given only to forms without their own, and they bound the stored size
    // that resize applies below.
    if (minimumWidth() == 0)
        setMinimumWidth(400);
    if (minimumHeight() == 0)
        setMinimumHeight(200);
    // Cleared first, so that a form that returns early or has no stored position counts as not
    // fixed in placeOnShow.
    m_fixedPosition = false;
    // A form tagged 991 returns before any colour, size or position is read, and OldColor is not
    // updated for it.
    if (Tag() == 991)
        return;
    // The designed colour is captured before the stored one is applied. WriteMasterObj and
    // ResetColors compare against it.
    setOldColor(Color());
    if (DynamicWidth()) {
        // Width and height fall back to the current size, and top and left fall back to
        // noPosition. The position therefore counts as stored only when both Top and Left were
        // read. While recording, both are constants, so the form always counts as fixed.
        const int storedWidth = LoadInteger(QStringLiteral("Width"), width());
        const int storedHeight = LoadInteger(QStringLiteral("Height"), height());
        // While a script is recorded, the form opens where the script's replay will find it.
        const int top = RecorderOn ? recordingTop : LoadInteger(QStringLiteral("Top"), noPosition);
        const int left =
            RecorderOn ? recordingLeft : LoadInteger(QStringLiteral("Left"), noPosition);
        resize(storedWidth, storedHeight);
        m_fixedPosition = top != noPosition && left != noPosition;
        if (m_fixedPosition)
            moveWithinReach(QPoint(left, top));
    }
    if (!SkipChangeColors) {
        // The current colour is the default, so a missing key leaves the form as designed.
        setColor(TColor(LoadInteger(QStringLiteral("Color"), storedColor(Color()))));
        for (QWidget* tab : tabControls()) {
            const QString key = tab->objectName() + QStringLiteral("_MiddleCol");
            const TColor middle = colorProperty(tab, "MiddleColor");
            // The designed value is remembered under the same key the store uses, before the
            // stored value replaces it, so that WriteMasterObj can compare against it.
            m_rememberedColors.insert(key, middle);
            tab->setProperty("MiddleColor", uint(LoadInteger(key, storedColor(middle))));
        }
        for (QWidget* button : colorButtons()) {
            const QString colorKey = button->objectName() + QStringLiteral("_Color");
            const QString maskKey = button->objectName() + QStringLiteral("_MaskColor");
            const TColor color = colorProperty(button, "Color");
            const TColor mask = colorProperty(button, "Glyph_MaskColor");
            m_rememberedColors.insert(colorKey, color);
            m_rememberedColors.insert(maskKey, mask);
            button->setProperty("Color", uint(LoadInteger(colorKey, storedColor(color))));
            button->setProperty("Glyph_MaskColor", uint(LoadInteger(maskKey, storedColor(mask))));
        }
    }
    // A form whose left lies below 0 is moved to the main form's left, keeping its top.
    if (x() < 0 && MainForm())
        move(MainForm()->x(), y());
}

void TKeldDBEditForm::WriteMasterObj() {
    if (Sizeable()) {
        // A default of -1 makes SaveInteger write these values every time.
        SaveInteger(QStringLiteral("Width"), width(), -1);
        SaveInteger(QStringLiteral("Height"), height(), -1);
        // While recording, the position is a constant, so it is not written over the user's real
        // position.
        if (!RecorderOn) {
            SaveInteger(QStringLiteral("Top"), y(), -1);
            SaveInteger(QStringLiteral("Left"), x(), -1);
        }
    }
    saveColor(QStringLiteral("Color"), Color(), OldColor());
    const auto saveControlColor = [this](QWidget* control, const char* property,
                                         const QString& suffix) {
        const QString key = control->objectName() + suffix;
        const TColor color = colorProperty(control, property);
        // A control not met at the last read has no remembered colour. Its current colour then
        // serves as the designed one, so its stored key is emptied.
        saveColor(key, color, m_rememberedColors.value(key, color));
    };
    for (QWidget* tab : tabControls())
        saveControlColor(tab, "MiddleColor", QStringLiteral("_MiddleCol"));
    for (QWidget* button : colorButtons()) {
        saveControlColor(button, "Glyph_MaskColor", QStringLiteral("_MaskColor"));
        saveControlColor(button, "Color", QStringLiteral("_Color"));
    }
}

void TKeldDBEditForm::saveColor(const QString& Name, TColor color, TColor designed) {
    // A colour back at its designed value removes the stored one, so that the old choice does
    // not come back at the next start.
    if (color == designed)
        SaveString(Name, QString());
    else
        SaveInteger(Name, storedColor(color), storedColor(designed));
}

void TKeldDBEditForm::moveWithinReach(QPoint position) {
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas.append(screen->availableGeometry());
    // The title bar's rectangle in form coordinates is used when the bar is visible. Otherwise the
    // form's top strip is used, FrameWidth high and as wide as the form.
    const QRect bar = TitleBar() && TitleBar()->isVisibleTo(this)
                          ? QRect(TitleBar()->mapTo(this, QPoint()), TitleBar()->size())
                          : QRect(0, 0, width(), FrameWidth);
    // The bar is translated to the wanted spot and the screens' available areas decide where it
    // may go. Subtracting the bar's offset turns that back into the form's position. For example,
    // with the bar at (0, 10) and a wanted (-500, 300), a returned (0, 310) moves the form to (0,
    // 300).
    move(ReachableTitleBarPosition(bar.translated(position), areas) - bar.topLeft());
}

void TKeldDBEditForm::readSettings() {
    const QString folder = FormSettingsFolder();
    if (folder.isEmpty() || AutomationMode)
        return;
    // The path is set first, so the reader obtained next and the error messages refer to this
    // form's file, one file per SaveName.
    TKeldPersistenceConfig::SetPersistencePath(folder + SaveName());
    // This catch covers errors thrown by GetReader itself, which ReadObj never sees.
    try {
        ReadObj(TKeldPersistenceConfig::GetReader());
    } catch (...) {
        reportSettingsError(QStringLiteral("read from"),
                            TKeldPersistenceConfig::GetPersistencePath(),
                            errorText(std::current_exception()));
    }
    // Reached after a failure too, so the reader is always released.
    TKeldPersistenceConfig::ReleaseReader();
}

void TKeldDBEditForm::writeSettings() {
    if (AutomationMode)
        return;
    const QString folder = FormSettingsFolder();
    const QString path = folder + SaveName();
    // With no folder there is no full path, so the message names only SaveName.
    if (folder.isEmpty()) {
        reportSettingsError(QStringLiteral("written to"), SaveName(),
                            QStringLiteral("the user has no home folder"));
        return;
    }
    // Only writing creates the folder. mkpath also creates missing parents and succeeds when the
    // folder already exists.
    if (!QDir().mkpath(folder)) {
        reportSettingsError(QStringLiteral("written to"), path,
                            QStringLiteral("the folder cannot be created"));
        return;
    }
    TKeldPersistenceConfig::SetPersistencePath(path);
    try {
        WriteObj(TKeldPersistenceConfig::GetWriter());
    } catch (...) {
        reportSettingsError(QStringLiteral("written to"), path,
                            errorText(std::current_exception()));
    }
    TKeldPersistenceConfig::ReleaseWriter();
}

void TKeldDBEditForm::placeOnShow() {
    TKeldForm* main = MainForm();
    // The main form keeps the place it was given; other forms without a stored place open
    // centred over it, below its title.
    if (!m_fixedPosition && main && main != this) {
        const int dpi = logicalDpiY();
        // The left is (main left + main width - form width) / 2, so a main form at x 100 and 800
        // wide with a 400-wide form gives x 250. The top is 120 scaled by the vertical dpi: 144
        // dpi gives lround(120 * 144 / 96) = 180.
        move((main->x() + main->width() - width()) / 2, int(std::lround(shownTop * dpi / 96.0)));
    }
    if (const QScreen* shown = screen()) {
        const QRect area = shown->availableGeometry();
        // A form reaching below the available area is raised until its bottom fits, but never
        // above the area's top. Because QRect's bottom is inclusive, bottom() + 1 is the first row
        // outside the area.
        if (y() + height() > area.bottom() + 1)
            move(x(), std::max(area.top(), area.bottom() + 1 - height()));
    }
    // A form that sticks out past the main form's right edge is shifted left to end at that edge,
    // but never left of x 0.
    if (main && main != this && x() + width() > main->x() + main->width())
        move(std::max(0, main->x() + main->width() - width()), y());
}

void TKeldDBEditForm::showEvent(QShowEvent* event) {
    if (AutomationMode)
        TransparentColorValue = AutomationColorValue;
    TKeldTitleForm::showEvent(event);
    // Spontaneous shows come from the window system, for example when a minimised window is
    // restored. They neither reread settings nor move the form again.
    if (event->spontaneous())
        return;
    readSettings();
    // Placement runs after the read, so it knows whether a stored position was restored.
    placeOnShow();
    if (AutomationMode) {
        if (DumpControlsOnShow && OpenTraceWindow())
            VomitaControale(this);
        AppendReadyMark(this);
    }
}

void TKeldDBEditForm::closeEvent(QCloseEvent* event) {
    // Only closes the program asks for store settings, and they are written before the base close
    // handling runs.
    if (!event->spontaneous())
        writeSettings();
    TKeldTitleForm::closeEvent(event);
}
