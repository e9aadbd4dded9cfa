// The title bar and the titled form: the gradient, the caption's colour, the forms palette under
// the mouse, the parts a form without them gets, greying, the hidden-control toggle and the
// customizers.

#include "KeldApplication.h"
#include "KeldColorNames.h"
#include "KeldCustomizer.h"
#include "KeldDBEditForm.h"
#include "KeldFmtLabel.h"
#include "KeldFormsPalette.h"
#include "KeldTestMain.h"
#include "KeldTestProgramFolder.h"
#include "KeldTitleBar.h"

#include <QScopeGuard>

// Needed for TKeldIconStyle to serve as a QTest data column.
Q_DECLARE_METATYPE(TKeldIconStyle)

namespace {
// "start+length:colour" for each run.
QStringList describe(const QList<TKeldGradientRun>& runs) {
    // Each colour is given as six zero-padded hex digits, for example a run of 1 at 0 in 0x0000FF
    // becomes "0+1:0000ff".
    QStringList described;
    for (const TKeldGradientRun& run : runs)
        described << QStringLiteral("%1+%2:%3")
                         .arg(run.Start)
                         .arg(run.Length)
                         .arg(run.Color, 6, 16, QChar(u'0'));
    return described;
}

// A data edit form with a title bar 300 wide as its resource builds it.
class EditForm : public TKeldDBEditForm {
public:
    // Loaded() comes after the bar is added and the colour is set, so the form finds the bar that
    // its resource would build.
    EditForm() {
        setObjectName(QStringLiteral("FrmPalette"));
        resize(420, 300);
        setColor(0x2E78A7);
        bar = new TKeldTitleBar(this);
        bar->setGeometry(0, 0, 300, 24);
        bar->setCaption(QStringLiteral("Zariri"));
        Loaded();
    }
    TKeldTitleBar* bar;
};

// A titled form whose resource holds neither a title bar nor an information label.
class BareTitledForm : public TKeldTitleForm {
public:
    using TKeldTitleForm::Loaded;
};

// Records each sender passed to Customize and, when given a counter, adds one to it when
// destroyed, so tests can tell which customizers the form deleted.
class CountingCustomizer : public TKeldCustomizer {
public:
    explicit CountingCustomizer(int* destroyed = nullptr)
        : m_destroyed(destroyed) {}
    ~CountingCustomizer() override {
        if (m_destroyed)
            ++*m_destroyed;
    }
    void Customize(QObject* Sender) override { senders << Sender; }
    QList<QObject*> senders;

private:
    // When null, destruction is not counted.
    int* m_destroyed;
};

// The colour picker answers `answer` and remembers what it was asked with.
struct PickerAnswers {
    // Installs a static picker that captures `this`, so this object must outlive every click that
    // can reach the picker. `answer` is captured by value.
    explicit PickerAnswers(std::optional<TColor> answer) {
        TKeldTitleBar::ColorPicker = [this, answer](QWidget*, TColor initial) {
            asked << initial;
            return answer;
        };
    }
    // Resetting the static picker stops a later test from calling into this destroyed object.
    ~PickerAnswers() { TKeldTitleBar::ColorPicker = nullptr; }
    QList<TColor> asked;
};
} // namespace

class TestKeldTitleBar : public QObject {
    Q_OBJECT

private slots:
    void init();
    void gradientRuns_data();
    void gradientRuns();
    void captionColour_data();
    void captionColour();
    void paletteCells_data();
    void paletteCells();
    void leftClickPicksACell();
    void rightClickStoresTheChosenColour_data();
    void rightClickStoresTheChosenColour();
    void paletteOnlyOnEditForms();
    void paintedPaletteAndCaption();
    void missingPartsAreCreated();
    void disablingGreysTheBar();
    void hiddenColourToggles();
    void customizers();
    void hintShownInTheInformationLabel();

private:
    // Held in an optional so that init() can emplace a fresh folder for each test, which destroys
    // the previous one.
    std::optional<TTestProgramFolder> m_program;
};

