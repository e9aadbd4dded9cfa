#include "EditParamFrm.h"

#include "DBParamsSave.h"
#include "DBParamsScan.h"
#include "KeldApplication.h"
#include "KeldDBCtrl32Global.h"
#include "KeldExceptions.h"
#include "KeldIniFile.h"
#include "KeldProgramFolder.h"
#include "KeldRegistry.h"
#include "KeldTrace.h"
#include "KeldWindowPlacement.h"
#include "ui_EditParamFrm.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
const QString webServerFile = QStringLiteral("KEPWebServer.ini");
const QString leftValue = QStringLiteral("left");
const QString topValue = QStringLiteral("top");
const QString heightValue = QStringLiteral("height");
const QString widthValue = QStringLiteral("width");

// The label of the chosen item; an empty label (a blank or comment line of the file) cannot be
// saved, like no selection at all.
QString chosenLabel(const TKeldRadioGroup* group) {
    const int index = group->ItemIndex();
    if (index < 0 || group->Items()[index].isEmpty())
        throw EListError(-1);
    return group->Items()[index];
}
// The chosen item's label for the trace, "-" when none is chosen.
QString chosenText(const TKeldRadioGroup* group) {
    const int index = group->ItemIndex();
    return index < 0 ? QStringLiteral("-") : group->Items()[index];
}
} // namespace

const QString TFrmEditParam::PlacementKey = QStringLiteral("\\Software\\DIRuvavo\\srf");

TFrmEditParam::TFrmEditParam(QWidget* parent)
    : TKeldDBEditForm(parent)
    , ui(std::make_unique<Ui::FrmEditParam>())
    , DBParamsLines(std::make_unique<KeldTextLines>()) {
    ui->setupUi(this);
    Loaded();
    DoCreate();
}

TFrmEditParam::~TFrmEditParam() = default;

void TFrmEditParam::KeldDBEditFormCreate(QObject*) {
    InteractiveMode = true;
    if (TKeldApplication* app = KeldApp())
        app->setTitle(QStringLiteral("KEPParams"));
    TraceStart(QStringLiteral("KeldDBEditFormCreate"));
    DBParamsPath = ResolveProgramFile(DBParamsFile);
    TraceLine(QStringLiteral("Citesc ") + DBParamsPath);
    // The file is read once: the engine flag and the current database come from the same lines
    // the scan walks. A file that cannot be read, not in the configured code page, or not text at
    // all gives the defaults (the Oracle tab) before its error is reported, and leaves the lists
    // empty.
    DBParamsLines = std::make_unique<KeldTextLines>();
    std::exception_ptr loadError;
    try {
        KeldTextLines loaded = KeldTextLines::load(DBParamsPath);
        if (!loaded.holdsText())
            throw EFOpenError(DBParamsPath,
                              QStringLiteral("It holds no text in %1.").arg(loaded.encodingName()));
        *DBParamsLines = std::move(loaded);
    } catch (const EKeldError& error) {
        TraceLine(QStringLiteral("Nu pot citi ") + DBParamsPath + QStringLiteral(": ") +
                  error.message());
        loadError = std::current_exception();
    }
    const KeldIniFile ini(DBParamsPath, *DBParamsLines);
    IsPostgreSQL = ini.readString(QStringLiteral("DB"), QStringLiteral("POSTGRES"),
                                  QStringLiteral("0")) == QLatin1String("1");
    TraceLine(QStringLiteral("[DB] POSTGRES: ") +
              (IsPostgreSQL ? QStringLiteral("PostgreSQL") : QStringLiteral("Oracle")));
    ui->tabServereDisponibile->setActivePage(IsPostgreSQL ? ui->tPG : ui->tOra);
    if (loadError)
        std::rethrow_exception(loadError);
    const QString currentOra =
        ini.readString(QStringLiteral("ORACLE"), QStringLiteral("OraDBName"), DefaultOraDBName);

    TDBParamsChoices found;
    const auto fillGroups = [&] {
        ui->rgOra->setItems(found.OraItems);
        ui->rgPG->setItems(found.PGItems);
    };
    try {
        ScanDBParamsLines(DBParamsLines->lines(), currentOra, found);
    } catch (const EKeldError& error) {
        TraceLine(QStringLiteral("Fisier incomplet: ") + error.message());
        fillGroups();
        throw;
    } catch (...) {
        fillGroups();
        throw;
    }
    fillGroups();
    ui->rgOra->setItemIndex(int(found.OraItems.indexOf(found.OraLabel)));
    ui->rgPG->setItemIndex(int(found.PGItems.indexOf(found.PGCurrent)));
    TraceLine(QStringLiteral("[ORACLE] %1 baze de date, OraDBName=%2, aleasa: %3")
                  .arg(found.OraItems.size())
                  .arg(currentOra, chosenText(ui->rgOra)));
    TraceLine(QStringLiteral("[POSTGRESQL] %1 servere, SERVERNAME=%2, ales: %3")
                  .arg(found.PGItems.size())
                  .arg(found.PGCurrent, chosenText(ui->rgPG)));
    restorePlacement();
    TraceEnd(QStringLiteral("KeldDBEditFormCreate"));
}

