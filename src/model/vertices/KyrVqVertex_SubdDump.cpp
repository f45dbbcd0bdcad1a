// Debug dump of a model vertex during a boolean: one line per occurrence with its links, then
// the gap and a verdict line. Inconsistencies are printed and counted, never raised.

#include <string>

#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrOrxOutput.h"
#include "KyrPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrPointOnSurface.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrVqEdge.h"
#include "KyrVqName.h"
#include "KyrVqSharpnessData.h"
#include "KyrVqVertex.h"
#include "KyrVqVertex_SubdWalk.h"
#include "KyrVqWire.h"

namespace {

// Writes the pieces of the dump and counts the inconsistencies met.
class VertexDump {
 public:
  // Keeps a reference to the stream, not a copy. SubdDump writes to the same stream through Out(),
  // so the pieces come out in call order.
  explicit VertexDump(KyrOrxOutput& out) : out_(out) {}

  bool Failed() const { return failures_ != 0; }
  void Fail() { ++failures_; }
  KyrOrxOutput& Out() { return out_; }

  // The address identifies an occurrence: the one printed inside a link can be looked up at the
  // head of another line of the dump.
  void Address(const void* object) { out_ << object; }
  void TagOf(const KyrOrxObject* cell) {
    if (cell)
      out_ << static_cast<unsigned>(cell->GetPersistentTag()) << "]";
    else {
      out_ << "??]";
      Fail();
    }
  }

  // The orientation, the kind and class of `edge` and, for an edge curve, its face or wire.
  void EdgePart(KyrSubdBoundingVertex* vertex, KyrSubdEdge* edge) {
    // The orientation is tested against both true and false because it can hold another value,
    // which is a failure here.
    const KyrSubdBoolean orientation = vertex->GetOriVsEdge();
    if (orientation == KyrSubdBooleanTrue)
      out_ << "Start_";
    else if (orientation == KyrSubdBooleanFalse)
      out_ << "End_";
    else {
      out_ << "??_";
      Fail();
    }
    if (edge->IsIE() == KyrSubdBooleanTrue)
      out_ << "IE[";
    else if (edge->IsCLE() == KyrSubdBooleanTrue)
      out_ << "CLE[";
    else if (edge->IsEC() == KyrSubdBooleanTrue)
      out_ << "EC[";
    else {
      // Writes its own brackets and leaves, since no kind is known under which a tag could be
      // printed.
      out_ << "??[??]";
      Fail();
      return;
    }
    TagOf(edge->GetVqEdge());
    if (edge->IsEC() != KyrSubdBooleanTrue) return;
    // The face is preferred and the wire is looked up only without one. An edge curve with neither
    // prints nothing more and is not counted as a failure.
    if (KyrSubdBoundingFace* face = edge->RetrieveFace()) {
      out_ << "@ Face[";
      TagOf(face->GetClass());
    } else if (KyrVqWire* wire = edge->ReturnWire()) {
      out_ << "@ Wire[";
      TagOf(wire);
    }
  }

  // A missing edge is counted, but the twin links are still printed, so one fault does not hide
  // the others on the line.
  void BoundingLine(KyrSubdBoundingVertex* vertex) {
    KyrSubdEdge* edge = vertex->GetEdge();
    if (!edge) {
      out_ << "** BV Without Edge **";
      Fail();
    } else {
      EdgePart(vertex, edge);
    }
    KyrSubdTwinVertexData* twin = vertex->GetTwinData();
    if (twin) {
      if (KyrSubdBoundingVertex* other = twin->GetTwin()) {
        out_ << "=Twin(";
        Address(other);
        KyrSubdTwinVertexData* back = other->GetTwinData();
        // Links are checked for reciprocity: if A names B as its twin, the twin data of B must
        // name A. Otherwise the line shows **KO** and the failure is counted.
        if (back && back->GetTwin() == vertex)
          out_ << ")";
        else {
          out_ << "**KO**)";
          Fail();
        }
      }
      if (KyrSubdIntersectionVertex* inter = twin->GetInter()) {
        out_ << "<->Inter(";
        Address(inter);
        // Side 1 is the left link of the intersection vertex and side -1 the right one. The mark
        // shows which of them points back to this vertex.
        if (inter->GetBoundingLink(1) == vertex)
          out_ << "<-l)";
        else if (inter->GetBoundingLink(-1) == vertex)
          out_ << "<-r)";
        else {
          out_ << "**KO**)";
          Fail();
        }
      }
      Neighbour("=Left(", twin->GetLeft(), vertex);
      Neighbour("=Right(", twin->GetRight(), vertex);
    }
    out_ << (twin && twin->IsMultiConfused() == KyrSubdBooleanTrue ? " *" : "  ");
  }

