// The vertex operator's extension: one point becomes a body holding one vertex.

#include "KyrVertexOperatorExt.h"

#include "KyrBody.h"
#include "KyrCartesianPoint.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrOrxJournal.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPoint.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdInternalError.h"
#include "KyrTopCheckJournalType.h"
#include "KyrTopData.h"
#include "KyrTopOpInError.h"
#include "KyrTopOperator.h"
#include "KyrTopTools.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqVertex.h"

// A request for GetVertex before the run gives null, since the vertex is built by RunOperator and
// not by the constructors.
KYR_DEFINE_POOL(KyrVertexOperatorExt, kyrorxPoolTEMP, 16)

namespace {
constexpr const char* kCatalog = "KyrTopologicalOperators";
// The type of the points of polyhedral geometry.
constexpr unsigned int kPolyhedralPointType = 0x9000003u;

// A null point counts as exact, so callers need no null test of their own.
bool IsPolyhedralPoint(const KyrPoint* point) {
  return point && point->IsATypeOf(kPolyhedralPointType) != 0;
}

bool IsPolyhedralBody(KyrBody* body) { return body && KyrTopTools::IsAOrxPolyhedralTopology(body); }

// Gives 0 when the body, or its implementation object, is missing; the dump then prints T0.
int PersistentTagOf(const KyrBody* body) {
  KyrOrxObject* impl = body ? body->GetImpl(1) : nullptr;
  return impl ? impl->GetPersistentTag() : 0;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Construction.

KyrPoint* KyrVertexOperatorExt::LivePoint(KyrPoint* point) {
  // The two state tests read the point itself, so the pointer must still lead to an allocated
  // object: a point waiting for removal is caught here, but freed memory can't be.
  if (!point) return nullptr;
  if (point->IsBeingRemoved() || point->GetRefCount() == 0) return nullptr;
  return point;
}

// Shared by both constructors, after the base is complete. The built body is made before the point
// is tested, so the throw for a dead point can leave with a body already created; C++ then runs
// the base's destructor but not this class's, and the removal of the body rests on the base.
void KyrVertexOperatorExt::Init(KyrPoint* point) {
  vertex_ = nullptr;
  vertexMade_ = 0;
  if (!GetBuiltBody()) {
    // A missing factory is only reported here, and construction goes on; MakeVertex meets the
    // absent body later and stops the run.
    if (KyrGeoFactory* factory = GetFactory())
      SetBuiltBody(factory->CreateBody(1, "VertexOperator"));
    else
      KyrOrxnull(__FILE__, __LINE__);
  }
  point_ = LivePoint(point);
  if (!point_) KYR_THROW(KyrTopOpInError("TopOpInNull", kCatalog));
}

KyrVertexOperatorExt::KyrVertexOperatorExt(KyrGeoFactory* factory, KyrPoint* point, KyrBody* target,
                                           KyrBodyFreezeMode freezeMode, KyrOrxJournalList* journal)
    : KyrGeoToTopOperatorExt(factory, target, freezeMode, journal) {
  Init(point);
}

KyrVertexOperatorExt::KyrVertexOperatorExt(KyrGeoFactory* factory, const KyrTopData& data,
                                           KyrPoint* point)
    : KyrGeoToTopOperatorExt(factory, data) {
  Init(point);
}

KyrVertexOperatorExt::~KyrVertexOperatorExt() {
  // Neither pointer is owned, so both are dropped without deleting anything.
  vertex_ = nullptr;
  point_ = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Queries and inputs.

KyrVertex* KyrVertexOperatorExt::GetVertex() {
  // The freeze has to be completed before the vertex is handed out, or the caller could receive a
  // cell whose state is still to change. Before the run a null is passed on and a null is
  // answered.
  CompleteFreezeOfResult(vertex_ ? vertex_->GetImpl() : nullptr);
  return vertex_;
}

void KyrVertexOperatorExt::RDOIAOO(KyrTopOperator* op) {
  if (!point_) return;
  if (op)
    op->AddInputObject(point_->GetInterface(), KyrTopCheckJournalType_NoCopyMode);
  else
    AddInputObject(point_->GetInterface(), KyrTopCheckJournalType_NoCopyMode);
}

// ---------------------------------------------------------------------------------------------
// The run.

int KyrVertexOperatorExt::RunOperator() {
  // A failed build leaves before PlaceResult, so no result is placed. After a success the flag
  // short-circuits the build, and calling again adds no second vertex to the body.
  if (!vertexMade_ && !MakeVertex()) return 1;
  PlaceResult();
  // The hidden seams of this library are the attributes the decorator sets on cells; a lone
  // vertex is a seam of nothing, so an active decoration asks nothing more here.
  KyrSoftwareConfiguration* configuration = GetTopData().GetSoftwareConfiguration();
  // The configuration carried by the topological data decides the level; the process's current
  // level serves only when the data has none.
  const int level = configuration ? configuration->GetOrxLevel("KyrVertexOperatorExt::RunOperator")
                                  : KyrSoftwareConfiguration::GetCurrentLevel();
  if (level >= KyrOrxVersionLevel_WarningOn_Mode_WarningAdvancedInOperator)
    SetBodyForOverModelSizeAdvancedCheck(GetBuiltBody());
  return 0;
}

bool KyrVertexOperatorExt::MakeVertex() {
  KyrBody* body = GetBuiltBody();
  KyrGeoFactory* factory = GetFactory();
  // Nothing can be built without the body and its factory: the run stops here rather than
  // building on null.
  if (!body || !factory) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  // The domain is attached to the body and recorded as the built domain before any cell exists;
  // the vertex joins it further down.
  KyrDomain* domain = body->CreateDomain(0, 3, 3);
  body->AddDomain(domain, 3);
  SetBuiltDomain(domain);
  KyrMacroPoint* macro = factory->CreateMacroPoint();

  const bool polyhedralBody = IsPolyhedralBody(body);
  const bool polyhedralPoint = IsPolyhedralPoint(point_);
  KyrPoint* used = point_;
  // Four cases: exact body with exact point, or polyhedral with polyhedral, uses the point as
  // given; exact body with polyhedral point uses a new Cartesian point at the same coordinates;
  // polyhedral body with exact point raises the error, as no conversion is made in that direction.
  if (polyhedralBody && !polyhedralPoint) KyrSubdBlockThrowInternalError(0x20011);
  if (!polyhedralBody && polyhedralPoint)
    used = factory->CreateCartesianPoint(point_->GetMathPoint());

  // The vertex is tied to the macro point, never straight to the point, so the point has to be
  // added to the macro point whichever of the two was chosen.
  macro->AddPoint(used);
  vertex_ = body->CreateVertex();
  KyrOrxTopologyImpl::GetImplementVqVertex(vertex_)->SetPoint(macro, 1);
  KyrOrxTopologyImpl::GetImplementVqDomain(domain)->AddCell(vertex_, 1);
  // Set only once the vertex is in its domain: an error raised earlier leaves it at 0, and
  // IsVertexMade stays truthful.
  vertexMade_ = 1;
  // The origin is the point the caller gave, even when an exact copy stands in for it.
  Report(KyrOrxJournal::Creation, point_, vertex_->GetImpl());
  return true;
}

// ---------------------------------------------------------------------------------------------
// Dump and input record.

void KyrVertexOperatorExt::Dump(KyrOrxOutput& out) {
  KyrGeoToTopOperatorExt::Dump(out);
  if (KyrBody* body = GetBuiltBody())
    out << "Input body(T" << PersistentTagOf(body) << ") is "
        << (IsPolyhedralBody(body) ? "polyhedral" : "exact") << "\n";
  if (point_)
    out << "Input point(T" << point_->GetPersistentTag() << ") is "
        << (IsPolyhedralPoint(point_) ? "polyhedral" : "exact") << "\n";
}

// The order of the writes is the layout of the record. The short before the tag tells a reader
// whether a tag follows: a point with tag 57 ends the record with 1, 57, and no point ends it with
// 0 alone.
void KyrVertexOperatorExt::WriteInput(KyrOrxStream& stream) {
  KyrGeoToTopOperatorExt::WriteInput(stream);
  stream.OpenWriteStreamHeader(1);
  stream.WriteShort(2, "iVersion");
  stream.WriteLong(GetUseGeometriesInJournalItems(), "");
  stream.WriteDouble(GetTolerance(), "iTolerance");
  stream.WriteShort(point_ ? 1 : 0, "");
  if (point_) stream.WriteLong(point_->GetPersistentTag(), "");
  stream.CloseWriteStreamHeader();
}
