#pragma once

#include <QtGlobal>

// The enumerations the image source's providers index their pictures by (besides
// TKeldButtonKind).

// Small glyphs: check and radio boxes, grid markers, tool-bar handles, logos.
enum TKeldGlifeKind : quint8 {
    glPermis,
    glInterzis,
    glSurub,
    glLinii,
    glCheck,
    glRadio,
    glAnulat,
    glGrupX,
    glGrup0,
    glCrescator,
    glDescrescator,
    glToolVert,
    glToolOriz,
    glImgEsc,
    glSCLogo,
    glPag,
    glKeldor,
    glBuget,
    glExpert,
    glRubic,
    glMainExit,
    glGridSortDown,
    glGridSortUp,
    glGridSortUpDown,
    glOperat,
    glHand,
    glBlocat,
    glSelector,
};
inline constexpr int KeldGlifeKindCount = 28;

// The type of a message dialog, which selects its picture.
enum TMsgDlgType : quint8 { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
inline constexpr int MsgDlgTypeCount = 5;

// Faces and backgrounds.
enum TKeldFacesKindType : quint8 {
    faceHatch,
    faceButton,
    faceSpeed,
    faceLookup,
    faceIcon,
    faceMijloc,
    faceHartie,
    faceStopMark,
    faceListe,
    faceMain,
    faceTabCtrl,
    faceMenuTabCtrl,
    faceMenuTabCtrlL,
    faceSiglaKeldware,
    faceSiglaKeldware2,
    faceSiglaKeldwareL,
    faceSiglaKeldware2L,
    faceLookupLight,
    faceMainTitleBarSliceE,
    faceMainTitleBarSliceEL,
    faceMainTitleBarSliceD,
    faceTitleBarSliceE,
    faceTitleBarSliceD,
    faceService,
    faceNewTask,
    faceNoFilter,
    faceCompuse,
    faceSerii,
    faceInfo,
    faceNewMess,
    faceAdaugare,
};
inline constexpr int KeldFacesKindCount = 31;

// The two image lists.
enum TKeldAnimatedKindType : quint8 { animLeftHand, animBuline };
inline constexpr int KeldAnimatedKindCount = 2;
