// The settings a data edit form keeps per user: what is written at a close, what a later show
// reads back, and what happens when the store cannot be read or written.

#include "KeldDBEditForm.h"
#include "KeldGlassButton.h"
#include "KeldTabCtrl32.h"
#include "KeldTestMain.h"
#include "KeldTestProgramFolder.h"
#include "KeldTitleBar.h"
#include "KeldTraceLog.h"
#include "KeldUserConfigFolder.h"
#include "KeldXMLControlReader.h"
#include "KeldXMLControlWriter.h"
#include "testfiles.h"

#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>

namespace {
// A data edit form named `name` with a tab control "Taburi1" and a glass button "BSave", as a
// form resource would build it.
class EditForm : public TKeldDBEditForm {
public:
    // Loaded() comes after every designed value is set, and the tests treat these values as the
    // design. A colour later set back to 0x2E78A7 or 0xD6D6D6 is expected to leave no stored row,
    // and one that differs from them is expected to be written.
    explicit EditForm(const QString& name = QStringLiteral("FrmEditParam")) {
        setObjectName(name);
        resize(420, 300);
        move(100, 80);
        setColor(0x2E78A7);
        tabs = new TKeldTabCtrl32(this);
        tabs->setObjectName(QStringLiteral("Taburi1"));
        tabs->setMiddleColor(0xD6D6D6);
        button = new TKeldGlassButton(this);
        button->setObjectName(QStringLiteral("BSave"));
        button->setColor(0x112233);
        button->setGlyph_MaskColor(0x445566);
        Loaded();
    }
    using TKeldDBEditForm::CurrentReader;
    using TKeldDBEditForm::CurrentWriter;
    using TKeldDBEditForm::LoadInteger;
    using TKeldDBEditForm::ReadObj;
    using TKeldDBEditForm::SaveInteger;
    using TKeldDBEditForm::WriteObj;

    // Owned by the form as its Qt parent; its object name is the prefix of the stored property
    // "Taburi1_MiddleCol".
    TKeldTabCtrl32* tabs;
    // Its object name is the prefix of the stored properties "BSave_Color" and "BSave_MaskColor".
    TKeldGlassButton* button;
};

// Shows the form and closes it as its own buttons do.
void showAndClose(TKeldDBEditForm& form) {
    // Showing before closing matters: the close is what writes the settings, and the tests read
    // the file only after this returns.
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.close();
}

// The stored rows of `file` under `key`, as "PROPERTY=value", for the properties asked for.
QStringList storedRows(const QString& file, const QString& key, const QStringList& properties) {
    // A fresh reader is opened per call, so each call sees what the last close flushed. A property
    // with an empty value is left out, so an absent row and an empty one look the same. Rows keep
    // the order of `properties`.
    TKeldXMLControlReader reader;
    reader.SetFileName(file);
    QStringList rows;
    for (const QString& property : properties) {
        QString value;
        reader.ReadProperty(key, property, value);
        if (!value.isEmpty())
            rows << property + u'=' + value;
    }
    return rows;
}

// The four size and place properties, plus every colour property of the form, its tab control and
// its button as EditForm builds them.
const QStringList allProperties = {
    QStringLiteral("Width"),       QStringLiteral("Height"),
    QStringLiteral("Top"),         QStringLiteral("Left"),
    QStringLiteral("Color"),       QStringLiteral("Taburi1_MiddleCol"),
    QStringLiteral("BSave_Color"), QStringLiteral("BSave_MaskColor"),
};
} // namespace

class TestKeldFormSettings : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void closeWritesUnderTheFormsKey();
    void changedColoursSurviveReopening();
    void sizeAndPositionNeedDynamicWidth_data();
    void sizeAndPositionNeedDynamicWidth();
    void fixedSizeFormWritesNoSize();
    void colourBackAtItsDesignRemovesTheStoredOne_data();
    void colourBackAtItsDesignRemovesTheStoredOne();
    void storedPlaceOffEveryScreenIsBroughtBack();
    void withoutAFolderTheUsersOwnIsUsed();
    void integersAndDefaults_data();
    void integersAndDefaults();
    void damagedStoreKeepsDesignedValues();
    void unwritableStoreLosesOnlyTheSettings();
    void otherFormsOpenCentredOverTheMainForm();
    void tallFormIsMovedUpToFit();

