/*
 * Tests the modal message form built by KeldPanelDialog and KeldInputBox, the design-file colours
 * and fonts a TKeldMessageForm reads and writes back on a double-click, and the bubbles made by
 * ShowBubble. Each modal call blocks, so whenDialogShows is set up first and acts on the form from
 * a timer once the modal loop shows it. Text tables and the image source are created once for the
 * whole test case and freed at its end. The static colour and font picker hooks are replaced by
 * lambdas, so no real picker opens, and are reset by scope guards however the test ends.
 */
#include "KeldBubble.h"
#include "KeldButtonKindTables.h"
#include "KeldColoredMessageForm.h"
#include "KeldExceptions.h"
#include "KeldImageSource.h"
#include "KeldIniFile.h"
#include "KeldInputBox.h"
#include "KeldNiceButton.h"
#include "KeldPanelDialog.h"
#include "KeldTestMain.h"
#include "KeldTestProgramFolder.h"
#include "KeldTextTables.h"
#include "KeldTitleBar.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
// Runs `act` on the first visible modal TKeldMessageForm, from a timer.
void whenDialogShows(std::function<void(TKeldMessageForm*)> act) {
    // The timer has no parent and deletes itself after its single action; it only fires once the
    // caller enters the modal call's event loop.
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
        auto* form = qobject_cast<TKeldMessageForm*>(QApplication::activeModalWidget());
        // A form that is already finishing is passed over, so `act` is never applied to a dialog
        // on its way out.
        if (!form || !form->isVisible() || form->Done())
            return;
        // Stopped before `act` runs, so an event loop started inside `act` cannot fire the timer a
        // second time.
        timer->stop();
        timer->deleteLater();
        act(form);
    });
    timer->start();
}

QString designValue(const QString& key) {
    // The design file is read again on every call, so it sees what DblClick has just written; a
    // missing key gives an empty string.
    return KeldIniFile(ResolveProgramFile(u"Design.ini"_s)).readString(u"KEP_DESIGN"_s, key, {});
}
} // namespace

class TestKeldPanelDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void panelDialogButtons_data();
    void panelDialogButtons();
    void inputBox_data();
    void inputBox();
    void inputBoxRefusesDamagedBase64();
    void messageFormDefaultsAndDesignFile();
    void dblClickColourWrittenBack();
    void dblClickFontWrittenBack_data();
    void dblClickFontWrittenBack();
    void dblClickUnwritableFileIsReported();
    void bubbleClicksItsButton_data();
    void bubbleClicksItsButton();
    void oneBubbleAtATime();
};

// Both are needed to build dialogs and bubbles, and cleanupTestCase frees them in reverse order.
void TestKeldPanelDialog::initTestCase() {
    CreateTextTables();
    CreateImageSource();
}

void TestKeldPanelDialog::cleanupTestCase() {
    FreeImageSource();
    FreeTextTables();
}

void TestKeldPanelDialog::panelDialogButtons_data() {
    QTest::addColumn<quint32>("bits");
    QTest::addColumn<int>("defaultButton");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("cancelling");
    QTest::addColumn<int>("enter");
    QTest::addColumn<int>("escape");
    // Columns: the button bits, the default button, the button names from left to right, the one
    // marked Cancel, and the results of Return and Escape. For OK Cancel, Return presses the
    // default OK and gives 1, while Escape presses BtnRenunt and gives 2.
    QTest::newRow("OK Cancel") << 12u << int(mbOK) << QStringList{u"BtnOK"_s, u"BtnRenunt"_s}
                               << u"BtnRenunt"_s << 1 << 2;
    QTest::newRow("Yes No") << 3u << int(mbNo) << QStringList{u"BtnDa"_s, u"BtnNu"_s} << u"BtnNu"_s
                            << 7 << 7;
    // Each "to all" button carries its own caption and result.
    QTest::newRow("to all") << 768u << int(mbNoToAll)
                            << QStringList{u"BtnToate=NU"_s, u"BtnToate=DA"_s} << u"BtnToate=NU"_s
                            << 13 << 13;
    // With no Cancel button, Escape still gives a result of its own, 2, while Return gives the
    // default button's 4.
    QTest::newRow("Retry alone") << 32u << int(mbRetry) << QStringList{u"BtnRetry"_s} << QString()
                                 << 4 << 2;
    QTest::newRow("Help Close") << 3072u << int(mbClose)
                                << QStringList{u"BtnSfaturi"_s, u"BtnInchide"_s} << u"BtnInchide"_s
                                << 8 << 8;
}

