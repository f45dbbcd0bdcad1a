// Where points lie against a volume, and the cells that bound it.

#include "KyrSubdArrayBoolean.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdCodeReversals.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdVolume.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqOrientedFaces.h"
#include "KyrVqShell.h"

namespace {

// Null stands both for an empty slot and for a domain that is not a shell, such as a wire, so the
// callers skip the two alike.
KyrVqShell* ShellAt(const KyrVqLocatedDomains& domains, int index, short& location) {
  KyrVqDomain* domain = nullptr;
  domains.Access(index, domain, location);
  return domain ? domain->CastToShell() : nullptr;
}

// The orientation of a cell met through a face of orientation `c`; unset on either side stays
// unset.
KyrSubdBoolean Compose(int own, int c) {
  if (own == KyrSubdBooleanUnset || c == KyrSubdBooleanUnset) return KyrSubdBooleanUnset;
  // With 1 for kept and -1 for reversed, two reversals cancel out: -1 * -1 gives 1.
  return static_cast<KyrSubdBoolean>(own * c);
}

}  // namespace

// The outer shell answers as it is, an inner shell reversed (inside a cavity is outside the
// volume); inside shells hang in the volume and do not bound it.
KyrSubdPosition KyrSubdVolume::CalculatePosition(const KyrMathPoint& point,
                                                 KyrSubdBoundingFace** face) {
  if (domains_.Size() <= 0) KyrSubdBlockThrowInternalError();
  KyrSubdPosition result = KyrSubdPositionUnknown;
  bool asked = false;
  for (int i = 0; i < domains_.Size(); ++i) {
    short location = 0;
    KyrVqShell* shell = ShellAt(domains_, i, location);
    if (!shell) continue;
    if (location == 2) continue;
    const KyrSubdPosition answer = shell->CalculatePosition(point, face);
    asked = true;
    // For a point in a cavity, the outer shell answers in and the loop goes on; the cavity's shell
    // also answers in, which is reversed to out and returned at once.
    if (location == 1)
      result = answer;
    else if (location == -1)
      result = static_cast<KyrSubdPosition>(KyrSubdReverseOrientation(answer));
    else
      KyrSubdBlockThrowInternalError(0x20007);
    // Only an in answer lets the loop reach the next shell, so the first shell in stored order
    // that answers otherwise decides.
    if (result == KyrSubdPositionOut || result == KyrSubdPositionUnknown ||
        result == KyrSubdPositionBoundary)
      return result;
    if (result != KyrSubdPositionIn) KyrSubdBlockThrowInternalError(0x20003);
  }
  // A volume holding only wires or inside shells has asked nobody, and must not fall through to
  // the in answer below.
  if (!asked) KyrSubdBlockThrowInternalError();
  return KyrSubdPositionIn;
}

// Location is not consulted, so cavities and inside shells count like the outer shell. The first
// true ends the search; otherwise the last shell's answer stands, or false when there is no shell.
KyrSubdBoolean KyrSubdVolume::EvaluateXYZPointInsideShells(KyrMathPoint& point) {
  KyrSubdBoolean answer = KyrSubdBooleanFalse;
  for (int i = 0; i < domains_.Size(); ++i) {
    short location = 0;
    KyrVqShell* shell = ShellAt(domains_, i, location);
    if (!shell) continue;
    answer = shell->EvaluateXYZPointInsideShellFaces(point, 0);
    if (answer == KyrSubdBooleanTrue) return answer;
  }
  return answer;
}

// The first shell that knows in or out decides, and its answer is not reversed for an inner shell,
// unlike in CalculatePosition.
KyrSubdPosition KyrSubdVolume::RetrievePositionVs3DDisconnector() {
  for (int i = 0; i < domains_.Size(); ++i) {
    short location = 0;
    KyrVqShell* shell = ShellAt(domains_, i, location);
    if (!shell) continue;
    const KyrSubdPosition position = shell->RetrievePositionVs3DDisconnector();
    if (position == KyrSubdPositionOut || position == KyrSubdPositionIn) return position;
  }
  return KyrSubdPositionUnknown;
}

// Each cell added to `result` gets one entry in `flags`, so the two stay parallel if they start
// with equal counts. A `dimension` of -1 asks for all dimensions. Cells are not compared with
// those already gathered, so an edge shared by two faces is added for each.
void KyrSubdVolume::GetBoundaries(KyrSubdArrayOccurenceP& result, int dimension,
                                  KyrSubdBoolean recursive, KyrSubdArrayBoolean* flags) {
  for (int i = 0; i < domains_.Size(); ++i) {
    short location = 0;
    KyrVqShell* shell = ShellAt(domains_, i, location);
    if (!shell) continue;
    const int side = shell->GetOriVsFederator();
    const KyrVqOrientedFaces& faces = shell->GetOrientedFaces();
    for (int k = 0; k < faces.Size(); ++k) {
      KyrSubdBoundingFace* face = nullptr;
      KyrSubdBoolean orientation = KyrSubdBooleanUnset;
      faces.AccessSubd(k, face, orientation);
      if (!face) continue;
      const KyrSubdBoolean c = side == KyrSubdBooleanUnset
                                   ? KyrSubdBooleanUnset
                                   : static_cast<KyrSubdBoolean>(orientation * side);
      if (dimension == 2 || dimension == -1) {
        result.Add(face);
        if (flags) flags->Add(c);
      }
      // A request for dimension 1 skips the face itself above but still descends here for its
      // edges; dimension 2 has no need to descend.
      if (recursive == KyrSubdBooleanTrue && dimension <= 1) {
        KyrSubdArrayOccurenceP cells;
        KyrSubdArrayBoolean orientations;
        face->GetBoundaries(cells, dimension, KyrSubdBooleanTrue, &orientations);
        for (int j = 0; j < cells.GetCount(); ++j) {
          result.Add(cells[j]);
          // A cell without a reported orientation still gets an unset entry, which keeps the
          // arrays aligned.
          if (flags)
            flags->Add(
                Compose(j < orientations.GetCount() ? orientations[j] : KyrSubdBooleanUnset, c));
        }
      }
    }
  }

  KyrSubdArrayOccurenceP* contents = GetLowerDimContents();
  if (!contents) return;
  for (int i = 0; i < contents->GetCount(); ++i) {
    KyrSubdOccurence* content = (*contents)[i];
    if (!content) KyrSubdBlockThrowInternalError();
    // Intersection skins held as contents are left out.
    if (content->IsIS() != KyrSubdBooleanFalse) continue;
    if (dimension == -1 || content->GetDimension() == dimension) {
      result.Add(content);
      if (flags) flags->Add(KyrSubdBooleanTrue);
    }
    // The limit is 0 here, not 1 as for faces: a request for dimension 1 takes matching contents
    // themselves without descending into them.
    if (recursive == KyrSubdBooleanTrue && dimension <= 0) {
      KyrSubdArrayOccurenceP cells;
      KyrSubdArrayBoolean orientations;
      content->GetBoundaries(cells, dimension, KyrSubdBooleanTrue, &orientations);
      for (int j = 0; j < cells.GetCount(); ++j) {
        result.Add(cells[j]);
        // Contents hang in no shell, so there is no side to compose with.
        if (flags) flags->Add(j < orientations.GetCount() ? orientations[j] : KyrSubdBooleanUnset);
      }
    }
  }
}
