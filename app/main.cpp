#include "EditParamFrm.h"
#include "KEPParamsStartup.h"
#include "KeldApplication.h"
#include "StartupProbe.h"

int main(int argc, char** argv) {
    InitializeUnits();
    TKeldApplication app(argc, argv);
    TFrmEditParam form;
    WatchFirstPaint(&form);
    form.show();
    return app.exec();
}
