// The two dumps of an intersection skin: the summary of the composite shells' dumps and the
// field dump of the engine's debug output.

#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubd3DBar.h"
#include "KyrSubdPrinters.h"

// Writes a skin's state as text to the KyrOrxOutput stream, at two depths. Dump gives the
// identifier, three list sizes and two positions by name. SubdDumpDebug lets the base class write
// first and adds its field block when called with KyrSubdBooleanFalse; the occurrences it refers
// to are asked for their in-line form. PositionName spells a position value as its enumerator and
// answers "Problem" for a value outside the switch, so an unexpected value still prints.
const char* KyrSubdIntersectionSkin::PositionName(int position) {
  switch (position) {
    case KyrSubdPositionOut:
      return "KyrSubdPositionOut";
    case KyrSubdPositionIn:
      return "KyrSubdPositionIn";
    case KyrSubdPositionUnknown:
      return "KyrSubdPositionUnknown";
    case KyrSubdPositionBoundary:
      return "KyrSubdPositionBoundary";
    case KyrSubdPositionUnset:
      return "KyrSubdPositionUnset";
    case KyrSubdPositionError:
      return "KyrSubdPositionError";
    case KyrSubdPositionIncompatible:
      return "KyrSubdPositionIncompatible";
    case KyrSubdPositionGeomBoundary:
      return "KyrSubdPositionGeomBoundary";
    case KyrSubdPositionKeep:
      return "KyrSubdPositionKeep";
    case KyrSubdPositionRemove:
      return "KyrSubdPositionRemove";
    case KyrSubdPositionKeepBoundary:
      return "KyrSubdPositionKeepBoundary";
    default:
      return "Problem";
  }
}

// The lists are shown by their counts, so no element is read here. _Action goes through the same
// name table as _Position.
void KyrSubdIntersectionSkin::Dump() {
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << "        KyrSubdIntersectionSkin : {" << _Id << "}" << KyrOrxEndl;
  out << "           NbFaces     = " << _SharedFaces.GetCount() << KyrOrxEndl;
  out << "           NbScarEdges = " << _Scar.GetCount() << KyrOrxEndl;
  out << "           NbSharings  = " << _Sharings.GetCount() << KyrOrxEndl;
  out << "           Position = " << PositionName(_Position) << KyrOrxEndl;
  out << "           Action = " << PositionName(_Action) << KyrOrxEndl;
}

namespace {

// The blanks that continue a list on its next line.
const char* const kListIndent = "                            ";

// Writes `count` elements with `write`, each followed by " ; ", four to a line; "AUCUNE" for
// none.
template <class Write>
void DumpList(KyrOrxOutput& out, const char* label, int count, Write write) {
  out << label;
  if (count == 0) out << "AUCUNE";
  for (int i = 0; i < count; ++i) {
    write(i);
    out << " ; ";
    // The line breaks after the fourth, eighth and so on, provided another element follows: with 8
    // elements, i = 3 breaks and i = 7 does not, so no empty continuation line appears.
    if (i % 4 == 3 && i + 1 < count) out << KyrOrxEndl << kListIndent;
  }
  out << KyrOrxEndl;
}

// The short dump of `occurrence`, "(NULL)" for none.
void DumpShort(KyrSubdOccurence* occurrence) {
  if (occurrence)
    occurrence->SubdDumpDebug(KyrSubdBooleanTrue);
  else
    KyrOrxOutput::GetOut() << "(NULL)";
}

}  // namespace

void KyrSubdIntersectionSkin::SubdDumpDebug(KyrSubdBoolean inLine) {
  KyrSubdOccurence::SubdDumpDebug(inLine);
  // Any value but KyrSubdBooleanFalse, unset included, ends the dump after the base class's part.
  // DumpShort passes KyrSubdBooleanTrue, so a skin dumped through it does not unfold its fields.
  if (inLine != KyrSubdBooleanFalse) return;
  KyrOrxOutput& out = KyrOrxOutput::GetOut();

  out << "  _Container            =  ";
  DumpShort(_Container);
  out << KyrOrxEndl;
  out << "  _Id                   =  " << _Id << KyrOrxEndl;
  out << "  _ToSimplify           =  ";
  KyrSubdDumpBoolean(_ToSimplify);
  out << KyrOrxEndl << "  _Flattened            =  ";
  KyrSubdDumpBoolean(_Flattened);
  out << KyrOrxEndl << "  _IsManifold           =  ";
  KyrSubdDumpBoolean(_IsManifold);
  out << KyrOrxEndl << "  _HasFreeEdges         =  ";
  KyrSubdDumpBoolean(_HasFreeEdges);
  out << KyrOrxEndl;

  out << "  _EquivalentFaces       =  ";
  // The elements follow one another with no separator, and an empty slot prints as "(NULL)", so an
  // empty list looks the same as a list with one empty slot.
  if (_EquivalentFaces.GetCount() == 0) out << "(NULL)";
  for (int i = 0; i < _EquivalentFaces.GetCount(); ++i) DumpShort(_EquivalentFaces[i]);
  out << KyrOrxEndl;
  out << "  _Duplicate            =  ";
  DumpShort(_Duplicate);
  out << KyrOrxEndl;

  DumpList(out, "  _SharedFaces          :  ", _SharedFaces.GetCount(),
           [&](int i) { DumpShort(_SharedFaces[i]); });
  DumpList(out, "  _Scar                 :  ", _Scar.GetCount(),
           [&](int i) { DumpShort(_Scar[i]); });
  DumpList(out, "  _Sharings             :  ", _Sharings.GetCount(),
           [&](int i) { out << "CS[" << i << "]=" << static_cast<const void*>(_Sharings[i]); });
  // _AddEdgToSimplify is allocated on first need, so it may be null; the count 0 then keeps the
  // lambda from running and "AUCUNE" is printed.
  DumpList(out,
           "  _AddEdgToSimplify     :  ", _AddEdgToSimplify ? _AddEdgToSimplify->GetCount() : 0,
           [&](int i) { DumpShort((*_AddEdgToSimplify)[i]); });

  out << "  _PropagPosiVs3DDisco  =  ";
  KyrSubdDumpPosition(_PropagPosiVs3DDisco);
  out << KyrOrxEndl << "  _ToggleValue          =  ";
  KyrSubdDumpBoolean(_ToggleValue);
  out << KyrOrxEndl << "  _3DBar                =  ";
  // The orientation is read together with a bar and not without one; an unset orientation prints
  // as "(-)", like the false one.
  if (_3DBar)
    out << static_cast<const void*>(_3DBar) << "[Id=" << _3DBar->GetId() << "]"
        << (_3DBarOrientation == KyrSubdBooleanTrue ? "(+)" : "(-)");
  else
    out << "(NULL)";
  out << KyrOrxEndl << "  _PasseDroit           = ";
  KyrSubdDumpBoolean(_PasseDroit);
  out << KyrOrxEndl;
}