void TFrmEditParam::restorePlacement() {
    TKeldRegistry registry;
    if (!registry.KeyExists(PlacementKey) || !registry.OpenKey(PlacementKey, false))
        return;
    QPoint position;
    QSize size;
    try {
        // In this order, so that an error names the first value missing.
        position.setX(registry.ReadInteger(leftValue));
        position.setY(registry.ReadInteger(topValue));
        size.setHeight(registry.ReadInteger(heightValue));
        size.setWidth(registry.ReadInteger(widthValue));
    } catch (const ERegistryException&) {
        // A placement that cannot be read whole is reported this once: the key goes, so the next
        // start finds none and keeps the designed placement without a word.
        registry.DeleteKey(PlacementKey);
        throw;
    }
    resize(size);
    QList<QRect> screenAreas;
    for (const QScreen* screen : QGuiApplication::screens())
        screenAreas.append(screen->availableGeometry());
    const QRect titleBar(ui->KEPParams->mapTo(this, QPoint()), ui->KEPParams->size());
    if (TitleBarReachable(titleBar.translated(position), screenAreas))
        move(position);
}

void TFrmEditParam::ProceseazaDBParams() {
    DBParamsPath = ResolveProgramFile(DBParamsFile);
    WebServerPath = ResolveProgramFile(webServerFile);
    const bool postgres = ui->tabServereDisponibile->ActivePage() == ui->tPG;
    const TDBEngine engine = postgres ? TDBEngine::PostgreSQL : TDBEngine::Oracle;
    const QString engineHint = postgres ? QStringLiteral("Postgres") : QStringLiteral("Oracle");

    TraceStart(QStringLiteral("ProceseazaDBParams"));
    const QString label = chosenLabel(postgres ? ui->rgPG : ui->rgOra);
    TraceLine(QStringLiteral("Aleg ") + engineHint + QStringLiteral(": ") + label);
    DBParamsLines = std::make_unique<KeldTextLines>(
        SaveDBParamsChoice(DBParamsPath, WebServerPath, engine, label));
    TraceLine(QStringLiteral("Scris ") + DBParamsPath);
    TraceLine(QStringLiteral("Scris ") + WebServerPath);
    TraceEnd(QStringLiteral("ProceseazaDBParams"));

    if (TKeldApplication* app = KeldApp()) {
        app->setHint(engineHint);
        app->Minimize();
    }
}

void TFrmEditParam::BCloseClick() {
    ProceseazaDBParams();
    DBParamsLines.reset();
    close();
}

void TFrmEditParam::KeldDBEditFormClose(QObject*, TCloseAction&) {
    // The placement is a preference: failing to keep it must not keep the window from closing.
    try {
        TKeldRegistry registry;
        if (!registry.OpenKey(PlacementKey, true))
            return;
        registry.WriteIntegers(
            {{leftValue, x()}, {topValue, y()}, {heightValue, height()}, {widthValue, width()}});
    } catch (const ERegistryException& error) {
        qWarning("%s", qUtf8Printable(error.message()));
        TraceLine(QStringLiteral("Pozitia ferestrei nu a fost pastrata: ") + error.message());
    }
}