private:
    // A temporary directory that init() makes anew and cleanup() drops, so no test sees another's
    // stored settings.
    testfiles::PerTestFolder<QTemporaryDir> m_folder;
};

// The folder path ends in '/' because the tests append "FrmEditParam_0" to it directly. The "user"
// folder itself is not created here: one test checks that a close makes it, and another puts a
// file in its place.
void TestKeldFormSettings::init() {
    QVERIFY(m_folder.renew());
    UserConfigFolder = m_folder->path() + QStringLiteral("/user/");
}

// Clearing the path before dropping the directory keeps the next test from writing into a removed
// folder through a leftover value.
void TestKeldFormSettings::cleanup() {
    UserConfigFolder.clear();
    m_folder.drop();
}

void TestKeldFormSettings::closeWritesUnderTheFormsKey() {
    EditForm form;
    showAndClose(form);
    // The folder is made; the form of tag 0 writes its size and place only: no colour changed.
    const QString file = UserConfigFolder + QStringLiteral("FrmEditParam_0");
    // The file name is the object name, '_' and the tag (0 by default), and the key inside it is
    // "Form@" followed by the same name.
    QVERIFY(QFileInfo::exists(file));
    // Width and Height come from resize(420, 300), and Left and Top from move(100, 80). No colour
    // row appears because every colour still equals its design.
    QCOMPARE(storedRows(file, QStringLiteral("Form@FrmEditParam_0"), allProperties),
             (QStringList{QStringLiteral("Width=420"), QStringLiteral("Height=300"),
                          QStringLiteral("Top=80"), QStringLiteral("Left=100")}));
}

void TestKeldFormSettings::changedColoursSurviveReopening() {
    {
        EditForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The colours are changed while the form is shown, so the close sees them as differing
        // from the design.
        form.setColor(0x00FF00);
        form.tabs->setMiddleColor(0x0000FF);
        form.button->setGlyph_MaskColor(0x010203);
        form.close();
        const QString file = UserConfigFolder + QStringLiteral("FrmEditParam_0");
        // Stored as decimal integers: 0x00FF00 = 65280, 0x0000FF = 255, 0x010203 = 65536 + 512 + 3
        // = 66051. BSave_Color stays at its design 0x112233, so it has no row.
        QCOMPARE(
            storedRows(file, QStringLiteral("Form@FrmEditParam_0"),
                       {QStringLiteral("Color"), QStringLiteral("Taburi1_MiddleCol"),
                        QStringLiteral("BSave_Color"), QStringLiteral("BSave_MaskColor")}),
            (QStringList{QStringLiteral("Color=65280"), QStringLiteral("Taburi1_MiddleCol=255"),
                         QStringLiteral("BSave_MaskColor=66051")}));
    }
    // A new form whose constructor sets the design values again; only the read at show can bring
    // the changed colours back.
    EditForm reopened;
    reopened.show();
    QVERIFY(QTest::qWaitForWindowExposed(&reopened));
    QCOMPARE(reopened.Color(), TColor(0x00FF00));
    QCOMPARE(reopened.tabs->MiddleColor(), TColor(0x0000FF));
    QCOMPARE(reopened.button->Glyph_MaskColor(), TColor(0x010203));
    // The button's colour was never changed, so its design value stands.
    QCOMPARE(reopened.button->Color(), TColor(0x112233));

    // Another tag is another configuration: nothing of the first one applies.
    EditForm other;
    // The tag is set before show, because the stored settings are read when the form is shown.
    other.setTag(3);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    QCOMPARE(other.Color(), TColor(0x2E78A7));
}

