/*
 * Works out where a design profile lives and how its keys are named. Application kinds map to a
 * section letter and a bitmap-key suffix. DesignKeyNaming combines the design name, the folder,
 * the module kind and the current ApplicationKind into the file path, section, key suffix and
 * bitmap key.
 */
#include "KeldDesignNaming.h"

#include "KeldFileNames.h"

#include <array>

namespace {
struct ApplicationKindNames {
    int kind;
    const char* sectionLetter;
    const char* bitmapSuffix;
};

// Kind 1, negative kinds and kinds above 6 have no row, so they get an empty letter and an empty
// suffix.
constexpr std::array<ApplicationKindNames, 6> applicationKinds = {{
    {0, "s", "SERV"},
    {2, "x", ""},
    {3, "y", ""},
    {4, "z", ""},
    {5, "w", "RAC"},
    {6, "q", "SAuto"},
}};

const ApplicationKindNames* findKind(int applicationKind) {
    for (const ApplicationKindNames& names : applicationKinds) {
        if (names.kind == applicationKind)
            return &names;
    }
    return nullptr;
}

bool hasDirectory(const QString& name) {
    return name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'));
}

QString withSlashes(QString name) {
    return name.replace(QLatin1Char('\\'), QLatin1Char('/'));
}
} // namespace

QString ApplicationKindSectionLetter(int applicationKind) {
    const ApplicationKindNames* names = findKind(applicationKind);
    return names ? QLatin1String(names->sectionLetter) : QString();
}

QString ApplicationKindBitmapSuffix(int applicationKind) {
    const ApplicationKindNames* names = findKind(applicationKind);
    return names ? QLatin1String(names->bitmapSuffix) : QString();
}

bool IsDesignNewFile(const QString& designName) {
    return designName.compare(DesignNewFileName, Qt::CaseInsensitive) == 0;
}

TDesignKeyNaming DesignKeyNaming(TKeldModuleKind kind, const QString& designName,
                                 const QString& designPath, const QString& sectionLetter) {
    TDesignKeyNaming naming;
    // The shared new-design file ignores designPath and sectionLetter, and it uses the DATE keys
    // without a bitmap kind suffix.
    if (IsDesignNewFile(designName)) {
        naming.FilePath = ResolveExistingFileIgnoringCase(designName);
        naming.Section = DesignSection;
        naming.KeySuffix = QStringLiteral("DATE");
        naming.BitmapKey = QStringLiteral("BMP_DATE");
        naming.ReadsTipDesign = false;
        return naming;
    }
    QString folder = withSlashes(designPath);
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    // A name containing either slash is used as a path on its own; any other name is joined to the
    // folder, so folder C:\D and name x.ini give C:/D/x.ini.
    const QString path = hasDirectory(designName) ? withSlashes(designName) : folder + designName;
    naming.FilePath = ResolveExistingFileIgnoringCase(path);
    naming.Section = DesignSection + sectionLetter;
    naming.KeySuffix = kind == mListe ? QStringLiteral("LISTE") : QStringLiteral("DATE");
    // The bitmap suffix follows the global ApplicationKind, not `kind`: ApplicationKind 5 with
    // mListe gives BMP_LISTERAC.
    naming.BitmapKey =
        QStringLiteral("BMP_") + naming.KeySuffix + ApplicationKindBitmapSuffix(ApplicationKind);
    naming.ReadsTipDesign = true;
    return naming;
}