void TestKeldTitleBar::init() {
    // The palette is global and a right-click test changes it, so each test starts from the
    // defaults.
    FormsPalette = DefaultFormsPalette;
    m_program.emplace();
    QVERIFY(m_program->isValid());
}

void TestKeldTitleBar::gradientRuns_data() {
    QTest::addColumn<TColor>("start");
    QTest::addColumn<TColor>("end");
    QTest::addColumn<int>("length");
    QTest::addColumn<QStringList>("runs");
    // Colours are 0x00BBGGRR; the runs show them as stored.
    QTest::newRow("red fades to black, quarter steps cut")
        << TColor(0x0000FF) << TColor(0) << 4
        << QStringList{"0+1:0000ff", "1+1:0000bf", "2+1:00007f", "3+1:00003f"};
    // Over 4 columns the red byte goes 0, 0.5, 1, 1.5 and is cut to 0, 0, 1, 1, so equal
    // neighbouring columns merge into two runs of 2.
    QTest::newRow("equal columns make one run")
        << TColor(0x000000) << TColor(0x000002) << 4 << QStringList{"0+2:000000", "2+2:000001"};
    QTest::newRow("one colour") << TColor(0x2E78A7) << TColor(0x2E78A7) << 50
                                << QStringList{"0+50:2e78a7"};
    // A zero width gives no runs at all.
    QTest::newRow("no width") << TColor(0) << TColor(0xFFFFFF) << 0 << QStringList{};
}

void TestKeldTitleBar::gradientRuns() {
    QFETCH(TColor, start);
    QFETCH(TColor, end);
    QFETCH(int, length);
    QFETCH(QStringList, runs);
    QCOMPARE(describe(TitleGradientRuns(start, end, length)), runs);
}

void TestKeldTitleBar::captionColour_data() {
    QTest::addColumn<bool>("grayed");
    QTest::addColumn<bool>("special");
    QTest::addColumn<int>("tag");
    QTest::addColumn<TKeldIconStyle>("style");
    QTest::addColumn<TColor>("colour");
    QTest::addColumn<bool>("shifted");
    // Title colour white, end colour 0x808080 (its contrast shade: its channels add up to
    // 384 > 382.5, so it is lightened by 20: 128 + (128 + 255) / 20 = 147.15, cut to 147 = 0x93),
    // font colour blue, grey font colour silver.
    QTest::newRow("normal") << false << false << 0 << isNone << clWhite << false;
    // Only the special rows and the tag-999 rows expect a shifted caption. The greyed form of a
    // normal or odd-tag caption falls back to the contrast shade 0x939393, while an odd tag alone
    // gives black.
    QTest::newRow("normal, grey") << true << false << 0 << isNone << TColor(0x939393) << false;
    QTest::newRow("main bar") << false << false << 0 << isMain << TColor(0xEFA33A) << false;
    QTest::newRow("special") << false << true << 0 << isNone << clBlue << true;
    QTest::newRow("special, grey") << true << true << 0 << isNone << clSilver << true;
    QTest::newRow("tag 999") << false << false << 999 << isNone << clWhite << true;
    QTest::newRow("tag 999, grey") << true << false << 999 << isNone << clPaper << true;
    QTest::newRow("odd tag") << false << false << 7 << isNone << clBlack << false;
    QTest::newRow("odd negative tag, grey")
        << true << false << -3 << isNone << TColor(0x939393) << false;
}

