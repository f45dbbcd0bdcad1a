/*
 * Turns the text of one environment variable into a table of on/off switches and holds the
 * engine's shared debug objects. The constructor hands the text to Parse, which asks KeywordValue
 * for the general default first and then for each keyword, and stores the answers by field number.
 * The shared objects are made on request and kept in two file-level pointers; making the scar
 * object reads the debug object and makes it if needed. Values are fixed at construction, so a
 * later change of the variable is seen only by a new object.
 */
#include "KyrSubdDebug.h"

#include <cstring>
#include <new>

#include "KyrCheckGeometry.h"
#include "KyrEnvironment.h"
#include "KyrOrxActivateDebug.h"
#include "KyrSubdInternalError.h"

namespace {
// The position of an entry in the table below is its field number, which also indexes the stored
// switches.
struct Keyword {
  const char* name;
  const char* description;
};

// The keywords in the order of their fields.
constexpr Keyword kKeywords[KyrSubdDebug::kKeywordCount] = {
    {"CheckPtDebug", "Arret pour debug"},
    {"KyrSubdDump", "General Dump"},
    {"KyrSubdDumpMP", "Trace POEC of MacroPoint"},
    {"KyrSubdCheck", "Check Topology and Geometry"},
    {"KyrSubdScar", "Visual Check of the scar"},
    {"KyrSubdBoxUV", "Visual Check of Edge's BoxUV"},
    {"KyrSubdFaceBox", "Dump des boites UV des Faces"},
    {"KyrSubdInflate", "Augmente les box UV des faces de 0.1"},
    {"KyrSubdDumpEdg", "Dump XYZ Coord of Edge's start/end"},
    {"KyrSubdPropag", "Dump propagation des peaux"},
    {"KyrSubdConf", "Dump propagation des Zones de Confusion"},
    {"KyrSubdProject", "Dump des Aretes de projection"},
    {"KyrSubdClassE", "Verifie l'ordre des IV au DisconnectClass"},
    {"KyrSubdDataIn", "check entree pas de coupante pas de twin"},
    {"KyrSubdInter", "Inter Arete Arete"},
    {"KyrSubdNoDeadE", "Pas de traitement d'impasses"},
    {"KyrSubdNoMiss", "Pas de sortie en erreur si missing"},
    {"KyrSubdDumpCmp", "Dump Composites"},
    {"KyrSubdGraph", "Dump Graphe de disconnection des faces"},
    {"KyrSubdHTable", "Dump des HomogenizationTable"},
    {"KyrSubdNoSimpl", "Pas de simplification du Body final"},
    {"KyrSubdNoECSmp", "Pas de simplification des MergedCurves"},
    {"KyrSubdDumpEC", "Dump de la simplification des MergedCurves"},
    {"KyrSubdScarPos", "Visual Check of the scar's position"},
    {"KyrSubdClose", "Visual Debug for CloseScar"},
    {"KyrSubdChkFil", "Check Valide des Fillet"},
    {"KyrSubdNoAside", "Pas d'optimisation encombrements plan/shell"},
    {"KyrSubdPerfOn", "Affichage des Perfos des etapes du booleen"},
    {"KyrSubdVisuHT", "Report visuel"},
    {"KyrSubdDesign", "Detecte la geometrie tangente et instable"},
    {"KyrSubdHomCut", "Dump de l'Homogeneisation des coupantes"},
    {"KyrSubdNoHom", "Pas d'Homogeneisation de coupantes"},
    {"KyrSubdHScar", "Visual Debug for Healing"},
    {"KyrSubdBigSca", "Code avant migration BigScale"},
};

// The order in which the keywords are read and registered (field numbers from 0).
constexpr int kRegistrationOrder[KyrSubdDebug::kKeywordCount] = {
    0,  1,  2,  3,  4,  24, 32, 23, 5,  6,  8,  7,  9,  10, 12, 13, 14,
    15, 16, 17, 18, 19, 11, 20, 21, 22, 25, 26, 27, 28, 29, 30, 31, 33};

// Positions in kKeywords of "KyrSubdCheck", "KyrSubdScar" and "KyrSubdNoSimpl". They have to
// follow any insertion or reordering in that table.
constexpr int kCheckField = 3;
constexpr int kScarField = 4;
constexpr int kNoSimplField = 20;

KyrSubdDebug* theDebug = nullptr;
KyrSubdScar* theScar = nullptr;

// The engine-wide object held in `held`, made on the first request asked with `create` 1 (any
// other value only answers it); one that cannot be made is the engine internal error.
template <typename T>
T* HeldOrMade(T*& held, int create) {
  // The pointer is taken by reference, so the new object is stored in the file-level variable and
  // later calls return the same one. The non-throwing form of new turns a failed allocation into a
  // null, which is then raised as the internal error.
  if (!held && create == 1) {
    held = new (std::nothrow) T();
    if (!held) KyrSubdBlockThrowInternalError();
  }
  return held;
}
}  // namespace

KyrSubdDebug::KyrSubdDebug()
    : KyrSubdDebug(KyrOrxDebugAvailable() ? KyrMathDebug::_stringGetEnv("KyrSubdDebug") : nullptr) {
}

KyrSubdDebug::KyrSubdDebug(const char* variable) { Parse(variable); }

