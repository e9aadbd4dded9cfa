#include "KEPParamsStartup.h"

#include "EditParamFrm.h"
#include "KeldApplication.h"
#include "KeldApplicationFonts.h"
#include "KeldDesignInit.h"
#include "KeldErrors.h"
#include "KeldExceptions.h"
#include "KeldImageSource.h"
#include "KeldParsingTokens.h"
#include "KeldPersistenceConfig.h"
#include "KeldPersistenceTrad.h"
#include "KeldRecorderSwitches.h"
#include "KeldTextTableTranslation.h"
#include "KeldTextTables.h"
#include "KeldTraceWindow.h"
#include "KeldTranslationEditors.h"
#include "KeldTranslationLanguage.h"
#include "KeldTranslationSwitches.h"

#include <QScreen>
#include <QTimer>
#include <cstdio>

void InitializeUnits() {
    InitializeColorTable();          // colour names for form resources, the forms palette
    CreateTextTables();              // the framework's texts and the message texts
    InstallGlobalExceptionHandler(); // errors escaping event handlers are shown
    InitializeDesignProfiles();      // six profiles in the dark design, new-design switch
    CreateParsingTokens();           // the process-wide token table
    InitializePersistence();         // default property reader and writer classes
    InitializeTranslation();         // default translation reader and writer classes
}

void InitializeApplication(TKeldApplication&) {
    RegisterDesignFonts(); // Tahoma, when fonts-wine is installed
    CreateImageSource();   // the named pictures, made when first used, at the screens' pixel ratio
    ApplyApplicationHintColor();
    InstallTranslationEditors(); // a right press opens them while TranslateOnClick is set
    // The messages in the chosen language. A failure is shown once the event loop runs, when the
    // program has its window and shows messages.
    try {
        TranslateTextTables();
    } catch (...) {
        QTimer::singleShot(0, [error = std::current_exception()] { KeldShowException(error); });
    }
}

void FinalizeUnits() {
    FreeImageSource();
    FinalizeTranslation();
    FinalizePersistence();
    FreeParsingTokens();
    FinalizeKeldDesign();
    RemoveGlobalExceptionHandler();
    FreeTextTables();
}

namespace {
bool switchedOn(const char* name) {
    return qgetenv(name) == "1";
}

// Places `window` beside `main`, at its right or else at its left, where it fits on main's screen
// whole; it keeps its place when it fits at neither side.
void placeBeside(QWidget* window, const QWidget* main) {
    constexpr int gap = 8;
    const QScreen* screen = main->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QRect beside = main->frameGeometry();
    const QSize size = window->frameGeometry().size();
    for (const int left : {beside.right() + 1 + gap, beside.left() - gap - size.width()}) {
        const QRect place(QPoint(left, beside.top()), size);
        if (area.contains(place)) {
            window->move(place.topLeft());
            return;
        }
    }
}
} // namespace

std::unique_ptr<TKeldTraceWindow> OpenStartupTraceWindow() {
    const bool trace = switchedOn("KEP_TRACE");
    const bool recorder = switchedOn("KEP_RECORDER");
    if (recorder)
        RecorderOn = true;
    if (!trace && !recorder)
        return nullptr;
    auto window = std::make_unique<TKeldTraceWindow>();
    if (trace)
        window->ForceDebug();
    window->OpenLog();
    return window;
}

int RunKEPParams(int& argc, char** argv, const std::function<void(QWidget*)>& beforeShow) {
    // KEP_LANGUAGE=EN starts the program in English; KEP_TRANSLATE_ON_CLICK=1 lets a right press
    // on a control open the translation editor for its texts.
    try {
        ApplyLanguageFromEnvironment();
    } catch (const EKeldError& error) {
        std::fprintf(stderr, "KEPParams: %s\n", error.what());
        return 2;
    }
    TranslateOnClick = switchedOn("KEP_TRANSLATE_ON_CLICK");
    InitializeUnits();
    int result = 0;
    {
        TKeldApplication app(argc, argv);
        InitializeApplication(app);
        // Made before the form, so it traces the form's start-up; shown after it, so the form
        // stays the program's main window.
        const std::unique_ptr<TKeldTraceWindow> traceWindow = OpenStartupTraceWindow();
        TFrmEditParam form;
        if (beforeShow)
            beforeShow(&form);
        form.show();
        if (traceWindow) {
            placeBeside(traceWindow.get(), &form);
            traceWindow->show();
        }
        result = app.exec();
    }
    FinalizeUnits();
    return result;
}
