#include "KEPParamsStartup.h"

#include "EditParamFrm.h"
#include "KeldApplication.h"
#include "KeldApplicationFonts.h"
#include "KeldDesignInit.h"
#include "KeldErrors.h"
#include "KeldImageSource.h"
#include "KeldParsingTokens.h"
#include "KeldPersistenceConfig.h"
#include "KeldTextTables.h"

void InitializeUnits() {
    InitializeColorTable();          // colour names for form resources, the forms palette
    CreateTextTables();              // the framework's texts and the message texts
    InstallGlobalExceptionHandler(); // errors escaping event handlers are shown
    InitializeDesignProfiles();      // six profiles in the dark design, new-design switch
    CreateParsingTokens();           // the process-wide token table
    InitializePersistence();         // default property reader and writer classes
}

void InitializeApplication(TKeldApplication&) {
    RegisterDesignFonts(); // Tahoma, when fonts-wine is installed
    CreateImageSource();   // the named pictures, made when first used, at the screens' pixel ratio
    ApplyApplicationHintColor();
}

void FinalizeUnits() {
    FreeImageSource();
    FinalizePersistence();
    FreeParsingTokens();
    FinalizeKeldDesign();
    RemoveGlobalExceptionHandler();
    FreeTextTables();
}

int RunKEPParams(int& argc, char** argv, const std::function<void(QWidget*)>& beforeShow) {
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