KyrSubdDebug::~KyrSubdDebug() = default;

int KyrSubdDebug::KeywordValue(const char* variable, const char* keyword) {
  // No text answers 0 and not -1, so the general default reads as off and so does every keyword.
  if (!variable || !*variable) return 0;
  const std::size_t length = std::strlen(variable);
  // An overlong text answers -1 for every name, "KyrSubdAll" included, which Parse takes as on.
  if (length > static_cast<std::size_t>(kMaxVariableLength)) return -1;
  const std::size_t keywordLength = keyword ? std::strlen(keyword) : 0;
  const char* item = variable;
  const char* end = variable + length;
  // The bound includes the end, so an empty item after a final comma is still examined; both
  // searches then run over zero characters.
  while (item <= end) {
    const char* comma = static_cast<const char*>(std::memchr(item, ',', end - item));
    const char* itemEnd = comma ? comma : end;
    const char* equal = static_cast<const char*>(std::memchr(item, '=', itemEnd - item));
    const char* nameEnd = equal ? equal : itemEnd;
    // Lengths are compared first, so "KyrSubdDump" does not match the item "KyrSubdDumpMP" and the
    // comparison stays inside the item.
    if (keyword && static_cast<std::size_t>(nameEnd - item) == keywordLength &&
        std::memcmp(item, keyword, keywordLength) == 0) {
      if (!equal) return 1;
      const char* value = equal + 1;
      // Only the single character 0 means off. "KyrSubdScar=00" and "KyrSubdScar=" both give 1.
      return (itemEnd - value == 1 && *value == '0') ? 0 : 1;
    }
    if (!comma) break;
    item = comma + 1;
  }
  return -1;
}

void KyrSubdDebug::Parse(const char* variable) {
  // An unnamed "KyrSubdAll" gives -1, which counts as on. With "KyrSubdAll=0,KyrSubdScar" the
  // default is off, the scar keyword gives 1 and is on, and the others give -1 and take the
  // default.
  const bool all = KeywordValue(variable, "KyrSubdAll") != 0;
  // The order holds each field number once, so every switch is set, and the order does not affect
  // the values.
  for (int field : kRegistrationOrder) {
    const int r = KeywordValue(variable, kKeywords[field].name);
    active_[field] = (r == -1) ? all : (r == 1);
  }
}

const char* KyrSubdDebug::GetKeyword(int field) {
  return (field >= 0 && field < kKeywordCount) ? kKeywords[field].name : nullptr;
}

const char* KyrSubdDebug::GetDescription(int field) {
  return (field >= 0 && field < kKeywordCount) ? kKeywords[field].description : nullptr;
}

const char* KyrSubdDebug::GetOutputName(int field) {
  if (field < 0 || field >= kKeywordCount) return nullptr;
  return field == 0 ? "STDERR" : "STDOUT";
}

int KyrSubdDebug::FindKeyword(const char* keyword) {
  if (!keyword) return -1;
  for (int field = 0; field < kKeywordCount; ++field)
    if (std::strcmp(kKeywords[field].name, keyword) == 0) return field;
  return -1;
}

bool KyrSubdDebug::IsActive(int field) const {
  return field >= 0 && field < kKeywordCount && active_[field];
}

// An unknown or null name becomes field -1, which the range test of the other overload answers
// with false.
bool KyrSubdDebug::IsActive(const char* keyword) const { return IsActive(FindKeyword(keyword)); }

// The check keyword steers the geometric operators' checks and, when on, the platform's debug
// mode as well.
short KyrSubdDebug::GetCheck() const {
  // Each call applies the setting again, in both directions for the geometry checks. The
  // platform's debug mode is only ever switched on here, so it stays on if GetScar or an earlier
  // call set it.
  if (!active_[kCheckField]) {
    SetCheckGeometry(-1);
    return 0;
  }
  SetCheckGeometry(1);
  KyrOrxActivateDebug::SetDebugMode(1);
  return 1;
}

short KyrSubdDebug::GetScar() const {
  if (!active_[kScarField]) return 0;
  KyrOrxActivateDebug::SetDebugMode(1);
  return 1;
}

KyrSubdDebug* GetSubdDebug(int create) { return HeldOrMade(theDebug, create); }

// The former object is neither deleted nor returned, so the caller has to release it beforehand.
void SetSubdDebug(KyrSubdDebug* debug) { theDebug = debug; }

// The switch is copied once. Replacing or resetting the debug object afterwards does not change an
// existing scar object.
KyrSubdScar::KyrSubdScar() : active_(GetSubdDebug(1)->IsActive(kScarField)) {}

KyrSubdScar* GetSubdScar(int create) { return HeldOrMade(theScar, create); }

void SetSubdScar(KyrSubdScar* scar) { theScar = scar; }

int IsSubdNoSimplActive(KyrSubdDebug*) { return GetSubdDebug(1)->IsActive(kNoSimplField) ? 1 : 0; }

namespace KyrSubdDebugHooks {
// The pointer is cleared because a non-null one would be returned by GetSubdDebug as it is.
// Pointers obtained earlier are no longer valid, and the scar object is left as it was.
void Reset() {
  delete theDebug;
  theDebug = nullptr;
}
}  // namespace KyrSubdDebugHooks
