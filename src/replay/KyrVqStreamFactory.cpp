/*
 * Answers which operators the library can replay and which library holds the loader of a given
 * one, and describes the class to the object model. The class queries read one meta object, made
 * on first use. The operator list is a fixed table of texts, each turned into the library's own
 * identifier string before it is appended. The library lookup does not consult that table, so it
 * also answers for names the table lacks, such as BodyDatumiser and GMLiveReplicator.
 */
#include "KyrVqStreamFactory.h"

#include <cstring>

#include "KyrFaceOperatorExt.h"
#include "KyrMetaClass.h"
#include "KyrOrxPlatformInterfaces.h"
#include "KyrString.h"
#include "KyrVqOperatorIds.h"

namespace {
// The replayable operators, in the order the factory lists them.
constexpr const char* kAvailable[KyrVqStreamFactory::kAvailableOperatorCount] = {
    "TopSmartBodyDuplicator",
    "TopCreateDomains",
    "TopSewSkin",
    "TopTouchDownSkin",
    "TopPropagationFace",
    "TopCompatible",
    "TopEdgePropagation",
    "TopGeoSimplify",
    "PositionPtFace",
    "PositionPtVolOperator",
    "RecomposeShells",
    "TopVoBOperator",
    "CellManifoldGroupOperator",
    "KyrExplicitCheckOperator",
    "KyrTopManifolder",
    "KyrTopRelimitByVolume",
    "GMTessformManifoldTracker",
    "FaceBoundaryIntersectionChecker",
    "FaceOperator",
    "CellManifoldsManagerOperator",
    "TopExtrudeRecog",
    "TopExtrusionRetriever",
    "TopExtrusionConverger",
    "Checker_WireIntersectionId",
    "Checker_ShellIntersectionId",
    "GMDRepLabelServices",
    "TopLayDownWiresOnShell",
};

// The text of the library's static identifier string for `text` (the string that its owning
// class or file constructs at load); the face operator's is its extension's.
const char* LibraryIdentifier(const char* text) {
  // Tested before the row search, so that a row with the same text cannot take precedence over the
  // extension's identifier.
  if (std::strcmp(text, "FaceOperator") == 0)
    return KyrFaceOperatorExt::GetDefaultOperatorId()->CastToCharPtr();
  // Unicode rows and rows without a value function are passed over. A text that no row matches is
  // returned as it stands and serves as its own identifier.
  for (int i = 0; i < KyrVqOperatorIds::Count(); ++i) {
    const KyrVqOperatorIds::Row& row = KyrVqOperatorIds::At(i);
    if (!row.unicode && row.value && std::strcmp(row.text, text) == 0) return row.value();
  }
  return text;
}

char* CopyOf(const char* text) {
  const std::size_t length = std::strlen(text);
  char* copy = new char[length + 1];
  std::memcpy(copy, text, length + 1);
  return copy;
}
}  // namespace

const KyrMetaClass* KyrVqStreamFactory::MetaObject() {
  static const KyrMetaClass* meta =
      fct_RetrieveMetaObject("KyrVqStreamFactory", 1, KyrOrxPlatformMetaObject("KyrExtOrxReplay"),
                             "KyrNull", "NewTopologicalObjects", sizeof(KyrVqStreamFactory));
  return meta;
}

const KyrGUID& KyrVqStreamFactory::ClassId() { return MetaObject()->ClassId(); }

const char* KyrVqStreamFactory::ClassName() { return MetaObject()->ClassName(); }

KyrVqStreamFactory* KyrVqStreamFactory::CreateItself() { return nullptr; }

const KyrMetaClass* KyrVqStreamFactory::GetMetaObject() const { return MetaObject(); }

const char* KyrVqStreamFactory::IsA() const { return ClassName(); }

int KyrVqStreamFactory::IsAKindOf(const char* className) const {
  return className ? MetaObject()->IsAKindOf(className) : 0;
}

long KyrVqStreamFactory::GetAvailableOperators(KyrListValKyrString& identifiers) {
  // No entry may be null, because LibraryIdentifier hands each one to strcmp. A count in the
  // header larger than the list would leave null entries at its end.
  for (const char* text : kAvailable) identifiers.Append(KyrString(LibraryIdentifier(text)));
  return KYR_S_OK;
}

long KyrVqStreamFactory::GetSharedlibOfOperator(const char* identifier, char** library) {
  // This test must precede the store of null below. A null identifier is refused only after that
  // store, so the caller then finds null and not an old value.
  if (!library) return KYR_E_FAIL;
  *library = nullptr;
  if (!identifier) return KYR_E_FAIL;
  const char* name = "KyrTopologicalObjects";
  if (std::strcmp(identifier, "BodyDatumiser") == 0 ||
      std::strcmp(identifier, "OrxObjectConvert") == 0) {
    name = "KyrTopologicalObjectsOrx";
  } else if (std::strcmp(identifier, "GMLiveReplicator") == 0) {
    name = "KyrGMLiveOperator";
  } else if (std::strcmp(identifier, "FaceOperator") == 0) {
    name = "KyrTopologicalOperatorsLight";
  }
  *library = CopyOf(name);
  return KYR_S_OK;
}
