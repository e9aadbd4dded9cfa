#pragma once

#include "KeldDBEditForm.h"
#include "KeldTextLines.h"

#include <memory>

namespace Ui {
class FrmEditParam;
}

// The server selection window of KEPParams: one tab per database engine, each listing the
// databases or servers of "DBParams.ini" with the current one selected. Saving rewrites
// "DBParams.ini" and "KEPWebServer.ini" in the program folder and minimises the program; closing
// keeps the window placement in the user's registry.
class TFrmEditParam : public TKeldDBEditForm {
    Q_OBJECT

public:
    // The registry key that keeps the window placement.
    static const QString PlacementKey;

    explicit TFrmEditParam(QWidget* parent = nullptr);
    ~TFrmEditParam() override;

    Ui::FrmEditParam& Components() { return *ui; }

public slots:
    // Start-up: reads the engine flag and the choices, selects the current ones, restores the
    // window placement where its title bar can be reached on a screen.
    void KeldDBEditFormCreate(QObject* Sender);
    // Saves the choice of the active tab into both parameter files (SaveDBParamsChoice).
    void ProceseazaDBParams();
    // Saves, then closes the program.
    void BCloseClick();
    // Stores the window placement.
    void KeldDBEditFormClose(QObject* Sender, TCloseAction& Action);

private:
    void restorePlacement();

    std::unique_ptr<Ui::FrmEditParam> ui;
    QString DBParamsPath;
    // The lines of "DBParams.ini" as loaded at start-up, then as the last save wrote them. Saves
    // read the file afresh, so that lines others added since are kept.
    std::unique_ptr<KeldTextLines> DBParamsLines;
    QString WebServerPath;
};