void TestKeldPanelDialog::panelDialogButtons() {
    QFETCH(quint32, bits);
    QFETCH(int, defaultButton);
    QFETCH(QStringList, names);
    QFETCH(QString, cancelling);
    QFETCH(int, enter);
    QFETCH(int, escape);
    // A fresh dialog is built for each key, since ShowModal closes the one before.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        // The label is given no parent here; the dialog takes it, as the check on its parent's
        // name shows.
        auto* panel = new QLabel(u"Continut"_s);
        const std::unique_ptr<TKeldMessageForm> dialog(
            KeldPanelDialog(u"Titlu"_s, panel, TMsgDlgButtons::FromBits(bits), defaultButton));
        QCOMPARE(dialog->objectName(), u"MsgDialog"_s);
        QCOMPARE(dialog->TitleBar()->Caption(), u"Titlu"_s);
        QCOMPARE(dialog->TitleBar()->IconStyle(), TKeldTitleBar::isVert);
        QVERIFY(dialog->width() >= 600);
        QCOMPARE(panel->parentWidget()->objectName(), u"Panel"_s);
        QList<TKeldNiceButton*> buttons = dialog->findChildren<TKeldNiceButton*>();
        // findChildren gives no on-screen order, so the buttons are sorted by x to compare them
        // left to right.
        std::sort(buttons.begin(), buttons.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
        QStringList seen;
        QString cancel;
        for (TKeldNiceButton* button : buttons) {
            seen << button->objectName();
            QCOMPARE(button->height(), 35);
            if (button->Cancel())
                cancel = button->objectName();
        }
        QCOMPARE(seen, names);
        QCOMPARE(cancel, cancelling);
        // Must be set up before ShowModal, which blocks until the key closes the dialog.
        whenDialogShows([key](TKeldMessageForm* form) { QTest::keyClick(form, key); });
        QCOMPARE(dialog->ShowModal(), key == Qt::Key_Return ? enter : escape);
    }
}

void TestKeldPanelDialog::inputBox_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("encoded");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("after");
    // Columns: the stored value, whether it is Base64, Return or Escape, the text the edit shows,
    // the text typed, the result and the value afterwards. Escape gives 2 and leaves the value as
    // it was.
    QTest::newRow("plain, confirmed")
        << u"vechi"_s << false << true << u"vechi"_s << u"nou"_s << 1 << u"nou"_s;
    QTest::newRow("plain, cancelled")
        << u"vechi"_s << false << false << u"vechi"_s << u"nou"_s << 2 << u"vechi"_s;
    // "parolă" in UTF-8, Base64.
    QTest::newRow("Base64, confirmed")
        << u"cGFyb2zEgw=="_s << true << true << u"parolă"_s << u"ș1"_s << 1 << u"yJkx"_s;
    QTest::newRow("Base64, cancelled")
        << u"cGFyb2zEgw=="_s << true << false << u"parolă"_s << u"x"_s << 2 << u"cGFyb2zEgw=="_s;
    QTest::newRow("empty Base64") << QString() << true << true << QString() << u"a"_s << 1
                                  << u"YQ=="_s;
    // A value longer than what may be typed is shown whole and comes back whole.
    const QString longValue = QString(300, u'x') + u"ă"_s;
    QTest::newRow("long value confirmed as it is")
        << longValue << false << true << longValue << longValue << 1 << longValue;
    // Encoded the way a confirmed value comes back: UTF-8 bytes, then Base64, which is plain ASCII
    // and so safe to read as Latin-1.
    const QString longEncoded = QString::fromLatin1(longValue.toUtf8().toBase64());
    QTest::newRow("long Base64 value confirmed as it is")
        << longEncoded << true << true << longValue << longValue << 1 << longEncoded;
}

