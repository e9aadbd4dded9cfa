#include "EditParamFrm.h"
#include "KEPParamsStartup.h"
#include "KeldApplication.h"
#include "StartupProbe.h"

int main(int argc, char** argv) {
    InitializeUnits();
    int result = 0;
    {
        TKeldApplication app(argc, argv);
        InitializeApplication(app);
        TFrmEditParam form;
        WatchFirstPaint(&form);
        form.show();
        result = app.exec();
    }
    FinalizeUnits();
    return result;
}