  // An absent neighbour is normal and prints nothing. A present one may answer from either of its
  // sides: if B is at the left of A and A at the right of B, the line for A shows "=Left(", the
  // address of B and "<-r)".
  void Neighbour(const char* label, KyrSubdBoundingVertex* neighbour,
                 KyrSubdBoundingVertex* vertex) {
    if (!neighbour) return;
    out_ << label;
    Address(neighbour);
    KyrSubdTwinVertexData* data = neighbour->GetTwinData();
    if (data && data->GetLeft() == vertex)
      out_ << "<-l)";
    else if (data && data->GetRight() == vertex)
      out_ << "<-r)";
    else {
      out_ << "**KO**)";
      Fail();
    }
  }

  // A link of an intersection vertex to a bounding vertex whose twin data must name it back.
  void IVLink(const char* label, KyrSubdVertex* link, KyrSubdIntersectionVertex* iv) {
    if (!link) return;
    out_ << label;
    Address(link);
    KyrSubdBoundingVertex* bounding = link->CastToBoundingVertex();
    // A link that is not a bounding vertex, or has no twin data, leaves `data` null and so ends in
    // the KO branch.
    KyrSubdTwinVertexData* data = bounding ? bounding->GetTwinData() : nullptr;
    if (data && data->GetInter() == iv)
      out_ << ")";
    else {
      out_ << "**KO**)";
      Fail();
    }
  }

  void IntersectionLine(KyrSubdIntersectionVertex* iv) {
    // The partner must itself be an intersection vertex whose own link leads back to `iv`.
    if (KyrSubdVertex* partner = iv->GetInterLink()) {
      out_ << "<->Inter(";
      Address(partner);
      KyrSubdIntersectionVertex* back = partner->CastToIntersectionVertex();
      if (back && back->GetInterLink() == iv)
        out_ << ")";
      else {
        out_ << "**KO**)";
        Fail();
      }
    }
    IVLink("=Left(", iv->GetBoundingLink(1), iv);
    IVLink("=Right(", iv->GetBoundingLink(-1), iv);
    if (iv->CountConfusionLimits() > 0) {
      static constexpr const char* kCorners[] = {" LL(", " LR(", " RL(", " RR("};
      out_ << "{";
      // The index passed to GetSetConfusionLimit also picks the label, so kCorners must keep the
      // same order: corner 2 prints " RL(". Empty corners are skipped, and each limit found must
      // name `iv` as its own.
      for (int corner = 0; corner < 4; ++corner) {
        KyrSubdConfusionLimitVertex* limit = iv->GetSetConfusionLimit(corner);
        if (!limit) continue;
        out_ << kCorners[corner];
        Address(limit);
        if (limit->GetLimit() == iv)
          out_ << ")";
        else {
          out_ << "**KO**)";
          Fail();
        }
      }
      out_ << "}";
    }
    Support(iv->GetSupportOccurence());
    out_ << (iv->GetMultiConfused() == KyrSubdBooleanTrue ? " *" : "  ");
  }