void TestKeldPanelDialog::inputBox() {
    QFETCH(QString, value);
    QFETCH(bool, encoded);
    QFETCH(bool, confirm);
    QFETCH(QString, shown);
    QFETCH(QString, typed);
    QFETCH(int, result);
    QFETCH(QString, after);
    QString seen;
    bool password = false;
    // Locals are captured by reference; this holds because the lambda runs inside KeldInputBox's
    // modal loop, before this function returns.
    whenDialogShows([&](TKeldMessageForm* form) {
        auto* edit = form->findChild<QLineEdit*>(u"Edit"_s);
        seen = edit->text();
        password = edit->echoMode() == QLineEdit::Password;
        edit->setText(typed);
        QTest::keyClick(edit, confirm ? Qt::Key_Return : Qt::Key_Escape);
    });
    // `value` is passed by reference and changed only when the dialog is confirmed.
    QCOMPARE(KeldInputBox(u"Parola"_s, u"Introdu:"_s, value, encoded, true), result);
    QCOMPARE(seen, shown);
    // The edit is in password mode in every row.
    QVERIFY(password);
    QCOMPARE(value, after);
}

void TestKeldPanelDialog::inputBoxRefusesDamagedBase64() {
    // Not Base64; Base64 of bytes that are not UTF-8 text ("ă" in Windows-1250, 0xFF 0xFE).
    for (const QString& damaged : {u"***"_s, u"YQ="_s, u"ăâ"_s, u"4w=="_s, u"//4="_s}) {
        QString value = damaged;
        // A dialog that comes up all the same is cancelled, so the check fails instead of waiting.
        QTimer cancel;
        cancel.setInterval(5);
        connect(&cancel, &QTimer::timeout, [] {
            if (auto* form = qobject_cast<TKeldMessageForm*>(QApplication::activeModalWidget()))
                form->Cancel();
        });
        cancel.start();
        // The value must be refused with EKeldError, leaving `value` untouched and no modal widget
        // open.
        QVERIFY_THROWS_EXCEPTION(EKeldError, KeldInputBox(u"C"_s, u"P"_s, value, true, false));
        QCOMPARE(value, damaged);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }
}

void TestKeldPanelDialog::messageFormDefaultsAndDesignFile() {
    TTestProgramFolder folder;
    QVERIFY(folder.isValid());
    QVERIFY(folder.write(u"design.INI"_s,
                         "[KEP_DESIGN]\r\nMSG_COLOR_2=255\r\nMSG_FNAME_2_1=Arial\r\n"
                         "MSG_FSIZE_2_1=14\r\nMSG_FSTYLE_2_1=1\r\nMSG_FCOLOR_2_3=abc\r\n"));
    TKeldMessageForm form;
    QVERIFY(form.VisibleTitleBar());
    QVERIFY(form.VisibleLabelInfo());
    QCOMPARE(form.MsgPanel, nullptr);
    // Defaults for the five kinds, checked before any design file is read.
    const TColor defaults[] = {8638183, 8559852, 9228679, 14142105, 0};
    for (int kind = 0; kind < 5; ++kind) {
        QCOMPARE(form.Colors[kind].DlgColor, defaults[kind]);
        QCOMPARE(form.Colors[kind].Texts[0].FontName, u"Tahoma"_s);
        QCOMPARE(form.Colors[kind].Texts[1].FontStyle, 1);
        QCOMPARE(form.Colors[kind].Texts[2].FontSize, 7);
    }
    // Only kind 2 is loaded; kind 1 keeps its default, as the last check shows.
    form.InitMsgColors(2);
    QCOMPARE(form.Tip, 2);
    QCOMPARE(form.Colors[2].DlgColor, 255u);
    QCOMPARE(form.Colors[2].Texts[0].FontName, u"Arial"_s);
    // Keys count lines from 1, while Texts counts from 0: MSG_FNAME_2_1 fills Texts[0], and
    // LineFont(1) takes its size 14 and bold style 1 from the same line.
    QCOMPARE(form.LineFont(1).pointSize(), 14);
    QVERIFY(form.LineFont(1).bold());
    QCOMPARE(form.LineColor(3), 0u); // not a number: the default stays
    QCOMPARE(form.Colors[1].DlgColor, 8559852u);
}

