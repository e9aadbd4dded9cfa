#pragma once

#include "KeldTextTable.h"

class TmlText;

// The framework's own text table: captions of the message buttons, the default message titles and
// the framework's common messages. The members point to the table's entries; every entry can also
// be found by its name (Entry). "#" and "##" in a text are line breaks for the message function,
// %s the place of a value.
//
// An entry's name is "ml" followed by the words of its text, each word reduced to its letters and
// digits and written with a capital first letter and the rest small ("Toate=DA" gives mlToateda).
class TMLCtrl32 : public TKeldTextTable {
    Q_OBJECT

public:
    explicit TMLCtrl32(QObject* parent = nullptr);

    // Captions of the message buttons and of the help button; RefreshMessageTexts copies them into
    // the message function's variables.
    TmlText* const mlDa;      // Yes
    TmlText* const mlNu;      // No
    TmlText* const mlOk;      // OK
    TmlText* const mlRenunt;  // Cancel
    TmlText* const mlAbandon; // Abort
    TmlText* const mlRetry;   // Retry
    TmlText* const mlIgnora;  // Ignore
    TmlText* const mlToate;   // All
    TmlText* const mlToateda; // Yes to all
    TmlText* const mlToatenu; // No to all
    TmlText* const mlSfaturi; // Help
    TmlText* const mlInchide; // Close

    // Default message titles by kind, copied the same way. "Eroare !" would be named mlEroare,
    // which is the name of "Eroare", so its entry carries the suffix 1.
    TmlText* const mlAtentie;    // warning
    TmlText* const mlEroare1;    // error
    TmlText* const mlInformatie; // information
    TmlText* const mlConfirma;   // confirmation

    // The message dialog's remembered-answer box.
    TmlText* const mlNuMaiAfisaAcestMesaj;

    // Wizard recording and the wizard records editor.
    TmlText* const mlAlegeActiunea;              // caption of the action list
    TmlText* const mlInregistrat;                // a step was recorded
    TmlText* const mlDenumirePentruIdentificare; // caption of the save-as input box
    TmlText* const mlNumeSablon;                 // prompt of the save-as input box
    TmlText* const mlObiectulAFostModificatRenuntiLaModificarileFacute; // closing with changes

    // Data access.
    TmlText* const mlInregistrareaCurentaNuSeMaiAflaInView; // the current record left the view
    TmlText* const mlNuGasescCodulPentruEditares;           // the code to edit is not in the view
    TmlText* const mlEroare; // caption of the global exception handler's message
    // The data module's company differs from the connection's. The name is kept as code has always
    // looked it up: cut short, with a stray last letter.
    TmlText* const
        mlNeconcordantaIntreFirmaDeLucruSiAdminulConexiuniioptiuneBlocataAutomatDinMotiveDeSecuritq;
    TmlText* const mlAccesInterzisNuAiDreptulLaAceastaOptiune; // user rights: access denied
    TmlText* const mlSistemDeSecuritate; // caption of the access-denied message

    // Grid filter.
    TmlText* const mlEroareInConditie;   // a number range whose lower end is above its upper end
    TmlText* const mlEroareInConditiaS;  // an invalid date (%s: the date text)
    TmlText* const mlEroareInConditieSs; // a date range whose start lies after its end

    // Edit controls, list dialogs, pictures and translation.
    TmlText* const mlDataEsteEronata;               // a date the field does not accept
    TmlText* const mlAlege;                         // default caption of a list dialog
    TmlText* const mlNuPotCreaDirectorulS;          // a folder cannot be created (%s: the folder)
    TmlText* const mlNuPotIncarcaSFormatNecunoscut; // a picture cannot be loaded (%s: the file)
};