  // Prints what the intersection vertex rests on, trying vertices first, then edges, then faces. A
  // missing support is written out but not counted as a failure.
  void Support(KyrSubdOccurence* support) {
    if (!support) {
      out_ << "**No Full Link**";
      return;
    }
    if (KyrSubdBoundingVertex* bounding = support->CastToBoundingVertex()) {
      out_ << "=>BV[";
      // TagOf is not used here because a bounding vertex without a class prints "NULL]" and is not
      // a failure. The CLE branch below treats a missing class the same way.
      if (KyrVqCell* cell = bounding->GetClass())
        out_ << static_cast<unsigned>(cell->GetPersistentTag()) << "]";
      else
        out_ << "NULL]";
      if (KyrSubdEdge* edge = bounding->GetEdge())
        EdgePart(bounding, edge);
      else {
        out_ << "** KO BV Without Edge **";
        Fail();
      }
      return;
    }
    if (support->CastToIntersectionVertex()) {
      out_ << "=>IV[";
      TagOf(support->GetClass());
      return;
    }
    if (support->IsEC() == KyrSubdBooleanTrue) {
      out_ << "->EC[";
      TagOf(support->GetClass());
    } else if (support->IsIE() == KyrSubdBooleanTrue) {
      out_ << "->IE[";
      TagOf(support->GetClass());
    } else if (support->IsCLE() == KyrSubdBooleanTrue) {
      if (KyrVqCell* cell = support->GetClass())
        out_ << "->CLE[" << static_cast<unsigned>(cell->GetPersistentTag()) << "]";
      else
        out_ << "->CLE[??]";
    } else if (support->IsFace() == KyrSubdBooleanTrue) {
      out_ << "->Face[";
      TagOf(support->GetClass());
    } else {
      out_ << "->??";
      Fail();
    }
  }

  void PointPart(KyrSubdVertex* occurrence) {
    KyrPoint* point = occurrence->GetSupportPoint();
    // A dynamic_cast of null gives null, so a missing point falls through both casts and the plain
    // test to the last branch, the one that counts a failure.
    if (auto* poec = dynamic_cast<KyrPointOnEdgeCurve*>(point)) {
      out_ << " On POEC(";
      Address(poec);
      out_ << "[" << static_cast<unsigned>(poec->GetPersistentTag()) << "])";
    } else if (dynamic_cast<KyrPointOnSurface*>(point)) {
      out_ << " On POS(";
      Address(point);
      out_ << ")";
    } else if (point) {
      out_ << " On Point(";
      Address(point);
      out_ << ")";
    } else {
      out_ << " On Unknown Point";
      Fail();
    }
  }

 private:
  KyrOrxOutput& out_;
  int failures_ = 0;
};

}  // namespace

// Returns 1 if at least one inconsistency was counted and 0 otherwise. A non-zero `detail` adds
// the coordinates of the points in the macro point.
int KyrVqVertex::SubdDump(int detail) {
  VertexDump dump(KyrOrxOutput::GetOut());
  KyrOrxOutput& out = dump.Out();
  const int count = subdVertices_.GetCount();
  for (int i = 0; i < count; ++i) {
    KyrSubdVertex* occurrence = KyrVqVertexSubdWalk::Occurrence(subdVertices_, i);
    KyrSubdBoundingVertex* bounding = occurrence->CastToBoundingVertex();
    KyrSubdIntersectionVertex* iv = occurrence->CastToIntersectionVertex();
    // An occurrence that is neither kind is counted as a failure and has no link part, but its
    // point is still printed.
    if (iv)
      out << "- IV(";
    else if (bounding)
      out << "- BV(";
    else {
      out << "-  ?(";
      dump.Fail();
    }
    dump.Address(occurrence);
    out << ")";
    if (iv)
      dump.IntersectionLine(iv);
    else if (bounding)
      dump.BoundingLine(bounding);
    dump.PointPart(occurrence);
    out << KyrOrxEndl;
  }
  // A missing point and a point that is not a macro point both give null here and are reported
  // alike. The gap is computed only when the macro point exists.
  auto* macro = dynamic_cast<KyrMacroPoint*>(GetPoint());
  if (!macro) {
    out << "No Point Under VqVertex" << KyrOrxEndl;
    dump.Fail();
  } else {
    out << " ComputedGap=" << ComputeGap() << KyrOrxEndl;
    if (detail != 0) {
      const std::string rule(56, '+');
      out << rule << KyrOrxEndl;
      out << "MacroPoint(" << macro->GetNumberOfPoints() << " points)" << KyrOrxEndl;
      // The points are numbered from 1 to the count inclusive. Null members are skipped, so fewer
      // lines than the announced number may follow.
      for (int i = 1; i <= macro->GetNumberOfPoints(); ++i) {
        KyrPoint* member = macro->GetPoint(i);
        if (!member) continue;
        const KyrMathPoint p = member->GetMathPoint();
        out << "  (" << p.GetX() << ", " << p.GetY() << ", " << p.GetZ() << ")" << KyrOrxEndl;
      }
      out << rule << KyrOrxEndl << KyrOrxEndl;
    }
  }
  out << "VqVertex[" << static_cast<unsigned>(GetPersistentTag()) << "]" << " => " << count
      << " Vertices" << (dump.Failed() ? " ***** KO ***** " : " OK ") << KyrOrxEndl;
  return dump.Failed() ? 1 : 0;
}

