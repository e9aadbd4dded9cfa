#pragma once

#include "KeldButtonList.h"
#include "KeldColorNames.h"

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <memory>

class IKeldReader;
class IKeldWriter;
class QMenu;
class QPushButton;

// A control the user hid on a form, with the colour it had.
struct TKeldHiddenControl {
    QString Name;
    TColor Color = 0;
};

// A control a form keeps in one of its lists (Taburi, Griduri, Treeuri), under its name.
struct TKeldNamedControl {
    QString Name;
    QPointer<QWidget> Control;
};

// What happens to a form after its close handler: hide it, free it, minimise it, or refuse.
enum TCloseAction { caNone, caHide, caFree, caMinimize };

// The base of every framework window.
//
// A form is built from its resource (a uic class) by its own constructor, which then calls
// Loaded() and DoCreate(): the resource's event bindings are connected by then, so OnCreate reaches
// the form's create handler. Errors thrown by a handler end that handler and go to the global
// exception handler; the form stays open.
//
// Esc clicks the visible, enabled button of the form whose "Cancel" property is set. A close the
// form did not ask for (the window manager's close, Alt+F4) is refused: framework forms close
// through their own buttons.
//
// The setters of the form's own properties change nothing when given the current value, and emit
// the property's change signal when they change it.
class TKeldForm : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Left READ x WRITE setLeft)
    Q_PROPERTY(int Top READ y WRITE setTop)
    Q_PROPERTY(uint Color READ Color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(int BorderWidth READ BorderWidth WRITE setBorderWidth NOTIFY borderWidthChanged)
    Q_PROPERTY(bool KeyPreview READ KeyPreview WRITE setKeyPreview NOTIFY keyPreviewChanged)
    Q_PROPERTY(bool Sizeable READ Sizeable WRITE setSizeable NOTIFY sizeableChanged)
    Q_PROPERTY(bool DynamicWidth READ DynamicWidth WRITE setDynamicWidth NOTIFY dynamicWidthChanged)
    Q_PROPERTY(int HelpContext READ HelpContext WRITE setHelpContext NOTIFY helpContextChanged)
    Q_PROPERTY(bool TransparentMode READ TransparentMode WRITE setTransparentMode)
    // Read by the interaction recorder, which knows forms by their properties only.
    Q_PROPERTY(bool Activated MEMBER Activated)

public:
    explicit TKeldForm(QWidget* parent = nullptr);
    ~TKeldForm() override;

    // The window's designed position (form resources give top-level windows only their size).
    void setLeft(int left) { move(left, y()); }
    void setTop(int top) { move(x(), top); }
    TColor Color() const { return m_color; }
    void setColor(TColor color);
    // A colour's name or number as text (StringToColor), as form resources write it.
    void setColor(const QString& color) { setColor(StringToColor(color)); }
    int BorderWidth() const { return m_borderWidth; }
    void setBorderWidth(int width);
    bool KeyPreview() const { return m_keyPreview; }
    void setKeyPreview(bool preview);
    bool Sizeable() const { return m_sizeable; }
    void setSizeable(bool sizeable);
    bool DynamicWidth() const { return m_dynamicWidth; }
    void setDynamicWidth(bool dynamic);
    int HelpContext() const { return m_helpContext; }
    void setHelpContext(int context);

    // The area inside the frame and the border width, where aligned controls go.
    QSize ClientSize() const;

    // With TransparentMode, at every show the window keeps only its frame and its visible
    // controls: the form's own background between them is cut out of the window.
    bool TransparentMode() const { return FTransparentMode; }
    void setTransparentMode(bool transparent) { FTransparentMode = transparent; }
    // True while the window region of TransparentMode is in force.
    bool IsTransparent() const { return m_isTransparent; }

    // The control that takes the focus: the form's active control.
    virtual QWidget* FirstControl(bool Appending);
    // The Romanian system menu (Alt+Space), made on first use.
    QMenu* SystemMenu();

    // The program's main form: the first framework window shown, until it is destroyed.
    static TKeldForm* MainForm();

    // Set once the visible window has been activated the first time.
    bool Activated = false;

    // With AutomationMode, every show of a form makes its caption end with "**ReadyToGo" and
    // writes the form-shown line into the trace window (unless KL_SkipWiz); data edit forms mark
    // their caption themselves at the end of their own show and say so by giving
    // TransparentColorValue the value AutomationColorValue.
    bool KL_SkipWiz = false;
    TColor TransparentColorValue = 0;
    static constexpr TColor AutomationColorValue = 999;

    // The controls the user hid on this form, in the order they were marked.
    QList<TKeldHiddenControl> Ascunse;

    // At the first show the form collects its buttons (each with its enabled state), tab
    // controls and grids. While the window is disabled (or blocked by a modal window) its buttons
    // are disabled too and show it; enabling gives each its own state back and the focus to the
    // button that had it.
    void GetButtons();
    // Collects the lists again; only before the first show.
    void RefreshBotoane();
    // Translation. At the first show, while TranslationActive(), the form shows the texts of its
    // translation file (the form's name in CurrentLanguage): Retranslate opens the file's reader,
    // runs SolveTraducere for the form and every object it holds and releases the reader. A
    // damaged translation file is an error; the form then keeps its designed texts.
    void Retranslate();
    // Translates one component's texts (ComponentTexts) through CurrentReaderT; nothing without
    // a reader.
    void SolveTraducere(QObject* component);
    // The translation reader and writer in use; nullptr outside a translation pass.
    IKeldReader* CurrentReaderT = nullptr;
    IKeldWriter* CurrentWriterT = nullptr;
    // The designed texts that translation replaced, by key and kind: the translation editors
    // offer them as the source of a text whose designed form is not stored in a file.
    QHash<std::pair<QString, int>, QString> DesignedTexts;
    // Sets every collected button to `Enabled`, unless SkipBotoane.
    virtual void EnableBotoane(bool Enabled);
    virtual void ClearGridsSelections() {}
    const TKeldButtonList& Buttons() const { return *Botoane; }
    const QList<TKeldNamedControl>& TabControls() const { return Taburi; }
    // Leave the buttons alone when the window is enabled or disabled.
    bool SkipBotoane = false;
    // The form's buttons take the design's colours; false here, true for data edit forms.
    bool IsColorForm = false;

signals:
    void OnCreate(QObject* Sender);
    void OnClose(QObject* Sender, TCloseAction& Action);
    void colorChanged(TColor color);
    void borderWidthChanged(int width);
    void keyPreviewChanged(bool preview);
    void sizeableChanged(bool sizeable);
    void dynamicWidthChanged(bool dynamic);
    void helpContextChanged(int context);

protected:
    // After the resource has been read: lets every control that has a Loaded() method finish its
    // own loading, places aligned controls and keeps the designed colour.
    virtual void Loaded();
    // Runs the create handlers; what they throw is reported and the form still opens.
    void DoCreate();
    // The form's colour as it stood after loading.
    TColor OldColor() const { return m_oldColor; }
    void setOldColor(TColor color) { m_oldColor = color; }

    // True until the first show has collected the form's buttons and controls.
    bool PrimaData = true;
    std::unique_ptr<TKeldButtonList> Botoane = std::make_unique<TKeldButtonList>();
    QList<TKeldNamedControl> Griduri;
    QList<TKeldNamedControl> Taburi;
    QList<TKeldNamedControl> Treeuri;
    // The button that had the focus when the window was disabled.
    QPointer<QPushButton> FocusButton;

    // The property reader and writer of a load or save in progress; nullptr otherwise.
    IKeldReader* CurrentReader = nullptr;
    IKeldWriter* CurrentWriter = nullptr;

    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    // A right press somewhere in the program while this form was active, at `screenPos`.
    virtual void KMRightClick(QPoint screenPos) { static_cast<void>(screenPos); }

    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPushButton* cancelButton() const;
    // Cuts the window down to its frame and its visible controls.
    void applyTransparentRegion();
    // The buttons follow the window being disabled (false) or enabled again (true).
    void followWindowEnabling(bool enabled);

    TColor m_color = clBtnFace;
    TColor m_oldColor = clBtnFace;
    int m_borderWidth = 0;
    bool m_keyPreview = false;
    bool m_sizeable = true;
    bool m_dynamicWidth = false;
    int m_helpContext = 0;
    bool FTransparentMode = false;
    bool m_isTransparent = false;
    // The form's button that has the focus, followed while the window is enabled: disabling the
    // window takes the focus away before the form hears of it.
    QPointer<QPushButton> m_focusedButton;
    // Ends before the members go: the base class deletes the controls after them, and a deleted
    // focused control moves the focus.
    QMetaObject::Connection m_focusTracking;
    QMenu* m_systemMenu = nullptr;
};