// The colour picked on the top panel colours the panels, the bottom one darker, and is written
// to the design file at once with the kind's other values.
void TestKeldPanelDialog::dblClickColourWrittenBack() {
    // Each test that writes to the design file sets up a TTestProgramFolder first.
    TTestProgramFolder folder;
    QVERIFY(folder.isValid());
    TKeldMessageForm form;
    QWidget top, caption, message, buttons, bottom;
    form.TopPanel = &top;
    form.CaptPanel = &caption;
    form.MsgPanel = &message;
    form.BtnPanel = &buttons;
    form.BottPanel = &bottom;
    // Kind 3 is chosen, so the picker is offered kind 3's default colour, 14142105.
    form.InitMsgColors(3);
    TColor offered = 0;
    TKeldTitleBar::ColorPicker = [&](QWidget*, TColor initial) {
        offered = initial;
        return std::optional<TColor>(0x1E3C5A);
    };
    // Resets the static picker even when a failed check returns early.
    const auto restore = qScopeGuard([] { TKeldTitleBar::ColorPicker = nullptr; });
    form.DblClick(&top);
    QCOMPARE(offered, 14142105u);
    for (QWidget* panel : {&top, &caption, &message, &buttons})
        QCOMPARE(panel->palette().color(QPalette::Window), ToQColor(0x1E3C5A));
    // Darkened by a fifteenth: 90, 60, 30 become 84, 56, 28.
    QCOMPARE(bottom.palette().color(QPalette::Window), ToQColor(0x1C3854));
    QCOMPARE(designValue(u"MSG_COLOR_3"_s), QString::number(0x1E3C5A));
    QCOMPARE(designValue(u"MSG_FNAME_3_2"_s), u"Tahoma"_s);
    QCOMPARE(designValue(u"MSG_FSIZE_3_3"_s), u"7"_s);
    QCOMPARE(designValue(u"MSG_COLOR_2"_s), QString());

    // A cancelled picker changes nothing.
    TKeldTitleBar::ColorPicker = [](QWidget*, TColor) { return std::optional<TColor>(); };
    // A picker that returns no colour leaves the value written before.
    form.DblClick(&top);
    QCOMPARE(designValue(u"MSG_COLOR_3"_s), QString::number(0x1E3C5A));
}

void TestKeldPanelDialog::dblClickFontWrittenBack_data() {
    QTest::addColumn<QString>("panel");
    QTest::addColumn<int>("line");
    QTest::newRow("caption panel") << u"caption"_s << 1;
    QTest::newRow("message panel") << u"message"_s << 2;
    QTest::newRow("bottom panel") << u"bottom"_s << 3;
}

void TestKeldPanelDialog::dblClickFontWrittenBack() {
    QFETCH(QString, panel);
    QFETCH(int, line);
    TTestProgramFolder folder;
    QVERIFY(folder.isValid());
    TKeldMessageForm form;
    QWidget caption, message, bottom;
    form.CaptPanel = &caption;
    form.MsgPanel = &message;
    form.BottPanel = &bottom;
    form.InitMsgColors(0);
    // Only these three panels are set on the form; the others stay as the form leaves them.
    QWidget* sender = panel == u"caption"_s ? &caption : panel == u"message"_s ? &message : &bottom;
    QFont offered;
    TKeldMessageForm::FontPicker = [&](QWidget*, const QFont& initial) {
        offered = initial;
        QFont chosen(u"Courier"_s);
        chosen.setPointSize(21);
        chosen.setBold(true);
        return std::optional<QFont>(chosen);
    };
    const auto restore = qScopeGuard([] { TKeldMessageForm::FontPicker = nullptr; });
    const int sizes[] = {11, 8, 7};
    form.DblClick(sender);
    QCOMPARE(offered.pointSize(), sizes[line - 1]);
    QCOMPARE(sender->font().pointSize(), 21);
    const QString suffix = u"0_%1"_s.arg(line);
    QCOMPARE(designValue(u"MSG_FSIZE_"_s + suffix), u"21"_s);
    QCOMPARE(designValue(u"MSG_FSTYLE_"_s + suffix), u"1"_s);
    QVERIFY(!designValue(u"MSG_FNAME_"_s + suffix).isEmpty());
    QCOMPARE(designValue(u"MSG_COLOR_0"_s), u"8638183"_s);
}

