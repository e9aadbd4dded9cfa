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
#include "KeldTextTableTranslation.h"
#include "KeldTextTables.h"
#include "KeldTranslationEditors.h"
#include "KeldTranslationLanguage.h"
#include "KeldTranslationSwitches.h"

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
    FreeTextTables();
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
    TranslateOnClick = qEnvironmentVariable("KEP_TRANSLATE_ON_CLICK") == QLatin1String("1");
    InitializeUnits();
    int result = 0;
    {
        TKeldApplication app(argc, argv);
        InitializeApplication(app);
        TFrmEditParam form;
        if (beforeShow)
            beforeShow(&form);
        form.show();
        result = app.exec();
    }
    FinalizeUnits();
    return result;
}