void TestKeldFormSettings::sizeAndPositionNeedDynamicWidth_data() {
    QTest::addColumn<bool>("dynamicWidth");
    QTest::addColumn<QRect>("shown");
    QTest::addColumn<bool>("fixedPosition");
    // Without dynamic width the stored geometry is ignored and the designed 100, 80, 420 x 300
    // stays. With it, the 150, 90, 500 x 350 written at the close comes back and FixedPosition
    // turns true.
    QTest::newRow("designed place kept") << false << QRect(100, 80, 420, 300) << false;
    QTest::newRow("stored place restored") << true << QRect(150, 90, 500, 350) << true;
}

void TestKeldFormSettings::sizeAndPositionNeedDynamicWidth() {
    QFETCH(bool, dynamicWidth);
    QFETCH(QRect, shown);
    QFETCH(bool, fixedPosition);
    {
        EditForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Changed while shown, so that the close writes this geometry rather than the designed
        // one.
        form.setGeometry(150, 90, 500, 350);
        form.close();
    }
    EditForm reopened;
    // This must be set before show, when the stored place is read.
    reopened.setDynamicWidth(dynamicWidth);
    reopened.show();
    QVERIFY(QTest::qWaitForWindowExposed(&reopened));
    QCOMPARE(reopened.geometry(), shown);
    QCOMPARE(reopened.FixedPosition(), fixedPosition);
}

void TestKeldFormSettings::fixedSizeFormWritesNoSize() {
    EditForm form;
    // Not sizeable, so the close writes neither size nor place (Top and Left are absent as well);
    // only the changed colour is stored, 0x0000FF as 255.
    form.setSizeable(false);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.setColor(0x0000FF);
    form.close();
    QCOMPARE(storedRows(UserConfigFolder + QStringLiteral("FrmEditParam_0"),
                        QStringLiteral("Form@FrmEditParam_0"), allProperties),
             QStringList{QStringLiteral("Color=255")});
}

void TestKeldFormSettings::colourBackAtItsDesignRemovesTheStoredOne_data() {
    QTest::addColumn<bool>("reset");
    QTest::newRow("set back by hand") << false;
    QTest::newRow("ResetColors") << true;
}

void TestKeldFormSettings::colourBackAtItsDesignRemovesTheStoredOne() {
    QFETCH(bool, reset);
    // Kept for the whole test and checked as valid before any form is built.
    TTestProgramFolder program;
    QVERIFY(program.isValid());
    const QString file = UserConfigFolder + QStringLiteral("FrmEditParam_0");
    const QStringList colours = {QStringLiteral("Color"), QStringLiteral("Taburi1_MiddleCol")};
    {
        EditForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.setColor(0x00FF00);
        form.tabs->setMiddleColor(0x0000FF);
        form.close();
    }
    // After the first round both changed colours are stored.
    QCOMPARE(storedRows(file, QStringLiteral("Form@FrmEditParam_0"), colours),
             (QStringList{QStringLiteral("Color=65280"), QStringLiteral("Taburi1_MiddleCol=255")}));
    {
        EditForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.Color(), TColor(0x00FF00));
        // Either way the form colour goes back to its design. The tab colour is set back by hand
        // in both rows.
        if (reset)
            form.ResetColors();
        else
            form.setColor(0x2E78A7);
        form.tabs->setMiddleColor(0xD6D6D6);
        form.close();
    }
    // A colour equal to its design is removed from the store, not written again with the design
    // value.
    QCOMPARE(storedRows(file, QStringLiteral("Form@FrmEditParam_0"), colours), QStringList());
    EditForm again;
    again.show();
    QVERIFY(QTest::qWaitForWindowExposed(&again));
    QCOMPARE(again.Color(), TColor(0x2E78A7));
    QCOMPARE(again.tabs->MiddleColor(), TColor(0xD6D6D6));
}

