/*
 * Fills the MLCtrl32 text table with its default texts. The base TKeldTextTable is built first
 * with the table's name. Each KELD_ML_ENTRY then calls AddEntry on it and keeps the returned
 * pointer in the member of that name. Other code reads a text through its member, as
 * KeldErrors.cpp does with MLCtrl32->mlEroare->Text() for the error dialog's caption.
 */
#include "KeldMLCtrl32.h"

#include "KeldMlText.h"

using namespace Qt::StringLiterals;

// An entry's object name is the name of the member that points to it. Members are initialised in
// declaration order, which is also the order of the entries.
#define KELD_ML_ENTRY(member, text) member(AddEntry(QStringLiteral(#member), text))

// Each text is stored as written: "&" marks the next letter as the hot key, "#" is a line break
// and "##" an empty line, and "%s" stays in the text. mlEroare, the dialog caption, is the plain
// "Eroare"; mlEroare1 is a separate entry, "Eroare !".
TMLCtrl32::TMLCtrl32(QObject* parent)
    : TKeldTextTable(u"MLCtrl32"_s, parent)
    , KELD_ML_ENTRY(mlDa, u"&Da"_s)
    , KELD_ML_ENTRY(mlNu, u"&Nu"_s)
    , KELD_ML_ENTRY(mlOk, u"O&K"_s)
    , KELD_ML_ENTRY(mlRenunt, u"&Renunt"_s)
    , KELD_ML_ENTRY(mlAbandon, u"&Abandon"_s)
    , KELD_ML_ENTRY(mlRetry, u"&Retry"_s)
    , KELD_ML_ENTRY(mlIgnora, u"&Ignora"_s)
    , KELD_ML_ENTRY(mlToate, u"&Toate"_s)
    , KELD_ML_ENTRY(mlToateda, u"Toate=DA"_s)
    , KELD_ML_ENTRY(mlToatenu, u"Toate=NU"_s)
    , KELD_ML_ENTRY(mlSfaturi, u"S&faturi"_s)
    , KELD_ML_ENTRY(mlInchide, u"&Inchide"_s)
    , KELD_ML_ENTRY(mlAtentie, u"Atentie !"_s)
    , KELD_ML_ENTRY(mlEroare1, u"Eroare !"_s)
    , KELD_ML_ENTRY(mlInformatie, u"Informatie :"_s)
    , KELD_ML_ENTRY(mlConfirma, u"Confirma :"_s)
    , KELD_ML_ENTRY(mlNuMaiAfisaAcestMesaj, u"nu mai afisa acest mesaj"_s)
    , KELD_ML_ENTRY(mlAlegeActiunea, u"Alege actiunea"_s)
    , KELD_ML_ENTRY(mlInregistrat, u"Inregistrat!"_s)
    , KELD_ML_ENTRY(mlDenumirePentruIdentificare, u"Denumire pentru identificare"_s)
    , KELD_ML_ENTRY(mlNumeSablon, u"Nume sablon"_s)
    , KELD_ML_ENTRY(mlObiectulAFostModificatRenuntiLaModificarileFacute,
                    u"Obiectul a fost modificat !#Renunti la modificarile facute ?"_s)
    , KELD_ML_ENTRY(mlInregistrareaCurentaNuSeMaiAflaInView,
                    u"Inregistrarea curenta nu se mai afla in view"_s)
    , KELD_ML_ENTRY(mlNuGasescCodulPentruEditares, u"Nu gasesc codul pentru editare...##%s"_s)
    , KELD_ML_ENTRY(mlEroare, u"Eroare"_s)
    , KELD_ML_ENTRY(
          mlNeconcordantaIntreFirmaDeLucruSiAdminulConexiuniioptiuneBlocataAutomatDinMotiveDeSecuritq,
          u"Neconcordanta intre firma de lucru si Admin-ul conexiunii.##Optiune blocata automat din motive de securitate.## Va rugam sa informati producatorul despre acest incident."_s)
    , KELD_ML_ENTRY(
          mlAccesInterzisNuAiDreptulLaAceastaOptiune,
          u"ACCES INTERZIS !#________________________##Nu ai dreptul la aceasta optiune."_s)
    , KELD_ML_ENTRY(mlSistemDeSecuritate, u"Sistem de securitate"_s)
    , KELD_ML_ENTRY(mlEroareInConditie, u"Eroare in conditie!"_s)
    , KELD_ML_ENTRY(mlEroareInConditiaS, u"Eroare in conditia %s!"_s)
    , KELD_ML_ENTRY(mlEroareInConditieSs, u"Eroare in conditie! %s>%s"_s)
    , KELD_ML_ENTRY(mlDataEsteEronata, u"Data este eronata !!"_s)
    , KELD_ML_ENTRY(mlAlege, u"Alege"_s)
    , KELD_ML_ENTRY(mlNuPotCreaDirectorulS, u"Nu pot crea directorul # %s"_s)
    , KELD_ML_ENTRY(mlNuPotIncarcaSFormatNecunoscut, u"Nu pot incarca # %s #Format necunoscut"_s) {}
