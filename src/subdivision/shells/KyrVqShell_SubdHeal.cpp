// The boundary healer of a shell: the loops of its faces are cut where they cross, the touched
// shell is rebuilt in a copy from the two-dimensional graphs of its faces, and the copy is
// recomposed into result shells. Also the merge of close vertices at the ends of confused edges
// and the connected split of candidate faces that the healing journal uses.

#include <cmath>

#include "KyrAdaptiveHashTable.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCloneManager.h"
#include "KyrCreateTopCreateDomains.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPoint.h"
#include "KyrRawColl.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayVqShellPP.h"
#include "KyrSubdArrayBoundingFaceP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdCheckParameters.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdPerfo.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTopData.h"
#include "KyrTopToolsCreateDomains.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqSmartBodyDuplicator.h"
#include "KyrVqVertex.h"

namespace {

constexpr const char* kBoundaryHealingWarning = "TopObInBoolWarningBoundaryHealing_ERR_4701";
constexpr const char* kCatalog = "KyrTopologicalObjects";
constexpr KyrSubdOperation kHealing = static_cast<KyrSubdOperation>(8);
constexpr KyrSubdOperation kNoOperation = static_cast<KyrSubdOperation>(-1);

// The threshold of "BoundaryHealer_AllowMultipleResult": its per-name override, read once per
// process, else the exported constant.
int AllowMultipleResultThreshold() {
  static KyrReadOnce<int> once;
  return once.Get([] {
    const int forced = Get_BOO_Versionning_OrxLevel("BoundaryHealer_AllowMultipleResult");
    return forced == -2 ? KyrOrxVersionLevel_BoundaryHealer_AllowMultipleResult : forced;
  });
}

// The parameters of the running session of kind 1; internal error otherwise.
KyrSubdParameters* HealingParameters() {
  if (KyrSubdSession::GetSubdSession() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError();
  return parameters;
}

// The engine face of the face slot `i` of `shell`; null for a null slot or a face without
// engine face.
KyrSubdFaceSurface* EngineFaceAt(const KyrVqShell* shell, int i) {
  KyrVqFace* face = shell->GetOrientedFaces()[i];
  return face ? face->GetSubdFace() : nullptr;
}

// Both timers of a healing, stopped once on every exit.
class HealingTimers {
 public:
  explicit HealingTimers(const char* name) {
    KyrSubdPerfoMeasureStart(name);
    KyrSubdPerfoCumulMeasureStart(1);
  }
  ~HealingTimers() { Stop(); }
  void Stop() {
    if (stopped_) return;
    stopped_ = true;
    KyrSubdPerfoMeasureStop();
    KyrSubdPerfoCumulMeasureStop(1);
  }

 private:
  bool stopped_ = false;
};

// The points of a model vertex's macro point; none without vertex, or while its point member
// holds points on edge curves.
void CollectVertexPoints(KyrVqVertex* vertex, std::vector<KyrMathPoint>& points) {
  if (!vertex || vertex->HasPendingPoints()) return;
  auto* macro = dynamic_cast<KyrMacroPoint*>(vertex->GetPoint());
  if (!macro) {
    if (KyrPoint* point = vertex->GetPoint()) points.push_back(point->GetMathPoint());
    return;
  }
  for (int i = 1; i <= macro->GetNumberOfPoints(); ++i)
    if (KyrPoint* point = macro->GetPoint(i)) points.push_back(point->GetMathPoint());
}

// The points that stand for one end of a confused edge: those of the limit's model vertex and,
// when the limit is twinned with a second vertex occurrence, those of its model vertex.
std::vector<KyrMathPoint> LimitPoints(KyrSubdIntersectionVertex* limit, KyrVqVertex* vertex) {
  std::vector<KyrMathPoint> points;
  CollectVertexPoints(vertex, points);
  KyrSubdVertex* second = limit->GetInterLink();
  if (second && KyrSubdOccurence::IsLive(second)) {
    KyrVqVertex* other = second->GetVqVertex();
    if (other && other != vertex) CollectVertexPoints(other, points);
  }
  return points;
}

// Appends `face` to `list` when it is not there yet.
void AddOnce(KyrSubdArrayFaceP& list, KyrSubdFace* face) {
  if (list.Find(face) < 0) list.Add(face);
}

// The engine face behind an occurrence that a face rebuild returned; internal error otherwise.
KyrSubdFace* FaceOf(KyrSubdOccurence* occurrence) {
  if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdFaceSurface* face = occurrence->CastToFaceSurface();
  if (!face) KyrSubdBlockThrowInternalError();
  return face;
}

}  // namespace

int KyrVqShell::Healer(KyrSubdBoolean kind, KyrSubdVolume* volume, KyrSubdArrayFaceP* faces,
                       KyrSubdBoolean regularise, KyrSubdBoolean simplify, KyrSubdBoolean side,
                       KyrSubdArrayFaceP** reported, KyrSubdArrayArrayVqShellPP* outputs) {
  if (kind == KyrSubdBooleanFalse) return BoundaryHealer(faces, reported, outputs, side);
  if (kind == KyrSubdBooleanTrue)
    return InteriorHealer(volume, faces, reported ? *reported : nullptr, regularise, simplify,
                          outputs);
  return 0;
}

// The boundary repair runs on this shell; a touched shell is then rebuilt in a copy, which the
// recomposition turns into the result shells. The edges that the two-dimensional check found
// invalid are reported through their faces, and, when the operation asks for it, by a warning
// located on a body holding copies of their model edges.
int KyrVqShell::BoundaryHealer(KyrSubdArrayFaceP* faces, KyrSubdArrayFaceP** reported,
                               KyrSubdArrayArrayVqShellPP* outputs, KyrSubdBoolean side) {
  if (!outputs) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = HealingParameters();
  KyrGeoFactory* factory = HasFactory() == KyrSubdBooleanTrue ? GetFactory() : nullptr;
  KyrVqBody* body = parameters->_ContainerBody;
  KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration;
  if (!factory || !body || !configuration) KyrSubdBlockThrowInternalError();
  const int level = configuration->GetOrxLevel("");

  parameters->_CurrentShell = this;
  parameters->_OperationType = kHealing;
  HealingTimers timers("BoundaryHealing");

  BoundaryHealerIntersectTopology(faces, side);

  if (KyrSubdSession::GetSubdSession() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
  {
    struct Installed {
      KyrSubdParameters* parameters;
      KyrSubdReportFunction previous;
      ~Installed() { parameters->_ReportFunction = previous; }
    } installed{parameters, parameters->_ReportFunction};
    parameters->_ReportFunction = &KyrSubdIntersectionVertex::HealingReport;
    _Report(KyrSubdBooleanFalse, nullptr, KyrSubdBooleanTrue);
    NonManifoldVerticesReport();
  }

  if (level >= KyrOrxVersionLevel_BodyHealer_AvoidShortEdges)
    AvoidShortEdges(factory, configuration, this);

  int result = 0;
  if (!IsTouched()) {
    auto* alone = new KyrSubdArrayVqShellP(1);
    alone->Add(this);
    outputs->Add(alone);
  } else {
    result = 1;
    KyrTopData data(configuration, parameters->_Journal);
    KyrVqShell* copy = nullptr;
    KyrSubdArrayFaceP* lists[3] = {nullptr, nullptr, nullptr};
    try {
      {
        KyrVqSmartBodyDuplicator duplicator(factory, body, body, data);
        copy = dynamic_cast<KyrVqShell*>(SmartDuplicate(body, &duplicator));
      }
      if (!copy) KyrSubdBlockThrowInternalError();
      copy->SetLocation(3);
      for (KyrSubdArrayFaceP*& list : lists) list = new KyrSubdArrayFaceP(2);
      copy->HealerDisconnect(lists[0], lists[1], lists[2]);
      const int faceCount = GetNbFaces();
      if (level < AllowMultipleResultThreshold()) {
        copy->RecomposeShells(faceCount, lists[0], lists[1], lists[2], outputs);
      } else if (faceCount < 2) {
        copy->SimpleRecomposeShells(lists[0], lists[1], lists[2], outputs);
      } else {
        // The journal of a multiple result takes the copy over; its arrays are those of the
        // bounding faces of the three lists.
        KyrSubdArrayBoundingFaceP bounding[3];
        for (int l = 0; l < 3; ++l)
          for (int i = 0; i < lists[l]->GetCount(); ++i) {
            KyrSubdFace* face = (*lists[l])[i];
            KyrSubdBoundingFace* occurrence = face ? face->CastToBoundingFace() : nullptr;
            if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
            bounding[l].Add(occurrence);
          }
        KyrSubdArrayVqShellP shells(1);
        shells.Add(copy);
        auto* newShells = new KyrSubdArrayVqShellP(4);
        try {
          HealBoundaryJournal(copy, &bounding[0], &bounding[1], &bounding[2], &shells, newShells);
        } catch (...) {
          delete newShells;
          throw;
        }
        outputs->Add(newShells);
      }
      copy = nullptr;
      for (KyrSubdArrayFaceP*& list : lists) {
        delete list;
        list = nullptr;
      }
    } catch (KyrError&) {
      for (KyrSubdArrayFaceP* list : lists) delete list;
      // The smart duplication copies only what is frozen: an unfrozen shell is its own copy,
      // and stays with its owner.
      if (copy && copy != this) factory->Remove(copy);
      throw;
    }
  }

  if (!parameters->_Edges) {
    parameters->_OperationType = kNoOperation;
    return result;
  }
  KyrSubdArrayEdgeP& edges = *parameters->_Edges;
  for (int i = 0; i < edges.GetCount(); ++i) {
    KyrSubdEdge* edge = edges[i];
    if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdBoundingEdge* bounding = edge->CastToBoundingEdge();
    KyrSubdBoundingFace* face = bounding ? bounding->RetrieveFace() : nullptr;
    if (!face || !KyrSubdOccurence::IsLive(face)) KyrSubdBlockThrowInternalError();
    if (!reported) KyrSubdBlockThrowInternalError();
    if (!*reported) *reported = new KyrSubdArrayFaceP(4);
    AddOnce(**reported, face);
  }

  if (parameters->_RegularizationWarning == 1) {
    KyrBody* warningBody = factory->CreateBody(0, "KyrVqShell::BoundaryHealer", __FILE__, __LINE__);
    if (!warningBody) KyrSubdBlockThrowInternalError();
    KyrTopData warningData(configuration);
    KyrListPtrKyrCell images;
    {
      KyrCloneManager manager(factory, KyrCloneManager::kCloneType, configuration);
      std::vector<KyrVqCell*> models;
      for (int i = 0; i < edges.GetCount(); ++i) {
        KyrSubdEdge* edge = edges[i];
        if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
        KyrVqCell* model = edge->GetClass();
        if (!model) KyrSubdBlockThrowInternalError();
        manager.Add(model);
        models.push_back(model);
      }
      manager.Run();
      for (KyrVqCell* model : models) {
        auto* image = dynamic_cast<KyrVqCell*>(manager.ReadImage(model));
        auto* cell = image ? dynamic_cast<KyrCell*>(image->GetInterface()) : nullptr;
        if (cell) images.Append(cell);
      }
    }
    KyrRawCollint counts;
    counts.Append(1);
    KyrListPtrKyrDomain domains;
    KyrTopToolsCreateDomains* tool =
        KyrCreateTopCreateDomains(warningBody, images, counts, &domains, warningData);
    if (!tool) KyrSubdBlockThrowInternalError();
    try {
      tool->Run();
    } catch (...) {
      tool->Release();
      throw;
    }
    tool->Release();
    auto* diagnosis = new KyrOrxDiagnosis(kBoundaryHealingWarning, kCatalog);
    KyrListPtrKyrBody locations;
    locations.Append(warningBody);
    diagnosis->SetLocationWithInputBodies(locations, KyrListPtrKyrBody());
    parameters->AppendWarning(diagnosis);
    diagnosis->Release();
  }

  delete parameters->_Edges;
  parameters->_Edges = nullptr;
  parameters->_OperationType = kNoOperation;
  return result;
}

// Every face (or every listed face of this shell) has its crossing loops cut; from a listed
// face that was repaired, the repair spreads to the faces reached through its loops. A repaired
// face marks the shell touched, so that the healer rebuilds it: the face check cuts the loops
// but marks no shell.
void KyrVqShell::BoundaryHealerIntersectTopology(KyrSubdArrayFaceP* faces, KyrSubdBoolean side) {
  KyrSubdCheckParameters check(GetFactory(), KyrSubdBooleanFalse, KyrSubdBooleanFalse, nullptr);
  check.SetRepairMode();
  check.SetToleranceRestrictedMode(KyrSubdBooleanTrue);
  if (side == KyrSubdBooleanTrue) check.SetRegulOnlySmallEdgeMode(KyrSubdBooleanTrue);

  if (!faces) {
    for (int i = 0; i < GetNbFaces(); ++i) {
      KyrSubdFaceSurface* face = EngineFaceAt(this, i);
      if (!face) continue;
      if (!KyrSubdOccurence::IsLive(face)) KyrSubdBlockThrowInternalError();
      if (face->CheckBoundaryIntersection(&check, KyrSubdBooleanTrue, KyrSubdBooleanTrue) ==
          KyrSubdBooleanTrue) {
        face->SetHasCuttings(KyrSubdBooleanTrue);
        SetTouched(true);
      }
    }
    return;
  }

  KyrSubdBoolean mode = static_cast<KyrSubdBoolean>(0);
  if (side == KyrSubdBooleanTrue)
    mode = KyrSubdBooleanFalse;
  else if (side == KyrSubdBooleanFalse)
    mode = KyrSubdBooleanTrue;
  else if (side == KyrSubdBooleanUnset)
    mode = KyrSubdBooleanUnset;
  KyrSubdArrayFaceP done(4);
  for (int i = 0; i < faces->GetCount(); ++i) {
    KyrSubdFace* face = (*faces)[i];
    if (!face) KyrSubdBlockThrowInternalError(0x2000d);
    if (face->IsInShell(this, KyrSubdBooleanFalse) != KyrSubdBooleanTrue) continue;
    if (done.Find(face) >= 0) continue;
    KyrSubdBoundingFace* bounding = face->CastToBoundingFace();
    if (face->CheckBoundaryIntersection(&check, KyrSubdBooleanTrue, mode) == KyrSubdBooleanTrue &&
        bounding) {
      bounding->SetHasCuttings(KyrSubdBooleanTrue);
      SetTouched(true);
      KyrSubdArrayFaceP repaired(4);
      bounding->PropagateBoundaryCheck(this, &repaired, &done, 1);
    } else {
      done.Add(face);
    }
  }
}

// The touched faces are rebuilt from the last to the first: a kept face closes its boundary, a
// replaced face gives way to its pieces, and the unusable pieces wait in the three lists.
void KyrVqShell::HealerDisconnect(KyrSubdArrayFaceP* badlyOriented, KyrSubdArrayFaceP* included,
                                  KyrSubdArrayFaceP* external) {
  KyrSubdParameters* parameters = HealingParameters();
  if (!badlyOriented || !included || !external) KyrSubdBlockThrowInternalError();
  KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration;
  const int level =
      configuration ? configuration->GetOrxLevel("") : KyrSoftwareConfiguration::GetCurrentLevel();
  KyrSubdArrayBoundingFaceP copy(GetNbFaces());
  KyrSubdArrayFaceP newFaces(4);
  struct Cleared {
    KyrSubdParameters* parameters;
    ~Cleared() { parameters->_CurrentShell = nullptr; }
  } cleared{parameters};
  try {
    parameters->_CurrentShell = this;
    if (GetComposite()) KyrSubdBlockThrowInternalError();
    if (!IsTouched()) return;
    if (IsFrozen()) KyrSubdBlockThrowInternalError(0x20006);

    KyrSubdArrayFaceP sideFaces(4);
    KyrSubdArrayBoundingFaceP flattened(GetNbFaces());
    for (int i = 0; i < GetNbFaces(); ++i) {
      KyrSubdFaceSurface* face = EngineFaceAt(this, i);
      if (!face) continue;
      const KyrSubdBoolean touched = face->IsTouched();
      if (touched == KyrSubdBooleanTrue)
        face->AdjacentDisconnectLoops();
      else if (touched != KyrSubdBooleanFalse)
        KyrSubdBlockThrowInternalError(0x20006);
      if (face->GetFlattened() != 0) flattened.Add(face);
    }
    for (int i = 0; i < flattened.GetCount(); ++i) {
      KyrSubdBoundingFace* face = flattened[i];
      if (!face) KyrSubdBlockThrowInternalError(0x2000d);
      face->FlattenTreatment(nullptr);
    }

    const int faceCount = GetNbFaces();
    GetCopyOfFaces(copy);
    int mode = 1;
    if (faceCount > 1) mode = level >= AllowMultipleResultThreshold() ? 0 : -1;

    for (int i = copy.GetCount() - 1; i >= 0; --i) {
      KyrSubdBoundingFace* bounding = copy[i];
      KyrSubdFaceSurface* face = bounding ? bounding->CastToFaceSurface() : nullptr;
      if (!face || !KyrSubdOccurence::IsLive(face)) KyrSubdBlockThrowInternalError();
      if (face->IsInShell(this, KyrSubdBooleanTrue) != KyrSubdBooleanTrue)
        KyrSubdBlockThrowInternalError();
      KyrSubdArrayOccurenceP bad(2), nested(2), results(4);
      const int32_t status = face->HealerDisconnect(mode, &bad, &nested, &sideFaces, &results);
      for (int k = 0; k < bad.GetCount(); ++k) badlyOriented->Add(FaceOf(bad[k]));
      for (int k = 0; k < nested.GetCount(); ++k) included->Add(FaceOf(nested[k]));
      for (int k = 0; k < results.GetCount(); ++k) newFaces.Add(FaceOf(results[k]));
      if (status == 1) {
        face->CleanBoundaryTwin(KyrSubdBooleanTrue);
        face->CloseBoundary();
      } else if (status == 2) {
        UnlinkFace(face, 0);
        const bool joinShell =
            level < KyrOrxVersionLevel_BodyHealer_MultipleFixes && faceCount >= 2;
        for (int k = 0; k < sideFaces.GetCount(); ++k)
          (joinShell ? newFaces : *external).Add(sideFaces[k]);
        for (int k = 0; k < newFaces.GetCount(); ++k) {
          KyrSubdFace* piece = newFaces[k];
          if (!piece) KyrSubdBlockThrowInternalError(0x2000d);
          KyrSubdBoundingFace* occurrence = piece->CastToBoundingFace();
          if (!occurrence) KyrSubdBlockThrowInternalError();
          piece->CleanBoundaryTwin(KyrSubdBooleanTrue);
          piece->CloseBoundary();
          faces_.AddSubd(occurrence, occurrence->GetOriVsShell(this));
        }
        if (face->IsModifiable() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
        copy[i] = nullptr;
        face->Isolate();
        KyrSubdOccurence* collected = face;
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
      }
      newFaces.Reset();
      sideFaces.Reset();
    }
    SetTouched(false);
  } catch (KyrError&) {
    for (int i = 0; i < copy.GetCount(); ++i)
      if (copy[i]) copy[i]->RemoveCuttings();
    for (int i = 0; i < newFaces.GetCount(); ++i) {
      KyrSubdFace* piece = newFaces[i];
      if (!piece) KyrSubdBlockThrowInternalError(0x2000d);
      if (KyrSubdBoundingFace* occurrence = piece->CastToBoundingFace()) {
        KyrSubdBoolean unused = KyrSubdBooleanUnset;
        if (KyrVqShell* left = occurrence->GetLeftShell())
          if (left->GetOrientedFaces().Find(occurrence, unused) < 0)
            occurrence->SetLeftShell(nullptr);
        if (KyrVqShell* right = occurrence->GetRightShell())
          if (right->GetOrientedFaces().Find(occurrence, unused) < 0)
            occurrence->SetRightShell(nullptr);
      }
      piece->CleanBoundaryTwin(KyrSubdBooleanTrue);
    }
    parameters->_OperationType = kNoOperation;
    throw;
  }
}

void KyrVqShell::AvoidShortEdges(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                                 KyrVqShell* shell) {
  if (!shell) return;
  for (int i = 0; i < shell->GetNbFaces(); ++i) {
    KyrVqFace* model = shell->GetOrientedFaces()[i];
    if (!model) continue;
    KyrSubdFaceSurface* face = model->GetSubdFace();
    if (!face) continue;
    if (!KyrSubdOccurence::IsLive(face)) KyrSubdBlockThrowInternalError();
    KyrVqLocatedDomains* domains = face->GetDomains();
    for (int d = 0; domains && d < domains->Size(); ++d) {
      KyrVqLoop* loop = (*domains)[d] ? (*domains)[d]->CastToLoop() : nullptr;
      if (!loop) continue;
      KyrSubdBoundingEdge* first = loop->GetFirstEdge();
      for (KyrSubdBoundingEdge* edge = first; edge;) {
        if (!KyrSubdOccurence::IsLive(edge) || !edge->GetVqEdge()) KyrSubdBlockThrowInternalError();
        if (KyrSubdArrayOccurenceP* contents = edge->GetIsoDimContents()) {
          for (int c = 0; c < contents->GetCount(); ++c) {
            KyrSubdOccurence* content = (*contents)[c];
            if (!content) KyrSubdBlockThrowInternalError(0x2000d);
            if (content->IsCE() != KyrSubdBooleanTrue) continue;
            auto* confused = static_cast<KyrSubdConfusedEdge*>(content);
            MergeCloseLimitVertices(factory, configuration, confused->GetExtremityLimit(1),
                                    confused->GetExtremityLimit(-1));
          }
        }
        edge = loop->GetNextEdgeInDomain(edge);
        if (edge == first) break;
      }
    }
  }
}

// The two ends stand for one point when some pair of their points lies within the resolution;
// the end's vertex then merges into the start's, so that no edge shorter than the resolution
// remains between them.
void KyrVqShell::MergeCloseLimitVertices(KyrGeoFactory* factory,
                                         KyrSoftwareConfiguration* configuration,
                                         KyrSubdIntersectionVertex* start,
                                         KyrSubdIntersectionVertex* end) {
  if (!start || !end || !factory) return;
  KyrVqVertex* startVertex = start->GetVqVertex();
  KyrVqVertex* endVertex = end->GetVqVertex();
  if (!startVertex || !endVertex || startVertex == endVertex) return;
  const std::vector<KyrMathPoint> startPoints = LimitPoints(start, startVertex);
  const std::vector<KyrMathPoint> endPoints = LimitPoints(end, endVertex);
  const double tolerance = factory->GetResolution();
  double minimum = factory->GetModelSize() * factory->GetModelSize();
  for (const KyrMathPoint& a : startPoints)
    for (const KyrMathPoint& b : endPoints) {
      const double squared = a.SquareDistanceTo(b);
      if (squared < minimum) minimum = squared;
    }
  if (tolerance >= std::sqrt(minimum)) startVertex->Merge(endVertex, configuration);
}

void KyrVqShell::SplitConnectedFaces(KyrVqShell* shell, KyrAdaptiveHashTable& candidates,
                                     KyrAdaptiveHashTable& connected,
                                     KyrAdaptiveHashTable& others) {
  KyrAdaptiveHashTable reached;
  for (int i = 0; shell && i < shell->GetNbFaces(); ++i)
    if (KyrVqFace* face = shell->GetOrientedFaces()[i]) reached.Insert(face);
  while (KyrVqFace* face = FindConnectedFace(candidates, reached)) {
    candidates.Remove(face);
    connected.Insert(face);
    reached.Insert(face);
  }
  for (int i = 0; i < candidates.Size(); ++i)
    if (void* face = candidates.Get(i)) others.Insert(face);
  candidates.RemoveAll();
}

// A candidate is connected when one of its loop edges has a model edge used by exactly one
// engine edge lying in a loop of a face of `faces`: the candidate closes that free edge.
KyrVqFace* KyrVqShell::FindConnectedFace(KyrAdaptiveHashTable& candidates,
                                         KyrAdaptiveHashTable& faces) {
  for (int i = 0; i < candidates.Size(); ++i) {
    auto* candidate = static_cast<KyrVqFace*>(candidates.Get(i));
    if (!candidate) continue;
    KyrSubdFaceSurface* occurrence = candidate->GetSubdFace();
    if (!occurrence || !KyrSubdOccurence::IsLive(occurrence)) KyrSubdBlockThrowInternalError();
    KyrVqLocatedDomains* domains = occurrence->GetDomains();
    for (int d = 0; domains && d < domains->Size(); ++d) {
      KyrVqLoop* loop = (*domains)[d] ? (*domains)[d]->CastToLoop() : nullptr;
      if (!loop) continue;
      KyrSubdBoundingEdge* first = loop->GetFirstEdge();
      for (KyrSubdBoundingEdge* edge = first; edge;) {
        KyrVqEdge* model = edge->GetVqEdge();
        if (model) {
          int inFaces = 0;
          for (int k = 0; k < model->GetSubdEdgesCount(); ++k) {
            KyrSubdEdge* subd = model->GetSubdEdges()[k];
            if (!subd) KyrSubdBlockThrowInternalError(0x2000d);
            KyrSubdBoundingEdge* bounding = subd->CastToBoundingEdge();
            if (!bounding || !KyrSubdOccurence::IsLive(bounding)) continue;
            KyrSubdBoundingFace* face = bounding->RetrieveFace();
            KyrVqFace* owner = face ? face->GetVqFace() : nullptr;
            if (owner && faces.Locate(owner)) ++inFaces;
          }
          if (inFaces == 1) return candidate;
        }
        edge = loop->GetNextEdgeInDomain(edge);
        if (edge == first) break;
      }
    }
  }
  return nullptr;
}