void TestKeldFormSettings::storedPlaceOffEveryScreenIsBroughtBack() {
    {
        EditForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Far outside any usual screen area; the close stores Left 9000 and Top 7000.
        form.move(9000, 7000);
        form.close();
    }
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EditForm reopened;
    // Dynamic width is needed for the stored place to be used at all (see
    // sizeAndPositionNeedDynamicWidth).
    reopened.setDynamicWidth(true);
    reopened.show();
    QVERIFY(QTest::qWaitForWindowExposed(&reopened));
    // The title bar is moved the least way onto the screen: its right end at the screen's right
    // edge; then the whole form is lifted to fit above the screen's bottom.
    const QRect bar = reopened.TitleBar()->geometry();
    // QRect::right() is left + width - 1, so the bar's right end in screen pixels lies one past
    // area.right().
    QCOMPARE(reopened.x() + bar.x() + bar.width(), area.right() + 1);
    // The form keeps its designed height of 300. For an area whose bottom() is 1079, for example,
    // y is 1080 - 300 = 780.
    QCOMPARE(reopened.y(), area.bottom() + 1 - 300);
}

void TestKeldFormSettings::withoutAFolderTheUsersOwnIsUsed() {
    // An empty folder path selects the user's own configuration folder.
    UserConfigFolder.clear();
    // Restored when `configHome` leaves scope; the forms folder becomes "<config
    // home>/KEP/forms/".
    const testfiles::ScopedEnv configHome(
        "XDG_CONFIG_HOME", (m_folder->path() + QStringLiteral("/home-config")).toUtf8());
    QCOMPARE(FormSettingsFolder(), m_folder->path() + QStringLiteral("/home-config/KEP/forms/"));
    EditForm form;
    showAndClose(form);
    QVERIFY(QFileInfo::exists(m_folder->path() +
                              QStringLiteral("/home-config/KEP/forms/FrmEditParam_0")));
    // With an empty folder path nothing is written by bare file name into the working directory.
    QVERIFY(!QFileInfo::exists(QStringLiteral("FrmEditParam_0")));
}

void TestKeldFormSettings::integersAndDefaults_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("defValue");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("loadedCount");
    // 7 differs from the default 5, so it is written as "7" and one loaded value is counted.
    QTest::newRow("differs: written") << 7 << 5 << QStringLiteral("7") << 1;
    // A value equal to its default is not written, and the load then returns the fallback 12345
    // without counting.
    QTest::newRow("equal: not written") << 5 << 5 << QString() << 0;
    // A default of -1 does not suppress the write even though the value equals it.
    QTest::newRow("default -1: always written") << -1 << -1 << QStringLiteral("-1") << 1;
    // Negative integers, such as colours with the high bits set, are written in signed decimal.
    QTest::newRow("negative colour") << -16777201 << 0 << QStringLiteral("-16777201") << 1;
}

void TestKeldFormSettings::integersAndDefaults() {
    QFETCH(int, value);
    QFETCH(int, defValue);
    QFETCH(QString, stored);
    QFETCH(int, loadedCount);
    // A file of its own, outside the form settings folder, so that no close of the form touches
    // it.
    const QString file = m_folder->path() + QStringLiteral("/values");
    EditForm form;
    {
        TKeldXMLControlWriter writer;
        writer.SetFileName(file);
        // Cleared right after SaveInteger, since the form would otherwise keep a pointer to a
        // writer that dies at the end of this block.
        form.CurrentWriter = &writer;
        form.SaveInteger(QStringLiteral("N"), value, defValue);
        form.CurrentWriter = nullptr;
        // The data reaches the file only at Flush, before the reader below opens it.
        writer.Flush();
    }
    QString read;
    TKeldXMLControlReader reader;
    reader.SetFileName(file);
    // SaveInteger writes under the form's own key, "Form@" + name + "_" + tag.
    reader.ReadProperty(QStringLiteral("Form@FrmEditParam_0"), QStringLiteral("N"), read);
    QCOMPARE(read, stored);
    form.CurrentReader = &reader;
    const int before = form.LoadedCount();
    // Returns the stored value, or the fallback given here when the key has no row.
    QCOMPARE(form.LoadInteger(QStringLiteral("N"), 12345), stored.isEmpty() ? 12345 : value);
    // LoadedCount grows only when a value is found, not when the fallback is used.
    QCOMPARE(form.LoadedCount() - before, loadedCount);
    // Cleared before `reader` goes out of scope, for the same reason as the writer.
    form.CurrentReader = nullptr;
}

