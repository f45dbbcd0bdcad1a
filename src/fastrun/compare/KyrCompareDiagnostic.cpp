/*
 * Collects the pairs of objects on which a comparison failed, with one kind of difference, and
 * prints them. AddStack appends to both lists in one step, so an object and its counterpart share
 * a position, and Dump walks both lists with one index. The kind goes through SetDifferenceType,
 * from AddStack too, and once set it stays until an assignment replaces it. While writing is off,
 * both methods leave the stacks and the kind as they are.
 */
#include "KyrCompareDiagnostic.h"

#include <cstring>
#include <string>

#include "KyrGeometricTypes.h"
#include "KyrIOrxObject.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"

KyrCompareDiagnostic::KyrCompareDiagnostic(const KyrCompareDiagnostic& other)
    : KyrBaseUnknown(),
      first_(other.first_),
      second_(other.second_),
      type_(other.type_),
      writing_(other.writing_) {}

KyrCompareDiagnostic& KyrCompareDiagnostic::operator=(const KyrCompareDiagnostic& other) {
  if (this != &other) {
    first_ = other.first_;
    second_ = other.second_;
    type_ = other.type_;
    writing_ = other.writing_;
  }
  return *this;
}

KyrCompareDiagnostic::~KyrCompareDiagnostic() = default;

void KyrCompareDiagnostic::AddStack(KyrIOrxObject* first, KyrIOrxObject* second,
                                    KyrCompareDiagnosticOutcome type) {
  if (!writing_) return;
  // One known side is enough to drop the pair: after (A, B), neither (A, C) nor (D, B) is added.
  // The kind is still offered below, so a repeated pair can supply a kind that was open until
  // then.
  if (first_.Locate(first) == 0 && second_.Locate(second) == 0) {
    first_.Append(first);
    second_.Append(second);
  }
  SetDifferenceType(type);
}

void KyrCompareDiagnostic::SetDifferenceType(KyrCompareDiagnosticOutcome type) {
  // A pair added with kCompareNotSet leaves the kind open; a following kCompareGeometric fills it,
  // and a later kCompareOrientation changes nothing.
  if (writing_ && type_ == kCompareNotSet && type != kCompareNotSet) type_ = type;
}

bool KyrCompareDiagnostic::DoesThisGeometryBelongsToThisDiagnostic(KyrIOrxObject* first,
                                                                   KyrIOrxObject* second) const {
  for (KyrIOrxObject* object : {first, second}) {
    if (object && (first_.Locate(object) != 0 || second_.Locate(object) != 0)) return true;
  }
  return false;
}

const char* KyrCompareDiagnostic::GetDifferenceTypeText(int type) {
  static const char* const kTexts[] = {"geometric",
                                       "orientation",
                                       "lower dim content",
                                       "unexpected",
                                       "equivalent not found",
                                       "types are not the same",
                                       "Topologies order different",
                                       "not set"};
  // The enum value is the index, so the texts must keep the order of KyrCompareDiagnosticOutcome,
  // with 7 as the last one.
  return type >= 0 && type <= 7 ? kTexts[type] : "";
}

namespace {
// The kind label of a stack line, tested in the order of the dump's rule.
const char* KindLabel(const KyrIOrxObject* object) {
  if (!object) return "Not implemented ";
  // The first code that matches decides, so the order of the rows matters for an object answering
  // to several codes. Labels are padded to eight characters to keep the columns aligned.
  const struct {
    unsigned code;
    const char* label;
  } kKinds[] = {
      {KyrGeometricTypes::kCurve, "Curve   "},      {KyrOrxTopologyImpl::kEdgeCode, "Edge    "},
      {KyrOrxTopologyImpl::kWireCode, "Wire    "},  {KyrOrxTopologyImpl::kLoopCode, "Loop    "},
      {KyrGeometricTypes::kSurface, "Surface "},    {KyrOrxTopologyImpl::kFaceCode, "Face    "},
      {KyrOrxTopologyImpl::kShellCode, "Shell   "}, {KyrOrxTopologyImpl::kVolumeCode, "Volume  "},
      {KyrOrxTopologyImpl::kLumpCode, "Lump    "},  {KyrOrxTopologyImpl::kBodyCode, "Body    "},
      {KyrGeometricTypes::kPoint, "Point   "},      {KyrOrxTopologyImpl::kVertexCode, "Vertex  "}};
  for (const auto& kind : kKinds)
    if (object->IsImplementationOfType(kind.code)) return kind.label;
  return "Not implemented ";
}

void WriteTag(KyrOrxOutput& out, const KyrIOrxObject* object) {
  const KyrOrxObject* impl = object ? object->GetBoundImplementation() : nullptr;
  if (impl)
    out << impl->GetPersistentTag();
  else
    out << "ERR";
}
}  // namespace

KyrOrxOutput& KyrCompareDiagnostic::Dump(KyrOrxOutput& out) const {
  out << "Topological and Geometrical Stack : " << '\n';
  std::string indentation;
  const char* previous = nullptr;
  for (int i = 1; i <= first_.Size(); ++i) {
    const char* label = KindLabel(first_[i]);
    // The indentation grows on a change of label and never shrinks: Face, Loop, Loop, Edge are
    // indented by 0, 2, 2 and 4 blanks.
    if (previous && std::strcmp(previous, label) != 0) indentation += "  ";
    previous = label;
    out << "     + " << indentation << label << " ==> ";
    WriteTag(out, first_[i]);
    out << " / ";
    WriteTag(out, second_[i]);
    out << '\n';
  }
  out << "Difference type ==> " << GetDifferenceTypeText(type_) << '\n';
  return out;
}