void TestKeldTitleBar::captionColour() {
    QFETCH(bool, grayed);
    QFETCH(bool, special);
    QFETCH(int, tag);
    QFETCH(TKeldIconStyle, style);
    QFETCH(TColor, colour);
    QFETCH(bool, shifted);
    TKeldTitleCaptionState state;
    state.Grayed = grayed;
    state.Special = special;
    state.Tag = tag;
    state.IconStyle = style;
    state.TitleColor = clWhite;
    state.EndColor = 0x808080;
    state.FontColor = clBlue;
    state.GrayedFontColor = clSilver;
    // The caption's colour and its shift are compared together as one value.
    QCOMPARE(TitleCaption(state), (TKeldTitleCaption{colour, shifted}));
}

void TestKeldTitleBar::paletteCells_data() {
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QPoint>("cell");
    // (0, 0) stands for "no cell", and value_or maps an empty result onto it.
    const QPoint none(0, 0);
    // Cells are 8 pixels square from pixel 1: x or y 1..8 is cell 1, 9..16 cell 2 and 17..24 cell
    // 3. So (4, 20) is column 1, row 3, while 0 and 25 fall outside.
    QTest::newRow("first cell's corner") << QPoint(1, 1) << QPoint(1, 1);
    QTest::newRow("first cell's last pixel") << QPoint(8, 8) << QPoint(1, 1);
    QTest::newRow("second from the left, top row") << QPoint(9, 1) << QPoint(2, 1);
    QTest::newRow("left column, bottom row") << QPoint(4, 20) << QPoint(1, 3);
    QTest::newRow("last cell") << QPoint(24, 24) << QPoint(3, 3);
    QTest::newRow("the square's outline") << QPoint(0, 0) << none;
    QTest::newRow("right of the cells") << QPoint(25, 4) << none;
    QTest::newRow("on the caption") << QPoint(100, 10) << none;
}

void TestKeldTitleBar::paletteCells() {
    QFETCH(QPoint, point);
    QFETCH(QPoint, cell);
    const std::optional<QPoint> found = FormsPaletteCellAt(point);
    QCOMPARE(found.value_or(QPoint(0, 0)), cell);
}

void TestKeldTitleBar::leftClickPicksACell() {
    EditForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // With the default palette set in init(), the click at (12, 4) hits cell (2, 1), which gives
    // 0x808080.
    QTest::mouseClick(form.bar, Qt::LeftButton, {}, QPoint(12, 4));
    QCOMPARE(form.Color(), TColor(0x808080));
    // A left click outside the cells picks nothing.
    QTest::mouseClick(form.bar, Qt::LeftButton, {}, QPoint(28, 4));
    QCOMPARE(form.Color(), TColor(0x808080));
    // Picking a colour with a left click writes no file into the program folder.
    QCOMPARE(m_program->files(), QStringList());
}

void TestKeldTitleBar::rightClickStoresTheChosenColour_data() {
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<std::optional<TColor>>("answer");
    QTest::addColumn<TColor>("asked");
    QTest::addColumn<TColor>("formColour");
    QTest::addColumn<QByteArray>("stored");
    // (20, 12) is cell (3, 2). The picker is asked with that cell's current colour, and the answer
    // 0x123456 is stored in decimal as 1193046.
    QTest::newRow("on cell (3, 2)")
        << QPoint(20, 12) << std::optional<TColor>(0x123456) << TColor(11644033) << TColor(0x123456)
        << QByteArray("3.2=1193046");
    // An empty answer leaves both the form and the palette unchanged, and nothing is stored.
    QTest::newRow("cancelled") << QPoint(20, 12) << std::optional<TColor>() << TColor(11644033)
                               << TColor(0x2E78A7) << QByteArray();
    // Outside the cells the picker is asked with 0, and its answer colours the form without
    // touching the palette.
    QTest::newRow("outside the palette") << QPoint(120, 12) << std::optional<TColor>(0x00FF00)
                                         << TColor(0) << TColor(0x00FF00) << QByteArray();
}