void TestKeldFormSettings::damagedStoreKeepsDesignedValues() {
    // The folder is not otherwise made before a close, so the damaged file needs it made by hand.
    QVERIFY(QDir().mkpath(UserConfigFolder));
    QFile damaged(UserConfigFolder + QStringLiteral("FrmEditParam_0"));
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    damaged.write("KEPT\x01\x02 not a table");
    damaged.close();
    // Registered before the form is built, since the warning comes at the show.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("form settings could not be read from "
                                                           "\".*FrmEditParam_0\"")));
    // The warning reaches the trace window as well.
    TKeldTraceLog trace;
    // Debug is set so the trace object collects the lines sent to it.
    trace.Debug = true;
    // The trace is open only around the show, so no other message can add to the single expected
    // line.
    OpenTraceLog(&trace);
    EditForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    CloseTraceLog();
    QCOMPARE(form.Color(), TColor(0x2E78A7));
    QCOMPARE(form.tabs->MiddleColor(), TColor(0xD6D6D6));
    // Besides failing, the read keeps the designed colours and sends exactly one line to the
    // trace.
    QCOMPARE(trace.Lines().size(), 1);
    QVERIFY2(trace.Lines().first().contains(QRegularExpression(
                 QStringLiteral("^The form settings could not be read from \".*FrmEditParam_0\""))),
             qPrintable(trace.Lines().first()));
}

void TestKeldFormSettings::unwritableStoreLosesOnlyTheSettings() {
    // The settings folder's place is taken by a file: nothing can be written below it.
    QFile blocker(m_folder->path() + QStringLiteral("/user"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The failed write is reported as a warning, yet the close still hides the form.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("form settings could not be written")));
    EditForm form;
    showAndClose(form);
    QVERIFY(!form.isVisible());
}

void TestKeldFormSettings::otherFormsOpenCentredOverTheMainForm() {
    // The first framework window shown is the main form; it keeps its own place.
    EditForm main(QStringLiteral("FrmMain"));
    // Set before the first show, so the main form's place is its own and not one computed by the
    // framework.
    main.setGeometry(200, 100, 600, 400);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QCOMPARE(TKeldForm::MainForm(), &main);
    QCOMPARE(main.pos(), QPoint(200, 100));

    EditForm other(QStringLiteral("FrmOther"));
    // The 300 asked for here is raised to 400 when the form is shown; the height of 200 is kept.
    other.resize(300, 200);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    // A form without a minimum width gets 400; (200 + 600 - 400) / 2 = 200; 120 pixels down at 96
    // dots per inch.
    QCOMPARE(other.size(), QSize(400, 200));
    QCOMPARE(other.pos(), QPoint(200, 120));
}

void TestKeldFormSettings::tallFormIsMovedUpToFit() {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EditForm form;
    // Lifting the height limit lets the second form be taller than the screen area.
    form.setMaximumHeight(area.height() + 500);
    // With only 100 pixels left below its top, the 300-high form would end below the area, so the
    // show moves it up until its bottom sits on the area's bottom.
    form.setGeometry(10, area.bottom() - 100, 420, 300);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.y(), area.bottom() + 1 - 300);

    EditForm taller(QStringLiteral("FrmTaller"));
    taller.setMaximumHeight(area.height() + 500);
    // Taller than the area itself, so no move can fit it. The top is put at the area's top and the
    // rest hangs below.
    taller.setGeometry(10, 50, 420, area.height() + 200);
    taller.show();
    QVERIFY(QTest::qWaitForWindowExposed(&taller));
    QCOMPARE(taller.y(), area.top());
}

KEP_TEST_MAIN(TestKeldFormSettings)
#include "tst_keldformsettings.moc"