// A design file that cannot be written is reported, never passed over.
void TestKeldPanelDialog::dblClickUnwritableFileIsReported() {
    TTestProgramFolder folder;
    QVERIFY(folder.isValid());
    QVERIFY(QDir(folder.path()).mkdir(u"Design.ini"_s));
    TKeldMessageForm form;
    QWidget top;
    form.TopPanel = &top;
    TKeldTitleBar::ColorPicker = [](QWidget*, TColor) { return std::optional<TColor>(1); };
    const auto restore = qScopeGuard([] { TKeldTitleBar::ColorPicker = nullptr; });
    QVERIFY_THROWS_EXCEPTION(EKeldError, form.DblClick(&top));
}

void TestKeldPanelDialog::bubbleClicksItsButton_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("clickBubble");
    QTest::addColumn<int>("clicks");
    // Columns: the target's state, whether the bubble is clicked, and how often the target must
    // end up clicked.
    QTest::newRow("live button, bubble clicked") << u"live"_s << true << 1;
    QTest::newRow("live button, bubble left alone") << u"live"_s << false << 0;
    QTest::newRow("disabled button") << u"disabled"_s << true << 0;
    QTest::newRow("button destroyed meanwhile") << u"destroyed"_s << true << 0;
}

void TestKeldPanelDialog::bubbleClicksItsButton() {
    QFETCH(QString, button);
    QFETCH(bool, clickBubble);
    QFETCH(int, clicks);
    auto* target = new QPushButton(u"Tinta"_s);
    int clicked = 0;
    connect(target, &QPushButton::clicked, [&clicked] { ++clicked; });
    target->setEnabled(button != u"disabled"_s);
    // The QPointer goes null when the bubble deletes itself, which is what the later QTRY_VERIFY
    // waits for. With these arguments the bubble is 30 × 140.
    QPointer<TKeldBubble> bubble = ShowBubble(1, target, QRect(50, 50, 10, 10), faceInfo, 0, 0);
    QCOMPARE(bubble->size(), QSize(30, 140));
    if (clickBubble)
        QTest::mouseClick(bubble, Qt::LeftButton);
    // Deleted after the bubble is clicked yet no click may arrive, so the target is clicked only
    // later, and only if it still exists.
    if (button == u"destroyed"_s)
        delete target;
    // Waits until the bubble has gone, even when it was never clicked.
    QTRY_VERIFY(!bubble);
    QCOMPARE(TKeldBubble::Current(), nullptr);
    QCOMPARE(clicked, clicks);
    // Every other row frees the target here; the destroyed row has already done so.
    if (button != u"destroyed"_s)
        delete target;
}

void TestKeldPanelDialog::oneBubbleAtATime() {
    // A second bubble replaces the first: the first is gone, Current is the second, and Return
    // closes it.
    QPointer<TKeldBubble> first = ShowBubble(50, nullptr, QRect(0, 0, 1, 1), faceInfo, 0, 0);
    QPointer<TKeldBubble> second =
        ShowBubble(5, nullptr, QRect(0, 0, 1, 1), TKeldFacesKindType(7), 20, 200);
    QVERIFY(!first);
    QCOMPARE(TKeldBubble::Current(), second.data());
    QCOMPARE(second->size(), QSize(70, 200));
    QTest::keyClick(second, Qt::Key_Return);
    QTRY_VERIFY(!second);
}

KEP_TEST_MAIN(TestKeldPanelDialog)
#include "tst_keldpaneldialog.moc"