void TestKeldTitleBar::rightClickStoresTheChosenColour() {
    QFETCH(QPoint, at);
    QFETCH(std::optional<TColor>, answer);
    QFETCH(TColor, asked);
    QFETCH(TColor, formColour);
    QFETCH(QByteArray, stored);
    PickerAnswers picker(answer);
    EditForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::mouseClick(form.bar, Qt::RightButton, {}, at);
    QCOMPARE(picker.asked, QList<TColor>{asked});
    QCOMPARE(form.Color(), formColour);
    if (stored.isEmpty()) {
        QCOMPARE(m_program->files(), QStringList());
        QCOMPARE(FormsPalette, DefaultFormsPalette);
    } else {
        QCOMPARE(m_program->files(), QStringList{FormsPaletteFileName});
        QVERIFY(m_program->read(FormsPaletteFileName).contains(stored));
        // The palette is indexed from zero, so [2][1] is cell (3, 2).
        QCOMPARE(FormsPalette[2][1], *answer);
    }
}

void TestKeldTitleBar::paletteOnlyOnEditForms() {
    // A plain titled form is not an edit form: the bar picks no colour, ignores both clicks on the
    // cells and leaves only 20 pixels of icon space.
    PickerAnswers picker(0x00FF00);
    TKeldTitleForm form;
    auto* bar = new TKeldTitleBar(&form);
    bar->setGeometry(0, 0, 300, 24);
    form.setColor(0x2E78A7);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(bar->PickColor(12, 4), TColor(0));
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(12, 4));
    QTest::mouseClick(bar, Qt::RightButton, {}, QPoint(12, 4));
    QCOMPARE(form.Color(), TColor(0x2E78A7));
    QVERIFY(picker.asked.isEmpty());
    QCOMPARE(bar->IconSpace(), 20);
}

void TestKeldTitleBar::paintedPaletteAndCaption() {
    EditForm form;
    form.bar->setCaption(QStringLiteral("MMMMMMMM"));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // On an edit form the icon space is 50, leaving room for the palette before the caption.
    QCOMPARE(form.bar->IconSpace(), 50);
    const QImage shot = form.bar->grab().toImage();
    // (0, 0) is on the palette's outline, (12, 4) is in cell (2, 1) and (20, 20) is in cell (3,
    // 3).
    QCOMPARE(QColor(shot.pixel(0, 0)), ToQColor(0xAEAEAE));
    QCOMPARE(QColor(shot.pixel(12, 4)), ToQColor(0x808080));
    QCOMPARE(QColor(shot.pixel(20, 20)), ToQColor(12371089));
    // The caption is white, from x = 50 on.
    bool white = false;
    // Both loops stop at the first white pixel found in the caption's area.
    for (int x = 50; x < 120 && !white; ++x) {
        for (int y = 5; y < 24 && !white; ++y)
            white = QColor(shot.pixel(x, y)) == QColor(Qt::white);
    }
    QVERIFY(white);
}

void TestKeldTitleBar::missingPartsAreCreated() {
    BareTitledForm form;
    form.resize(400, 200);
    form.setWindowTitle(QStringLiteral("Fara bara"));
    // Loaded() on a form without these parts creates a title bar named "KeldTitleBar1" with the
    // window title as its caption, and a transparent information label named "FmtLabelInfo1" with
    // white text.
    form.Loaded();
    QVERIFY(form.TitleBar());
    QCOMPARE(form.TitleBar()->objectName(), QStringLiteral("KeldTitleBar1"));
    QCOMPARE(form.TitleBar()->Caption(), QStringLiteral("Fara bara"));
    QVERIFY(form.LabelInfo());
    QCOMPARE(form.LabelInfo()->objectName(), QStringLiteral("FmtLabelInfo1"));
    QVERIFY(form.LabelInfo()->Transparent());
    QCOMPARE(form.LabelInfo()->FontColor(), clWhite);
}