void KyrVqVertex::Dump(KyrOrxOutput& out) const {
  // The helpers called through `self` and the element access on `subdVertices_` are used on a
  // non-const object, hence the cast.
  auto& self = const_cast<KyrVqVertex&>(*this);
  out << " Point   : ";
  KyrVqName(out, GetPoint(), 3);
  out << "\n";
  KyrSubdArrayIntersectionVertexP lying;
  self.GetLyingOnIV(lying, 0);
  if (lying.GetCount() > 0) self.DumpLyingOn(lying, out);
  out << " Information de vivicite : ";
  if (sharpness_) {
    int live = 0;
    // A record counts as live when its first bounded object exists and is not being removed, and
    // its second is either absent or not being removed. The heading depends on the list alone, so
    // it can announce 0 live contexts.
    for (const KyrOrxSharpnessData* s = sharpness_; s; s = s->nextOfMain)
      if (s->bounded1 && !s->bounded1->IsBeingRemoved() &&
          (!s->bounded2 || !s->bounded2->IsBeingRemoved()))
        ++live;
    out << "OUI " << live << " contexte(s) :\n";
    DumpAllSharpnessData(out, 0);
  } else {
    out << "NON.\n";
  }
  // A brief dump ends here with the base class part, leaving out the links, the occurrences and
  // the gap.
  if (out.IsBrief()) {
    KyrVqCell::Dump(out);
    return;
  }
  if (const uint32_t links = LinkCount(); links > 0) {
    out << "\nNumber Of Upward topological Links" << links << "\n";
    const LinkEntry* entries = self.GetUpwardVertex();
    for (uint32_t i = 0; i < links; ++i) {
      static const char* const kLabels[3] = {"Left ", "Right ", "NoAmbiguity "};
      const unsigned tag = TagOf(entries[i]);
      // The tag is checked before it is used as an index, since kLabels has entries for tags 0 to
      // 2 only.
      if (tag > kTagDomain) InvalidUpwardModelisation();
      out << "[" << i + 1 << "] " << kLabels[tag];
      KyrVqName(out, TargetOf(entries[i]), 3);
      out << "\n";
    }
  }
  if (const int count = subdVertices_.GetCount(); count > 0) {
    out << "\nNumber Of SubdVertices " << count << "\n";
    for (int i = 0; i < count; ++i) {
      out << " SubdVertex[ " << i + 1 << " ] : "
          << "\n";
      // A null entry keeps its numbered heading and prints nothing under it.
      if (KyrSubdVertex* occurrence = self.subdVertices_[i]) occurrence->Dump(out);
    }
  }
  out << "Vertex Gap = " << self.ComputeGap() << "\n";
  KyrVqCell::Dump(out);
}
