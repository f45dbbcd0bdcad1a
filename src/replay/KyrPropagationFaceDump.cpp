/*
 * Turns the settings and diagnoses of a face propagation into dump text. Objects appear by
 * persistent tag, and a null entry met in a list is reported through KyrOrxnull and skipped, so
 * one bad entry does not stop the dump. WriteSettings is one pass in a fixed order of lines. The
 * diagnoses and their two headings are separate calls, so a caller that wants a heading above its
 * diagnoses has to write the heading first. Nothing is kept between calls.
 */
#include "KyrPropagationFaceDump.h"

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrIOrxObject.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrShell.h"

namespace {

// The persistent tag of `object` as dumps write it (0 for an unbound object).
unsigned TagOf(const KyrIOrxObject* object) {
  // A null object and one without a bound implementation both give 0, so a 0 in a dump does not
  // tell them apart.
  const KyrOrxObject* impl = object ? object->GetBoundImplementation() : nullptr;
  return impl ? static_cast<unsigned>(impl->GetPersistentTag()) : 0u;
}

// The text that follows an initial face of `mode`; null for a mode that writes no line.
const char* ModeText(int mode) {
  switch (mode) {
    case -1:
      return ", not to be propagated.";
    case 0:
      return ", point propagation.";
    case 1:
      return ", tangency propagation.";
    default:
      return nullptr;
  }
}

// One line "<label><rank>: <tag>" per non-null entry, ranks from 1; null entries are reported.
template <class List>
void WriteNumbered(KyrOrxOutput& out, const List* list, const char* label) {
  if (!list) return;
  for (int i = 1; i <= list->Size(); ++i) {
    const KyrIOrxObject* object = (*list)[i];
    // A skipped entry still uses up its rank: for a list of A, null, C the lines carry the numbers
    // 1 and 3, which keeps each number equal to the position in the list.
    if (!object) {
      KyrOrxnull();
      continue;
    }
    out << label << i << ": " << TagOf(object) << "\n";
  }
}

}  // namespace

void KyrPropagationFaceDump::WriteSettings(KyrOrxOutput& out, const Settings& settings) {
  out << "Operator which propagates faces\n";
  if (settings.inputBody) out << "- Input body: " << TagOf(settings.inputBody) << "\n";

  const KyrListPtrKyrFace* faces = settings.initialFaces;
  const int faceCount = faces ? faces->Size() : 0;
  // An empty list of choices is not the same as a null one: it takes this branch, where each face
  // falls back to mode 2 and no face line is written.
  if (settings.choices) {
    for (int i = 1; i <= faceCount; ++i) {
      const KyrFace* face = (*faces)[i];
      if (!face) {
        KyrOrxnull();
        continue;
      }
      // The choices may be fewer than the faces. With three faces and two choices, the third face
      // gets 2, for which ModeText answers null, so its line is left out and the choices are not
      // read past their end.
      const int mode = i <= settings.choices->Size() ? (*settings.choices)[i] : 2;
      if (const char* text = ModeText(mode))
        out << "- Initial face " << i << ": " << TagOf(face) << text << "\n";
    }
  } else {
    out << " No mode of propagation was choosen. Default mode is tangency propagation."
        << "\n";
    WriteNumbered(out, faces, "- Initial face ");
  }

  out << "- Complementary mode: " << (settings.complementaryMode ? "yes.\n" : "no.\n");
  out << "- propagate on sharp edges with given convexity mode: ";
  // Values other than 1 and -1 still count as crossing: 2 gives "yes (ILLEGAL CONVEXITY)".
  if (settings.convexity != 0) {
    out << "yes";
    if (settings.convexity == 1)
      out << " (Convex)";
    else if (settings.convexity == -1)
      out << " (Concave)";
    else
      out << " (ILLEGAL CONVEXITY)";
    out << "\n";
  } else {
    out << "no.\n";
  }

  WriteNumbered(out, settings.stoppingFaces, "- Stopping Face ");
  WriteNumbered(out, settings.stoppingEdges, "- Stopping Edge ");
  if (const KyrCellHashTable* allowed = settings.allowedFaces) {
    // This table is indexed from 0 up to Size() - 1, unlike the lists above, which run from 1 to
    // Size().
    for (int i = 0; i < allowed->Size(); ++i) {
      const KyrCell* face = allowed->Get(i);
      if (!face) {
        KyrOrxnull();
        continue;
      }
      out << "- Allowed Face " << i << ": " << TagOf(face) << "\n";
    }
  }

  if (settings.stoppedByImprintEdge)
    out << "- StoppedByImprintEdge is active"
        << "\n";
  if (settings.cellManifoldCreationRule)
    out << "- CellManifoldCreationRule is active"
        << "\n";
  if (settings.predefinedShell)
    out << "- Predefined Shell : " << TagOf(settings.predefinedShell) << "\n";
}

void KyrPropagationFaceDump::WriteDiagnoses(KyrOrxOutput& out, const KyrRawCollint& codes,
                                            const KyrListPtrKyrBody& bodies) {
  // Both lists are read at the same index below, so their sizes are compared before any text goes
  // out.
  if (codes.Size() != bodies.Size()) {
    KyrOrxnull();
    return;
  }
  for (int i = 1; i <= bodies.Size(); ++i) {
    const KyrBody* body = bodies[i];
    if (!body) {
      KyrOrxnull();
      continue;
    }
    out << "  - Diagnosis of body " << TagOf(body) << " is: ";
    if (codes[i] == 1) out << "Tangency propagation stopped because of sharp edge.\n";
  }
}

void KyrPropagationFaceDump::WriteOutputHeading(KyrOrxOutput& out) {
  out << " --------------------------"
      << " Propagation diagnoses : \n";
}

void KyrPropagationFaceDump::WriteReferenceHeading(KyrOrxOutput& out) {
  out << " --------------------------"
      << " Reference propagation diagnoses: \n";
}