void TestKeldTitleBar::disablingGreysTheBar() {
    EditForm form;
    // This customizer lives on the stack, so the test ends with RemoveAll(false), which only drops
    // it from the list, as RemoveAll(true) would delete it.
    CountingCustomizer customizer;
    form.AddCustomizer(&customizer);
    form.setEnabled(false);
    QVERIFY(form.bar->Grayed());
    form.setEnabled(true);
    QVERIFY(!form.bar->Grayed());
    // Customize is called once for each enabled-state change, with the form as the sender.
    QCOMPARE(customizer.senders, (QList<QObject*>{&form, &form}));

    // With AllowGrayed cleared, disabling the form leaves the bar ungreyed.
    form.bar->AllowGrayed = false;
    form.setEnabled(false);
    QVERIFY(!form.bar->Grayed());
    form.RemoveAll(false);
}

void TestKeldTitleBar::hiddenColourToggles() {
    EditForm form;
    // The first call for a name returns 0x7C7CFC and adds the name to Ascunse, whatever the colour
    // given. A later call for that name with 0x7C7CFC returns the remembered colour and drops the
    // entry.
    QCOMPARE(form.GetHiddenColor(QStringLiteral("Panel1"), 0x2E78A7), TColor(0x7C7CFC));
    QCOMPARE(form.GetHiddenColor(QStringLiteral("Panel2"), 0x112233), TColor(0x7C7CFC));
    QCOMPARE(form.Ascunse.size(), 2);
    QCOMPARE(form.GetHiddenColor(QStringLiteral("Panel1"), 0x7C7CFC), TColor(0x2E78A7));
    QCOMPARE(form.Ascunse.size(), 1);
    QCOMPARE(form.Ascunse.first().Name, QStringLiteral("Panel2"));
}

void TestKeldTitleBar::customizers() {
    int destroyed = 0;
    EditForm form;
    auto* first = new CountingCustomizer(&destroyed);
    auto* second = new CountingCustomizer(&destroyed);
    auto* third = new CountingCustomizer(&destroyed);
    form.AddCustomizer(first);
    // The repeated `first` and the null pointer are both ignored, so the list keeps three entries.
    form.AddCustomizer(first);
    form.AddCustomizer(nullptr);
    form.AddCustomizer(second);
    form.AddCustomizer(third);
    QCOMPARE(form.Customizers(), (QList<TKeldCustomizer*>{first, second, third}));
    // Removing swaps the last one into the removed one's place.
    form.RemoveCustomizer(first);
    QCOMPARE(form.Customizers(), (QList<TKeldCustomizer*>{third, second}));
    // `first` is no longer in the list, so it is deleted by hand. RemoveAll(true) deletes the
    // other two, and the counter reaches 3.
    delete first;
    form.RemoveAll(true);
    QVERIFY(form.Customizers().isEmpty());
    QCOMPARE(destroyed, 3);
}

void TestKeldTitleBar::hintShownInTheInformationLabel() {
    EditForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The '%', '@' and '$' characters are expected to be shown as they are.
    const QString hint = QStringLiteral("50% gata @9 $2");
    KeldApp()->setHint(hint);
    // The application object is shared across tests, so the hint is cleared even when a check
    // below fails.
    const auto noHint = qScopeGuard([] { KeldApp()->setHint(QString()); });
    // The hint's characters are shown as they are, in one segment of the label's own font.
    QStringList shown;
    for (const TKeldTextPiece& piece : form.LabelInfo()->Layout().Pieces)
        shown << piece.Text;
    QCOMPARE(shown, QStringList{hint});
    // The label's right edge lies 30 pixels from the form's.
    const QRect label(form.LabelInfo()->mapTo(&form, QPoint()), form.LabelInfo()->size());
    // QRect::right() is inclusive, so the label's right end lies at right() + 1.
    QCOMPARE(label.right() + 1, form.width() - 30);
    QCOMPARE(form.LabelInfo()->y(), 1);
}

KEP_TEST_MAIN(TestKeldTitleBar)
#include "tst_keldtitlebar.moc"
